#pragma once
// TfrmAddEnterprise: the two-step wizard that adds an enterprise ("Add a New
// Enterprise") or crops to an existing forage, grain or straw enterprise
// ("Add Crop(s) to an Existing Enterprise").
#include <QVector>
#include <memory>

#include "setup/ui/setup_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTextEdit;

namespace rb {
class AddEnterpriseWizard;
class Farm;
}  // namespace rb

namespace rb::ui {

class LabelledEdit;

class TfrmAddEnterprise : public SetupDialog {
  Q_OBJECT
 public:
  enum class Mode { AddEnterprise, AddCrops };
  TfrmAddEnterprise(Farm& farm, Mode mode, QWidget* parent = nullptr);
  ~TfrmAddEnterprise() override;

  // After "Save Changes": the new enterprise's id, or the enterprise that
  // took the crops.
  const std::string& savedId() const { return savedId_; }

 private:
  void showStep();
  void next();
  void previous();
  void saveChanges();

  Farm& farm_;
  std::unique_ptr<AddEnterpriseWizard> wizard_;
  std::string savedId_;
  QTextEdit* message_;
  QStackedWidget* steps_;
  QComboBox* choices_;
  QLabel* prompt_;
  QLineEdit* name_;
  QLabel* cropNotice_;
  QWidget* cropPanel_;
  QVector<LabelledEdit*> crops_;
  QWidget* cancel_;
  QWidget* previous_;
  QWidget* next_;
  QWidget* save_;
};

}  // namespace rb::ui
