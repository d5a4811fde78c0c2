#pragma once
// The farm summary as comma-separated text: a header line, then one line per
// enterprise per file, in the order of the files and of each registry.
#include <optional>
#include <string>

#include "analysis/farm_summary.h"

namespace rb {

// "file,farm,business,year_end,enterprise,kind,label,unit,units,
// value_of_production,...,rte_per_unit".
std::string summaryCsvHeader();
std::string summaryCsv(const FarmSummary& summary);

// A figure as the summary's files write it: up to 15 significant digits,
// "" for none.
std::string summaryNumber(std::optional<double> value);

}  // namespace rb
