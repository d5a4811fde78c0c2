// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/farm_data_sets.h"
#include "setup/rename.h"

#include "setup/ui/rename_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "setup/ui/setup_grid.h"
#include "widgets/user_prompts.h"

namespace rb::ui {

namespace {

// Background of cells the cell rule refuses; their text stays black, so locked cells read as grey
// boxes.
const QColor kNotChangeable(0xC0, 0xC0, 0xC0);

std::vector<SetupGridColumn> renameColumns() {
  std::vector<SetupGridColumn> columns = {
      {"enterprise", QStringLiteral("Enterprise Reference~(not changeable)"), 25},
      {"enterpriseLabel", QStringLiteral("Enterprise Name~(can be changed)"), 12},
  };
  // One column per crop slot, from crop1 to cropN where N is kMaxCrops, each bound to the table
  // field of the same name and 10 characters wide before fitColumns widens it.
  for (int k = 1; k <= kMaxCrops; ++k) columns.push_back({"crop" + std::to_string(k), QStringLiteral("crop%1").arg(k), 10});
  return columns;
}

}  // namespace

TfrmRename::TfrmRename(Farm& farm, QWidget* parent)
    : SetupDialog(QStringLiteral("frmRename"), QStringLiteral("Rename Enterprises / Crops"), 500, parent),
      farm_(farm),
      rename_(std::make_unique<MemTable>("memRename")) {
  setFixedSize(963, 524);
  // The working table is filled before the grid exists, because the grid's model looks up each
  // column's field index when it is built and fitColumns measures the texts the rows hold at that
  // moment.
  buildRenameRows(farm, *rename_);

  auto* layout = new QVBoxLayout(this);
  QLabel* instruction = makeBoldLabel(
      QStringLiteral("Change the names of any enterprise(s) or crop(s). Click the \"Save\" button to save your "
                     "changes. Click the \"Cancel\" button to discard your changes."),
      this);
  instruction->setObjectName(QStringLiteral("pnlInstructions"));
  instruction->setWordWrap(true);
  instruction->setAlignment(Qt::AlignCenter);
  instruction->setFrameShape(QFrame::Panel);
  instruction->setFrameShadow(QFrame::Raised);
  instruction->setMinimumHeight(instruction->fontMetrics().height() * 3);
  layout->addWidget(instruction);

  grid_ = new SetupGrid(QStringLiteral("grdRename"), *rename_, renameColumns(), this);
  MemTable& rows = *rename_;
  // Looked up once and captured by the rule, which runs for every painted or edited cell.
  const int cropCount = rows.FieldIndex("cropcount");
  // Only the label and the names of the row's own crops can change; crops are
  // added with "Add Crop to Enterprise".
  grid_->setCellRule([&rows, cropCount](int row, int gridColumn) {
    // The crop count is stored as a number and truncated to an int, and the grid column is shifted
    // by one before renameCellEditable judges it.
    const int crops = static_cast<int>(rows.FloatAt(row, cropCount));
    if (renameCellEditable(gridColumn + 1, crops)) return SetupCellLook{};
    return SetupCellLook{false, kNotChangeable, QColor(Qt::black)};
  });
  // The reference and label columns stay in view while the crop columns scroll beneath them.
  grid_->setFixedColumns(2);
  layout->addWidget(grid_, 1);

  auto* buttons = new QHBoxLayout;
  QPushButton* cancel = makeButton(QStringLiteral("btnCancel"), QStringLiteral("   Cancel Changes"), this);
  QPushButton* save = makeButton(QStringLiteral("btnSave"), QStringLiteral("   Save Changes"), this);
  cancel->setMinimumWidth(150);
  save->setMinimumWidth(150);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, &TfrmRename::saveChanges);
  // The cursor starts on the first row's label cell, whose title marks it as changeable; without
  // this check an empty table would produce an invalid index.
  if (rows.RecordCount() > 0) grid_->setCurrentIndex(grid_->model()->index(0, 1));
}

// The grid and its cell rule hold references into memRename, and rename_ is destroyed only after
// this body runs, so the widgets must be deleted first.
TfrmRename::~TfrmRename() { deleteContents(); }

void TfrmRename::saveChanges() {
  // Text still open in a cell editor reaches the table only when it is committed here.
  grid_->commitEdit();
  try {
    // The current row is posted before applyRename reads the table, so a pending change is
    // included; an Error keeps the window open with its message and skips accept.
    PostIfEditing(*rename_);
    applyRename(farm_, *rename_);
  } catch (const Error& error) {
    showError(this, QString::fromUtf8(error.what()));
    return;
  }
  accept();
}

}  // namespace rb::ui
