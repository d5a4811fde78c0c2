#pragma once
// The crop allocation pop-up without its window: the allocation line of a
// crop in memCropAlloc and the pop-up's closing step.
#include <string>
#include <string_view>

namespace rb {

class Farm;
class MemTable;

// Puts the cursor of `cropAlloc` on the line of this crop enterprise and crop
// number, appending and posting one with just those two cells when there is
// none.
void findRow(std::string_view enterpriseId, int crop, MemTable& cropAlloc);

// "Allocate " followed by the crop's name (the crop cell of the sheet row).
std::string cropAllocationTitle(const MemTable& sheet, int row);

// The column position where memCropAlloc's allocation weights begin.
constexpr int kFirstCropAllocationColumn = 6;

// The pop-up's editors of a crop's "Transfers Out" row (the sheet's current
// row): the text goes into the cell with the crop rules running. The unit
// list is a help, not a limit: a unit of the user's own is kept as typed
// (with no weight preset). A refused text, or one whose results could not be
// stored, throws rb::Error and leaves the sheet as it was.
void typeIntoCropTransfer(Farm& farm, MemTable& sheet, int column, std::string_view text);
// The pop-up's editors of the crop's allocation line (memCropAlloc's current
// line: Feed, Bedding and the livestock weights), with the same refusals.
void typeIntoCropAllocation(const Farm& farm, MemTable& cropAlloc, int column, std::string_view text);

// The pop-up's closing step for the crop on the sheet's current ("Transfers
// Out") row: stores a pending edit of the sheet, then sets the crop's
// allocation line's Alloc to the sum of its weights and Dollars to the row's
// TotalValue.
void closeCropAllocation(Farm& farm, std::string_view enterpriseId);

// The crop rules may value a "Transfers Out" row outside the pop-up (its
// price filled from the block's beginning inventory): the crop's allocation
// line, when it has one, then takes that value as the closing step would, so
// the crop fed is costed at what the sheet shows.
void refreshAllocatedDollars(Farm& farm, std::string_view enterpriseId, int crop);

}  // namespace rb
