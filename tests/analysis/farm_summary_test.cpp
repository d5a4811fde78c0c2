/*
 * Tests the farm summary. It checks per-enterprise rows and their units and figures on a fixture
 * farm, and the whole-farm row. It checks group statistics and thirds on rows built by made(), and
 * the pairing of consecutive years into changes. Finally it summarises a mix of saved, missing and
 * unreadable files on one and on four threads. Fixture farms are built with makeFarm, setRow and
 * addLine, and synthetic rows with made().
 */
#include <gtest/gtest.h>

#include <map>

#include "analysis/engine_fixture.h"
#include "analysis/farm_summary.h"
#include "files/farm_file_writer.h"

namespace rb {
namespace {

using testing::addLine;
using testing::setRow;
using testing::text;

// Throws for an unknown id, so a missing row fails the test instead of returning a dangling
// reference.
const SummaryRow& rowOf(const std::vector<SummaryRow>& rows, const std::string& id) {
  for (const SummaryRow& row : rows)
    if (row.enterprise == id) return row;
  throw std::runtime_error("no row " + id);
}

TEST(FarmSummary, MeasuresEachKindInItsReportsUnit) {
  Farm farm;
  testing::makeFarm(farm, testing::mixedFarm());
  setRow(farm, "memInfo", 1, {{"business", text("Willow Creek")}});
  setRow(farm, "memcowcalf1", 1, {{"cowsbredheifers", 40}});
  setRow(farm, "memfeeders1", 8, {{"LbsTotal", 5000.0}});
  setRow(farm, "memgrain1", 2, {{"TotalTonnes", 120.0}});
  addLine(farm, "mempasture1", {{"Description", text("Summer")}, {"TotalAums", 300.0}, {"Total", 6000.0}});
  // The 8000 of revenue is flagged for both herds, so cowcalf1's value of production is checked at
  // 4000, while the whole farm's is checked at 8000.
  addLine(farm, "memRevenue", {{"Description", text("Calves")}, {"Dollars", 8000.0}, {"Category", text("Calves")},
                               {"cowcalf1", 1.0}, {"cowcalf2", 1.0}});
  addLine(farm, "memUnpaid", {{"Description", text("Family")}, {"TotDollars", 1200.0}, {"cowcalf1", 1.0}});

  const std::vector<SummaryRow> rows = summariseEnterprises(farm, "farm.rbd");
  std::vector<std::string> ids;
  for (const SummaryRow& row : rows) ids.push_back(row.enterprise);
  // Rows follow this expected order, which is not alphabetical.
  EXPECT_EQ(ids, (std::vector<std::string>{"cowcalf1", "cowcalf2", "feeders1", "forage1", "pasture1", "grain1",
                                           "straw1", "aftermath1", "other1"}));

  struct Expected {
    const char* id;
    const char* kind;
    const char* unit;
    std::optional<double> units;
  };
  // The expected units trace to the rows set above: 40 from cowsbredheifers, 5000 from LbsTotal,
  // 120 from TotalTonnes and 300 from TotalAums. cowcalf2 and aftermath1 get 0 units, and other1
  // has no unit at all.
  const Expected cases[] = {{"cowcalf1", "cowcalf", "cow wintered", 40},  {"cowcalf2", "cowcalf", "cow wintered", 0},
                            {"feeders1", "feeders", "lb gained", 5000},   {"grain1", "grain", "tonne", 120},
                            {"pasture1", "pasture", "AUM", 300},          {"aftermath1", "aftermath", "AUM", 0},
                            {"other1", "other", "", std::nullopt}};
  for (const Expected& expected : cases) {
    const SummaryRow& row = rowOf(rows, expected.id);
    EXPECT_EQ(row.kind, expected.kind) << expected.id;
    EXPECT_EQ(row.unit, expected.unit) << expected.id;
    EXPECT_EQ(row.units, expected.units) << expected.id;
    EXPECT_EQ(row.business, "Willow Creek");
    EXPECT_EQ(row.file, "farm.rbd");
  }

  const SummaryRow& herd = rowOf(rows, "cowcalf1");
  EXPECT_DOUBLE_EQ(*herd.figures[kValueOfProduction], 4000);
  // 4000 of value of production over 40 cows gives 100 per cow.
  EXPECT_DOUBLE_EQ(*herd.figures[kVopPerUnit], 100);
  EXPECT_DOUBLE_EQ(*herd.figures[kRtePerUnit], *herd.figures[kReturnToEquity] / 40);
  EXPECT_DOUBLE_EQ(herd.unpaidLabour, 1200);
  // The statement's costs carry the unpaid labour; the margin adds it back.
  EXPECT_DOUBLE_EQ(*herd.figures[kVariableCosts], 1200);
  EXPECT_DOUBLE_EQ(*herd.figures[kGrossMargin], 4000);
  // No cows wintered, no production measure: money figures only.
  for (const char* id : {"cowcalf2", "aftermath1", "other1"}) {
    const SummaryRow& row = rowOf(rows, id);
    EXPECT_TRUE(row.figures[kReturnToEquity].has_value()) << id;
    for (std::size_t figure = kSummaryMoneyCount; figure < kSummaryFigureCount; ++figure)
      EXPECT_FALSE(row.figures[figure].has_value()) << id << " " << summaryFigureKey(figure);
  }

  const SummaryRow whole = summariseWholeFarm(farm, "farm.rbd");
  EXPECT_EQ(whole.enterprise, "farm");
  EXPECT_EQ(whole.label, "Whole Farm");
  EXPECT_FALSE(whole.units.has_value());
  EXPECT_DOUBLE_EQ(*whole.figures[kValueOfProduction], 8000);
  EXPECT_DOUBLE_EQ(whole.unpaidLabour, 0);  // the whole farm's statement has no unpaid-labour row
}

// The static map gives each distinct business plus year end a fileIndex in order of first use, and
// it persists across tests in the process. Per-unit figures are 1000/units and rte/units whenever
// units is set, even 0, which the tests then reset themselves.
SummaryRow made(const std::string& kind, const std::string& label, double rte, std::optional<double> units,
                const std::string& yearEnd = "31-12-2026", const std::string& business = "Willow Creek") {
  SummaryRow row;
  static std::map<std::string, int> files;
  row.file = business + yearEnd;
  row.fileIndex = files.emplace(row.file, static_cast<int>(files.size())).first->second;
  row.farm = "Dale";
  row.business = business;
  row.yearEnd = yearEnd;
  row.kind = kind;
  row.enterprise = kind + "1";
  row.label = label;
  row.units = units;
  row.figures[kValueOfProduction] = 1000;
  row.figures[kReturnToEquity] = rte;
  if (units) {
    row.figures[kVopPerUnit] = 1000 / *units;
    row.figures[kRtePerUnit] = rte / *units;
  }
  return row;
}

TEST(FarmSummary, GroupsRankThirdsByReturnPerUnitAndSkipMissingFigures) {
  // Return per unit for each row: A 10, F 5, B 40, C 20, D 30. E's per-unit figures are cleared
  // below.
  const std::vector<SummaryRow> rows = {
      made("cowcalf", "A", 1000, 100),  // 10 a cow
      made("feeders", "F", 50, 10),
      made("cowcalf", "B", 4000, 100),  // 40
      made("cowcalf", "C", 4000, 200),  // 20
      made("cowcalf", "D", 3000, 100),  // 30
      made("cowcalf", "E", -500, 0.05),  // no production measure
      made("other", "X", 300, std::nullopt),
      made("other", "Y", 900, std::nullopt),
      made("other", "Z", 600, std::nullopt),
  };
  // A production measure under 0.1 counts as none; "made" builds per-unit
  // figures regardless, so clear them as the summary would.
  std::vector<SummaryRow> input = rows;
  input[5].figures[kVopPerUnit].reset();
  input[5].figures[kRtePerUnit].reset();

  const std::vector<GroupStatistics> groups = groupStatistics(input);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].kind, "cowcalf");
  EXPECT_EQ(groups[1].kind, "feeders");
  EXPECT_EQ(groups[2].kind, "other");

