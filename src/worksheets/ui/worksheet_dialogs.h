#pragma once
// The dialogs behind the black cells of the enterprise worksheets, each
// shown modally over `parent` until it closes.
#include <QString>
#include <string>

#include "ledgers/grid_rules.h"

class QWidget;

namespace rb {
class Farm;
class FarmRules;
}  // namespace rb

namespace rb::ui {

// `type` 1 to 4: beginning inventory, purchases, sales, ending inventory.
void editInventoryLines(QWidget* parent, Farm& farm, const std::string& feederId, int type);
void editFeederTransfersOut(QWidget* parent, Farm& farm, const std::string& feederId);
void editCowCalfTransfersOut(QWidget* parent, Farm& farm, const std::string& herdId, int category);
void showTransfersIn(QWidget* parent, const Farm& farm, const std::string& enterpriseId, int category);

// The dialog a worksheet cell of `enterpriseId` asks for; `typed` is the key
// that asked for it, if one did.
void runWorksheetDialog(QWidget* parent, Farm& farm, FarmRules* rules, const std::string& enterpriseId,
                        CellDialog dialog, int argument, const QString& typed = {});

}  // namespace rb::ui
