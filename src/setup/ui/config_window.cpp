// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/farm_data_sets.h"
#include "setup/configuration_writer.h"

#include "setup/ui/config_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "setup/ui/farm_info_form.h"
#include "setup/ui/setup_grid.h"
#include "widgets/header_panel.h"
#include "widgets/page_control.h"
#include "widgets/user_prompts.h"

namespace rb::ui {

namespace {

// One tab of the window: its caption, colours and the heading of its page.
struct ConfigTab {
  // A real enterprise kind code, except for 0, which marks the tab that holds the farm information
  // form instead of a grid.
  int kind;  // 0 for the farm information
  const char* name;
  const char* caption;
  QRgb fill;
  QRgb text;
  const char* heading;
};

// The tabs appear in this order, with the Info tab first; fill and text are RGB values, and the
// light Straw and Other fills get black text.
constexpr ConfigTab kTabs[] = {
    {0, "Info", "Info", 0x000080, 0xFFFFFF, "Describe your Farm"},
    {kCowCalf, "CowCalf", "Cow Calf", 0x0000FF, 0xFFFFFF, "Name the Cow Calf Enterprises (maximum 5)"},
    {kFeeders, "Feeders", "Feeders", 0x800080, 0xFFFFFF, "Name the Feeder Enterprises (maximum 5)"},
    {kForage, "Forage", "Forage", 0x008080, 0xFFFFFF, "Describe the Forage Enterprises (maximum 5)"},
    {kPasture, "Pasture", "Pasture", 0x008000, 0xFFFFFF, "Name the Pasture Enterprises (maximum 5)"},
    {kGrain, "Grain", "Grain", 0x808000, 0xFFFFFF, "Describe the Grain Enterprises (maximum 5)"},
    {kStraw, "Straw", "Straw", 0xFFFF00, 0x000000, "Describe the Straw Enterprises (maximum 5)"},
    {kOther, "Other", "Other", 0x00FFFF, 0x000000, "Name the Other Enterprises (maximum 5)"},
};

// A kind that has no entry falls back to the Info tab.
const ConfigTab& tabOf(int kind) {
  for (const ConfigTab& tab : kTabs)
    if (tab.kind == kind) return tab;
  return kTabs[0];
}

// The grey of the fixed row-number column in every entry grid.
const QColor kFixedCell(0xC0, 0xC0, 0xC0);

// The note is HTML: &nbsp; and <br> are markup, and the NOTE word is bold.
QString infoNote() {
  return QStringLiteral(
      "After filling in the information below, use the tabs &nbsp;on the top row of this screen to define your "
      "enterprises.<br>"
      "Do not add more enterprises than you require, you can add additional enterprises at a later time.<br>"
      "Once you have entered each of your enterprise names under each tab above,<br>"
      "click on the \"Save Configuration\" button to save your information to a file.<br>"
      "(<b>NOTE</b>: you do not need to click the \"Save Configuration\" button until you have filled in all of the "
      "information under each tab.)");
}

// The note of a kind's page, which names the kind.
QString kindNote(int kind) {
  // Each line is escaped and the lines are joined with <br>, so an empty QString in the list gives
  // a blank line.
  const auto lines = [](std::initializer_list<QString> texts) {
    QStringList escaped;
    for (const QString& text : texts) escaped << text.toHtmlEscaped();
    return escaped.join(QStringLiteral("<br>"));
  };
  // The crop kinds' note names the kind and adds the crop rules; any other kind that is not Cow
  // Calf, Feeders or Pasture is worded as "Other".
  if (isCropKindCode(kind)) {
    const QString word = QString::fromLatin1(kindName(kind));
    return lines({QStringLiteral("Enter the names of up to five %1 enterprises under the \"Enterprise\" column.").arg(word),
                  QStringLiteral("If you have less than 5 %1 enterprises leave the remaining rows blank.").arg(word),
                  QString(),
                  QStringLiteral("You must add at least one crop for each of the entered %1 enterprises. ").arg(word),
                  QStringLiteral("You may add a maximum of 9 crops per %1 enterprise.").arg(word)});
  }
  const QString word = kind == kCowCalf ? QStringLiteral("Cow Calf")
                       : kind == kFeeders ? QStringLiteral("Feeder")
                       : kind == kPasture ? QStringLiteral("Pasture")
                                          : QStringLiteral("Other");
  return lines({QStringLiteral("Enter the names of up to 5 enterprises."), QString(),
                QStringLiteral("If you have less than 5 %1 enterprises leave the remaining entries blank.").arg(word)});
}

// The entry grid's columns: the row number, the enterprise name and, for
// crop kinds, nine crops.
std::vector<SetupGridColumn> entryColumns(int kind) {
  // The first column is bound to "Number" and has no title.
  std::vector<SetupGridColumn> columns = {{"Number", QString(), 2}};
  switch (kind) {
    case kCowCalf: columns.push_back({"Enterprise", QStringLiteral("Cow Calf Enterprise Names"), 12}); break;
    case kFeeders: columns.push_back({"Enterprise", QStringLiteral("Feeder Enterprise Names"), 25}); break;
    case kPasture: columns.push_back({"Enterprise", QStringLiteral("Pasture Enterprise Names"), 25}); break;
    case kOther: columns.push_back({"Enterprise", QStringLiteral("Other Enterprise Names"), 25}); break;
    // The default covers every kind not listed above: grain gets 12 and any other kind 20, under
    // the plain title "Enterprise".
    default: columns.push_back({"Enterprise", QStringLiteral("Enterprise"), kind == kGrain ? 12 : 20}); break;
  }
  if (isCropKindCode(kind))
    for (int k = 1; k <= kMaxCrops; ++k) columns.push_back({"Crop" + std::to_string(k), QStringLiteral("Crop%1").arg(k), 12});
  return columns;
}

QLabel* makeConfigHeader(const ConfigTab& tab, QWidget* parent) {
  QLabel* header = makeHeaderPanel(QStringLiteral("pnl") + QLatin1String(tab.name), QString::fromLatin1(tab.heading),
                                   QColor(tab.fill), QColor(tab.text), parent);
  // This Arial 11 font replaces whatever font makeHeaderPanel gave the header.
  QFont font(QStringLiteral("Arial"), 11);
  header->setFont(font);
  return header;
}

}  // namespace

// config_ is made and prepared before any page is built, because buildInfoPage and buildKindPage
// bind their widgets to its info and entry tables.
TfrmConfig::TfrmConfig(Farm& farm, const QString& dataFolder, QWidget* parent)
    : SetupDialog(QStringLiteral("frmConfig"), QStringLiteral("Ranchbook Configuration"), 100, parent),
      farm_(farm),
      dataFolder_(dataFolder),
      config_(std::make_unique<ConfigurationWriter>()) {
  setFixedSize(946, 559);
  config_->prepare();

  auto* layout = new QVBoxLayout(this);
  pages_ = new PageControl(QStringLiteral("pgeConfig"), this);
  pages_->setFixedTabSize(QSize(80, 25));
  for (const ConfigTab& tab : kTabs) {
    // One page is made per entry in kTabs, and its object name is "tab" followed by the entry's
    // name, such as "tabCowCalf".
    QWidget* page = tab.kind == 0 ? buildInfoPage() : buildKindPage(tab.kind);
    page->setObjectName(QStringLiteral("tab") + QLatin1String(tab.name));
    pages_->addPage(page, QString::fromLatin1(tab.caption), QColor(tab.fill), QColor(tab.text));
  }
  pages_->setCurrentIndex(0);
  layout->addWidget(pages_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QPushButton* cancel = makeButton(QStringLiteral("btnCancle"), QStringLiteral("Cancel"), this);
  QPushButton* save = makeButton(QStringLiteral("btnSave"), QStringLiteral("   Save Configuration"), this);
  cancel->setMinimumWidth(120);
  save->setMinimumWidth(160);
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  layout->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, &TfrmConfig::saveConfiguration);
  pages_->focusCurrentPage();  // the farm's name is typed first
}

TfrmConfig::~TfrmConfig() { deleteContents(); }

QWidget* TfrmConfig::buildInfoPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(makeConfigHeader(tabOf(0), page));
  QTextEdit* note = makeNote(QStringLiteral("memInfoNote"), infoNote(), page);
  note->setFixedHeight(note->fontMetrics().height() * 5 + 14);
  layout->addWidget(note);
  // The form edits the configuration's own info table, not the farm's, with the fixed captions
  // from its edit list.
  info_ = new FarmInfoForm(config_->infoTable(), FarmInfoForm::Captions::Fixed, QStringLiteral("calYearEnd"),
                           QStringLiteral("dd-MM-yyyy"), page);
  layout->addWidget(info_, 1);
  // The year end is taken whether or not the user changes the picker.
  connect(info_->picker(), &QDateEdit::dateChanged, this, &TfrmConfig::storeYearEnd);
  storeYearEnd();
  return page;
}