  const GroupStatistics& herds = groups[0];
  EXPECT_EQ(herds.count, 5);
  // The mean is 11500 / 5 = 2300. The median of -500, 1000, 3000, 4000, 4000 is 3000.
  EXPECT_DOUBLE_EQ(*herds.mean[kReturnToEquity], (1000 + 4000 + 4000 + 3000 - 500) / 5.0);
  EXPECT_DOUBLE_EQ(*herds.median[kReturnToEquity], 3000);
  // Over A, B, C and D the values are 10, 40, 20 and 30: the mean is 25 and the median is (20 +
  // 30) / 2 = 25.
  EXPECT_DOUBLE_EQ(*herds.mean[kRtePerUnit], 25);    // over the four herds with cows
  EXPECT_DOUBLE_EQ(*herds.median[kRtePerUnit], 25);  // even count: the middle two
  EXPECT_FALSE(herds.mean[kGmPerUnit].has_value());  // no row has it
  // Four ranked herds: a third is one herd, the best (B) and the worst (A).
  EXPECT_DOUBLE_EQ(*herds.topThird[kRtePerUnit], 40);
  // The top third's return to equity is B's own 4000, not a per-unit figure.
  EXPECT_DOUBLE_EQ(*herds.topThird[kReturnToEquity], 4000);
  EXPECT_DOUBLE_EQ(*herds.bottomThird[kRtePerUnit], 10);

