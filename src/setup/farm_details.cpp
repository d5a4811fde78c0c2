#include "setup/farm_details.h"

#include "model/farm_data_sets.h"

namespace rb {

std::string storedFiscalYearEnd(const Farm& farm) {
  const MemTable& info = farm.table("memInfo");
  const int column = info.FieldIndex("fiscalyearend");
  return column >= 0 && info.RecordCount() > 0 ? info.StringAt(0, column) : "";
}

std::optional<CalendarDate> detailsPickerDate(std::string_view fiscalYearEnd) {
  if (fiscalYearEnd.size() <= 6) return std::nullopt;
  return ParseFiscalDate(fiscalYearEnd);
}

void saveFarmDetails(Farm& farm, const CalendarDate& yearEnd) {
  FarmDetailsChange change;
  change.yearEnd = yearEnd;
  changeFarmDetails(farm, change);
}

FarmDetailsCopy::FarmDetailsCopy(Farm& farm) {
  PostIfEditing(farm.info());
  copy_.CopyContentFrom(farm.info());
}

void FarmDetailsCopy::restore(Farm& farm) const {
  MemTable& info = farm.info();
  // A value still being typed belongs to the edits that are being undone.
  if (info.State() == TableState::Edit || info.State() == TableState::Insert) info.Cancel();
  info.CopyContentFrom(copy_);
}

void changeFarmDetails(Farm& farm, const FarmDetailsChange& change) {
  MemTable& info = farm.info();
  PostIfEditing(info);
  info.First();
  info.Edit();
  try {
    for (const FarmDetailsChange::Text& text : change.texts) info.FieldByName(text.column).SetAsString(text.text);
    if (change.yearEnd) {
      const CalendarDate& date = *change.yearEnd;
      // A date that cannot be written leaves the year end empty.
      info.FieldByName("fiscalyearend")
          .SetAsString(isValidDate(date.year, date.month, date.day) ? formatFiscalDate(date) : std::string());
    }
  } catch (const Error&) {
    info.Cancel();  // all or nothing: a column the file lacks changes no other
    throw;
  }
  info.Post();
}

}  // namespace rb
