/*
 * Turns a farm summary into comma-separated text: summaryCsvHeader gives the eight text columns
 * and units, then one key per figure, and summaryCsv writes that header and one line per
 * enterprise row. Text fields pass through csvField and numbers through summaryNumber, which
 * writes an empty field for a missing value, so every line has as many fields as the header.
 */
#include "export/summary_csv.h"

#include "model/text_util.h"

namespace rb {
namespace {

// Quoted when a comma, quote or line break would otherwise split the field.
std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // Each quote is doubled inside the quoted field, so a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::string summaryNumber(std::optional<double> value) {
  if (!value) return "";
  return format("%.15g", *value == 0 ? 0.0 : *value);  // no "-0"
}

std::string summaryCsvHeader() {
  std::string header = "file,farm,business,year_end,enterprise,kind,label,unit,units";
  for (std::size_t figure = 0; figure < kSummaryFigureCount; ++figure)
    header += "," + std::string(summaryFigureKey(figure));
  return header;
}

std::string summaryCsv(const FarmSummary& summary) {
  std::string out = summaryCsvHeader() + "\n";
  for (const SummaryRow& row : summary.enterprises) {
    for (const std::string* text : {&row.file, &row.farm, &row.business, &row.yearEnd, &row.enterprise, &row.kind,
                                    &row.label, &row.unit})
      out += csvField(*text) + ",";
    out += summaryNumber(row.units);
    for (const std::optional<double>& figure : row.figures) out += "," + summaryNumber(figure);
    out += "\n";
  }
  return out;
}

}  // namespace rb
