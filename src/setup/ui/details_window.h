#pragma once
// TfrmDetails, "Modify Farm Information": the farm's name, address, contacts,
// fiscal year end and notes, typed straight into memInfo. "    Cancel" puts
// back everything as it was when the window opened.
#include <memory>
#include <optional>

// No header with the core's signals here: moc compiles this one after Qt's.
#include "model/fiscal_date.h"
#include "setup/ui/setup_dialog.h"

namespace rb {
class Farm;
class FarmDetailsCopy;
}  // namespace rb

namespace rb::ui {

class FarmInfoForm;

class TfrmDetails : public SetupDialog {
  Q_OBJECT
 public:
  // `pickerDate`: the stored year end as detailsPickerDate reads it; without
  // one the picker keeps its own first date.
  TfrmDetails(Farm& farm, std::optional<CalendarDate> pickerDate, QWidget* parent = nullptr);
  ~TfrmDetails() override;

  FarmInfoForm* form() const { return form_; }

 public slots:
  void reject() override;

 private:
  void saveDetails();

  Farm& farm_;
  std::unique_ptr<FarmDetailsCopy> copy_;
  FarmInfoForm* form_;
};

}  // namespace rb::ui
