/*
 * Loads farm files and reduces each to rows of headline figures. summariseFiles gives every path
 * its own Farm on a pool of threads. summariseEnterprises and summariseWholeFarm select
 * enterprises for each report, run the capital-cost and statement builders, and read the rewritten
 * memEnterprises table and the statement totals into SummaryRows. The results are gathered back in
 * file order, with fileIndex set. groupStatistics then groups the enterprise rows by kind name for
 * means, medians and best and worst thirds. yearChanges groups them by farm and business name,
 * orders each farm's files by year-end day and pairs enterprises of consecutive years by kind and
 * label.
 */
#include "analysis/farm_summary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>

#include "analysis/report_data.h"
#include "analysis/statements.h"
#include "analysis/table_reading.h"
#include "files/farm_file_reader.h"
#include "model/fiscal_date.h"
#include "model/values.h"

namespace rb {
namespace {

struct FigureName {
  const char* key;
  const char* title;
};
// The entries must follow the SummaryFigure enum order, because figures are looked up by position:
// summaryFigureKey(kGrossMargin) reads entry 4, "gross_margin".
constexpr std::array<FigureName, kSummaryFigureCount> kFigureNames = {{
    {"value_of_production", "Value of Production"},
    {"variable_costs", "Variable Costs"},
    {"capital_costs", "Capital Costs"},
    {"total_production_costs", "Total Production Costs"},
    {"gross_margin", "Gross Margin"},
    {"return_to_equity", "Return to Equity"},
    {"vop_per_unit", "VOP / Unit"},
    {"vc_per_unit", "VC / Unit"},
    {"tpc_per_unit", "TPC / Unit"},
    {"gm_per_unit", "GM / Unit"},
    {"rte_per_unit", "RTE / Unit"},
}};

// Below this a production measure is taken as none, as the statement
// totals take it: a per-unit figure over a fraction of a cow or a tonne says
// nothing.
constexpr double kNoUnits = 0.1;

// The report that shows an enterprise of a kind.
ReportKind reportOfKind(int kind) {
  // Any kind code not listed falls to ReportKind::Other, so the unnamed kinds are all summarised
  // through the other-enterprise statement.
  switch (kind) {
    case kCowCalf:
    case kFeeders: return ReportKind::Livestock;
    case kForage:
    case kGrain:
    case kStraw: return ReportKind::Crop;
    case kPasture:
    case kAftermath: return ReportKind::PastureAftermath;
    default: return ReportKind::Other;
  }
}

std::string infoText(const Farm& farm, const char* column) {
  const MemTable& info = farm.table("memInfo");
  const int index = info.FieldIndex(column);
  // Only memInfo's first row is read; a table with no rows, or with no such column, gives an empty
  // string.
  return info.IsEmpty() || index < 0 ? "" : info.StringAt(0, index);
}

SummaryRow rowHeading(const Farm& farm, const std::string& file) {
  SummaryRow row;
  row.file = file;
  row.farm = infoText(farm, "Name");
  row.business = infoText(farm, "business");
  row.yearEnd = infoText(farm, "fiscalyearend");
  return row;
}

double number(const MemTable& table, int row, const char* column) {
  return cellAt(table, row, table.FieldIndex(column));
}

// The unpaid labour row of an enterprise's variable costs, as the statement
// shows it (the whole farm has none).
double unpaidLabourOf(const Farm& farm, const std::string& id) {
  // The scan returns the first row whose enterprise and category label both match. It gives 0 when
  // none matches, as for the whole farm's id "farm".
  const MemTable& costs = farm.table("memEnterpriseRep2");
  const int enterprise = costs.FieldIndex("enterprise"), label = costs.FieldIndex("categoryLabel");
  for (int row = 0; row < costs.RecordCount(); ++row)
    if (costs.StringAt(row, enterprise) == id && costs.StringAt(row, label) == "Unpaid Labour")
      return number(costs, row, "TotalDollars");
  return 0;
}

// Reads the figures of row `row` of memEnterprises after a statement run.
void readStatement(const Farm& farm, ReportKind kind, int row, SummaryRow& into) {
  const MemTable& enterprises = farm.table("memEnterprises");
  // statementTotals reads the same row index, so `row` must be the enterprise's place in
  // memEnterprises as left by the last statement build for `kind`.
  const StatementTotals totals = statementTotals(farm, kind, row);
  SummaryFigures& f = into.figures;
  f[kValueOfProduction] = number(enterprises, row, "valueofproduction");
  f[kVariableCosts] = number(enterprises, row, "totalexp");
  f[kCapitalCosts] = totals.totalCapitalCosts.total;
  f[kTotalProductionCosts] = totals.totalProductionCosts.total;
  f[kGrossMargin] = totals.grossMargin.total;
  f[kReturnToEquity] = totals.returnToEquity.total;
  // Per-unit figures are filled only when a measure is set and exceeds 0.1 in size. For example,
  // 40 cows and a value of production of 50,000 give 1,250 per unit, while 0.05 tonnes leaves all
  // five per-unit figures empty.
  if (into.units && std::fabs(*into.units) > kNoUnits) {
    const double units = *into.units;
    for (const auto& [perUnit, money] : {std::pair{kVopPerUnit, kValueOfProduction}, {kVcPerUnit, kVariableCosts},
                                        {kTpcPerUnit, kTotalProductionCosts}, {kGmPerUnit, kGrossMargin},
                                        {kRtePerUnit, kReturnToEquity}})
      f[perUnit] = *f[money] / units;
  }
  into.unpaidLabour = unpaidLabourOf(farm, into.enterprise);
}

}  // namespace

std::string_view productionUnitOf(std::string_view kind) {
  if (kind == "cowcalf") return "cow wintered";
  if (kind == "feeders") return "lb gained";
  if (kind == "forage" || kind == "grain" || kind == "straw") return "tonne";
  if (kind == "pasture" || kind == "aftermath") return "AUM";
  return "";
}

// at() throws std::out_of_range for any figure of 11 or more, instead of reading past the table.
std::string_view summaryFigureKey(std::size_t figure) { return kFigureNames.at(figure).key; }
std::string_view summaryFigureTitle(std::size_t figure) { return kFigureNames.at(figure).title; }

std::vector<SummaryRow> summariseEnterprises(Farm& farm, const std::string& file) {
  const std::vector<EnterpriseRow> registry = farm.enterprises();
  // Every row starts as a copy of the file heading (file, farm, business, year end), so only the
  // enterprise fields are filled in below.
  std::vector<SummaryRow> rows(registry.size(), rowHeading(farm, file));
  // One statement run per report, over every enterprise that report shows.
  for (const ReportKind report : {ReportKind::Livestock, ReportKind::Crop, ReportKind::PastureAftermath,
                                  ReportKind::Other}) {
    std::vector<std::size_t> positions;
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < registry.size(); ++i) {
      if (reportOfKind(registry[i].kind) != report) continue;
      positions.push_back(i);
      ids.push_back(registry[i].id);
    }
    if (ids.empty()) continue;
    // Row k of memEnterprises is read below as the k-th id selected here, so the loop relies on
    // the builders writing memEnterprises in the order of `ids`.
    selectEnterprises(farm, report, ids);
    const StatementKind statement{report, false};
    buildCapitalCosts(farm, statement);
    // The builders rewrite the report tables on each pass of the loop, so each report's rows must
    // be read before the next report is built.
    buildEnterpriseStatements(farm, statement);
    const MemTable& enterprises = farm.table("memEnterprises");
    for (std::size_t k = 0; k < positions.size(); ++k) {
      const EnterpriseRow& enterprise = registry[positions[k]];
      SummaryRow& row = rows[positions[k]];
      row.enterprise = enterprise.id;
      row.kind = kindName(enterprise.kind);
      row.label = enterprise.label;
      row.unit = productionUnitOf(row.kind);
      const int at = static_cast<int>(k);
      // Cow-calf herds are measured by numCows. The other measured kinds (feeders, crops, grazing)
      // all read lbsProduced, whatever their unit is. Kinds with no unit leave units empty, so
      // they get no per-unit figures.
      if (enterprise.kind == kCowCalf)
        row.units = number(enterprises, at, "numCows");
      else if (!row.unit.empty())
        row.units = number(enterprises, at, "lbsProduced");
      readStatement(farm, report, at, row);
    }
  }
  return rows;
}

