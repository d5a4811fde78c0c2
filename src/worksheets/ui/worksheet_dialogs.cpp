// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/farm_data_sets.h"

#include "worksheets/ui/worksheet_dialogs.h"

#include "worksheets/ui/crop_allocation_popup.h"
#include "worksheets/ui/inventory_dialog.h"
#include "worksheets/ui/transfer_dialog.h"
#include "worksheets/ui/transfers_in_dialog.h"

namespace rb::ui {

// Each helper builds its dialog on the stack and blocks in exec() until DONE or Close. The exec()
// result is ignored, because a working-lines dialog has already stored its lines before accept().
void editInventoryLines(QWidget* parent, Farm& farm, const std::string& feederId, int type) {
  TfrmInventory dialog(farm, feederId, type, parent);
  dialog.exec();
}

void editFeederTransfersOut(QWidget* parent, Farm& farm, const std::string& feederId) {
  // Category 0 marks the source as a feeder group.
  TfrmTransfer dialog(farm, feederId, 0, parent);
  dialog.exec();
}

void editCowCalfTransfersOut(QWidget* parent, Farm& farm, const std::string& herdId, int category) {
  TfrmTransfer dialog(farm, herdId, category, parent);
  dialog.exec();
}

void showTransfersIn(QWidget* parent, const Farm& farm, const std::string& enterpriseId, int category) {
  TfrmTransfersIn dialog(farm, enterpriseId, category, parent);
  dialog.exec();
}

void runWorksheetDialog(QWidget* parent, Farm& farm, FarmRules* rules, const std::string& enterpriseId,
                        CellDialog dialog, int argument, const QString& typed) {
  // The meaning of `argument` depends on the dialog: the inventory type, the cow-calf or
  // transfers-in category, or the value that allocateCrop takes. FeederTransfersOut ignores it.
  // Only CropAllocation uses `rules` and `typed`, and any other CellDialog value opens nothing.
  switch (dialog) {
    case CellDialog::InventoryLines: return editInventoryLines(parent, farm, enterpriseId, argument);
    case CellDialog::FeederTransfersOut: return editFeederTransfersOut(parent, farm, enterpriseId);
    case CellDialog::CowCalfTransfersOut: return editCowCalfTransfersOut(parent, farm, enterpriseId, argument);
    case CellDialog::TransfersIn: return showTransfersIn(parent, farm, enterpriseId, argument);
    case CellDialog::CropAllocation: return allocateCrop(parent, farm, rules, enterpriseId, argument, typed);
    default: return;
  }
}

}  // namespace rb::ui
