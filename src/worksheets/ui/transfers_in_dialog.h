#pragma once
// TfrmTransfersIn: where the animals counted in a "Transfers in" cell came
// from, line by line, with their weight and prices.
#include <QDialog>
#include <string>

namespace rb {
class Farm;
}

namespace rb::ui {

class TfrmTransfersIn : public QDialog {
  Q_OBJECT
 public:
  // `category` is 0 for a feeder group, 1 to 6 for a cow-calf class.
  TfrmTransfersIn(const Farm& farm, const std::string& enterpriseId, int category, QWidget* parent = nullptr);
};

}  // namespace rb::ui
