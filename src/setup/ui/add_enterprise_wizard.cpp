// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/farm_data_sets.h"
#include "setup/add_enterprise.h"

#include "setup/ui/add_enterprise_wizard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "widgets/labelled_edit.h"
#include "widgets/user_prompts.h"

namespace rb::ui {

namespace {

// Any mode other than AddEnterprise becomes the core's AddCrops, so the dialog and the core wizard
// always agree on one of the two modes.
AddEnterpriseWizard::Mode coreMode(TfrmAddEnterprise::Mode mode) {
  return mode == TfrmAddEnterprise::Mode::AddEnterprise ? AddEnterpriseWizard::Mode::AddEnterprise
                                                        : AddEnterpriseWizard::Mode::AddCrops;
}

// Two lines, each after a tab; the first begins with "NOTE" in bold.
QString kindsNote() {
  // The text is HTML, and the leading tabs stay visible only because the paragraph is styled
  // white-space:pre-wrap; without it, each line would start at the left edge.
  return QStringLiteral(
      "<p style=\"white-space:pre-wrap\">\t<b>NOTE</b>: You cannot add a second Aftermath Grazing enterprise<br>"
      "\tEnterprises types that already have 5 entprises are not displayed.</p>");
}

// Both the normal and the disabled Base colour are set, so a disabled edit keeps the given colour
// instead of the style's greyed-out one.
void setEditColour(QLineEdit& edit, const QColor& colour) {
  QPalette palette = edit.palette();
  palette.setColor(QPalette::Base, colour);
  palette.setColor(QPalette::Disabled, QPalette::Base, colour);
  edit.setPalette(palette);
}

}  // namespace

// The core wizard is made in the initialiser list, before any widget, because the caption, the
// choice list, the step text and every crop edit's state are read from it.
TfrmAddEnterprise::TfrmAddEnterprise(Farm& farm, Mode mode, QWidget* parent)
    : SetupDialog(QStringLiteral("frmAddEnterprise"), QString(), mode == Mode::AddEnterprise ? 300 : 400, parent),
      farm_(farm),
      wizard_(std::make_unique<AddEnterpriseWizard>(farm, coreMode(mode))) {
  setWindowTitle(QString::fromStdString(wizard_->caption()));
  setFixedSize(560, 420);
  const bool addingEnterprise = mode == Mode::AddEnterprise;
  auto* layout = new QVBoxLayout(this);

  message_ = makeNote(QStringLiteral("memMessage"), QString(), this);
  QFont messageFont = message_->font();
  messageFont.setPointSize(messageFont.pointSize() + 1);
  messageFont.setBold(true);
  message_->setFont(messageFont);
  // The box is three text lines tall plus 12 pixels for its frame and margins, measured in the
  // enlarged bold font just set on it.
  message_->setFixedHeight(QFontMetrics(messageFont).height() * 3 + 12);
  layout->addWidget(message_);

  steps_ = new QStackedWidget(this);
  steps_->setObjectName(QStringLiteral("pgeAdd"));
  layout->addWidget(steps_, 1);

  // Step 1: the list, and in add-enterprise mode the note about the limits.
  auto* stepOne = new QWidget;
  auto* oneLayout = new QVBoxLayout(stepOne);
  choices_ = new QComboBox(stepOne);
  choices_->setObjectName(QStringLiteral("cmbEnterprises"));
  for (const SetupChoice& choice : wizard_->choices())
    choices_->addItem(QString::fromStdString(choice.text), QString::fromStdString(choice.value));
  choices_->setCurrentIndex(-1);  // nothing is chosen until the user chooses
  choices_->setMinimumWidth(220);
  oneLayout->addSpacing(12);
  oneLayout->addWidget(choices_, 0, Qt::AlignHCenter);
  if (addingEnterprise) {
    QTextEdit* note = makeNote(QStringLiteral("memEnterprises"), kindsNote(), stepOne);
    note->setHtml(kindsNote());  // left-aligned: the lines begin with a tab
    note->setFixedHeight(note->fontMetrics().height() * 3 + 14);
    oneLayout->addSpacing(12);
    oneLayout->addWidget(note);
  }
  oneLayout->addStretch(1);
  steps_->addWidget(stepOne);

  // Step 2: the name, the crop notice and the nine crop edits.
  auto* stepTwo = new QWidget;
  auto* twoLayout = new QVBoxLayout(stepTwo);
  prompt_ = new QLabel(stepTwo);
  prompt_->setObjectName(QStringLiteral("lblEnterprise"));
  twoLayout->addWidget(prompt_);
  name_ = new QLineEdit(stepTwo);
  name_->setObjectName(QStringLiteral("edtNewEnterprise"));
  // The name is capped at the same kMaxNameLength as each crop edit, so the widget refuses any
  // longer name before the core sees it.
  name_->setMaxLength(static_cast<int>(kMaxNameLength));
  name_->setVisible(addingEnterprise);
  // About 24 average characters wide, whatever the name's maximum length.
  name_->setFixedWidth(name_->fontMetrics().averageCharWidth() * 24);
  twoLayout->addWidget(name_);
  cropNotice_ = makeBoldLabel(QStringLiteral("NOTE: Add ad least one crop"), stepTwo);
  cropNotice_->setObjectName(QStringLiteral("lblCropNotice"));
  cropNotice_->hide();
  twoLayout->addWidget(cropNotice_);
  cropPanel_ = new QWidget(stepTwo);
  cropPanel_->setObjectName(QStringLiteral("pnlCrops"));
  auto* cropGrid = new QGridLayout(cropPanel_);
  cropGrid->setVerticalSpacing(cropPanel_->fontMetrics().height() + 8);
  cropGrid->setContentsMargins(0, cropPanel_->fontMetrics().height() + 6, 0, 0);
  // The crop edits go into a grid three wide: (k-1)/3 is the row and (k-1)%3 the column, so crop 1
  // lands at (0,0), crop 4 at (1,0) and crop 5 at (1,1).
  for (int k = 1; k <= kMaxCrops; ++k) {
    auto* crop = new LabelledEdit(cropPanel_);
    crop->setObjectName(QStringLiteral("edtCrop%1").arg(k));
    crop->setCaption(QStringLiteral("Crop %1").arg(k));
    crop->setMaxLength(static_cast<int>(kMaxNameLength));
    cropGrid->addWidget(crop, (k - 1) / 3, (k - 1) % 3);
    crops_.push_back(crop);
  }
  cropPanel_->hide();
  twoLayout->addWidget(cropPanel_);
  twoLayout->addStretch(1);
  steps_->addWidget(stepTwo);

  auto* buttons = new QHBoxLayout;
  QPushButton* cancel = makeButton(QStringLiteral("btnCancel"), QStringLiteral("   Cancel"), this);
  QPushButton* previous = makeButton(QStringLiteral("btnPrevious"), QStringLiteral("   Previous"), this);
  QPushButton* next = makeButton(QStringLiteral("btnNext"), QStringLiteral("Next   "), this);
  QPushButton* save = makeButton(QStringLiteral("btnSave"), QStringLiteral("Save Changes"), this);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  buttons->addWidget(previous);
  buttons->addWidget(next);
  buttons->addWidget(save);
  layout->addLayout(buttons);
  // The buttons are kept only as plain widgets because showStep does nothing to them but enable
  // and disable them.
  cancel_ = cancel;
  previous_ = previous;
  next_ = next;
  save_ = save;
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(previous, &QPushButton::clicked, this, &TfrmAddEnterprise::previous);
  connect(next, &QPushButton::clicked, this, &TfrmAddEnterprise::next);
  connect(save, &QPushButton::clicked, this, &TfrmAddEnterprise::saveChanges);
  // This first call sets the page, the message and the buttons from the core wizard's starting
  // step.
  showStep();
}

TfrmAddEnterprise::~TfrmAddEnterprise() = default;

// Every shown state comes from the core wizard: step 2 shows page 1 and any other step shows page
// 0, so the dialog holds no step logic of its own.
void TfrmAddEnterprise::showStep() {
  const bool second = wizard_->step() == 2;
  steps_->setCurrentIndex(second ? 1 : 0);
  // The step text is HTML-escaped, so any markup characters in it show as typed, centred below one
  // blank line.
  message_->setHtml(QStringLiteral("<div align=\"center\"><br>") +
                    QString::fromStdString(wizard_->stepText()).toHtmlEscaped() + QStringLiteral("</div>"));
  previous_->setEnabled(second);
  save_->setEnabled(second);
  next_->setEnabled(!second);
  // On step one nothing else is refreshed, and the step-two widgets keep what they last showed
  // until step two comes back.
  if (!second) return;

  prompt_->setText(QString::fromStdString(wizard_->prompt()));
  cropNotice_->setVisible(wizard_->cropNoticeVisible());
  cropPanel_->setVisible(wizard_->cropPanelVisible());
  const bool addingCrops = wizard_->mode() == AddEnterpriseWizard::Mode::AddCrops;
  // The crop edits and cropEdits() are walked by the same index, so the core must give at least as
  // many entries as there are edits, or the lookup reads past its end.
  for (int k = 0; k < crops_.size(); ++k) {
    const AddEnterpriseWizard::CropEdit& state = wizard_->cropEdits()[static_cast<std::size_t>(k)];
    LabelledEdit* crop = crops_[k];
    crop->setText(QString::fromStdString(state.text));
    crop->setEnabled(state.enabled);
    // In add-crops mode the existing crops are shown on the menu colour.
    setEditColour(*crop, addingCrops && !state.enabled ? palette().color(QPalette::Window) : QColor(Qt::white));
  }
  // Focus goes to the name when its edit shows, which is only in add-enterprise mode; in add-crops
  // mode it goes to the first enabled crop, which is the first one free for a new crop.
  if (name_->isVisible())
    name_->setFocus();
  else if (addingCrops)
    for (LabelledEdit* crop : crops_)
      if (crop->isEnabled()) {
        crop->setFocus();
        break;
      }
}

void TfrmAddEnterprise::next() {
  try {
    // The combo's current index is passed as it stands, and it is -1 while nothing has been
    // chosen.
    wizard_->next(choices_->currentIndex());
  } catch (const Error& error) {
    // On an Error the message is shown and showStep is skipped, so the dialog stays on the step it
    // was on.
    showError(this, QString::fromUtf8(error.what()));
    return;
  }
  showStep();
}

void TfrmAddEnterprise::previous() {
  wizard_->previous();
  showStep();
}

void TfrmAddEnterprise::saveChanges() {
  std::vector<std::string> cropTexts;
  // Every crop edit's text is sent in edit order, including the disabled ones that hold existing
  // crops, so the core sees all the crop slots.
  for (LabelledEdit* crop : crops_) cropTexts.push_back(crop->text().toStdString());
  try {
    savedId_ = wizard_->save(farm_, name_->text().toStdString(), cropTexts);
  } catch (const Error& error) {
    showError(this, QString::fromUtf8(error.what()));
    return;
  }
  // The dialog is accepted only after save returns, so savedId_ is set whenever the result is
  // Accepted.
  accept();
}

}  // namespace rb::ui
