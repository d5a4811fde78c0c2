#pragma once
// "Farm at a Glance": the farm's enterprises in three charts, from memGlance
// as the engine left it. Return to equity ranked from best to worst; the
// cost of production per unit split into variable costs, capital costs and
// unpaid labour, one chart per unit; and value of production against total
// production costs.
#include "model/farm_data_sets.h"
#include "reports/report_layouts.h"

namespace rb::report {

Document layoutGlanceReport(const Farm& farm, const ReportSettings& settings);

}  // namespace rb::report
