#pragma once
// The statements workbook, for the farm's accountant: a "Summary" sheet with
// every enterprise side by side (the Winners & Losers figures and accrual
// adjustments) and a chart of return to equity by enterprise, then one sheet
// per enterprise statement as its report shows it, and one for the whole
// farm. Each sheet is a table: figures as numbers in the report's formats,
// totals bold over a rule, headings frozen, columns fitted, printed one page
// wide with the farm and year in the page header.
#include <string>

#include "model/farm_data_sets.h"

namespace rb::report {

// Runs the statement builders and the Winners & Losers tables, so the
// report tables are rewritten; the ledgers, worksheets and the error log are
// only read. Throws rb::Error naming the file when it cannot be written.
void writeStatementsWorkbook(Farm& farm, const std::string& path);

}  // namespace rb::report
