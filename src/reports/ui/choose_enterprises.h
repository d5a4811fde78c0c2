#pragma once
// TfrmChoose1, the enterprise chooser: the enterprises a report offers, each
// with a tick box that changes on a single click. A report takes whatever is
// ticked; the Herd Planner export insists on exactly one herd.
#include <QDialog>

class QTableView;

// No core header here: moc compiles this header after Qt's, and the core's
// signals have an `emit` member that Qt's keyword macro would break.
namespace rb {
class EnterpriseChoice;
}

namespace rb::ui {

enum class ChooserPurpose { Report, HerdPlannerExport };

class TfrmChoose1 : public QDialog {
  Q_OBJECT
 public:
  // Shows `choice` (filled by the command) and changes its ticks.
  TfrmChoose1(EnterpriseChoice& choice, ChooserPurpose purpose, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showClicked();

  EnterpriseChoice& choice_;
  ChooserPurpose purpose_;
  QTableView* grid_ = nullptr;
};

}  // namespace rb::ui
