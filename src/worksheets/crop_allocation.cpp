/*
 * Serves the crop allocation pop-up's editing of a crop enterprise's sheet and of the crop's line
 * in memCropAlloc, a line keyed by enterprise id and crop number. Typed text goes into one cell
 * through assign; when it or the checks after it fail, the change is undone and rethrown as a
 * CellError naming the column. The closing step and refreshAllocatedDollars both copy a TotalValue
 * of the sheet into the line's Dollars; only the closing step creates a missing line.
 */
#include "worksheets/crop_allocation.h"

#include <cmath>

#include "ledgers/grid_rules.h"
#include "model/farm_data_sets.h"
#include "model/text_util.h"
#include "worksheets/table_edits.h"
#include "worksheets/worksheet_layout.h"

namespace rb {

namespace {

// The 0-based row of a crop's allocation line, -1 when it has none.
int allocationLineOf(std::string_view enterpriseId, int crop, const MemTable& cropAlloc) {
  const int enterprise = cropAlloc.FieldIndex("Enterprise");
  const int cropColumn = cropAlloc.FieldIndex("Crop");
  // Matches the enterprise with == and skips a null Crop before reading it as a number.
  for (int row = 0; row < cropAlloc.RecordCount(); ++row)
    if (cropAlloc.StringAt(row, enterprise) == enterpriseId && !isNull(cropAlloc.ValueAt(row, cropColumn)) &&
        cropAlloc.FloatAt(row, cropColumn) == crop)
      return row;
  return -1;
}

}  // namespace

void findRow(std::string_view enterpriseId, int crop, MemTable& cropAlloc) {
  // Stores a pending edit first, so the search reads stored cells.
  PostIfEditing(cropAlloc);
  if (const int row = allocationLineOf(enterpriseId, crop, cropAlloc); row >= 0) {
    cropAlloc.First();
    cropAlloc.MoveBy(row);
    return;
  }
  cropAlloc.Append();
  cropAlloc.FieldByName("Enterprise").SetAsString(enterpriseId);
  cropAlloc.FieldByName("Crop").SetAsInteger(crop);
  cropAlloc.Post();
}

namespace {

// Assigns a typed text to a cell of the current line and stores the line.
void assign(MemTable& table, int column, std::string_view text) {
  // A throw leaves the table editing, and the callers cancel it. Empty text clears the cell
  // instead of being converted.
  table.Edit();
  if (text.empty())
    table.FieldAt(column).Clear();
  else
    table.FieldAt(column).SetAsString(text);
  PostIfEditing(table);
}

// "Lbs per Unit: ..." for a refusal, the column named as the user sees it
// (a title's line break reads as a blank).
CellError refusal(const std::string& column, std::string reason) {
  std::string name = column;
  // Example: column "Lbs per~Unit" with reason "bad value" gives "Lbs per Unit: bad value"; the
  // bare reason is kept as the second part.
  for (std::string* text : {&name, &reason})
    for (char& c : *text)
      if (c == '~') c = ' ';
  return CellError(name + ": " + reason, reason);
}

std::string titleOf(const Field& field) {
  return field.DisplayLabel().empty() ? field.FieldName() : field.DisplayLabel();
}

}  // namespace

void typeIntoCropTransfer(Farm& farm, MemTable& sheet, int column, std::string_view text) {
  const int row = sheet.CurrentIndex();
  // The crop rules rewrite the whole block: a failure puts the sheet back.
  MemTable before(sheet.Name());
  before.CopyContentFrom(sheet);
  try {
    assign(sheet, column, text);
    requireFiniteCells(sheet);
  } catch (const std::exception& error) {
    // Under the busy flag the rule handlers ignore the restore's writes.
    ProgramUpdate restoring(farm);
    if (sheet.State() != TableState::Browse) sheet.Cancel();
    sheet.TakeContentFrom(before);
    moveToRow(sheet, row);
    throw refusal(titleOf(sheet.FieldAt(column)), error.what());
  }
}

void typeIntoCropAllocation(const Farm& farm, MemTable& cropAlloc, int column, std::string_view text) {
  const Field& field = cropAlloc.FieldAt(column);
  const std::string label = farm.LabelOf(field.FieldName());
  const std::string name = label.empty() ? titleOf(field) : label;
  // Kept to put back when the weight sum check fails.
  const Value before = field.AsValue();
  try {
    assign(cropAlloc, column, text);
  } catch (const std::exception& error) {
    if (cropAlloc.State() != TableState::Browse) cropAlloc.Cancel();
    throw refusal(name, error.what());
  }
  // The closing step adds the weights up: their sum must be a number too.
  const int line = cropAlloc.CurrentIndex();
  double weights = 0;
  // Each weight can be finite while their sum is not: 1e308 plus 1e308 overflows to infinity,
  // which is refused.
  for (int c = kFirstCropAllocationColumn; c < cropAlloc.FieldCount(); ++c) weights += cropAlloc.FloatAt(line, c);
  if (std::isfinite(weights) && std::isfinite(cropAlloc.FloatAt(line, column))) return;
  cropAlloc.Edit();
  // assign already posted the text, so the old value is written and posted again.
  cropAlloc.FieldAt(column).SetValue(before);
  cropAlloc.Post();
  throw refusal(name, format("\"%s\" is too large to store", std::string(text).c_str()));
}

std::string cropAllocationTitle(const MemTable& sheet, int row) {
  return "Allocate " + sheet.StringAt(row, sheet.FieldIndex("crop"));
}

void closeCropAllocation(Farm& farm, std::string_view enterpriseId) {
  MemTable& sheet = farm.enterpriseTable(enterpriseId);
  PostIfEditing(sheet);
  // RecNo counts from 1, so no current record gives -1 and throws.
  const int row = sheet.RecNo() - 1;
  if (row < 0 || row >= sheet.RecordCount()) throw Error(format("%s has no crop row", std::string(enterpriseId).c_str()));
  MemTable& cropAlloc = farm.table("memCropAlloc");
  findRow(enterpriseId, crops::cropOfRow(row), cropAlloc);
  double weights = 0;
  // findRow left the cursor on the crop's line.
  const int line = cropAlloc.RecNo() - 1;
  for (int column = kFirstCropAllocationColumn; column < cropAlloc.FieldCount(); ++column)
    weights += cropAlloc.FloatAt(line, column);
  cropAlloc.Edit();
  cropAlloc.FieldByName("Alloc").SetAsFloat(weights);
  cropAlloc.FieldByName("Dollars").SetValue(sheet.ValueAt(row, crops::kTotalValue));
  PostIfEditing(cropAlloc);
}

void refreshAllocatedDollars(Farm& farm, std::string_view enterpriseId, int crop) {
  const MemTable& sheet = farm.enterpriseTable(enterpriseId);
  const int transferRow = crops::rowOf(crop, crops::kTransfersOut);
  MemTable& cropAlloc = farm.table("memCropAlloc");
  const int line = allocationLineOf(enterpriseId, crop, cropAlloc);
  // Unlike the closing step this never creates a line; it only updates one that exists.
  if (line < 0 || transferRow >= sheet.RecordCount()) return;
  PostIfEditing(cropAlloc);
  cropAlloc.First();
  cropAlloc.MoveBy(line);
  cropAlloc.Edit();
  cropAlloc.FieldByName("Dollars").SetValue(sheet.ValueAt(transferRow, crops::kTotalValue));
  PostIfEditing(cropAlloc);
}

}  // namespace rb
