// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/farm_data_sets.h"
#include "setup/farm_details.h"
#include "setup/rollover.h"

#include "setup/ui/rollover_wizard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "setup/ui/farm_info_form.h"
#include "widgets/user_prompts.h"

namespace rb::ui {

namespace {

// Captions of the icon key, indexed by the same state numbers 0 to 3 that rolloverStateIcon draws.
const char* const kIconKey[] = {
    "Include this Enterprise in the rollover",
    "Include this crop in the rollover",
    "Exclude this enteprise of crop from the rollover",
    "Enterprise or crop cannot be excluded due to non-zero ending inventory",
};

// Joined with newlines, one entry per line, so each empty string becomes a blank line in the
// instructions box.
const char* const kInstructions[] = {
    "",
    "Enterprises or crops can be included or removed by ",
    "double-clicking on the  enterprise or crop name.",
    "",
    "Crop based-enterprises can only be removed from the year to year ",
    "rollover by removing all of the crops for that enterprise.",
    "",
    "See Icon Key below for explanations of the icons displayed.",
    "",
    "Note: Enterprises (and crops) can be added or renamed after the ",
    "completion of this wizard",
};

// Each tree item stores its index into the RolloverTree's node list, so a double-click can be
// mapped back to that node.
constexpr int kNodeRole = Qt::UserRole;       // the node's place in display order
constexpr int kStateRole = Qt::UserRole + 1;  // its state, as its icon shows it

QLabel* boldItalic(const QString& text, QWidget* parent) {
  QLabel* label = makeBoldLabel(text, parent);
  QFont font = label->font();
  font.setItalic(true);
  label->setFont(font);
  return label;
}

// The white tick shared by both include icons, in the coordinates of the 16 by 16 pixmap.
void drawTick(QPainter& painter) {
  painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
}

}  // namespace

// A new transparent 16 by 16 pixmap is drawn on every call; any state other than the three named
// ones, 3 included, falls through to the padlock.
QIcon rolloverStateIcon(int state) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  switch (state) {
    case RolloverTree::kIncludeEnterprise:  // a green disc with a tick
      painter.setBrush(QColor(0x1E, 0x8C, 0x2E));
      painter.setPen(Qt::NoPen);
      painter.drawEllipse(QRectF(1, 1, 14, 14));
      drawTick(painter);
      break;
    case RolloverTree::kIncludeCrop:  // a leaf-green square with a tick
      painter.setBrush(QColor(0x6A, 0xB0, 0x23));
      painter.setPen(Qt::NoPen);
      painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
      drawTick(painter);
      break;
    case RolloverTree::kExclude:  // a red disc with a cross
      painter.setBrush(QColor(0xC8, 0x1E, 0x1E));
      painter.setPen(Qt::NoPen);
      painter.drawEllipse(QRectF(1, 1, 14, 14));
      painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(5, 5), QPointF(11, 11));
      painter.drawLine(QPointF(11, 5), QPointF(5, 11));
      break;
    default:  // a padlock: held by its ending inventory
      painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.8));
      painter.setBrush(Qt::NoBrush);
      // Qt measures arc angles in sixteenths of a degree, so 0 to 180 * 16 draws the upper half of
      // the ellipse: the padlock's shackle.
      painter.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
      painter.drawLine(QPointF(4.5, 6), QPointF(4.5, 7.5));
      painter.drawLine(QPointF(11.5, 6), QPointF(11.5, 7.5));
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0xD9, 0x95, 0x1E));
      painter.drawRoundedRect(QRectF(2.5, 7, 11, 8), 1.5, 1.5);
      break;
  }
  return QIcon(pixmap);
}

