// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/enterprise_registry.h"
#include "model/farm_data_sets.h"
#include "worksheets/transfer_lines.h"
#include "worksheets/working_lines.h"

#include "worksheets/ui/transfer_dialog.h"


namespace rb::ui {

namespace {

// Object names that WorkingLinesDialog gives the form, caption, grid, title label and DONE button.
const WorkingLinesNames kNames{"frmTransfer", "Transfers", "wwDBGrid1", "lblEnterprise", "SpeedButton1"};

// Fills the table with the open transfer lines for this source and category. Unlike the inventory
// table, the fill runs with no ProgramUpdate scope.
std::unique_ptr<MemTable> workingLines(const Farm& farm, const std::string& sourceId, int category) {
  auto lines = std::make_unique<MemTable>("memTransferTemp");
  defineTransferWorkingTable(*lines);
  fillTransferWorkingTable(*lines, openTransferLines(farm, sourceId, category));
  return lines;
}

WorkingLinesShape shape() {
  // Shows only the value columns before kTransferKeyColumns, so the four key columns stay hidden.
  // Nothing is locked, and lines cannot be inserted or deleted because linesInsertable keeps its
  // default of false.
  WorkingLinesShape shape;
  shape.shownColumns = kTransferKeyColumns;
  return shape;
}

// Feeder groups on their purple, cow-calf herds on their blue.
QColor barColour(const std::string& sourceId) { return KindOf(sourceId) == kFeeders ? QColor(0x80, 0x00, 0x80) : QColor(0x00, 0x00, 0xFF); }

}  // namespace

TfrmTransfer::TfrmTransfer(Farm& farm, const std::string& sourceId, int category, QWidget* parent)
    : WorkingLinesDialog(kNames, farm, workingLines(farm, sourceId, category), shape(),
                         QString::fromStdString(transferDialogTitle(farm, sourceId, category)), barColour(sourceId),
                         Qt::white, parent),
      sourceId_(sourceId),
      category_(category) {
  resize(640, 380);
}

void TfrmTransfer::lineChanged(int column) { transferWorkingLineChanged(lines(), column); }

// Each stored line carries the from and to keys that were read back from the hidden columns.
void TfrmTransfer::storeLines() { updateTransfers(farm(), sourceId_, category_, transferWorkingLines(lines())); }

}  // namespace rb::ui
