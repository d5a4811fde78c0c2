#pragma once
// The farm information (memInfo): its descriptive texts and the fiscal year
// end, which is kept as the text "dd-mm-yyyy". The details window edits the
// row directly; a copy taken when it opens puts everything back on Cancel.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/fiscal_date.h"
#include "model/mem_table.h"

namespace rb {

class Farm;

// The fiscal year end as the farm information stores it ("" when not set).
std::string storedFiscalYearEnd(const Farm& farm);

// The date the details window's picker starts at: the stored year end when
// its text is longer than 6 characters (rb::Error when it cannot be read),
// nothing otherwise.
std::optional<CalendarDate> detailsPickerDate(std::string_view fiscalYearEnd);
// "Save": the picker's date goes into fiscalyearend as "dd-mm-yyyy".
void saveFarmDetails(Farm& farm, const CalendarDate& yearEnd);

// The farm information as it was when taken; restore() puts it back, so
// that nothing typed into the bound edits since then stays.
class FarmDetailsCopy {
 public:
  explicit FarmDetailsCopy(Farm& farm);
  void restore(Farm& farm) const;

 private:
  MemTable copy_{"memtemp"};
};

// New texts by column name (each cut to its column's length) and a new year
// end; what is not named keeps its value.
struct FarmDetailsChange {
  struct Text {
    std::string column;
    std::string text;
  };
  std::vector<Text> texts;
  std::optional<CalendarDate> yearEnd;
};
void changeFarmDetails(Farm& farm, const FarmDetailsChange& change);

}  // namespace rb