  const GroupStatistics& single = groups[1];
  EXPECT_EQ(single.count, 1);
  EXPECT_EQ(single.topThird, single.bottomThird);  // one row is both
  // F: 50 / 10 = 5.
  EXPECT_DOUBLE_EQ(*single.median[kRtePerUnit], 5);

  // Other enterprises measure no output: ranked by return to equity.
  const GroupStatistics& others = groups[2];
  // Ranked by return to equity 300, 900 and 600: the top is 900, the bottom 300 and the median
  // 600.
  EXPECT_DOUBLE_EQ(*others.topThird[kReturnToEquity], 900);
  EXPECT_DOUBLE_EQ(*others.bottomThird[kReturnToEquity], 300);
  EXPECT_DOUBLE_EQ(*others.median[kReturnToEquity], 600);
}

TEST(FarmSummary, ChangesPairConsecutiveYearsOfOneFarmByKindAndLabel) {
  // 2026 after a rollover that dropped "Home Herd": the heifers became cowcalf1.
  SummaryRow heifers2025 = made("cowcalf", "Heifers", 1000, 50, "31-12-2025");
  // The ids differ between the two years, so pairing must go by kind and label. The change reports
  // the later year's id.
  heifers2025.enterprise = "cowcalf2";
  SummaryRow heifers2026 = made("cowcalf", "Heifers", 2500, 0, "31-12-2026");
  heifers2026.figures[kVopPerUnit].reset();
  heifers2026.figures[kRtePerUnit].reset();
  const std::vector<SummaryRow> rows = {
      // given later year first; a new enterprise in 2026 has nothing to compare with
      heifers2026,
      made("feeders", "Yearlings", 700, 1000, "31-12-2026"),
      made("cowcalf", "Home Herd", 9000, 100, "31-12-2025"),
      heifers2025,
      // another business of the same owner, and the same farm two years on
      made("cowcalf", "Heifers", 100, 10, "31-12-2025", "Other Ranch"),
      made("cowcalf", "Heifers", 200, 10, "31-12-2028"),
      // a year end that is no date cannot be placed
      made("cowcalf", "Heifers", 100, 10, "sometime"),
  };
  const std::vector<YearChange> changes = yearChanges(rows);
  // Only the Heifers of 2025 and 2026 at Willow Creek pair. Home Herd and Yearlings each have one
  // year, Other Ranch is another business, 2028 is two years after 2026, and "sometime" cannot be
  // placed.
  ASSERT_EQ(changes.size(), 1u);
  const YearChange& change = changes[0];
  EXPECT_EQ(change.enterprise, "cowcalf1");
  EXPECT_EQ(change.label, "Heifers");
  EXPECT_EQ(change.business, "Willow Creek");
  EXPECT_EQ(change.fromYearEnd, "31-12-2025");
  EXPECT_EQ(change.toYearEnd, "31-12-2026");
  // 2500 - 1000 = 1500. Both years' value of production is 1000, so the difference is 0.
  EXPECT_DOUBLE_EQ(*change.difference[kReturnToEquity], 1500);
  EXPECT_DOUBLE_EQ(*change.difference[kValueOfProduction], 0);
  EXPECT_FALSE(change.difference[kRtePerUnit].has_value());  // no cows in 2026
}

