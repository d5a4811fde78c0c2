#pragma once
// TfrmTransfer: the animals a feeder group, or one class of a cow-calf herd,
// sends to the farm's other livestock enterprises, one line per destination.
// Its "DONE" stores the lines, writes their head into the source's
// "Transfers out" cell and rebuilds every "Transfers in" row.
#include <string>

#include "worksheets/ui/working_lines_dialog.h"

namespace rb::ui {

class TfrmTransfer : public WorkingLinesDialog {
  Q_OBJECT
 public:
  // `category` is 0 for a feeder group, 1 to 6 for a cow-calf class.
  TfrmTransfer(Farm& farm, const std::string& sourceId, int category, QWidget* parent = nullptr);

 protected:
  void lineChanged(int column) override;
  void storeLines() override;

 private:
  std::string sourceId_;
  int category_;
};

}  // namespace rb::ui
