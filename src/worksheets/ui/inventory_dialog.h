#pragma once
// TfrmInventory: a feeder group's beginning inventory, purchases, sales or
// ending inventory, one line per lot. Its "DONE" stores the lines and writes
// their totals into the worksheet row (and the average price into the price
// row below a beginning or ending inventory).
#include <string>

#include "worksheets/ui/working_lines_dialog.h"

namespace rb::ui {

class TfrmInventory : public WorkingLinesDialog {
  Q_OBJECT
 public:
  // `type` is 1 beginning inventory, 2 purchases, 3 sales, 4 ending inventory.
  TfrmInventory(Farm& farm, const std::string& feederId, int type, QWidget* parent = nullptr);

 protected:
  void lineChanged(int column) override;
  void storeLines() override;

 private:
  std::string feederId_;
  int type_;
};

}  // namespace rb::ui
