/*
 * Converts between a dialog's in-memory working table and the inventory or transfer lines the core
 * stores. The define functions build the columns and their grid titles. The fill functions append
 * one row per stored line and return to the first row. The working-lines readers copy every row
 * back into lines for the dialog's store step. The line-changed functions read the current row,
 * let the core recompute its prices and write back only the prices that differ. Both tables start
 * with the same five value columns at fixed positions, so one set of templates serves both line
 * types. The transfer table then adds four hidden key columns.
 */
#include "worksheets/working_lines.h"

#include "model/farm_data_sets.h"
#include "worksheets/table_edits.h"

namespace rb {

namespace {

// `size` is the character width of a string column and 0 for the other types. `title` becomes the
// grid heading.
struct ColumnSpec {
  const char* name;
  FieldType type;
  int size;
  const char* title;
};

void defineTable(MemTable& table, const std::vector<ColumnSpec>& columns) {
  // Closing and clearing first lets a table that is already in use be redefined from scratch.
  table.Close();
  table.ClearFieldDefs();
  for (const ColumnSpec& column : columns) table.AddFieldDef(column.name, column.type, column.size);
  table.CreateColumns();
  // Titles can only be set after CreateColumns, once the fields exist. Field i takes the title of
  // the i-th spec.
  for (int i = 0; i < table.FieldCount(); ++i) table.FieldAt(i).SetDisplayLabel(columns[static_cast<std::size_t>(i)].title);
  table.Open();
}

// The value columns both working tables start with, in the order of
// InventoryColumn and TransferColumn.
constexpr int kDescription = 0, kNumHead = 1, kLbsPerHead = 2, kPricePerHead = 3, kPricePerLb = 4;

template <typename T>
std::optional<T> optionalField(const Field& field) {
  if (field.IsNull()) return std::nullopt;
  // A null cell becomes nullopt. Otherwise the float is cast to T, so an int truncates toward
  // zero, for example 12.9 becomes 12.
  return static_cast<T>(field.AsFloat());
}

// A line's values as the current row of a working table holds them.
template <typename Line>
void readValues(const MemTable& table, Line& line) {
  // Reads the current record's fields, so values that were typed but not yet posted are seen.
  // readRow below reads posted rows by index instead.
  line.description = table.FieldAt(kDescription).AsString();
  line.numHead = optionalField<int>(table.FieldAt(kNumHead));
  line.lbsPerHead = optionalField<double>(table.FieldAt(kLbsPerHead));
  line.pricePerHead = optionalField<double>(table.FieldAt(kPricePerHead));
  line.pricePerLb = optionalField<double>(table.FieldAt(kPricePerLb));
}

// The same of a stored row.
template <typename Line>
void readRow(const MemTable& table, int row, Line& line) {
  line.description = table.StringAt(row, kDescription);
  line.numHead = optionalCell<int>(table, row, kNumHead);
  line.lbsPerHead = optionalCell<double>(table, row, kLbsPerHead);
  line.pricePerHead = optionalCell<double>(table, row, kPricePerHead);
  line.pricePerLb = optionalCell<double>(table, row, kPricePerLb);
}

template <typename Line>
void writeValues(MemTable& table, const Line& line) {
  table.FieldAt(kDescription).SetAsString(line.description);
  setOptionalCell(table.FieldAt(kNumHead), line.numHead);
  setOptionalCell(table.FieldAt(kLbsPerHead), line.lbsPerHead);
  setOptionalCell(table.FieldAt(kPricePerHead), line.pricePerHead);
  setOptionalCell(table.FieldAt(kPricePerLb), line.pricePerLb);
}

// Writes the recomputed prices of the current line, leaving alone the ones
// that did not change (each write is a change the dialog hears of).
template <typename Line>
void writePrices(MemTable& table, const Line& line) {
  // Compares as optionals: two nulls are equal, and a null against a number counts as different.
  if (optionalField<double>(table.FieldAt(kPricePerHead)) != line.pricePerHead)
    setOptionalCell(table.FieldAt(kPricePerHead), line.pricePerHead);
  if (optionalField<double>(table.FieldAt(kPricePerLb)) != line.pricePerLb)
    setOptionalCell(table.FieldAt(kPricePerLb), line.pricePerLb);
}

template <typename Line, typename Columns>
void lineChanged(MemTable& table, int column, void (*recompute)(Line&, Columns)) {
  // Columns outside 0 to 4, such as the transfer table's hidden key columns 5 to 8, trigger no
  // recomputation.
  if (column < kDescription || column > kPricePerLb) return;
  Line line;
  readValues(table, line);
  recompute(line, static_cast<Columns>(column));
  // Only the prices are written back. The description, head count and weight stay as typed.
  writePrices(table, line);
}

// Positions 5 to 8 of the transfer table, directly after the five value columns.
constexpr int kFromEnterprise = kTransferKeyColumns, kFromCategory = kTransferKeyColumns + 1,
              kToEnterprise = kTransferKeyColumns + 2, kToCategory = kTransferKeyColumns + 3;

}  // namespace

// ---------------------------------------------------------------------------
// Inventory lines
// ---------------------------------------------------------------------------

void defineInventoryWorkingTable(MemTable& table) {
  defineTable(table, {{"Description", FieldType::String, 20, "Description"},
                      {"NumHead", FieldType::Integer, 0, "Number~of Head"},
                      {"LbsPerHead", FieldType::Float, 0, "Lbs~Per Head"},
                      {"PricePerHead", FieldType::Float, 0, "Price~PerHead"},
                      {"PricePerLb", FieldType::Float, 0, "Price~Per Lb"}});
}

void fillInventoryWorkingTable(MemTable& table, const std::vector<InventoryLine>& lines) {
  for (const InventoryLine& line : lines) {
    // Each line is appended, written and posted before the next. An empty vector leaves the table
    // empty.
    table.Append();
    writeValues(table, line);
    table.Post();
  }
  // Moving to the first row makes the grid open on the first line.
  table.First();
}

std::vector<InventoryLine> inventoryWorkingLines(const MemTable& table) {
  // The vector is sized to the row count up front and each slot is filled by index. An empty table
  // gives an empty vector.
  std::vector<InventoryLine> lines(static_cast<std::size_t>(table.RecordCount()));
  for (int row = 0; row < table.RecordCount(); ++row) readRow(table, row, lines[static_cast<std::size_t>(row)]);
  return lines;
}

void inventoryWorkingLineChanged(MemTable& table, int column) {
  lineChanged<InventoryLine, InventoryColumn>(table, column, inventoryLineChanged);
}

// ---------------------------------------------------------------------------
// Transfer lines
// ---------------------------------------------------------------------------

void defineTransferWorkingTable(MemTable& table) {
  // The transfer description allows 40 characters, while inventory allows 20.
  defineTable(table, {{"Description", FieldType::String, 40, "Description"},
                      {"NumHead", FieldType::Integer, 0, "Number~of Head"},
                      {"LbsPerHead", FieldType::Float, 0, "Lbs~Per Head"},
                      {"PricePerHead", FieldType::Float, 0, "Price~Per Head"},
                      {"PricePerLB", FieldType::Float, 0, "Price~Per LB"},
                      {"fromenterprise", FieldType::String, 20, "fromenterprise"},
                      {"fromcategory", FieldType::Integer, 0, "fromcategory"},
                      {"toenterprise", FieldType::String, 20, "toenterprise"},
                      {"tocategory", FieldType::Integer, 0, "tocategory"}});
}

void fillTransferWorkingTable(MemTable& table, const std::vector<TransferLine>& lines) {
  for (const TransferLine& line : lines) {
    table.Append();
    writeValues(table, line);
    table.FieldAt(kFromEnterprise).SetAsString(line.fromEnterprise);
    table.FieldAt(kFromCategory).SetAsInteger(line.fromCategory);
    table.FieldAt(kToEnterprise).SetAsString(line.toEnterprise);
    table.FieldAt(kToCategory).SetAsInteger(line.toCategory);
    table.Post();
  }
  table.First();
}

std::vector<TransferLine> transferWorkingLines(const MemTable& table) {
  std::vector<TransferLine> lines(static_cast<std::size_t>(table.RecordCount()));
  for (int row = 0; row < table.RecordCount(); ++row) {
    TransferLine& line = lines[static_cast<std::size_t>(row)];
    readRow(table, row, line);
    line.fromEnterprise = table.StringAt(row, kFromEnterprise);
    // A null category reads as 0.
    line.fromCategory = optionalCell<int>(table, row, kFromCategory).value_or(0);
    line.toEnterprise = table.StringAt(row, kToEnterprise);
    line.toCategory = optionalCell<int>(table, row, kToCategory).value_or(0);
  }
  return lines;
}

void transferWorkingLineChanged(MemTable& table, int column) {
  lineChanged<TransferLine, TransferColumn>(table, column, transferLineChanged);
}

}  // namespace rb
