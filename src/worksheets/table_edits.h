#pragma once
// Cursor-level edits and cell readings that the dialogs and their closing
// steps share.
#include <functional>
#include <optional>

#include "model/mem_table.h"

namespace rb {

// Puts the cursor on a 0-based row in the present order.
void moveToRow(MemTable& table, int row);
// Deletes every row for which `matches(row)` holds (0-based, present order).
void deleteRowsWhere(MemTable& table, const std::function<bool(int)>& matches);

// Refuses (rb::Error naming the cell) a table holding a number too large to
// be stored: an infinite result would make the farm file unreadable.
void requireFiniteCells(const MemTable& table);
// The same for one number about to be stored.
double requireFinite(double value, const char* what);

// A number cell of a stored row as a dialog line holds it: nullopt when empty.
template <typename T>
std::optional<T> optionalCell(const MemTable& table, int row, int column) {
  if (isNull(table.ValueAt(row, column))) return std::nullopt;
  return static_cast<T>(table.FloatAt(row, column));
}
// Writes a dialog line's number into a cell of the row being edited; nullopt empties it.
template <typename T>
void setOptionalCell(Field& field, const std::optional<T>& value) {
  if (value)
    field.SetAsFloat(static_cast<double>(*value));
  else
    field.Clear();
}

}  // namespace rb
