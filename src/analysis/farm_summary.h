#pragma once
// Many farm files side by side: different farms, or one farm's years. Each
// enterprise of each file becomes one row with its production measure and
// the headline figures of its own statement (the figures its enterprise
// report prints); per enterprise kind come the count, mean, median and the
// averages of the best and the worst third; where two files hold one farm's
// consecutive years, the change of every figure from the earlier year.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/farm_data_sets.h"

namespace rb {

// The figures of a row: six money figures, then five of them per unit of
// the production measure.
enum SummaryFigure : std::size_t {
  kValueOfProduction,
  kVariableCosts,
  kCapitalCosts,
  kTotalProductionCosts,
  kGrossMargin,
  kReturnToEquity,
  kVopPerUnit,
  kVcPerUnit,
  kTpcPerUnit,
  kGmPerUnit,
  kRtePerUnit,
};
inline constexpr std::size_t kSummaryFigureCount = 11;
inline constexpr std::size_t kSummaryMoneyCount = 6;
using SummaryFigures = std::array<std::optional<double>, kSummaryFigureCount>;

// The column name of a figure: "value_of_production" ... "rte_per_unit".
std::string_view summaryFigureKey(std::size_t figure);
// The heading a person reads: "Value of Production" ... "RTE / Unit".
std::string_view summaryFigureTitle(std::size_t figure);

// The unit a kind's output is measured in: "cow wintered", "lb gained",
// "tonne", "AUM"; "" for other enterprises and the whole farm.
std::string_view productionUnitOf(std::string_view kind);

struct SummaryRow {
  std::string file;  // the path as it was given
  int fileIndex = 0;  // its place among the files summarised together
  std::string farm, business, yearEnd;  // memInfo's Name, business and fiscalyearend
  std::string enterprise, kind, label;  // registry id, kind name, label; "farm" for the whole farm
  // "cow wintered", "lb gained", "tonne", "AUM", or "" for enterprises that
  // measure no output (other enterprises, the whole farm); units is then empty.
  std::string unit;
  std::optional<double> units;
  SummaryFigures figures;
  // The unpaid labour inside the variable costs: the family's own work,
  // which the charts show apart from the costs paid out.
  double unpaidLabour = 0;
};

// Every enterprise of the farm in registry order, each with the statement
// of the report that shows it: cow-calf and feeders the livestock report,
// forage, grain and straw the crop report, pasture and aftermath the
// pasture/aftermath report, other enterprises their own. This runs the
// statement builders, so the report tables are rewritten; the ledgers,
// worksheets and the error log are only read.
std::vector<SummaryRow> summariseEnterprises(Farm& farm, const std::string& file);
// The whole-farm statement as one row (enterprise "farm", label "Whole Farm").
SummaryRow summariseWholeFarm(Farm& farm, const std::string& file);

struct GroupStatistics {
  std::string kind;
  int count = 0;
  // Each over the rows that have the figure; the thirds are the average of
  // the best and the worst third of the rows ranked by return to equity per
  // unit (by return to equity where no row of the kind has a unit).
  SummaryFigures mean, median, topThird, bottomThird;
};
// One group per kind present, in the order of the kind codes.
std::vector<GroupStatistics> groupStatistics(const std::vector<SummaryRow>& rows);

struct YearChange {
  std::string farm, business, enterprise, kind, label, fromYearEnd, toYearEnd;
  SummaryFigures difference;  // later year minus earlier; empty where either is
};
// Files are one farm when their farm and business names match; two of its
// files are consecutive years when, in year-end order, the later year end
// follows the earlier within eighteen months (a year, or a year whose end
// was moved). Enterprises pair by kind and label, since a rollover that
// drops an enterprise renumbers the ids after it.
std::vector<YearChange> yearChanges(const std::vector<SummaryRow>& rows);

struct FileFailure {
  std::string file;
  std::string message;  // names the file and the reason
};

struct FarmSummary {
  std::vector<SummaryRow> enterprises;  // in the order of the files and of each registry
  std::vector<SummaryRow> wholeFarms;   // one per file that was read
  std::vector<GroupStatistics> groups;
  std::vector<YearChange> changes;
  std::vector<FileFailure> failures;  // in the order of the files
};

// Reads and summarises every file, on as many threads as the machine has
// cores (or `threads`). A file that cannot be read is left out and listed
// among the failures; the others are still summarised.
FarmSummary summariseFiles(const std::vector<std::string>& paths, unsigned threads = 0);

}  // namespace rb