TEST(FarmSummary, MovedYearEndStillPairsButTwoYearsApartDoesNot) {
  const std::pair<const char*, bool> cases[] = {
      {"30-06-2026", true},   // a short year: the year end moved to June
      {"31-03-2027", true},   // fifteen months
      {"31-12-2027", false},  // a year skipped
      {"31-12-2025", false},  // the same year twice
  };
  for (const auto& [later, paired] : cases) {
    const std::vector<SummaryRow> rows = {made("grain", "Barley", 10, 5, "31-12-2025"),
                                          made("grain", "Barley", 20, 5, later)};
    EXPECT_EQ(yearChanges(rows).size(), paired ? 1u : 0u) << later;
  }
}

TEST(FarmSummary, UnreadableFilesAreListedAndTheOthersSummarisedInOrder) {
  Farm farm;
  testing::FarmSpec spec;
  spec.cowcalf = {"Home Herd"};
  spec.other = {"Custom Work"};
  testing::makeFarm(farm, spec);
  const std::string first = testing::temporaryPath("first.rbd"), second = testing::temporaryPath("second.rbd");
  SaveFarmFile(farm, first);
  // The second file differs only in its memInfo Name, so its rows can be told apart by farm.
  setRow(farm, "memInfo", 1, {{"Name", text("Second Farm")}});
  SaveFarmFile(farm, second);
  const std::string missing = testing::temporaryPath("missing.rbd"), garbage = testing::temporaryPath("garbage.rbd");
  testing::writeFile(garbage, "not a farm");

  const std::vector<std::string> paths = {missing, first, garbage, second};
  // Both thread counts must give the same failures and rows in the same order.
  for (const unsigned threads : {1u, 4u}) {
    const FarmSummary summary = summariseFiles(paths, threads);
    ASSERT_EQ(summary.failures.size(), 2u);
    EXPECT_EQ(summary.failures[0].file, missing);
    // The failure message must name the file that failed.
    EXPECT_NE(summary.failures[0].message.find(missing), std::string::npos) << summary.failures[0].message;
    EXPECT_EQ(summary.failures[1].file, garbage);
    EXPECT_NE(summary.failures[1].message.find(garbage), std::string::npos) << summary.failures[1].message;

    std::vector<std::string> order;
    for (const SummaryRow& row : summary.enterprises) order.push_back(row.farm + " " + row.enterprise);
    // Rows come file by file in input order, with the missing and garbage files skipped.
    EXPECT_EQ(order, (std::vector<std::string>{"Test Farm cowcalf1", "Test Farm aftermath1", "Test Farm other1",
                                               "Second Farm cowcalf1", "Second Farm aftermath1",
                                               "Second Farm other1"}));
    ASSERT_EQ(summary.wholeFarms.size(), 2u);
    EXPECT_EQ(summary.wholeFarms[1].file, second);
    ASSERT_EQ(summary.groups.size(), 3u);
    // The first group counts one enterprise from each of the two readable files.
    EXPECT_EQ(summary.groups[0].count, 2);
  }
}

}  // namespace
}  // namespace rb
