#pragma once
// The working tables of the inventory-line and transfer dialogs: filled from
// the stored lines, read back into the lines their closing steps store, and
// a line's prices recomputed after one of its cells changed, as the command
// line recomputes a line it types.
#include <vector>

#include "worksheets/inventory_lines.h"
#include "worksheets/transfer_lines.h"

namespace rb {

class MemTable;

// memInventoryTemp: Description (20 characters), NumHead, LbsPerHead,
// PricePerHead, PricePerLb, titled for the dialog's grid; the columns follow
// InventoryColumn. Opened empty.
void defineInventoryWorkingTable(MemTable& table);
void fillInventoryWorkingTable(MemTable& table, const std::vector<InventoryLine>& lines);
std::vector<InventoryLine> inventoryWorkingLines(const MemTable& table);
// After `column` of the current line changed (in edit state): its prices.
void inventoryWorkingLineChanged(MemTable& table, int column);

// memTransferTemp: Description (40 characters), NumHead, LbsPerHead,
// PricePerHead, PricePerLB (following TransferColumn), then the key columns
// the dialog keeps hidden: fromenterprise, fromcategory, toenterprise,
// tocategory. Opened empty.
void defineTransferWorkingTable(MemTable& table);
constexpr int kTransferKeyColumns = 5;  // position of the first hidden key column
void fillTransferWorkingTable(MemTable& table, const std::vector<TransferLine>& lines);
std::vector<TransferLine> transferWorkingLines(const MemTable& table);
void transferWorkingLineChanged(MemTable& table, int column);

}  // namespace rb