QWidget* TfrmConfig::buildKindPage(int kind) {
  const ConfigTab& tab = tabOf(kind);
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(makeConfigHeader(tab, page));
  QTextEdit* note = makeNote(QStringLiteral("mem") + QLatin1String(tab.name) + QStringLiteral("Note"), kindNote(kind), page);
  // The note is five lines tall for crop kinds, whose note has five lines, and three otherwise,
  // plus 14 pixels.
  note->setFixedHeight(note->fontMetrics().height() * (isCropKindCode(kind) ? 5 : 3) + 14);
  layout->addWidget(note);

  auto* grid = new SetupGrid(QStringLiteral("grd") + QLatin1String(tab.name), config_->entryTable(kind),
                             entryColumns(kind), page);
  const bool crops = isCropKindCode(kind);
  // Column 0 always gets the fixed grey look; in crop grids every odd row takes the tooltip base
  // colour, so rows 1, 3 and 5 stand out from rows 0, 2 and 4.
  grid->setCellRule([crops](int row, int column) {
    SetupCellLook look;
    if (column == 0) return SetupCellLook{false, kFixedCell, QColor(Qt::black)};
    if (crops && row % 2 == 1) look.background = QPalette().color(QPalette::ToolTipBase);
    return look;
  });
  grid->setFixedColumns(1);
  grid->setCurrentIndex(grid->model()->index(0, 1));  // the first name is typed at once
  // Lines can be deleted only in grids without crop columns.
  grid->setLinesDeletable(!crops);
  grids_.push_back(grid);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(8, 8, 8, 8);
  row->addWidget(grid, crops ? 1 : 0);
  if (!crops) {
    // Five short names: the grid is only as wide as its columns.
    grid->setFixedWidth(grid->columnWidth(0) + grid->columnWidth(1) + 2 * grid->frameWidth() + 2);
    row->addStretch(1);
  }
  layout->addLayout(row, 1);
  return page;
}

