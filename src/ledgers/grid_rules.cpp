/*
 * Decides, for each cell of a grid-edited table, whether it can be typed into, its colours, its
 * pick list and the dialog it opens. It dispatches first on whether the table is a ledger, then on
 * the enterprise kind read from a worksheet's table name. typeIntoCell applies typed text under
 * those rules: it checks the table, the row, the column and the pick list, writes the field, and
 * on any failure puts the whole table back from a copy. The sorting, insert and delete, and
 * fixed-column answers use the same ledger and kind split.
 */
#include "ledgers/grid_rules.h"

#include "ledgers/ledger_rules.h"
#include "model/farm_data_sets.h"
#include "model/text_util.h"
#include "worksheets/table_edits.h"
#include "worksheets/worksheet_layout.h"

namespace rb {

namespace {

constexpr Rgb kSilver{192, 192, 192};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kTeal{0, 128, 128};
constexpr Rgb kOlive{128, 128, 0};
constexpr Rgb kYellow{255, 255, 0};

// The enterprise kind of a worksheet table ("memgrain2" is grain), 0 for the
// ledgers and every other table.
int worksheetKind(const MemTable& table) {
  // Lower-cased so that "memGrain2" and "memgrain2" match; dropping "mem" leaves the id "grain2",
  // and only a known id is given to KindOf.
  const std::string name = lowerCase(table.Name());
  if (!name.starts_with("mem") || !isKnownEnterpriseId(name.substr(3))) return 0;
  return KindOf(name.substr(3));
}

CellRule closedCell() {
  CellRule rule;
  rule.typeable = false;
  return rule;
}

CellRule computedCell() {
  CellRule rule;
  rule.typeable = false;
  rule.background = kSilver;
  rule.text = kBlack;
  return rule;
}

// The passed rule keeps its typeable flag and pick list; only the dialog and the colours change.
CellRule dialogCell(CellRule rule, CellDialog dialog, int argument) {
  rule.dialog = dialog;
  rule.dialogArgument = argument;
  rule.background = kBlack;
  rule.text = kWhite;
  return rule;
}

// Livestock sheets: silver where nothing may be typed, white (blue while
// selected) where it may.
CellRule livestockCell(bool editable, bool selected) {
  if (!editable) return computedCell();
  CellRule rule;
  rule.background = selected ? kBlue : kWhite;
  rule.text = selected ? kWhite : kBlack;
  return rule;
}

CellRule ledgerRule(const MemTable& table, int column) {
  const std::string& name = table.FieldAt(column).FieldName();
  // The ledger's computed column is silver and closed, yet every column, that one included, opens
  // the allocation popup and takes its pick list from ledgerPickList.
  CellRule rule = equalsNoCase(name, ledgerComputedColumn(table.Name())) ? computedCell() : CellRule{};
  rule.dialog = CellDialog::AllocationPopup;
  rule.pickList = ledgerPickList(table.Name(), name);
  return rule;
}

CellRule cowCalfRule(int row, int column, bool selected) {
  // Column 0 holds the row labels and is never typed into.
  if (column == 0) return closedCell();
  CellRule rule = livestockCell(cowcalf::isEditable(row, column), selected);
  const int animalClass = cowcalf::classOfColumn(column);
  if (animalClass == 0) return rule;
  // Transfers out is drawn black with a dialog, while transfers in opens its dialog but keeps the
  // livestock colours.
  if (row == cowcalf::kTransfersOut) return dialogCell(rule, CellDialog::CowCalfTransfersOut, animalClass);
  if (row == cowcalf::kTransfersIn) {
    rule.dialog = CellDialog::TransfersIn;
    rule.dialogArgument = animalClass;
  }
  return rule;
}

CellRule feederRule(int row, int column, bool selected) {
  if (column == 0) return closedCell();
  CellRule rule = livestockCell(feeders::isEditable(row, column), selected);
  // Only the feeders column carries dialogs; an inventory-type row is checked before the transfer
  // rows.
  if (column != feeders::kFeedersColumn) return rule;
  if (const int type = feeders::inventoryTypeOfRow(row)) return dialogCell(rule, CellDialog::InventoryLines, type);
  if (row == feeders::kTransfersOut) return dialogCell(rule, CellDialog::FeederTransfersOut, 0);
  if (row == feeders::kTransfersIn) rule.dialog = CellDialog::TransfersIn;
  return rule;
}

CellRule cropRule(int kind, int row, int column) {
  using namespace crops;
  const crops::Place place = placeOfRow(row);
  if (place == kSeparator) {
    CellRule rule = closedCell();
    // Separator rows show the sheet's kind: teal for forage, olive for grain, yellow for the
    // remaining crop kind.
    rule.background = kind == kForage ? kTeal : kind == kGrain ? kOlive : kYellow;
    rule.text = kBlack;
    return rule;
  }
  if (place == kTransfersOut && column == kNumUnits) {
    CellRule rule = dialogCell(computedCell(), CellDialog::CropAllocation, cropOfRow(row));
    // This cell opens the allocation for its row's crop from the keyboard as well.
    rule.keyOpensDialog = true;
    return rule;
  }
  if (!crops::isEditable(row, column)) return computedCell();
  CellRule rule;
  // Only the units column gets a pick list, the unit names of the sheet's kind.
  if (column == kUnits) rule.pickList = &unitNames(kind);
  return rule;
}

CellRule grazingRule(const MemTable& table, int column) {
  const std::string& name = table.FieldAt(column).FieldName();
  return equalsNoCase(name, "TotalAums") || equalsNoCase(name, "Total") ? computedCell() : CellRule{};
}

CellRule otherRule(const MemTable& table, int column) {
  return equalsNoCase(table.FieldAt(column).FieldName(), "Change") ? computedCell() : CellRule{};
}

std::string cellName(const MemTable& table, int row, int column) {
  // Rows are shown from 1; a column outside the table is shown by its number from 1, so column -1
  // becomes "0" and row 3 of memRevenue's "Dollars" column becomes "memRevenue:4:Dollars".
  const std::string columnName =
      column >= 0 && column < table.FieldCount() ? table.FieldAt(column).FieldName() : std::to_string(column + 1);
  return format("%s:%d:%s", table.Name().c_str(), row + 1, columnName.c_str());
}

// "Cell memRevenue:4:Dollars: " followed by why.
CellError refusal(const MemTable& table, int row, int column, const std::string& reason) {
  // The CellError carries both the full message and the bare reason.
  return CellError(format("Cell %s: %s", cellName(table, row, column).c_str(), reason.c_str()), reason);
}

}  // namespace

CellRule gridCellRule(const Farm&, const MemTable& table, int row, int column, bool selected) {
  // Bounds are checked first so that no rule calls FieldAt out of range; the ledger test comes
  // before the worksheet kind.
  if (column < 0 || column >= table.FieldCount() || row < 0) return closedCell();
  if (findLedger(table.Name())) return ledgerRule(table, column);
  switch (worksheetKind(table)) {
    case kCowCalf: return cowCalfRule(row, column, selected);
    case kFeeders: return feederRule(row, column, selected);
    case kForage:
    case kGrain:
    // The three crop kinds share cropRule, which tells them apart by the kind passed.
    case kStraw: return cropRule(worksheetKind(table), row, column);
    case kPasture:
    case kAftermath: return grazingRule(table, column);
    case kOther: return otherRule(table, column);
    default: return closedCell();
  }
}

bool isGridTable(const Farm& farm, const MemTable& table) {
  if (findLedger(table.Name())) return true;
  for (const EnterpriseRow& row : farm.enterprises())
    if (equalsNoCase("mem" + row.id, table.Name())) return true;
  return false;
}

bool sortsOnTitleClick(const MemTable& table) { return ledgerSortsOnTitleClick(table.Name()); }

bool sortDescendingOnTitleClick(const MemTable& table, int column) {
  if (column < 0 || column >= table.FieldCount()) return false;
  return ledgerSortsDescending(table.FieldAt(column).FieldName());
}

bool allowsLineInsertAndDelete(const MemTable& table) {
  // Livestock and crop sheets have fixed rows; their shape is their meaning.
  switch (worksheetKind(table)) {
    case kCowCalf:
    case kFeeders:
    case kForage:
    case kGrain:
    case kStraw: return false;
    default: return true;
  }
}

// Livestock sheets fix their one closed label column, crop sheets two, every other table none.
int fixedColumnCount(const MemTable& table) {
  switch (worksheetKind(table)) {
    case kCowCalf:
    case kFeeders: return 1;
    case kForage:
    case kGrain:
    case kStraw: return 2;
    default: return 0;
  }
}

void sortOnTitleClick(MemTable& table, int column) {
  if (!sortsOnTitleClick(table) || column < 0 || column >= table.FieldCount()) return;
  // A pending edit is posted before sorting, so the row being edited is sorted with the rest.
  PostIfEditing(table);
  table.SortOnFields(table.FieldAt(column).FieldName(), false, sortDescendingOnTitleClick(table, column));
}

std::string acceptedPickListText(const std::vector<std::string>& list, std::string_view text) {
  // The match is exact and case-sensitive; an empty result means no entry matched.
  for (const std::string& entry : list)
    if (entry == text) return entry;
  return "";
}

void typeIntoCell(Farm& farm, MemTable& table, int row, int column, std::string_view text, ListEntries listEntries) {
  if (!isGridTable(farm, table)) throw Error(format("Table %s is not edited in a grid", table.Name().c_str()));
  PostIfEditing(table);  // a line being added counts as a row from here on
  if (column < 0 || column >= table.FieldCount()) throw refusal(table, row, column, "no such column");
  if (row < 0 || row >= table.RecordCount())
    throw refusal(table, row, column, format("no such row (the table has %d)", table.RecordCount()));
  const CellRule rule = gridCellRule(farm, table, row, column, true);
  // The rule is asked for as selected, which changes only colours, never typeable.
  if (!rule.typeable)
    throw CellError(format("Cell %s cannot be typed into", cellName(table, row, column).c_str()), "cannot be typed into");
  std::string value(text);
  // Empty text skips the list and clears the field; outside ListEntries::Only any text is taken.
  if (rule.pickList && !value.empty() && listEntries == ListEntries::Only) {
    value = acceptedPickListText(*rule.pickList, text);
    if (value.empty()) {
      std::string choices;
      // The choices read as "a", "b", "c".
      for (const std::string& entry : *rule.pickList) choices += (choices.empty() ? "\"" : ", \"") + entry + "\"";
      throw refusal(table, row, column, format("\"%s\" is not one of %s", std::string(text).c_str(), choices.c_str()));
    }
  }

  // The rules may write further rows; a failure puts the whole table back.
  MemTable before(table.Name());
  // The copy is taken before writing, so that rows the rules write are put back too.
  before.CopyContentFrom(table);
  // The caller's inProgramUpdate is saved, to be restored once the table has been put back.
  const bool busy = farm.inProgramUpdate;
  try {
    table.First();
    // First and then MoveBy(row) bring the cursor to the row with index row.
    table.MoveBy(row);
    table.Edit();
    if (value.empty())
      table.FieldAt(column).Clear();
    else
      table.FieldAt(column).SetAsString(value);
    PostIfEditing(table);
    // Checked after posting, so that a non-finite cell written by the rules also rolls the table
    // back.
    requireFiniteCells(table);
  } catch (const std::exception& error) {
    // inProgramUpdate is set while the table is restored, then given its former value again.
    farm.inProgramUpdate = true;
    // A pending edit is cancelled before the copy replaces the contents.
    if (table.State() != TableState::Browse) table.Cancel();
    table.TakeContentFrom(before);
    farm.inProgramUpdate = busy;
    // The original message becomes the reason, prefixed with the cell's name.
    throw refusal(table, row, column, error.what());
  }
}

}  // namespace rb