SummaryRow summariseWholeFarm(Farm& farm, const std::string& file) {
  // The whole-farm build leaves a single statement in memEnterprises, which is read as row 0.
  selectWholeFarm(farm);
  const StatementKind statement{ReportKind::WholeFarm, false};
  buildCapitalCosts(farm, statement);
  buildEnterpriseStatements(farm, statement);
  SummaryRow row = rowHeading(farm, file);
  row.enterprise = "farm";
  row.kind = "farm";
  row.label = "Whole Farm";
  // units stays empty here, so the whole farm gets money figures only and no per-unit figures.
  readStatement(farm, ReportKind::WholeFarm, 0, row);
  return row;
}

// --- statistics ----------------------------------------------------------------------

namespace {

std::optional<double> meanOf(const std::vector<double>& values) {
  // An empty list gives no value rather than 0/0, so a figure that no row has stays empty in the
  // statistics.
  if (values.empty()) return std::nullopt;
  double sum = 0;
  for (double value : values) sum += value;
  return sum / static_cast<double>(values.size());
}

std::optional<double> medianOf(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  // With an even count the two middle values are averaged: {1, 3, 4, 10} gives (3 + 4) / 2 = 3.5.
  // An odd count takes the middle one: {2, 9, 5} sorts to {2, 5, 9} and gives 5.
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Rows that lack the figure are skipped, so means and medians cover only the rows that have it.
std::vector<double> valuesOf(const std::vector<const SummaryRow*>& rows, std::size_t figure) {
  std::vector<double> values;
  for (const SummaryRow* row : rows)
    if (row->figures[figure]) values.push_back(*row->figures[figure]);
  return values;
}

SummaryFigures averages(const std::vector<const SummaryRow*>& rows) {
  SummaryFigures result;
  for (std::size_t figure = 0; figure < kSummaryFigureCount; ++figure) result[figure] = meanOf(valuesOf(rows, figure));
  return result;
}

}  // namespace

std::vector<GroupStatistics> groupStatistics(const std::vector<SummaryRow>& rows) {
  std::vector<GroupStatistics> groups;
  // Kind codes run from 1 to kKindCount and rows are matched by kind name. Rows with kind "farm"
  // therefore never join a group.
  for (int kind = 1; kind <= kKindCount; ++kind) {
    std::vector<const SummaryRow*> members;
    for (const SummaryRow& row : rows)
      if (row.kind == kindName(kind)) members.push_back(&row);
    if (members.empty()) continue;

    GroupStatistics group;
    group.kind = kindName(kind);
    group.count = static_cast<int>(members.size());
    group.mean = averages(members);
    for (std::size_t figure = 0; figure < kSummaryFigureCount; ++figure)
      group.median[figure] = medianOf(valuesOf(members, figure));

    // Ranked best first; rows without the ranking figure take no part.
    const bool anyUnit = std::any_of(members.begin(), members.end(),
                                     [](const SummaryRow* row) { return row->figures[kRtePerUnit].has_value(); });
    // If even one member has a return to equity per unit, the ranking uses it for every member.
    // Members without it then take no part in the thirds.
    const std::size_t key = anyUnit ? kRtePerUnit : kReturnToEquity;
    std::vector<const SummaryRow*> ranked;
    for (const SummaryRow* row : members)
      if (row->figures[key]) ranked.push_back(row);
    // The sort is descending and stable, so rows with equal figures keep their file-and-registry
    // order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [key](const SummaryRow* a, const SummaryRow* b) { return *a->figures[key] > *b->figures[key]; });
    // The size of a third is rounded down but is at least one row. With 7 ranked rows it is 2,
    // with 2 ranked rows it is 1, so the top third is the first row and the bottom third the last.
    const std::size_t third = std::max<std::size_t>(1, ranked.size() / 3);
    if (!ranked.empty()) {
      group.topThird = averages({ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(third)});
      group.bottomThird = averages({ranked.end() - static_cast<std::ptrdiff_t>(third), ranked.end()});
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

// --- year over year ------------------------------------------------------------------

namespace {

// Consecutive fiscal years lie a year apart; a farm that moves its year end
// has one short or long year, never longer than this.
constexpr int kLongestFiscalYearDays = 549;  // eighteen months

// Turns a year end into a count of days since 1970-01-01, so that year ends can be ordered and
// their gaps measured; 1970-01-02 gives 1.
std::optional<int> dayNumber(const std::string& yearEnd) {
  if (yearEnd.size() < 6) return std::nullopt;  // no date; the reader would take today for it
  try {
    const CalendarDate date = ParseFiscalDate(yearEnd);
    const std::chrono::year_month_day day{std::chrono::year{date.year},
                                          std::chrono::month{static_cast<unsigned>(date.month)},
                                          std::chrono::day{static_cast<unsigned>(date.day)}};
    // A date that does not exist, such as February 30, gives no day number, and its file then
    // takes no part in year changes.
    if (!day.ok()) return std::nullopt;
    return std::chrono::sys_days(day).time_since_epoch().count();
  } catch (const Error&) {
    return std::nullopt;
  }
}

// One file's enterprise rows.
struct FileYear {
  // file is the fileIndex of the rows; day is the year end as a day number.
  int file = 0;
  int day = 0;
  std::vector<const SummaryRow*> rows;
};

// The n-th enterprise of a kind with a label, so that two herds that share
// a label still pair one to one.
std::vector<std::string> pairingKeys(const std::vector<const SummaryRow*>& rows) {
  // seen counts how many times each kind-and-label pair has appeared so far. Two cow-calf herds
  // both labelled "Home" get the suffixes 0 and 1, in registry order.
  std::map<std::string, int> seen;
  std::vector<std::string> keys;
  for (const SummaryRow* row : rows) {
    // The 0x1f separator keeps the kind, the label and the count as distinct parts of the key.
    const std::string base = row->kind + '\x1f' + row->label;
    keys.push_back(base + '\x1f' + std::to_string(seen[base]++));
  }
  return keys;
}

void addChanges(const FileYear& earlier, const FileYear& later, std::vector<YearChange>& changes) {
  const std::vector<std::string> earlierKeys = pairingKeys(earlier.rows), laterKeys = pairingKeys(later.rows);
  for (std::size_t i = 0; i < later.rows.size(); ++i) {
    // Each later row pairs with the earlier row that has an equal key. Earlier rows without a
    // partner (dropped enterprises) give no change at all.
    const auto match = std::find(earlierKeys.begin(), earlierKeys.end(), laterKeys[i]);
    if (match == earlierKeys.end()) continue;  // new this year
    const SummaryRow& from = *earlier.rows[static_cast<std::size_t>(match - earlierKeys.begin())];
    const SummaryRow& to = *later.rows[i];
    // difference starts empty, and a figure gets a value only where both years have that figure.
    YearChange change{to.farm, to.business, to.enterprise, to.kind, to.label, from.yearEnd, to.yearEnd, {}};
    for (std::size_t figure = 0; figure < kSummaryFigureCount; ++figure)
      if (from.figures[figure] && to.figures[figure])
        change.difference[figure] = *to.figures[figure] - *from.figures[figure];
    changes.push_back(std::move(change));
  }
}

}  // namespace

std::vector<YearChange> yearChanges(const std::vector<SummaryRow>& rows) {
  // Farms in the order they first appear, each with its files in that order.
  std::vector<std::pair<std::string, std::vector<FileYear>>> farms;
  for (const SummaryRow& row : rows) {
    const std::string farmKey = row.farm + '\x1f' + row.business;
    auto farm = std::find_if(farms.begin(), farms.end(), [&](const auto& entry) { return entry.first == farmKey; });
    // New farms are appended, which keeps farms in the order they first appear.
    if (farm == farms.end()) farm = farms.insert(farms.end(), {farmKey, {}});
    std::vector<FileYear>& files = farm->second;
    // A new FileYear begins whenever the row's fileIndex differs from the last one kept for this
    // farm, which relies on each file's rows being contiguous. A file whose year end gives no day
    // number is never added, so every one of its rows is skipped by this test.
    if (files.empty() || files.back().file != row.fileIndex) {
      const std::optional<int> day = dayNumber(row.yearEnd);
      if (!day) continue;
      files.push_back({row.fileIndex, *day, {}});
    }
    files.back().rows.push_back(&row);
  }

  std::vector<YearChange> changes;
  for (auto& [key, files] : farms) {
    // Ordering is by day; files with equal days keep their input order, and their gap of 0 pairs
    // nothing.
    std::stable_sort(files.begin(), files.end(), [](const FileYear& a, const FileYear& b) { return a.day < b.day; });
    for (std::size_t i = 1; i < files.size(); ++i) {
      const int gap = files[i].day - files[i - 1].day;
      // Only neighbours in day order are compared. Ends 365 days apart pair, and so do ends up to
      // 549 days apart (a moved year end). Ends 730 days apart, with a year missing between them,
      // do not pair.
      if (gap > 0 && gap <= kLongestFiscalYearDays) addChanges(files[i - 1], files[i], changes);
    }
  }
  return changes;
}

// --- many files ----------------------------------------------------------------------

namespace {

struct FileResult {
  std::vector<SummaryRow> enterprises;
  std::optional<SummaryRow> wholeFarm;
  std::optional<std::string> failure;
};

FileResult summariseFile(const std::string& path) {
  FileResult result;
  try {
    Farm farm;
    LoadFarmFile(farm, path);
    result.enterprises = summariseEnterprises(farm, path);
    result.wholeFarm = summariseWholeFarm(farm, path);
  } catch (const std::exception& error) {
    std::string message = error.what();
    // The path is put in front of the message unless the message already names it.
    if (message.find(path) == std::string::npos) message = path + ": " + message;
    result.failure = std::move(message);
  }
  return result;
}

}  // namespace

FarmSummary summariseFiles(const std::vector<std::string>& paths, unsigned threads) {
  // Each file is read into a farm of its own, so the files are independent
  // and every core can take one.
  std::vector<FileResult> results(paths.size());
  // The atomic counter hands out each index exactly once. Each worker writes only the results slot
  // for the index it took, so no two threads touch the same slot.
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < paths.size(); i = next++) results[i] = summariseFile(paths[i]);
  };
  // hardware_concurrency may report 0, so at least one thread is used.
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // There are never more threads than paths. With no paths this gives 0, so no workers start and
  // work() returns at once.
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, paths.size()));
  std::vector<std::jthread> workers;
  // Counting starts at 1 because the calling thread takes its share by running work() below.
  for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  // Destroying the jthreads joins them, so every result is complete before it is read.
  workers.clear();  // joins

  FarmSummary summary;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    FileResult& result = results[i];
    if (result.failure) {
      summary.failures.push_back({paths[i], std::move(*result.failure)});
      continue;
    }
    for (SummaryRow& row : result.enterprises) {
      row.fileIndex = static_cast<int>(i);
      summary.enterprises.push_back(std::move(row));
    }
    // This line is reached only when the file has no failure, and then both summaries finished
    // inside the try, so wholeFarm holds a value.
    result.wholeFarm->fileIndex = static_cast<int>(i);
    summary.wholeFarms.push_back(std::move(*result.wholeFarm));
  }
  // Statistics and year changes cover the enterprise rows only; the whole-farm rows take no part.
  summary.groups = groupStatistics(summary.enterprises);
  summary.changes = yearChanges(summary.enterprises);
  return summary;
}

}  // namespace rb
