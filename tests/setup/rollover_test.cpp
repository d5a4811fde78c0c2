/*
 * Exercises the year-end rollover through runRollover, RolloverWizard with its RolloverTree, and
 * FarmSnapshot, building the same ranch each time with makeFarm and then checking the registry,
 * enterprise sheets and ledger tables. runRollover takes four parts: enterprise ids to drop,
 * (enterprise id, 1-based crop position) pairs to drop, keep flags, and an optional year end. The
 * wizard path instead toggles tree nodes, calls finish, then passes its list and keeps to
 * rolloverFarm. The tests lock an item by giving it ending inventory, and a refused request must
 * leave the farm text unchanged. Most tests end with expectConsistentAfterReload.
 */
#include <gtest/gtest.h>

#include "files/farm_file_writer.h"
#include "setup/farm_snapshot.h"
#include "setup/rollover.h"
#include "setup/setup_checks.h"
#include "support/farm_fixtures.h"

namespace rb {
namespace {

using testing::allocationColumns;
using testing::appendLine;
using testing::cell;
using testing::expectConsistentAfterReload;
using testing::FarmSpec;
using testing::makeFarm;
using testing::put;
using Strings = std::vector<std::string>;

// Worksheet rows (0-based) of a cow-calf and a feeder sheet.
constexpr int kCowEnding = 8, kCowEndingPrice = 9, kFeederEnding = 7;

// Three herds, four feeder groups, two forage enterprises (two crops, then one), one pasture, one
// grain enterprise with three crops and one other; the tree indices and registry positions used
// below count from this order. The leap-day year end lets later tests see 29-02-2024 roll to
// 28-02-2025.
FarmSpec ranch() {
  FarmSpec farmSpec;
  farmSpec.cowcalf = {"Home Herd", "Heifers", "Fall Herd"};
  farmSpec.feeders = {"Steers", "Heifer Feed", "Calves", "Yearlings"};
  farmSpec.forage = {{"Hay", {"Alfalfa", "Timothy"}}, {"Greenfeed", {"Oat Hay"}}};
  farmSpec.pasture = {"Home Quarter"};
  farmSpec.grain = {{"Cereals", {"Barley", "Oats", "Wheat"}}};
  farmSpec.other = {"Hay Sales"};
  farmSpec.yearEnd = "29-02-2024";
  return farmSpec;
}

// Flattens the registry to "id=label" strings in registry order, so one comparison shows both the
// renumbered ids and the labels that moved with them.
Strings registryIds(const Farm& farm) {
  Strings ids;
  for (const EnterpriseRow& row : farm.enterprises()) ids.push_back(row.id + "=" + row.label);
  return ids;
}

// Linear search by id that throws Error "no <id>" instead of returning a sentinel, so EXPECT_THROW
// can assert that an enterprise is gone.
const EnterpriseRow& enterprise(const std::vector<EnterpriseRow>& rows, const std::string& id) {
  for (const EnterpriseRow& row : rows)
    if (row.id == id) return row;
  throw Error("no " + id);
}

// Cells hold either int32 counts or doubles, and both come back as double so a test can compare
// against a plain literal. Any other alternative, a null cell included, makes std::get throw
// std::bad_variant_access, so call this only on cells expected to hold a number.
double number(const MemTable& table, int row, const std::string& column) {
  const Value value = cell(table, row, column);
  if (auto* i = std::get_if<std::int32_t>(&value)) return *i;
  return std::get<double>(value);
}

// Asserts that every cell from firstColumn rightward is null on every row not listed; passing 1
// leaves out the captions in column 0. Failure messages give 1-based row and column numbers.
void expectEmptyFrom(const MemTable& table, int firstColumn, const std::vector<int>& rowsWithValues,
                     const std::string& what) {
  for (int row = 0; row < table.RecordCount(); ++row) {
    if (std::find(rowsWithValues.begin(), rowsWithValues.end(), row) != rowsWithValues.end()) continue;
    for (int column = firstColumn; column < table.FieldCount(); ++column)
      EXPECT_TRUE(isNull(table.ValueAt(row, column))) << what << " row " << row + 1 << " column " << column + 1;
  }
}

TEST(Rollover, LockedHerdCarriesItsEndingInventoryAndCannotBeDropped) {
  Farm farm;
  makeFarm(farm, ranch());
  // The ending count and price lock cowcalf1; the births on row 2 and the sales on row 5 are set
  // so the test can show that rollover clears them.
  MemTable& herd = farm.enterpriseTable("cowcalf1");
  put(herd, kCowEnding, "cowsbredheifers", std::int32_t{40});
  put(herd, kCowEndingPrice, "cowsbredheifers", std::int32_t{1450});
  put(herd, 2, "bullsteercalves", std::int32_t{18});  // live births
  put(herd, 5, "bsweights", 550.0);                   // sales

  RolloverWizard wizard(farm);
  // Node 0 is cowcalf1: it is locked, so a double-click is refused and the herd stays included.
  EXPECT_EQ(wizard.tree().state(0), RolloverTree::kLocked);
  EXPECT_FALSE(wizard.tree().doubleClick(0));
  const std::string before = farmFileText(farm);  // compared whole below
  // Dropping a locked herd must throw an error that names it as "id (label)". The whole-text
  // comparison afterward also catches any partial edit made before the refusal.
  try {
    runRollover(farm, {{"cowcalf1"}, {}, {}, {}});
    ADD_FAILURE() << "a locked herd was dropped";
  } catch (const Error& error) {
    EXPECT_NE(std::string(error.what()).find("cowcalf1 (Home Herd)"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(farmFileText(farm) == before) << "the refused rollover changed the farm";

  // An empty request drops nothing: the ending count 40 and price 1450 move up to rows 0 and 1 in
  // the same column, and every other value is cleared.
  runRollover(farm, {});
  EXPECT_EQ(number(herd, 0, "cowsbredheifers"), 40);
  EXPECT_EQ(number(herd, 1, "cowsbredheifers"), 1450);
  expectEmptyFrom(herd, 1, {0, 1}, "herd");
  // expectEmptyFrom skips row 0, so the columns before cowsbredheifers are checked here to show
  // that the 40 landed in that one column only.
  for (int column = 1; column < 8; ++column) EXPECT_TRUE(isNull(herd.ValueAt(0, column)));
  // Captions in column 0 stay; only values move.
  EXPECT_EQ(herd.StringAt(kCowEnding, 0), "Ending Inv.");
  expectConsistentAfterReload(farm);
}

TEST(Rollover, DroppingTheMiddleHerdMovesTheLastOneDown) {
  Farm farm;
  makeFarm(farm, ranch());
  // Allocations of 1, 2 and 3 tell the herds apart. After cowcalf2 is dropped, the 3.0 must sit
  // under cowcalf2, which shows that cowcalf3's column was renamed and its values kept.
  appendLine(farm.table("memRevenue"), {{"Description", std::string("Calves")}, {"Dollars", 100.0},
                                        {"cowcalf1", 1.0}, {"cowcalf2", 2.0}, {"cowcalf3", 3.0}});
  appendLine(farm.table("memMachinery"), {{"Description", std::string("Tractor")}, {"cowcalf3", 5.0}});
  put(farm.enterpriseTable("cowcalf3"), kCowEnding, "bulls", std::int32_t{7});

  // Keep flags at the first and third positions keep the revenue and machinery allocations, in the
  // flag order shown by KeepBoxesDecideWhichAllocationsStay.
  runRollover(farm, {{"cowcalf2"}, {}, {true, false, true, false}, {}});

  // Index 2 is now feeders1, so only two herds remain, and Fall Herd has taken the id cowcalf2.
  EXPECT_EQ(registryIds(farm)[1], "cowcalf2=Fall Herd");
  EXPECT_EQ(registryIds(farm)[2], "feeders1=Steers");
  EXPECT_EQ(farm.LabelOf("cowcalf2"), "Fall Herd");
  // The third cow-calf label slot is emptied instead of still holding Fall Herd.
  EXPECT_EQ(farm.labels().at(kCowCalf, 3), "");
  EXPECT_EQ(number(farm.table("memRevenue"), 0, "cowcalf2"), 3.0);
  EXPECT_EQ(number(farm.table("memMachinery"), 0, "cowcalf2"), 5.0);
  // The 7 bulls on cowcalf3's Ending row arrive on cowcalf2's beginning row 0.
  EXPECT_EQ(number(farm.enterpriseTable("cowcalf2"), 0, "bulls"), 7);
  // The test expects FieldIndex below zero in every allocation table, meaning no cowcalf3 column
  // is left anywhere.
  for (const char* table : {"memRevenue", "memExpenses", "memMachinery", "memBuildings", "memAcRec", "memAcPay",
                            "memSupplyInv", "memPurchFeedInv", "memUnpaid", "memCropAlloc", "mempasture1",
                            "memaftermath1"})
    EXPECT_LT(farm.table(table).FieldIndex("cowcalf3"), 0) << table;
  expectConsistentAfterReload(farm);
}

TEST(Rollover, DroppingTwoFeederGroupsMovesTheFourthToSecondWithItsInventoryLines) {
  Farm farm;
  makeFarm(farm, ranch());
  // The ending head and weight lock feeders4, so it is kept and must move down to feeders2 once
  // groups 2 and 3 go.
  put(farm.enterpriseTable("feeders4"), kFeederEnding, "Feeders", std::int32_t{60});
  put(farm.enterpriseTable("feeders4"), kFeederEnding, "Lbsperhead", 850.0);
  MemTable& inventory = farm.table("memInventory");
  // Three inventory lines: feeders4's type-4 line, a type-1 line under the differently cased
  // "Feeders4", and a type-4 line for feeders1. Only the first survives below, renamed to feeders2
  // and with its type set to 1.
  appendLine(inventory, {{"Enterprise", std::string("feeders4")}, {"TransferType", std::int32_t{4}},
                         {"Description", std::string("Yearling steers")}, {"NumHead", std::int32_t{60}}});
  appendLine(inventory, {{"Enterprise", std::string("Feeders4")}, {"TransferType", std::int32_t{1}},
                         {"Description", std::string("Bought in")}, {"NumHead", std::int32_t{55}}});
  appendLine(inventory, {{"Enterprise", std::string("feeders1")}, {"TransferType", std::int32_t{4}},
                         {"Description", std::string("Unlocked group")}, {"NumHead", std::int32_t{3}}});

  runRollover(farm, {{"feeders2", "feeders3"}, {}, {}, {}});

  const Strings ids = registryIds(farm);
  // Registry slots 3 to 5 hold the two remaining feeder groups and then forage1.
  EXPECT_EQ(Strings(ids.begin() + 3, ids.begin() + 6),
            (Strings{"feeders1=Steers", "feeders2=Yearlings", "forage1=Hay"}));
  EXPECT_EQ(number(farm.enterpriseTable("feeders2"), 0, "Feeders"), 60);
  ASSERT_EQ(inventory.RecordCount(), 1);
  EXPECT_EQ(inventory.StringAt(0, 0), "feeders2");
  EXPECT_EQ(number(inventory, 0, "TransferType"), 1);
  EXPECT_EQ(inventory.StringAt(0, 2), "Yearling steers");
  expectConsistentAfterReload(farm);
}

TEST(Rollover, DroppingACropClosesUpTheBlocksAndTheNames) {
  struct Case {
    std::vector<std::pair<std::string, int>> drops;
    Strings crops;
    Strings blockNames;  // crop name of each block's first row
  };
  // Crop positions are 1-based and refer to the original order Barley, Oats, Wheat. The third
  // case's {3, 1} therefore drops Wheat and Barley, not position 1 of a list that has already been
  // shortened.
  const Case cases[] = {
      {{{"grain1", 2}}, {"Barley", "Wheat"}, {"Barley", "Wheat"}},
      {{{"grain1", 1}}, {"Oats", "Wheat"}, {"Oats", "Wheat"}},
      {{{"grain1", 3}, {"grain1", 1}}, {"Oats"}, {"Oats"}},
  };
  for (const Case& c : cases) {
    Farm farm;
    makeFarm(farm, ranch());
    MemTable& sheet = farm.enterpriseTable("grain1");
    // Grain sheets use six rows per crop. 6 * 3 - 2 = 16 is offset 4 of the third block, which
    // starts at row 12; it holds Wheat's ending tonnes and units.
    put(sheet, 6 * 3 - 2, "TotalTonnes", 12.5);  // wheat on hand
    put(sheet, 6 * 3 - 2, "Units", std::string("bu"));
    // Row 7 is offset 1 of the Oats block; the first case still drops Oats, so a production value
    // does not lock a crop.
    put(sheet, 7, "TotalValue", 900.0);  // oats production
    const bool wheatKept = c.crops.back() == "Wheat";
    // When Wheat is to be dropped, its ending tonnes are cleared again, because an ending value
    // would lock it and make runRollover throw.
    if (!wheatKept) put(sheet, 6 * 3 - 2, "TotalTonnes", Value{});

    runRollover(farm, {{}, c.drops, {}, {}});

    EXPECT_EQ(enterprise(farm.enterprises(), "grain1").crops, c.crops);
    // Blocks close up with no trailing blank row, so n crops give 6n - 1 rows (11 for two crops),
    // and row 6k - 1 is the blank separator before block k.
    ASSERT_EQ(sheet.RecordCount(), 6 * static_cast<int>(c.crops.size()) - 1);
    for (std::size_t k = 0; k < c.blockNames.size(); ++k) {
      EXPECT_EQ(sheet.StringAt(static_cast<int>(6 * k), 0), c.blockNames[k]);
      if (k > 0) {
        EXPECT_TRUE(isNull(sheet.ValueAt(static_cast<int>(6 * k - 1), 0)));
      }
    }
    // The test reads the master row third from the end as grain1's, and at most two crops remain,
    // so its Crop3 name must be empty.
    EXPECT_EQ(farm.master().StringAt(farm.enterprises().size() - 3, farm.master().FieldIndex("Crop3")), "");
    if (wheatKept) {
      // Wheat is the last kept crop; with two crops its block starts at 6 * (2 - 1) = 6. The 12.5
      // tonnes and "bu" move from offset 4 to offset 0, and offset 4 is cleared.
      const int wheat = 6 * static_cast<int>(c.crops.size() - 1);
      EXPECT_EQ(number(sheet, wheat, "TotalTonnes"), 12.5);
      EXPECT_EQ(sheet.StringAt(wheat, 3), "bu");
      EXPECT_TRUE(isNull(cell(sheet, wheat + 4, "TotalTonnes")));
    }
    expectConsistentAfterReload(farm);
  }
}

TEST(Rollover, LockedCropCannotBeDropped) {
  Farm farm;
  makeFarm(farm, ranch());
  // Row 6 * 2 - 2 = 10 is offset 4 of the second block, Oats, so Oats is locked, and grain1 with
  // it.
  put(farm.enterpriseTable("grain1"), 6 * 2 - 2, "TotalTonnes", 3.0);
  // Each request must throw: the locked crop, its enterprise, crop position 4 of three,
  // aftermath1, and a cowcalf5 that does not exist. The crop count afterward shows that no request
  // was partly applied.
  EXPECT_THROW(runRollover(farm, {{}, {{"grain1", 2}}, {}, {}}), Error);
  EXPECT_THROW(runRollover(farm, {{"grain1"}, {}, {}, {}}), Error);
  EXPECT_THROW(runRollover(farm, {{}, {{"grain1", 4}}, {}, {}}), Error);
  EXPECT_THROW(runRollover(farm, {{"aftermath1"}, {}, {}, {}}), Error);
  EXPECT_THROW(runRollover(farm, {{"cowcalf5"}, {}, {}, {}}), Error);
  EXPECT_EQ(enterprise(farm.enterprises(), "grain1").crops.size(), 3u);
}

TEST(Rollover, DroppingEveryCropDropsTheEnterprise) {
  Farm farm;
  makeFarm(farm, ranch());
  RolloverWizard wizard(farm);
  RolloverTree& tree = wizard.tree();
  // Nodes: 3 herds, 4 feeder groups, then forage1 with its two crops.
  const int hay = 7;
  ASSERT_EQ(tree.nodes()[hay].text, "Hay");
  EXPECT_FALSE(tree.doubleClick(hay)) << "a crop enterprise goes only with its crops";
  // Excluding one of two crops keeps the enterprise. Excluding the second turns the enterprise
  // node to kExclude, and including a crop again brings the enterprise back.
  EXPECT_TRUE(tree.doubleClick(hay + 1));
  EXPECT_EQ(tree.state(hay), RolloverTree::kIncludeEnterprise);
  EXPECT_TRUE(tree.doubleClick(hay + 2));
  EXPECT_EQ(tree.state(hay), RolloverTree::kExclude);
  EXPECT_TRUE(tree.doubleClick(hay + 2));
  EXPECT_EQ(tree.state(hay), RolloverTree::kIncludeEnterprise);
  EXPECT_EQ(tree.state(hay + 2), RolloverTree::kIncludeCrop);
  // Timothy is excluded again, so both Hay crops go and forage1 itself is dropped.
  tree.doubleClick(hay + 2);
  wizard.finish(farm);
  rolloverFarm(farm, wizard.list(), wizard.keeps);

  const std::vector<EnterpriseRow> rows = farm.enterprises();
  // Greenfeed moves down from forage2 to forage1 with its one crop, and forage2 no longer exists.
  EXPECT_EQ(enterprise(rows, "forage1").label, "Greenfeed");
  EXPECT_EQ(enterprise(rows, "forage1").crops, (Strings{"Oat Hay"}));
  EXPECT_THROW(enterprise(rows, "forage2"), Error);
  expectConsistentAfterReload(farm);
}

TEST(Rollover, FinishNumbersWhatIsKept) {
  Farm farm;
  makeFarm(farm, ranch());
  RolloverWizard wizard(farm);
  RolloverTree& tree = wizard.tree();
  tree.doubleClick(1);   // cowcalf2
  tree.doubleClick(4);   // feeders2
  tree.doubleClick(5);   // feeders3
  tree.doubleClick(15);  // grain1, crop 2
  wizard.finish(farm);

  // Each list row is written as "id[/crop]:NewIndex", or as "x" when either delete flag is set.
  // Column 4 holds the crop name, which is empty on enterprise rows.
  const MemTable& list = wizard.list();
  std::vector<std::string> marks;
  for (int row = 0; row < list.RecordCount(); ++row) {
    const bool removed = std::get<bool>(cell(list, row, "deleteenterprise")) ||
                         std::get<bool>(cell(list, row, "deletecrop"));
    marks.push_back(list.StringAt(row, 0) + (list.StringAt(row, 4).empty() ? "" : "/" + list.StringAt(row, 4)) + ":" +
                    (removed ? "x" : list.StringAt(row, list.FieldIndex("NewIndex"))));
  }
  // Kept enterprises are renumbered from 1 within their kind, and kept crops within their
  // enterprise. For example, cowcalf3 becomes 2 once cowcalf2 goes, feeders4 becomes 2 once two
  // groups go, and Wheat becomes 2 once Oats goes.
  EXPECT_EQ(marks, (Strings{"cowcalf1:1", "cowcalf2:x", "cowcalf3:2", "feeders1:1", "feeders2:x", "feeders3:x",
                            "feeders4:2", "forage1:1", "forage1/Alfalfa:1", "forage1/Timothy:2", "forage2:2",
                            "forage2/Oat Hay:1", "pasture1:1", "grain1:1", "grain1/Barley:1", "grain1/Oats:x",
                            "grain1/Wheat:2", "other1:1"}));
}

TEST(Rollover, KeepBoxesDecideWhichAllocationsStay) {
  Farm farm;
  makeFarm(farm, ranch());
  for (const char* ledger : {"memRevenue", "memExpenses"})
    appendLine(farm.table(ledger), {{"Description", std::string("Line")}, {"Dollars", 250.0}, {"cowcalf1", 1.0}});
  appendLine(farm.table("memMachinery"),
             {{"Description", std::string("Baler")}, {"CurrentValue", 20000.0}, {"DeprYear", 1600.0}, {"other1", 1.0}});

  // Only the second flag is set. The results show that the revenue (first flag) and machinery
  // (third flag) allocations are cleared, while the expense allocation is kept.
  runRollover(farm, {{}, {}, {false, true, false, false}, {}});

  const MemTable& revenue = farm.table("memRevenue");
  const MemTable& expenses = farm.table("memExpenses");
  const MemTable& machinery = farm.table("memMachinery");
  EXPECT_TRUE(isNull(cell(revenue, 0, "cowcalf1")));
  EXPECT_EQ(number(expenses, 0, "cowcalf1"), 1.0);
  // Dollars are cleared on both ledgers whatever the flags say, while the descriptions and the
  // machinery values carry over.
  EXPECT_TRUE(isNull(cell(revenue, 0, "Dollars")));
  EXPECT_TRUE(isNull(cell(expenses, 0, "Dollars")));
  EXPECT_EQ(revenue.StringAt(0, 0), "Line");
  EXPECT_TRUE(isNull(cell(machinery, 0, "other1")));
  EXPECT_EQ(number(machinery, 0, "CurrentValue"), 20000.0);
  EXPECT_EQ(number(machinery, 0, "DeprYear"), 1600.0);
  expectConsistentAfterReload(farm);
}

TEST(Rollover, EndingBalancesBecomeBeginningBalances) {
  Farm farm;
  makeFarm(farm, ranch());
  // Ending values of 500 for the receivable and 300 for fuel must become the new Beginning values,
  // with Ending cleared.
  appendLine(farm.table("memAcRec"), {{"Description", std::string("Calf sale")}, {"Beginning", 200.0},
                                      {"Ending", 500.0}, {"Change", 300.0}, {"cowcalf1", 1.0}});
  appendLine(farm.table("memSupplyInv"),
             {{"Description", std::string("Fuel")}, {"Beginning", 100.0}, {"Ending", 300.0}, {"Change", -200.0}});
  appendLine(farm.table("memUnpaid"), {{"Description", std::string("Owner")}, {"Hours", 100.0}});
  appendLine(farm.table("memTransfer"), {{"FromEnterprise", std::string("cowcalf1")}});
  appendLine(farm.table("memCropAlloc"), {{"Enterprise", std::string("forage1")}, {"cowcalf1", 1.0}});
  appendLine(farm.enterpriseTable("pasture1"), {{"Description", std::string("Summer")}, {"NumAnimals", std::int32_t{40}}});
  appendLine(farm.enterpriseTable("other1"), {{"Description", std::string("Bales")}, {"EndQuantity", 10.0}});

  runRollover(farm, {});

  const MemTable& receivable = farm.table("memAcRec");
  EXPECT_EQ(number(receivable, 0, "Beginning"), 500.0);
  EXPECT_TRUE(isNull(cell(receivable, 0, "Ending")));
  // Change is worked out against the now empty Ending: 0 - 500 = -500 for receivables. Supply
  // inventory expects the opposite sign, 300 - 0 = 300.
  EXPECT_EQ(number(receivable, 0, "Change"), -500.0);
  EXPECT_TRUE(isNull(cell(receivable, 0, "cowcalf1")));
  EXPECT_EQ(number(farm.table("memSupplyInv"), 0, "Change"), 300.0);
  // Unpaid labour, transfers, crop allocations, pasture lines and other-enterprise lines all start
  // the new year empty.
  for (const char* table : {"memUnpaid", "memTransfer", "memCropAlloc", "mempasture1", "memother1"})
    EXPECT_EQ(farm.table(table).RecordCount(), 0) << table;
  // 2025 has no 29 February, so twelve months on from 29-02-2024 is 28-02-2025.
  EXPECT_EQ(farm.info().StringAt(0, farm.info().FieldIndex("fiscalyearend")), "28-02-2025");
  expectConsistentAfterReload(farm);
}

TEST(Rollover, ProposedYearEndIsTwelveMonthsLater) {
  // Dates parse as day-month-year with dashes or as month/day/year with slashes; an empty or
  // unparseable value falls back to twelve months from today.
  const CalendarDate now = today();
  const struct {
    const char* stored;
    CalendarDate proposed;
  } cases[] = {
      {"29-02-2024", {2025, 2, 28}},
      {"31-03-2024", {2025, 3, 31}},
      {"12/31/2025", {2026, 12, 31}},
      {"", addTwelveMonths(now)},
      {"not-a-date", addTwelveMonths(now)},
  };
  for (const auto& c : cases) EXPECT_EQ(proposedYearEnd(c.stored), c.proposed) << c.stored;
}

TEST(Rollover, WizardStepsEnableTheirButtons) {
  Farm farm;
  makeFarm(farm, ranch());
  RolloverWizard wizard(farm);
  // Encodes the step number, then P, N and F for the Previous, Next and Finish buttons, with '-'
  // for any button that is disabled.
  const auto buttons = [&] {
    return std::to_string(wizard.step()) + (wizard.previousEnabled() ? "P" : "-") + (wizard.nextEnabled() ? "N" : "-") +
           (wizard.finishEnabled() ? "F" : "-");
  };
  Strings seen = {buttons()};
  wizard.next();
  seen.push_back(buttons());
  wizard.next();
  seen.push_back(buttons());
  wizard.previous();
  seen.push_back(buttons());
  wizard.previous();
  seen.push_back(buttons());
  // Finish is off on the first visit to step 1 ("1-N-") but stays on after step 3 has been reached
  // ("1-NF").
  EXPECT_EQ(seen, (Strings{"1-N-", "2PN-", "3P-F", "2PN-", "1-NF"}));
  // The proposed year end is twelve months after the ranch's 29-02-2024, which gives 28-02-2025.
  EXPECT_EQ(wizard.yearEnd, (CalendarDate{2025, 2, 28}));
}

TEST(Rollover, SavingStepRefusesThePresetName) {
  const struct {
    const char* path;
    bool accepted;
  } cases[] = {{"/farms/Smith 2025.rbd", true},
               {"/farms/Change This.rbd", false},
               {"", false},
               {"/Change This/Smith.rbd", true}};
  // Only the file name is compared with the preset: a folder called Change This is accepted, and
  // an empty path is refused.
  for (const auto& c : cases) EXPECT_EQ(isAcceptedRolloverPath(c.path), c.accepted) << c.path;
}

// The pages a farm asks the window to show.
class RecordingView : public FarmView {
 public:
  // Pages in the order the farm asks for them; hideEnterpriseTabs clears the list, so after a
  // restore it holds only the pages shown since then.
  Strings shown;
  void hideEnterpriseTabs() override { shown.clear(); }
  void showEnterprisePage(const EnterpriseRow& enterprise) override {
    shown.push_back(enterprise.id + "=" + enterprise.label);
  }
  // Column editors are not under test here.
  void attachColumnEditors() override {}
};

TEST(Rollover, AYearThatIsNotSavedGivesBackLastYearWhole) {
  Farm farm;
  makeFarm(farm, ranch());
  // Titles are applied first, so the restore has display labels to put back, and these are checked
  // below.
  farm.applyAllTitleSteps();
  RecordingView view;
  farm.setView(&view);
  appendLine(farm.table("memRevenue"), {{"Description", std::string("Calves")}, {"Dollars", 5000.0},
                                        {"cowcalf3", 1.0}});
  // Row 4 is offset 4 of Barley's block, so Barley, and with it grain1, is locked; the rollover
  // below drops other items.
  put(farm.enterpriseTable("grain1"), 4, "TotalTonnes", 12.5);
  const std::string lastYear = farmFileText(farm);
  const Strings lastYearRegistry = registryIds(farm);

  // Taken before the rollover, the snapshot must give back the file text, the registry, the labels
  // and the shown pages.
  const FarmSnapshot snapshot(farm);
  // Drops a herd, the pasture and Timothy, and moves the year end, so the registry really changes
  // and the restore has something to undo.
  runRollover(farm, {{"cowcalf2", "pasture1"}, {{"forage1", 2}}, {}, CalendarDate{2025, 3, 31}});
  ASSERT_NE(registryIds(farm), lastYearRegistry);
  snapshot.restore(farm);

  EXPECT_EQ(farmFileText(farm), lastYear);
  EXPECT_EQ(registryIds(farm), lastYearRegistry);
  // The view is asked to show each restored enterprise page, in registry order.
  EXPECT_EQ(view.shown, lastYearRegistry);
  EXPECT_EQ(farm.LabelOf("cowcalf3"), "Fall Herd");
  // Display labels are rebuilt, e.g. " Fall~ Herd" for the cowcalf3 column and "Current~Value" for
  // machinery column 1.
  EXPECT_EQ(farm.table("memRevenue").FieldByName("cowcalf3").DisplayLabel(), " Fall~ Herd");
  EXPECT_EQ(farm.table("memMachinery").FieldAt(1).DisplayLabel(), "Current~Value");
  farm.setView(nullptr);
  expectConsistentAfterReload(farm);
}

}  // namespace
}  // namespace rb