// copy_ is taken here, before the first step lets anyone type, so reject can put the farm details
// back.
TfrmWIzard::TfrmWIzard(Farm& farm, QWidget* parent)
    : SetupDialog(QStringLiteral("frmWIzard"), QStringLiteral("Rollover WIzard"), 700, parent),
      farm_(farm),
      wizard_(std::make_unique<RolloverWizard>(farm)),
      copy_(std::make_unique<FarmDetailsCopy>(farm)) {
  setFixedSize(780, 524);
  auto* layout = new QVBoxLayout(this);
  steps_ = new QStackedWidget(this);
  steps_->setObjectName(QStringLiteral("pgeWizard"));
  // The page order must match showStep's index, wizard step minus one: details first, then
  // enterprises, then the keep boxes.
  steps_->addWidget(buildDetailsStep());
  steps_->addWidget(buildEnterprisesStep());
  steps_->addWidget(buildFinishStep());
  layout->addWidget(steps_, 1);

  auto* buttons = new QHBoxLayout;
  QPushButton* cancel = makeButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), this);
  QPushButton* previous = makeButton(QStringLiteral("btnPrevious"), QStringLiteral("Previous"), this);
  QPushButton* next = makeButton(QStringLiteral("btnNext"), QStringLiteral("Next"), this);
  QPushButton* finish = makeButton(QStringLiteral("btnFinish"), QStringLiteral("Finish"), this);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  buttons->addWidget(previous);
  buttons->addWidget(next);
  buttons->addWidget(finish);
  layout->addLayout(buttons);
  // Stored as plain widgets because showStep only enables or disables them.
  previous_ = previous;
  next_ = next;
  finish_ = finish;
  connect(cancel, &QPushButton::clicked, this, &TfrmWIzard::reject);
  // The RolloverWizard owns the current step; the buttons move it, and showStep then brings the
  // page and the buttons in line with it.
  connect(previous, &QPushButton::clicked, this, [this] {
    wizard_->previous();
    showStep();
  });
  connect(next, &QPushButton::clicked, this, [this] {
    wizard_->next();
    showStep();
  });
  connect(finish, &QPushButton::clicked, this, &TfrmWIzard::finish);
  // Opens on the wizard's starting step with its button states applied.
  showStep();
}

TfrmWIzard::~TfrmWIzard() = default;

QWidget* TfrmWIzard::buildDetailsStep() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // The form is bound to the farm's own info table, so edits change the farm at once; this is why
  // reject restores copy_.
  form_ = new FarmInfoForm(farm_.info(), FarmInfoForm::Captions::FromColumnTitles, QStringLiteral("dtpFiscalYearEnd"),
                           QStringLiteral("yyyy-MM-dd"), page);
  const CalendarDate& proposed = wizard_->yearEnd;
  // The picker starts on the year end the wizard proposes, and finish reads it back from the
  // picker.
  form_->picker()->setDate(QDate(proposed.year, proposed.month, proposed.day));
  layout->addWidget(form_);
  return page;
}

QWidget* TfrmWIzard::buildEnterprisesStep() {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  tree_ = new QTreeWidget(page);
  tree_->setObjectName(QStringLiteral("treEnterprises"));
  tree_->setHeaderHidden(true);
  // A double-click toggles a node's inclusion, so it must not also fold or unfold the node.
  tree_->setExpandsOnDoubleClick(false);
  tree_->setColumnCount(1);
  QTreeWidgetItem* enterprise = nullptr;
  const std::vector<RolloverTree::Node>& nodes = wizard_->tree().nodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const RolloverTree::Node& node = nodes[i];
    // Nodes arrive flat in display order: a crop becomes a child of the latest enterprise before
    // it, and a crop with no enterprise before it stays at the top level.
    auto* item = node.isCrop && enterprise ? new QTreeWidgetItem(enterprise) : new QTreeWidgetItem(tree_);
    item->setText(0, QString::fromStdString(node.text));
    item->setData(0, kNodeRole, static_cast<int>(i));
    if (!node.isCrop) enterprise = item;
    nodes_.push_back(item);
  }
  // Everything is expanded, because the items cannot be folded by double-clicking.
  tree_->expandAll();
  // Must run after nodes_ is filled, since the icons are read through each item's stored node
  // index.
  refreshIcons();
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { nodeDoubleClicked(item); });
  tree_->setFixedWidth(280);
  layout->addWidget(tree_);

  auto* side = new QVBoxLayout;
  auto* instructions = new QGroupBox(QStringLiteral("Instructions for year to year rollover"), page);
  auto* instructionsLayout = new QVBoxLayout(instructions);
  auto* text = new QPlainTextEdit(instructions);
  text->setObjectName(QStringLiteral("memInstructions"));
  text->setReadOnly(true);
  text->setFocusPolicy(Qt::NoFocus);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);  // the lines break where they were written
  QStringList lines;
  for (const char* line : kInstructions) lines << QString::fromLatin1(line);
  text->setPlainText(lines.join(QLatin1Char('\n')));
  instructionsLayout->addWidget(text);
  side->addWidget(instructions, 1);

  auto* key = new QGroupBox(QStringLiteral("Icon Key"), page);
  key->setObjectName(QStringLiteral("grpIconKey"));
  auto* keyLayout = new QGridLayout(key);
  // One row per state, icon beside caption, in the same order as kIconKey.
  for (int state = 0; state < 4; ++state) {
    auto* icon = new QLabel(key);
    icon->setPixmap(rolloverStateIcon(state).pixmap(16, 16));
    keyLayout->addWidget(icon, state, 0, Qt::AlignTop);
    auto* meaning = new QLabel(QString::fromLatin1(kIconKey[state]), key);
    meaning->setWordWrap(true);
    keyLayout->addWidget(meaning, state, 1);
  }
  keyLayout->setColumnStretch(1, 1);
  side->addWidget(key);
  layout->addLayout(side, 1);
  return page;
}

