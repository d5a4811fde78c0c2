/*
 * Crop worksheet rules tested without widgets: a RuledFarm built from a FarmSpec takes typed cell
 * text through the rules, and the tests read back the columns the rules derive. Each crop has a
 * block of rows on its enterprise's sheet, and the transfers-out row is written only while the
 * crop allocation is open, so tests call setCropAllocationOpen(true) before editing it and false
 * afterwards. Allocation lines in memCropAlloc are found or added by findRow, filled through
 * typeIntoCropAllocation and completed by closeCropAllocation.
 */
#include <gtest/gtest.h>

#include "worksheets/crop_allocation.h"
#include "worksheets/table_edits.h"
#include "worksheets/rules_fixture.h"
#include "worksheets/worksheet_layout.h"

namespace rb {
namespace {

using testing::FarmSpec;
using testing::RuledFarm;

// The forage enterprise has two crops, so memforage1 holds two blocks; the second one starts at
// row 6.
FarmSpec cropFarm() {
  FarmSpec farmSpec;
  farmSpec.cowcalf = {"Home Herd"};
  farmSpec.feeders = {"Growers"};
  farmSpec.forage = {{"Hay", {"Alfalfa", "Timothy"}}};
  farmSpec.grain = {{"Barley", {"Barley"}}};
  farmSpec.straw = {{"Straw", {"Barley Straw"}}};
  return farmSpec;
}

// Row offsets within one crop block; adding 6 reaches the same row of the second block.
constexpr int kBeginning = 0, kProduction = 1, kSales = 2, kTransfersOut = 3, kEnding = 4;

// Tonnes are pounds divided by 2204.62: beginning 1000 × 1200 = 1,200,000 lb is 544.31 t, and
// transfers out 1800 × 1200 lb is 979.76 t. The ending is 1000 + 2500 − 500 − 1800 = 1200 bales,
// or 653.17 t.
TEST(CropSheet, TheHayBlock) {
  RuledFarm f(cropFarm());
  f.type("memforage1", kBeginning, "NumUnits", "1000");
  f.type("memforage1", kBeginning, "Units", "bales");
  f.type("memforage1", kBeginning, "LbsPerUnit", "1200");
  f.type("memforage1", kBeginning, "PricePerUnit", "60");
  f.type("memforage1", kProduction, "NumUnits", "2500");
  f.type("memforage1", kSales, "NumUnits", "500");
  // Direct edits of the transfer row are kept only while the allocation is open.
  f.rules->setCropAllocationOpen(true);
  MemTable& sheet = f.table("memforage1");
  sheet.First();
  // MoveBy counts from the first row, so this lands on row 3.
  sheet.MoveBy(kTransfersOut);
  sheet.Edit();
  sheet.FieldByName("NumUnits").SetAsInteger(1800);
  sheet.Post();
  f.rules->setCropAllocationOpen(false);

  struct Expected {
    int row;
    double tonnes;
  };
  // Every row of the block carries the beginning row's unit and weight.
  for (Expected e : {Expected{kBeginning, 544.31}, Expected{kProduction, 1360.78}, Expected{kSales, 272.16},
                     Expected{kTransfersOut, 979.76}, Expected{kEnding, 653.17}}) {
    EXPECT_DOUBLE_EQ(f.number("memforage1", e.row, "TotalTonnes"), e.tonnes) << e.row;
    EXPECT_EQ(f.text("memforage1", e.row, "Units"), "bales") << e.row;
    EXPECT_DOUBLE_EQ(f.number("memforage1", e.row, "LbsPerUnit"), 1200) << e.row;
  }
  EXPECT_DOUBLE_EQ(f.number("memforage1", kBeginning, "TotalValue"), 60000);
  EXPECT_DOUBLE_EQ(f.number("memforage1", kEnding, "NumUnits"), 1200);
  EXPECT_DOUBLE_EQ(f.number("memforage1", kEnding, "PricePerUnit"), 60);
  EXPECT_DOUBLE_EQ(f.number("memforage1", kEnding, "TotalValue"), 72000);
  // The transfer takes the block price, and its value with it.
  EXPECT_DOUBLE_EQ(f.number("memforage1", kTransfersOut, "PricePerUnit"), 60);
  // 1800 units at the block price of 60 make 108,000.
  EXPECT_DOUBLE_EQ(f.number("memforage1", kTransfersOut, "TotalValue"), 108000);
  // The second crop's block is untouched.
  EXPECT_TRUE(f.isEmpty("memforage1", 6 + kEnding, "TotalTonnes"));
}

// Choosing tonnes presets 2204.62 lb per unit, so 10 units weigh 10 t, and choosing tons presets
// 2000. Bales have no preset and keep whatever weight is already there.
TEST(CropSheet, UnitPresetsAndAnEndingWithoutWeight) {
  RuledFarm f(cropFarm());
  const int second = 6;  // the Timothy block, after its separator row
  f.type("memforage1", second + kBeginning, "NumUnits", "10");
  f.type("memforage1", second + kBeginning, "Units", "tonnes");
  EXPECT_DOUBLE_EQ(f.number("memforage1", second + kBeginning, "LbsPerUnit"), 2204.62);
  EXPECT_DOUBLE_EQ(f.number("memforage1", second + kBeginning, "TotalTonnes"), 10.00);
  EXPECT_DOUBLE_EQ(f.number("memforage1", second + kEnding, "NumUnits"), 10);
  f.type("memforage1", second + kBeginning, "Units", "tons");
  EXPECT_DOUBLE_EQ(f.number("memforage1", second + kBeginning, "LbsPerUnit"), 2000);
  f.type("memforage1", second + kBeginning, "Units", "bales");
  EXPECT_DOUBLE_EQ(f.number("memforage1", second + kBeginning, "LbsPerUnit"), 2000);  // bales keep the weight
  // With no weight on the ending row, its unit count is left empty rather than derived.
  f.type("memforage1", second + kEnding, "LbsPerUnit", "0");
  EXPECT_TRUE(f.isEmpty("memforage1", second + kEnding, "NumUnits"));
  EXPECT_TRUE(f.isEmpty("memforage1", kEnding, "TotalTonnes"));  // the first block is another crop
}

// Typing into the transfer's units is refused outright, while a direct edit is kept only when the
// allocation is open.
TEST(CropSheet, UnitsOfTransfersOutComeOnlyFromThePopUp) {
  RuledFarm f(cropFarm());
  EXPECT_THROW(f.type("memgrain1", kTransfersOut, "Units", "bushels"), Error);
  MemTable& sheet = f.table("memgrain1");
  auto pickUnit = [&] {
    sheet.First();
    sheet.MoveBy(kTransfersOut);
    sheet.Edit();
    sheet.FieldByName("Units").SetAsString("bushels");
    PostIfEditing(sheet);
  };
  pickUnit();
  EXPECT_TRUE(f.isEmpty("memgrain1", kTransfersOut, "Units"));
  f.rules->setCropAllocationOpen(true);
  pickUnit();
  EXPECT_EQ(f.text("memgrain1", kTransfersOut, "Units"), "bushels");
  // The pop-up takes a unit outside the sheet's list as typed.
  typeIntoCropTransfer(f.farm, sheet, sheet.FieldIndex("Units"), "sacks");
  EXPECT_EQ(f.text("memgrain1", kTransfersOut, "Units"), "sacks");
}

// Allocating a crop before its block is priced: the beginning inventory's
// price, typed afterwards, prices the transfer, which must then carry its
// value on the sheet and on the crop's allocation line, or the crop fed is
// costed at nothing.
TEST(CropSheet, TransfersOutIsValuedWhenTheBlockPricesIt) {
  // The allocation is made while the block has no price, so the transfer has no value yet.
  RuledFarm f(cropFarm());
  MemTable& sheet = f.table("memforage1");
  MemTable& alloc = f.table("memCropAlloc");
  f.rules->setCropAllocationOpen(true);
  moveToRow(sheet, kTransfersOut);
  typeIntoCropTransfer(f.farm, sheet, sheet.FieldIndex("NumUnits"), "1459");
  findRow("forage1", 1, alloc);
  typeIntoCropAllocation(f.farm, alloc, alloc.FieldIndex("cowcalf1"), "1");
  closeCropAllocation(f.farm, "forage1");
  f.rules->setCropAllocationOpen(false);
  ASSERT_TRUE(f.isEmpty("memforage1", kTransfersOut, "TotalValue"));

  // 1459 units × 157 = 229,063, written both to the sheet and to the allocation line's Dollars.
  f.type("memforage1", kBeginning, "PricePerUnit", "157");
  EXPECT_DOUBLE_EQ(f.number("memforage1", kTransfersOut, "PricePerUnit"), 157);
  EXPECT_DOUBLE_EQ(f.number("memforage1", kTransfersOut, "TotalValue"), 229063);
  EXPECT_DOUBLE_EQ(alloc.FloatAt(0, alloc.FieldIndex("Dollars")), 229063);
  // A later price of the beginning inventory is not the transfer's: both keep theirs.
  f.type("memforage1", kBeginning, "PricePerUnit", "160");
  EXPECT_DOUBLE_EQ(f.number("memforage1", kTransfersOut, "TotalValue"), 229063);

  // A transfer saved priced but without its value gets it at the block's next change.
  {
    // For the rest of this scope the edits count as loading a saved sheet, so clearing the value
    // does not make the rules refill it.
    ProgramUpdate loading(f.farm);
    moveToRow(sheet, kTransfersOut);
    sheet.Edit();
    sheet.FieldByName("TotalValue").Clear();
    sheet.Post();
  }
  f.type("memforage1", kProduction, "NumUnits", "2000");
  // Changing production recomputes the block, and the transfer's value is restored from its own
  // price: 1459 × 157.
  EXPECT_DOUBLE_EQ(f.number("memforage1", kTransfersOut, "TotalValue"), 229063);
  // The other crop of the sheet has no allocation line, and gets none.
  f.type("memforage1", 6 + kBeginning, "PricePerUnit", "50");
  EXPECT_EQ(alloc.RecordCount(), 1);
}

// The pop-up's editors refuse what the sheet or the allocation line could
// not hold, and leave them as they were.
TEST(CropAllocation, ThePopupRefusesWhatCannotBeKept) {
  // Ten units on the transfer row give the refusals below a row that is already partly filled.
  RuledFarm f(cropFarm());
  MemTable& sheet = f.table("memforage1");
  f.rules->setCropAllocationOpen(true);
  moveToRow(sheet, kTransfersOut);
  typeIntoCropTransfer(f.farm, sheet, sheet.FieldIndex("NumUnits"), "10");
  MemTable before("memforage1");
  before.CopyContentFrom(sheet);
  // Both the cell contents and the current row must survive a refusal.
  const auto unchanged = [&] {
    for (int row = 0; row < sheet.RecordCount(); ++row)
      for (int column = 0; column < sheet.FieldCount(); ++column)
        if (sheet.ValueAt(row, column) != before.ValueAt(row, column)) return false;
    return sheet.CurrentIndex() == kTransfersOut;
  };
  struct Refusal {
    const char* column;
    const char* text;
    const char* message;
  };
  // The price is a well-formed number and the weight is not; both are expected to throw Error with
  // the given message prefix.
  for (const Refusal& r : {Refusal{"PricePerUnit", "1e308", "Price per Unit: "},
                           Refusal{"LbsPerUnit", "heavy", "Lbs per Unit: 'heavy' is not a valid floating point"}}) {
    try {
      typeIntoCropTransfer(f.farm, sheet, sheet.FieldIndex(r.column), r.text);
      ADD_FAILURE() << r.text << " was taken";
    } catch (const Error& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(r.message)) << error.what();
    }
    EXPECT_TRUE(unchanged()) << r.text;
  }
  f.rules->setCropAllocationOpen(false);

