// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/farm_data_sets.h"
#include "setup/farm_details.h"

#include "setup/ui/details_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "setup/ui/farm_info_form.h"
#include "widgets/user_prompts.h"

namespace rb::ui {

// The copy of the farm's details is taken when the window is built, before anything is typed, so
// that reject can put them back.
TfrmDetails::TfrmDetails(Farm& farm, std::optional<CalendarDate> pickerDate, QWidget* parent)
    : SetupDialog(QStringLiteral("frmDetails"), QStringLiteral("Modify Farm Information"), 600, parent),
      farm_(farm),
      copy_(std::make_unique<FarmDetailsCopy>(farm)) {
  setFixedSize(560, 430);
  auto* layout = new QVBoxLayout(this);
  form_ = new FarmInfoForm(farm.info(), FarmInfoForm::Captions::FromColumnTitles, QStringLiteral("dtpFiscalYearEnd"),
                           QStringLiteral("dd-MM-yyyy"), this);
  // Without a date the picker keeps its own default, which is 31 December of the current year.
  if (pickerDate) form_->picker()->setDate(QDate(pickerDate->year, pickerDate->month, pickerDate->day));
  layout->addWidget(form_, 1);

  auto* buttons = new QHBoxLayout;
  QPushButton* cancel = makeButton(QStringLiteral("btnCancel"), QStringLiteral("    Cancel"), this);
  QPushButton* save = makeButton(QStringLiteral("btnSave"), QStringLiteral("Save     "), this);
  cancel->setMinimumWidth(110);
  save->setMinimumWidth(110);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  layout->addLayout(buttons);
  // Cancel goes to the overridden reject, so the details are put back before the window closes.
  connect(cancel, &QPushButton::clicked, this, &TfrmDetails::reject);
  connect(save, &QPushButton::clicked, this, &TfrmDetails::saveDetails);
}

TfrmDetails::~TfrmDetails() = default;

void TfrmDetails::saveDetails() {
  // Edits still open are stored into memInfo before the date is read and the details saved.
  form_->commitEdits();
  const QDate date = form_->picker()->date();
  try {
    saveFarmDetails(farm_, CalendarDate{date.year(), date.month(), date.day()});
  } catch (const Error& error) {
    // A farm file without a year-end column: the window stays open.
    showError(this, QString::fromUtf8(error.what()));
    return;
  }
  accept();
}

// Cancel, Escape: what was typed since the window opened is undone.
void TfrmDetails::reject() {
  // The details are put back before the base reject closes the window.
  copy_->restore(farm_);
  SetupDialog::reject();
}

}  // namespace rb::ui
