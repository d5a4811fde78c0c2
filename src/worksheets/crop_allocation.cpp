#include "worksheets/crop_allocation.h"

#include "model/farm_data_sets.h"
#include "model/text_util.h"
#include "worksheets/worksheet_layout.h"

namespace rb {

namespace {

// The 0-based row of a crop's allocation line, -1 when it has none.
int allocationLineOf(std::string_view enterpriseId, int crop, const MemTable& cropAlloc) {
  const int enterprise = cropAlloc.FieldIndex("Enterprise");
  const int cropColumn = cropAlloc.FieldIndex("Crop");
  for (int row = 0; row < cropAlloc.RecordCount(); ++row)
    if (cropAlloc.StringAt(row, enterprise) == enterpriseId && !isNull(cropAlloc.ValueAt(row, cropColumn)) &&
        cropAlloc.FloatAt(row, cropColumn) == crop)
      return row;
  return -1;
}

}  // namespace

void findRow(std::string_view enterpriseId, int crop, MemTable& cropAlloc) {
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

std::string cropAllocationTitle(const MemTable& sheet, int row) {
  return "Allocate " + sheet.StringAt(row, sheet.FieldIndex("crop"));
}

void closeCropAllocation(Farm& farm, std::string_view enterpriseId) {
  MemTable& sheet = farm.enterpriseTable(enterpriseId);
  PostIfEditing(sheet);
  const int row = sheet.RecNo() - 1;
  if (row < 0 || row >= sheet.RecordCount()) throw Error(format("%s has no crop row", std::string(enterpriseId).c_str()));
  MemTable& cropAlloc = farm.table("memCropAlloc");
  findRow(enterpriseId, crops::cropOfRow(row), cropAlloc);
  double weights = 0;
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
  if (line < 0 || transferRow >= sheet.RecordCount()) return;
  PostIfEditing(cropAlloc);
  cropAlloc.First();
  cropAlloc.MoveBy(line);
  cropAlloc.Edit();
  cropAlloc.FieldByName("Dollars").SetValue(sheet.ValueAt(transferRow, crops::kTotalValue));
  PostIfEditing(cropAlloc);
}

}  // namespace rb
