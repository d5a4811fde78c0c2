#pragma once
// The farm summary as a printed report: every file's enterprises with their
// figures and, under each, the same per unit of its production measure; the
// whole farm; then the statistics by kind and the changes from the previous
// year.
#include "analysis/farm_summary.h"
#include "reports/report_layouts.h"

namespace rb::report {

Document layoutSummaryReport(const FarmSummary& summary, const ReportSettings& settings);

}  // namespace rb::report
