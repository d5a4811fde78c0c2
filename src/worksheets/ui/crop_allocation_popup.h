#pragma once
// The crop allocation pop-up: opened on the units of a crop's "Transfers Out"
// row, it edits that row (units, their kind and weight, the price), for
// straw the Feed and Bedding split, and the crop's weights for each
// livestock and other enterprise; closing it stores the crop's allocation
// line with the total of the weights and the transfer's value.
#include <QString>
#include <string>

class QWidget;

namespace rb {
class Farm;
class FarmRules;
class MemTable;
}  // namespace rb

namespace rb::ui {

class TfrmPopup;

// Builds the pop-up over the sheet's current ("Transfers Out") row and the
// crop's allocation line, which it finds or makes.
void configureCropPopup(TfrmPopup& popup, Farm& farm, MemTable& sheet, const std::string& enterpriseId);

// Shows the pop-up for crop `crop` (1-based block) of a crop enterprise
// until "Done!", then runs its closing step. The text of a key typed on the
// transfer's units starts their number in the pop-up.
void allocateCrop(QWidget* parent, Farm& farm, FarmRules* rules, const std::string& enterpriseId, int crop,
                  const QString& typed = {});

}  // namespace rb::ui
