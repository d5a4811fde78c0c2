#pragma once
// TfrmWIzard, "Rollover WIzard": three steps that turn the open farm into the
// start of the next fiscal year. The farm details with the proposed year end;
// the enterprises and crops to keep, in a tree whose icons are their states;
// and which ledgers keep their allocations. Finish writes the year end and
// marks the choices; the window that opened it then rolls the farm over.
#include <QIcon>
#include <memory>

#include "setup/ui/setup_dialog.h"

class QCheckBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace rb {
class Farm;
class FarmDetailsCopy;
class MemTable;
class RolloverWizard;
struct RolloverKeeps;
}  // namespace rb

namespace rb::ui {

class FarmInfoForm;

// The icon of a tree state (0 include enterprise, 1 include crop, 2 exclude,
// 3 cannot be excluded).
QIcon rolloverStateIcon(int state);

class TfrmWIzard : public SetupDialog {
  Q_OBJECT
 public:
  explicit TfrmWIzard(Farm& farm, QWidget* parent = nullptr);
  ~TfrmWIzard() override;

  // After Finish: the marked choice list and the keep boxes.
  MemTable& list();
  const RolloverKeeps& keeps() const;
  FarmInfoForm* form() const { return form_; }
  // The tree's state of a node, in display order.
  int nodeState(int node) const;

 public slots:
  void reject() override;

 private:
  QWidget* buildDetailsStep();
  QWidget* buildEnterprisesStep();
  QWidget* buildFinishStep();
  void showStep();
  void nodeDoubleClicked(QTreeWidgetItem* item);
  void refreshIcons();
  void finish();

  Farm& farm_;
  std::unique_ptr<RolloverWizard> wizard_;
  std::unique_ptr<FarmDetailsCopy> copy_;
  QStackedWidget* steps_ = nullptr;
  FarmInfoForm* form_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QVector<QTreeWidgetItem*> nodes_;
  QCheckBox* revenues_ = nullptr;
  QCheckBox* expenses_ = nullptr;
  QCheckBox* machinery_ = nullptr;
  QCheckBox* buildings_ = nullptr;
  QWidget* previous_ = nullptr;
  QWidget* next_ = nullptr;
  QWidget* finish_ = nullptr;
};

}  // namespace rb::ui
