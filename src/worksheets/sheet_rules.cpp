/*
 * Recomputes worksheet cells for the farm rules: a cow-calf column's ending count and ending
 * price, a feeder sheet's reconciliation notes, a crop block's defaults, tonnes and values, and
 * the totals of a grazing or other-enterprise line. The cow-calf and crop routines walk the cursor
 * over fixed rows from worksheet_layout while ControlsDisabled is held, and a CursorReturn guard
 * sends it back to the bookmark taken on entry however they end. The grazing and other routines
 * only set fields of the current record and leave editing and posting to the caller.
 */
#include "worksheets/sheet_rules.h"

#include <cstdlib>

#include "model/farm_data_sets.h"
#include "model/mem_table.h"
#include "worksheets/worksheet_layout.h"

namespace rb {

namespace {

void moveTo(MemTable& table, int row) {
  table.First();
  table.MoveBy(row);
}

void returnTo(MemTable& table, MemTable::Bookmark bookmark) {
  // Bookmark 0 counts as none, and a bookmark no longer valid leaves the cursor where it is.
  if (bookmark != 0 && table.BookmarkValid(bookmark)) table.GotoBookmark(bookmark);
}

// Puts the sheet's cursor back where the user left it when a recomputation
// ends, also when it fails; a failure to move back must not hide the first one.
struct CursorReturn {
  MemTable& sheet;
  MemTable::Bookmark bookmark;
  // Swallowing a throw here keeps a destructor that runs during unwinding from ending the program.
  ~CursorReturn() {
    try {
      returnTo(sheet, bookmark);
    } catch (...) {
    }
  }
};

bool isEmptyCell(const Value& value) {
  // A null cell or empty text is empty; a numeric 0 is not.
  if (isNull(value)) return true;
  if (auto* text = std::get_if<std::string>(&value)) return text->empty();
  return false;
}

}  // namespace

// ===========================================================================
// Cow-calf
// ===========================================================================

void recomputeCowCalfColumn(MemTable& sheet, int column) {
  // Column 0 and the weight columns are not balanced.
  if (column < 1 || column >= sheet.FieldCount() || cowcalf::isWeightColumn(column)) return;
  PostIfEditing(sheet);
  const MemTable::Bookmark remembered = sheet.GetBookmark();
  ControlsDisabled quiet(sheet);
  // This return comes before the guard, as the cursor has not moved.
  if (sheet.RecordCount() < cowcalf::kRowCount) return;

  // Declared after `quiet`, so it runs first and the cursor goes back while controls are still
  // disabled.
  const CursorReturn restore{sheet, remembered};

  double sum = 0;
  // If the rows held 100, 80 and 60 with flow signs +1, +1 and -1, the ending would be 120.
  for (int row = cowcalf::kBeginning; row <= cowcalf::kTransfersOut; ++row)
    sum += sheet.FloatAt(row, column) * cowcalf::flowSign(row);
  const Value pricePerHead = sheet.ValueAt(cowcalf::kPrice, column);

  moveTo(sheet, cowcalf::kEnding);
  sheet.Edit();
  sheet.FieldAt(column).SetAsFloat(sum);
  sheet.Post();

  // The ending price defaults to the beginning price until one is typed.
  moveTo(sheet, cowcalf::kEndingPrice);
  // A price below 0.001 counts as not typed.
  if (sheet.FieldAt(column).AsFloat() < 0.001) {
    sheet.Edit();
    sheet.FieldAt(column).SetValue(pricePerHead);
    sheet.Post();
  }
}

// ===========================================================================
// Feeders
// ===========================================================================

FeederReconciliation reconcileFeederSheet(const MemTable& sheet) {
  FeederReconciliation result;
  const int column = feeders::kFeedersColumn;
  // A sheet too short or too narrow gives back the result as constructed, with no lines.
  if (sheet.RecordCount() < feeders::kRowCount || sheet.FieldCount() <= column) return result;
  for (int row = feeders::kBeginning; row <= feeders::kTransfersOut; ++row)
    result.calculated += static_cast<long long>(sheet.FloatAt(row, column)) * feeders::flowSign(row);
  result.entered = static_cast<long long>(sheet.FloatAt(feeders::kEnding, column));

  const std::string calculated = std::to_string(result.calculated);
  // An entered ending of 0 or less counts as none; calculated 118 against entered 120 warns of a
  // difference of 2 animals.
  if (result.entered > 0 && result.calculated != result.entered) {
    result.warning = true;
    result.lines = {"The ending inventory and the calculated ending inventory are NOT the same.  ",
                    "The calculated ending inventory is " + calculated + ".",
                    "A difference of " + std::to_string(std::llabs(result.calculated - result.entered)) +
                        " animals.  Re-check your figures"};
  } else if (result.entered > 0) {
    result.lines = {"The ending inventory and the calculated ending inventory are the same."};
  } else {
    result.lines = {"No ending inventory entered. Current calculated ending inventory is " + calculated};
  }
  return result;
}

// ===========================================================================
// Crops
// ===========================================================================

namespace {

struct BlockDefaults {
  std::string unit;     // "" when the beginning row has none
  double weight = 0;    // 0 when none
  double price = 0;
};

// Fills only empty cells and only from positive block values; the price only when asked.
void fillFromBlock(MemTable& sheet, const BlockDefaults& block, bool fillPrice) {
  using namespace crops;
  if (isEmptyCell(sheet.FieldAt(kUnits).AsValue()) && !block.unit.empty())
    sheet.FieldAt(kUnits).SetAsString(block.unit);
  if (sheet.FieldAt(kLbsPerUnit).IsNull() && block.weight > 0) sheet.FieldAt(kLbsPerUnit).SetAsFloat(block.weight);
  if (fillPrice && sheet.FieldAt(kPricePerUnit).IsNull() && block.price > 0)
    sheet.FieldAt(kPricePerUnit).SetAsFloat(block.price);
}

void computeRowValue(MemTable& sheet) {
  using namespace crops;
  // No price empties the total rather than giving 0.
  if (sheet.FieldAt(kPricePerUnit).IsNull())
    sheet.FieldAt(kTotalValue).Clear();
  else
    sheet.FieldAt(kTotalValue).SetAsFloat(sheet.FieldAt(kNumUnits).AsFloat() * sheet.FieldAt(kPricePerUnit).AsFloat());
}

}  // namespace

void recalcCropBlock(MemTable& sheet, int column, bool allocationPopupOpen) {
  using namespace crops;
  // A sheet without a TotalValue column is left alone.
  if (sheet.FieldCount() <= kTotalValue) return;
  const int current = sheet.RecNo() - 1;
  if (current < 0 || current >= sheet.RecordCount()) return;
  const Place place = placeOfRow(current);

  // Units of "Transfers Out" are chosen in the allocation pop-up only.
  if (column == kUnits && (place == kTransfersOut || place == kSeparator) && !allocationPopupOpen) {
    // A unit typed there outside the pop-up is wiped at once.
    sheet.Edit();
    sheet.FieldAt(kUnits).Clear();
    sheet.Post();
    return;
  }
  if (place == kSeparator) return;

  // The edit starts before the bookmark is taken, so the guard returns to the row being edited.
  sheet.Edit();
  const MemTable::Bookmark remembered = sheet.GetBookmark();
  ControlsDisabled quiet(sheet);
  const CursorReturn restore{sheet, remembered};

  if (column == kUnits) {
    // A preset of 0 or less leaves the weight as it is.
    const double preset = unitPresetLbs(sheet.FieldAt(kUnits).AsString());
    if (preset > 0) sheet.FieldAt(kLbsPerUnit).SetAsFloat(preset);
  }
  computeRowValue(sheet);
  sheet.Post();

  const int crop = cropOfRow(current);
  const int beginning = rowOf(crop, kBeginning);
  BlockDefaults block;
  // Read after the current row is posted, so a change to the beginning row reaches the rest of the
  // block at once.
  block.unit = sheet.StringAt(beginning, kUnits);
  block.weight = sheet.FloatAt(beginning, kLbsPerUnit);
  block.price = sheet.FloatAt(beginning, kPricePerUnit);

  double tonnes = 0;
  for (Place step : {kBeginning, kProduction, kSales, kTransfersOut}) {
    const int row = rowOf(crop, step);
    // A block cut short by the sheet's end stops here, leaving the ending row as it was.
    if (row >= sheet.RecordCount()) return;
    moveTo(sheet, row);
    sheet.Edit();
    const bool priceWasEmpty = sheet.FieldAt(kPricePerUnit).IsNull();
    fillFromBlock(sheet, block, step == kTransfersOut);
    // The row being edited shows the value of the price it now carries. The
    // crop fed is costed at the transfer's value, so "Transfers Out" never
    // keeps units and a price without it, whichever row of the block gave it
    // its price (a file saved without that value gets it here too).
    const bool priced = !sheet.FieldAt(kPricePerUnit).IsNull();
    const bool justPriced = priceWasEmpty && priced;
    if ((row == current && justPriced) ||
        (step == kTransfersOut && priced && (justPriced || sheet.FieldAt(kTotalValue).IsNull())))
      computeRowValue(sheet);
    // For example 50 units of 60 lbs give 3000 lbs, divided by kLbsPerTonne and rounded to 2
    // decimals.
    const double rowTonnes =
        RoundTo2(sheet.FieldAt(kLbsPerUnit).AsFloat() * sheet.FieldAt(kNumUnits).AsFloat() / kLbsPerTonne);
    sheet.FieldAt(kTotalTonnes).SetAsFloat(rowTonnes);
    sheet.Post();
    // Signed by flow, so the sum is the tonnes the ending row carries.
    tonnes += rowTonnes * flowSign(step);
  }

  const int ending = rowOf(crop, kEnding);
  if (ending >= sheet.RecordCount()) return;
  moveTo(sheet, ending);
  sheet.Edit();
  // The ending row takes all three defaults, its price included.
  fillFromBlock(sheet, block, true);
  const double endingTonnes = RoundTo2(tonnes);
  sheet.FieldAt(kTotalTonnes).SetAsFloat(endingTonnes);
  const double lbsPerUnit = sheet.FieldAt(kLbsPerUnit).AsFloat();
  // A weight at or below 0.001 lb leaves the unit count empty rather than dividing by it.
  if (lbsPerUnit <= 0.001)
    sheet.FieldAt(kNumUnits).Clear();
  else
    sheet.FieldAt(kNumUnits).SetAsFloat(RoundTo1(endingTonnes * kLbsPerTonne / lbsPerUnit));
  // Set on every pass, unlike the flow rows.
  sheet.FieldAt(kTotalValue).SetAsFloat(sheet.FieldAt(kNumUnits).AsFloat() * sheet.FieldAt(kPricePerUnit).AsFloat());
  sheet.Post();
}

// ===========================================================================
// Pasture, aftermath and other enterprises
// ===========================================================================

void computeGrazingLine(MemTable& sheet) {
  // Example: 20 animals at AUE 1 for 45 days give 30 AUMs, and at 25 dollars a Total of 750.
  const double aums = roundHalfEven(sheet.FieldByName("NumAnimals").AsFloat() * sheet.FieldByName("AUE").AsFloat() *
                                    sheet.FieldByName("NumDays").AsFloat() / 30.0);
  sheet.FieldByName("TotalAums").SetAsFloat(aums);
  sheet.FieldByName("Total").SetAsFloat(roundHalfEven(aums * sheet.FieldByName("Dollars").AsFloat()));
}

void computeOtherLine(MemTable& sheet) {
  // Example: ending 100 at 3 and beginning 80 at 2.5 give a Change of 100.
  const double ending = sheet.FieldByName("EndQuantity").AsFloat() * sheet.FieldByName("EndPrice").AsFloat();
  const double beginning = sheet.FieldByName("BegQuantity").AsFloat() * sheet.FieldByName("BegPrice").AsFloat();
  sheet.FieldByName("Change").SetAsFloat(RoundTo2(ending - beginning));
}

}  // namespace rb
