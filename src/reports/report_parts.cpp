/*
 * Reads cells from MemTable rows and places the header texts and figures that several reports
 * share. RowReader turns a missing column or an out-of-range row into no value or empty text
 * instead of failing. The placing helpers skip a figure whose value is absent.
 */
#include "reports/report_parts.h"

#include <cmath>

#include "model/text_util.h"
#include "analysis/report_data.h"
#include "reports/report_format.h"

namespace rb::report {

std::optional<double> RowReader::number(std::string_view column) const {
  const int index = table_.FieldIndex(column);
  if (index < 0 || row_ < 0 || row_ >= table_.RecordCount()) return std::nullopt;
  const Value& value = table_.ValueAt(row_, index);
  // Infinite and NaN doubles count as no value. A 32-bit integer is widened, a string goes through
  // parseFloat, and any other kind of cell gives no value.
  if (const auto* d = std::get_if<double>(&value)) return std::isfinite(*d) ? std::optional<double>(*d) : std::nullopt;
  if (const auto* i = std::get_if<std::int32_t>(&value)) return static_cast<double>(*i);
  if (const auto* s = std::get_if<std::string>(&value)) return parseFloat(*s);
  return std::nullopt;
}

std::string RowReader::text(std::string_view column) const {
  const int index = table_.FieldIndex(column);
  if (index < 0 || row_ < 0 || row_ >= table_.RecordCount()) return "";
  return table_.StringAt(row_, index);
}

std::string programLine(const ReportSettings& settings) { return "Ranchbook$ " + settings.programVersion; }

std::string businessName(const Farm& farm) {
  const MemTable& info = farm.table("memInfo");
  // The business name and year end come from the first row of memInfo, and an empty table gives
  // empty text.
  return info.RecordCount() > 0 ? RowReader(info, 0).text("business") : "";
}

std::string yearEndOf(const Farm& farm) {
  const MemTable& info = farm.table("memInfo");
  return formatYearEnd(info.RecordCount() > 0 ? RowReader(info, 0).text("fiscalyearend") : "");
}

std::string farmLine(const Farm& farm) { return businessName(farm) + "    Year Ending: " + yearEndOf(farm); }

std::string enterpriseLabelOf(const Farm& farm, std::string_view id) {
  for (const EnterpriseRow& row : farm.enterprises())
    if (equalsNoCase(row.id, id)) return row.label;
  return std::string(id);
}

void placeFigure(PageFlow& flow, double left, double right, double y, std::optional<double> value, int decimals,
                 Font font, bool blankZero) {
  if (!value) return;
  const std::string text = decimals == 0 ? formatThousands(*value) : formatFixed(*value, decimals);
  // Zero is blanked by its formatted text, so a value that formats as 0 or 0.00 is left out. Any
  // nonzero number of decimals uses the two-decimal spreadsheet format.
  if (blankZero && (text == "0" || text == "0.00")) return;
  flow.figure(left, y, right - left, text, *value, decimals == 0 ? kThousandsFormat : kTwoDecimalsFormat, font);
}

void placeWhole(PageFlow& flow, double left, double right, double y, std::optional<double> value, Font font) {
  if (!value) return;
  flow.figure(left, y, right - left, formatFixed(*value, 0), *value, kWholeFormat, font);
}

}  // namespace rb::report