  MemTable& alloc = f.table("memCropAlloc");
  findRow("forage1", 1, alloc);
  // The same text that is taken in cowcalf1 is refused in feeders1, so refusal depends on the line
  // as a whole, not on the text alone; the refused cell stays empty.
  typeIntoCropAllocation(f.farm, alloc, alloc.FieldIndex("cowcalf1"), "1e308");
  EXPECT_THROW(typeIntoCropAllocation(f.farm, alloc, alloc.FieldIndex("feeders1"), "1e308"), Error);
  EXPECT_TRUE(f.isEmpty("memCropAlloc", 0, "feeders1"));
  EXPECT_THROW(typeIntoCropAllocation(f.farm, alloc, alloc.FieldIndex("Feed"), "some"), Error);
}

TEST(CropGrid, CellRules) {
  RuledFarm f(cropFarm());
  const MemTable& hay = f.table("memforage1");
  // Row 5 is the separator between the two hay blocks.
  EXPECT_FALSE(gridCellRule(f.farm, hay, 5, 2, false).typeable);
  EXPECT_EQ(gridCellRule(f.farm, hay, 5, 2, false).background, (Rgb{0, 128, 128}));
  EXPECT_EQ(gridCellRule(f.farm, f.table("memstraw1"), kSales, 5, false).background, (Rgb{192, 192, 192}));
  // Column 2 of the second block's transfer row opens the allocation pop-up; dialogArgument is the
  // crop number, here 2.
  const CellRule transfer = gridCellRule(f.farm, hay, 6 + kTransfersOut, 2, false);
  EXPECT_EQ(transfer.dialog, CellDialog::CropAllocation);
  EXPECT_EQ(transfer.dialogArgument, 2);
  EXPECT_TRUE(transfer.keyOpensDialog);
  EXPECT_FALSE(transfer.typeable);
  EXPECT_EQ(transfer.background, (Rgb{0, 0, 0}));
  // The ending row takes column 5 but not column 2, whose units are derived.
  EXPECT_TRUE(gridCellRule(f.farm, hay, kEnding, 5, false).typeable);
  EXPECT_FALSE(gridCellRule(f.farm, hay, kEnding, 2, false).typeable);
  EXPECT_FALSE(gridCellRule(f.farm, hay, kBeginning, 6, false).typeable);
  EXPECT_EQ(*gridCellRule(f.farm, f.table("memgrain1"), kBeginning, 3, false).pickList,
            (std::vector<std::string>{"bushels", "tons", "tonnes", "lbs"}));
  // Hay's unit list does not include bushels, so typing it is refused.
  EXPECT_THROW(f.type("memforage1", kBeginning, "Units", "bushels"), Error);
  EXPECT_EQ(fixedColumnCount(hay), 2);
}

// findRow appends a line only for a new enterprise and crop pair. Three calls leave two lines, and
// the repeated call makes the straw line current again; RecNo reports it as 1 while FloatAt
// indexes lines from 0.
TEST(CropAllocation, FindRowAndTheClosingStep) {
  RuledFarm f(cropFarm());
  MemTable& alloc = f.table("memCropAlloc");
  findRow("straw1", 1, alloc);
  findRow("forage1", 2, alloc);
  findRow("straw1", 1, alloc);
  ASSERT_EQ(alloc.RecordCount(), 2);
  EXPECT_EQ(alloc.RecNo(), 1);
  EXPECT_DOUBLE_EQ(alloc.FloatAt(1, alloc.FieldIndex("Crop")), 2);

  f.type("memstraw1", kBeginning, "NumUnits", "100");
  f.type("memstraw1", kBeginning, "LbsPerUnit", "1000");
  f.type("memstraw1", kBeginning, "PricePerUnit", "20");
  MemTable& sheet = f.table("memstraw1");
  f.rules->setCropAllocationOpen(true);
  sheet.First();
  sheet.MoveBy(kTransfersOut);
  sheet.Edit();
  sheet.FieldByName("NumUnits").SetAsInteger(40);
  sheet.Post();
  alloc.First();
  alloc.Edit();
  alloc.FieldByName("Feed").SetAsFloat(1);
  alloc.FieldByName("Bedding").SetAsFloat(3);
  alloc.FieldByName("cowcalf1").SetAsFloat(2);
  alloc.FieldByName("feeders1").SetAsFloat(0.5);
  alloc.Post();
  closeCropAllocation(f.farm, "straw1");
  f.rules->setCropAllocationOpen(false);
  // Alloc sums only the livestock weights, 2 + 0.5, and leaves out feed and bedding. Dollars is 40
  // units × 20 = 800.
  EXPECT_DOUBLE_EQ(alloc.FloatAt(0, alloc.FieldIndex("Alloc")), 2.5);
  EXPECT_DOUBLE_EQ(alloc.FloatAt(0, alloc.FieldIndex("Dollars")), 800);
  EXPECT_DOUBLE_EQ(alloc.FloatAt(0, alloc.FieldIndex("Feed")), 1);
  EXPECT_DOUBLE_EQ(alloc.FloatAt(0, alloc.FieldIndex("Bedding")), 3);
  EXPECT_EQ(cropAllocationTitle(sheet, kTransfersOut), "Allocate Barley Straw");
}

// A price per tonne becomes a price per unit: 150 × 1200 / 2204.62 = 81.65. Text that is not a
// number, or an empty weight, yields "ERROR".
TEST(CropCalculator, DividesByTheCalculatorsOwnTonne) {
  EXPECT_EQ(cropUnitPrice("150", "1200"), "81.65");
  EXPECT_EQ(cropUnitPrice("abc", "1200"), "ERROR");
  EXPECT_EQ(cropUnitPrice("150", ""), "ERROR");
}

}  // namespace
}  // namespace rb
