// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/farm_data_sets.h"
#include "worksheets/inventory_lines.h"
#include "worksheets/working_lines.h"

#include "worksheets/ui/inventory_dialog.h"

#include <QHBoxLayout>
#include <QLabel>

#include "widgets/record_navigator.h"

namespace rb::ui {

namespace {

// The object names for the form, caption, grid, title label and DONE button that
// WorkingLinesDialog gives its widgets.
const WorkingLinesNames kNames{"frmInventory", "Inventory", "grdInventory", "lblTitle", "btnDone"};

// Defines the five inventory columns, then fills them with the group's stored lines of this type.
// The filling runs while the ProgramUpdate named `filling` is alive, and that scope ends when the
// function returns.
std::unique_ptr<MemTable> workingLines(Farm& farm, const std::string& feederId, int type) {
  auto lines = std::make_unique<MemTable>("memInventoryTemp");
  defineInventoryWorkingTable(*lines);
  ProgramUpdate filling(farm);
  fillInventoryWorkingTable(*lines, loadInventoryLines(farm, feederId, type));
  return lines;
}

// Purchases and sales are priced on the money ledgers, not here.
WorkingLinesShape shapeOf(int type) {
  // When prices are locked for this type, both price columns are silver and cannot be typed in.
  // Every type shows the five value columns and allows lines to be added or deleted.
  WorkingLinesShape shape;
  if (inventoryPricesLocked(type))
    shape.lockedColumns = {static_cast<int>(InventoryColumn::PricePerHead), static_cast<int>(InventoryColumn::PricePerLb)};
  shape.shownColumns = 5;
  shape.linesInsertable = true;
  return shape;
}

}  // namespace

TfrmInventory::TfrmInventory(Farm& farm, const std::string& feederId, int type, QWidget* parent)
    : WorkingLinesDialog(kNames, farm, workingLines(farm, feederId, type), shapeOf(type),
                         QString::fromStdString(inventoryDialogTitle(farm, feederId, type)), QColor(0x80, 0x00, 0x80),
                         Qt::white, parent),
      feederId_(feederId),
      type_(type) {
  // Index 0 puts the navigator ahead of the title and DONE on the top bar. It moves through the
  // dialog's own grid.
  topBarLayout()->insertWidget(0, new RecordNavigator(QStringLiteral("navDataset"), *grid(), false, this));
  // The "enter one of" hint shows only when the price columns can be typed, using the same test
  // that locks them in shapeOf.
  hintLine()->setVisible(!inventoryPricesLocked(type));
  resize(620, 340);
}

void TfrmInventory::lineChanged(int column) { inventoryWorkingLineChanged(lines(), column); }

// Reads every row of the working table back into lines and hands them to the core. An rb::Error
// thrown here is shown by finish(), and the dialog stays open.
void TfrmInventory::storeLines() { applyInventoryLines(farm(), feederId_, type_, inventoryWorkingLines(lines())); }

}  // namespace rb::ui