// The picker's date is written as dd-MM-yyyy into fiscalyearend on the info table's first row,
// each time the date changes.
void TfrmConfig::storeYearEnd() {
  MemTable& info = config_->infoTable();
  info.First();
  info.Edit();
  info.FieldByName("fiscalyearend").SetAsString(info_->picker()->date().toString(QStringLiteral("dd-MM-yyyy")).toStdString());
  info.Post();
}

void TfrmConfig::saveConfiguration() {
  // Edits still open in the grids and the info form are committed and posted first, so text typed
  // but not yet stored is part of the saved file.
  for (SetupGrid* grid : grids_) grid->commitEdit();
  info_->commitEdits();
  PostIfEditing(config_->infoTable());
  const QString path = prompts().askSaveFileName(this, dataFolder_, QString(), QStringLiteral("Ranchbook File (*.rbd)"),
                                                 QStringLiteral("rbd"));
  // A path of one character or less, such as the empty string from a cancelled dialog, counts as
  // no choice.
  if (path.size() <= 1) return;  // the window stays open
  try {
    config_->save(farm_, path.toStdString());
  } catch (const Error& error) {
    showError(this, QString::fromUtf8(error.what()));
    return;
  }
  // writtenPath_ is set only after save has succeeded, so a failed save leaves it empty.
  writtenPath_ = path;
  accept();
}

}  // namespace rb::ui
