#pragma once
// The farm summary as an Excel workbook: the enterprises, the whole farms,
// the statistics per kind and the changes from the previous year, each a
// table with frozen headings and a filter, figures as numbers.
#include <string>

#include "analysis/farm_summary.h"

namespace rb::report {

// Throws rb::Error naming the file when it cannot be written.
void writeSummaryWorkbook(const FarmSummary& summary, const std::string& path);

}  // namespace rb::report