QWidget* TfrmWIzard::buildFinishStep() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(40, 30, 40, 30);
  layout->addWidget(boldItalic(QStringLiteral("Click the Finish button to save your enterprise"), page));
  layout->addSpacing(20);
  auto* keep = new QGroupBox(QStringLiteral("Keep Allocations for the following financials"), page);
  auto* keepLayout = new QVBoxLayout(keep);
  keepLayout->addWidget(boldItalic(QStringLiteral("Check boxes to select / unselect"), keep));
  // Creates each keep box inside the group; finish reads their checked states into RolloverKeeps.
  const auto box = [keep, keepLayout](const char* name, const char* caption) {
    auto* check = new QCheckBox(QString::fromLatin1(caption), keep);
    check->setObjectName(QString::fromLatin1(name));
    keepLayout->addWidget(check);
    return check;
  };
  revenues_ = box("chkRevenues", "Revenues");
  expenses_ = box("chkExpense", "Expenses");
  machinery_ = box("chkMachinery", "Machinery");
  buildings_ = box("chkBuildings", "Buildings");
  layout->addWidget(keep);
  layout->addStretch(1);
  return page;
}

void TfrmWIzard::showStep() {
  // The wizard numbers its steps from 1 and the stacked widget indexes pages from 0.
  steps_->setCurrentIndex(wizard_->step() - 1);
  previous_->setEnabled(wizard_->previousEnabled());
  next_->setEnabled(wizard_->nextEnabled());
  finish_->setEnabled(wizard_->finishEnabled());
}

int TfrmWIzard::nodeState(int node) const { return wizard_->tree().state(node); }

// Every item is redrawn from the tree, not only the clicked one, so any node whose state changed
// shows its new icon.
void TfrmWIzard::refreshIcons() {
  for (QTreeWidgetItem* item : nodes_) {
    const int state = nodeState(item->data(0, kNodeRole).toInt());
    item->setIcon(0, rolloverStateIcon(state));
    // The state is also kept on the item, next to its node index, for code that reads items rather
    // than icons.
    item->setData(0, kStateRole, state);
  }
}

void TfrmWIzard::nodeDoubleClicked(QTreeWidgetItem* item) {
  // A null item is ignored, and icons are rebuilt only when the tree reports that the double-click
  // changed something.
  if (item && wizard_->tree().doubleClick(item->data(0, kNodeRole).toInt())) refreshIcons();
}

MemTable& TfrmWIzard::list() { return wizard_->list(); }
const RolloverKeeps& TfrmWIzard::keeps() const { return wizard_->keeps; }

void TfrmWIzard::finish() {
  // Text still being typed in a form edit must reach the farm's info table before the wizard
  // finishes with it.
  form_->commitEdits();
  const QDate date = form_->picker()->date();
  // The chosen date replaces the proposed year end only now, at Finish.
  wizard_->yearEnd = CalendarDate{date.year(), date.month(), date.day()};
  wizard_->keeps = RolloverKeeps{revenues_->isChecked(), expenses_->isChecked(), machinery_->isChecked(),
                                 buildings_->isChecked()};
  // If finish throws an Error, the message is shown and the window stays open, so the user can
  // change their choices and try again.
  try {
    wizard_->finish(farm_);
  } catch (const Error& error) {
    showError(this, QString::fromUtf8(error.what()));
    return;
  }
  accept();
}

// Cancel, Escape: nothing is rolled over, and the details typed on the first
// step are undone with it.
void TfrmWIzard::reject() {
  // The farm details are restored before the window closes, using the copy taken when the wizard
  // was built.
  copy_->restore(farm_);
  SetupDialog::reject();
}

}  // namespace rb::ui
