/*
 * Tests the setup code that renames enterprises and edits the one-row farm details table, on farms
 * built by makeFarm from a FarmSpec. The rename tests build working rows from the farm, change
 * some cells, apply them back, and then check every place the new labels reach. The details tests
 * cover the year-end picker's parsing and formatting, restoring a snapshot taken before editing,
 * and changes that are applied whole or not at all. Two tests finish with
 * expectConsistentAfterReload or a check that the table is left in Browse state, so later reads
 * see posted data.
 */
#include <gtest/gtest.h>

#include "setup/farm_details.h"
#include "setup/rename.h"
#include "setup/setup_checks.h"
#include "support/farm_fixtures.h"

namespace rb {
namespace {

using testing::expectConsistentAfterReload;
using testing::FarmSpec;
using testing::makeFarm;
using testing::put;

// Five enterprises of five kinds, the grain one with two crops; the configuration adds the
// aftermath enterprise, which makes the six that the first test asserts.
FarmSpec sixEnterprises() {
  FarmSpec farmSpec;
  farmSpec.cowcalf = {"Cows"};
  farmSpec.feeders = {"Steers"};
  farmSpec.grain = {{"Cereals", {"Barley", "Oats"}}};
  farmSpec.pasture = {"Home Quarter"};
  farmSpec.other = {"Hay Sales"};
  return farmSpec;  // with the configuration's aftermath enterprise, six
}

// buildRenameRows gives five rows, leaving aftermath out. The farm's own order puts aftermath at
// index 4, so rename row 4 (Hay Sales) lands on farm row 5, and rename row 3 is grain1, whose
// crop2 column holds Oats.
TEST(Rename, WorkingRowsLeaveOutAftermathAndSaveBackEverythingElse) {
  Farm farm;
  makeFarm(farm, sixEnterprises());
  ASSERT_EQ(farm.enterprises().size(), 6u);
  MemTable rename("memRename");
  buildRenameRows(farm, rename);
  ASSERT_EQ(rename.RecordCount(), 5);
  EXPECT_EQ(rename.StringAt(3, 0), "grain1");
  EXPECT_EQ(rename.StringAt(3, rename.FieldIndex("crop2")), "Oats");

  put(rename, 0, "enterpriseLabel", std::string("Home Herd"));
  put(rename, 3, "crop2", std::string("Feed Oats"));
  put(rename, 4, "enterpriseLabel", std::string("Bale Sales"));
  applyRename(farm, rename);

  // Only the label and the crop list change; the id at index 4 and the aftermath label stay as the
  // configuration made them.
  const std::vector<EnterpriseRow> rows = farm.enterprises();
  EXPECT_EQ(rows[0].label, "Home Herd");
  EXPECT_EQ(rows[3].crops, (std::vector<std::string>{"Barley", "Feed Oats"}));
  EXPECT_EQ(rows[4].id, "aftermath1");
  EXPECT_EQ(rows[4].label, "Aftermath");
  EXPECT_EQ(rows[5].label, "Bale Sales");
  // The worksheet keeps the crop text its rows were made with.
  EXPECT_EQ(farm.enterpriseTable("grain1").StringAt(6, 0), "Oats");

  // A new label is copied into the field display labels of other tables, and memRevenue holds its
  // own spaced, tilde-marked form of the label rather than the plain text; labelPropagation lists
  // one page for each of the six enterprises.
  EXPECT_EQ(farm.LabelOf("cowcalf1"), "Home Herd");
  EXPECT_EQ(farm.table("memRevenue").FieldByName("cowcalf1").DisplayLabel(), " Home~ Herd");
  EXPECT_EQ(farm.table("mempasture1").FieldByName("cowcalf1").DisplayLabel(), "Home Herd");
  EXPECT_EQ(farm.table("memaftermath1").FieldByName("cowcalf1").DisplayLabel(), "Home Herd");
  EXPECT_EQ(farm.table("mempasture1").FieldByName("other1").DisplayLabel(), "Bale Sales");
  const LabelPropagation spread = labelPropagation(farm);
  EXPECT_EQ(spread.pages.size(), 6u);
  EXPECT_EQ(spread.pages[0].label, "Home Herd");
  expectConsistentAfterReload(farm);
}

// Column 1 never takes typing, column 2 (the label) always does, and crop columns run from 3 to 2
// plus the crop count: with 2 crops, columns 3 and 4 are editable and 5 is not; with 9 crops, 11
// is editable and 12 is not.
TEST(Rename, OnlyTheLabelAndExistingCropsTakeTyping) {
  const struct {
    int gridColumn;
    int cropCount;
    bool editable;
  } cases[] = {{1, 2, false}, {2, 0, true}, {3, 0, false}, {3, 2, true},
               {4, 2, true},  {5, 2, false}, {11, 9, true}, {12, 9, false}};
  for (const auto& c : cases)
    EXPECT_EQ(renameCellEditable(c.gridColumn, c.cropCount), c.editable)
        << "column " << c.gridColumn << " with " << c.cropCount << " crops";
}

// The year end is stored as day-month-year with two-digit day and month. The picker turns it into
// a CalendarDate, and saving writes it back zero-padded, so a date of the fifth of January is
// stored as 05-01. An empty or short string gives no date, but text that is not numbers throws
// Error.
TEST(FarmDetails, YearEndRoundTripsThroughThePicker) {
  Farm farm;
  FarmSpec farmSpec = sixEnterprises();
  farmSpec.yearEnd = "31-03-2024";
  makeFarm(farm, farmSpec);
  const int column = farm.info().FieldIndex("fiscalyearend");
  const std::optional<CalendarDate> picked = detailsPickerDate(farm.info().StringAt(0, column));
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(*picked, (CalendarDate{2024, 3, 31}));
  saveFarmDetails(farm, *picked);
  EXPECT_EQ(farm.info().StringAt(0, column), "31-03-2024");
  saveFarmDetails(farm, {2025, 1, 5});
  EXPECT_EQ(farm.info().StringAt(0, column), "05-01-2025");

  EXPECT_FALSE(detailsPickerDate("").has_value());
  EXPECT_FALSE(detailsPickerDate("3-2-24").has_value());
  EXPECT_THROW(detailsPickerDate("thirty-first"), Error);
}

// The copy is taken before any typing. restore must undo a posted change and also cancel a row
// still in edit, leaving exactly one row in Browse with the fixture's values.
TEST(FarmDetails, CancelPutsBackEverythingTypedSinceTheCopy) {
  Farm farm;
  FarmSpec farmSpec = sixEnterprises();
  farmSpec.business = "Willow Creek";
  makeFarm(farm, farmSpec);
  MemTable& info = farm.info();
  const std::string before = info.StringAt(0, info.FieldIndex("business"));

  const FarmDetailsCopy copy(farm);
  info.First();
  info.Edit();
  info.FieldByName("business").SetAsString("Typed Then Cancelled");
  info.Post();
  info.Edit();
  info.FieldByName("Name").SetAsString("Still being typed");  // the row is in edit
  copy.restore(farm);

  EXPECT_EQ(info.State(), TableState::Browse);
  EXPECT_EQ(info.RecordCount(), 1);
  EXPECT_EQ(info.StringAt(0, info.FieldIndex("business")), before);
  EXPECT_EQ(info.StringAt(0, info.FieldIndex("Name")), "Test Farm");
}

// Name is cut to twenty characters on saving. A change set that throws Error leaves every field as
// it was, even Name, which comes first in that set, and leaves the table in Browse.
TEST(FarmDetails, ChangesAreAllOrNothing) {
  Farm farm;
  makeFarm(farm, sixEnterprises());
  MemTable& info = farm.info();
  changeFarmDetails(farm, {{{"Name", "Hoffman Land and Cattle Co."}, {"email", "dale@example.ca"}}, CalendarDate{2024, 3, 31}});
  EXPECT_EQ(info.StringAt(0, info.FieldIndex("Name")), "Hoffman Land and Cat");  // twenty characters
  EXPECT_EQ(info.StringAt(0, info.FieldIndex("email")), "dale@example.ca");
  EXPECT_EQ(info.StringAt(0, info.FieldIndex("fiscalyearend")), "31-03-2024");

  EXPECT_THROW(changeFarmDetails(farm, {{{"Name", "Someone Else"}, {"owner", "Dale"}}, std::nullopt}), Error);
  EXPECT_EQ(info.State(), TableState::Browse);
  EXPECT_EQ(info.StringAt(0, info.FieldIndex("Name")), "Hoffman Land and Cat");
}

}  // namespace
}  // namespace rb
