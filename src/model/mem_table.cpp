/*
 * Keeps a table's rows in memory, with typed columns that read and write the row under a cursor.
 * Each MemTable owns its Field objects, and each Field reaches its cell through the table's active
 * row: the pending row while inserting, otherwise the row at the cursor. A table moves between
 * Closed, Browse, Edit and Insert. Any cursor move first posts or drops the row being edited, and
 * Edit keeps an undo log so Cancel can put cells back. Changes are reported through OnDataChange
 * unless notifications are suspended. Sorting, bulk copies and moves work on the whole row vector
 * at once.
 */
#include "model/mem_table.h"

#include <algorithm>

#include "model/text_util.h"

namespace rb {

namespace {
// Shared empty value, returned by reference when there is no active row, so AsValue can always
// hand back a reference that stays valid.
const Value kNullValue{};
}  // namespace

// ===========================================================================
// Field
// ===========================================================================

Field::Field(MemTable& table, const FieldDef& def, int index)
    : table_(table),
      def_(def),
      index_(index),
      displayLabel_(def.name),
      displayWidth_(def.type == FieldType::String ? def.size : 10) {}

// Reads go to the pending row during Insert and to the cursor row otherwise. An empty or closed
// table has cursor -1, so every As... reader sees a null there.
const Value& Field::AsValue() const {
  const auto* row = table_.activeRow();
  return row ? row->cells[static_cast<std::size_t>(index_)] : kNullValue;
}

bool Field::IsNull() const { return rb::isNull(AsValue()); }

// A null cell and an unknown alternative both read as "". Numbers and booleans are turned into
// text by the shared text helpers.
std::string Field::AsString() const {
  const Value& v = AsValue();
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<std::int32_t>(&v)) return integerToText(*i);
  if (auto* d = std::get_if<double>(&v)) return floatToText(*d);
  if (auto* b = std::get_if<bool>(&v)) return booleanToText(*b);
  return "";
}

// A null cell reads as 0 and true reads as 1. Text is parsed, and text that does not parse throws
// instead of reading as 0: "12.5" gives 12.5, while "abc" throws.
double Field::AsFloat() const {
  const Value& v = AsValue();
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto* s = std::get_if<std::string>(&v)) {
    if (auto parsed = parseFloat(*s)) return *parsed;
    throw Error(format("'%s' is not a valid floating point value", s->c_str()));
  }
  return 0;
}

// A double goes through toInteger32, which is given a description naming this field and table.
std::int32_t Field::AsInteger() const {
  const Value& v = AsValue();
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v))
    return toInteger32(*d, format("field '%s' of table %s", displayLabel_.c_str(), table_.Name().c_str()));
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto* s = std::get_if<std::string>(&v)) {
    if (auto parsed = parseInteger(*s)) return *parsed;
    throw Error(format("'%s' is not a valid integer value", s->c_str()));
  }
  return 0;
}

// Numbers are true when they are non-zero. A null cell is false, and text that parseBoolean
// rejects throws.
bool Field::AsBoolean() const {
  const Value& v = AsValue();
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i != 0;
  if (auto* d = std::get_if<double>(&v)) return *d != 0;
  if (auto* s = std::get_if<std::string>(&v)) {
    if (auto parsed = parseBoolean(*s)) return *parsed;
    throw Error(format("'%s' is not a valid boolean value", s->c_str()));
  }
  return false;
}

// The position in the message is 1-based: a bad byte at index 3 is reported as position 4.
void Field::SetAsString(std::string_view text) {
  // The farm holds UTF-8 only: text from a terminal in another encoding is
  // refused here rather than written into a file that no longer reads back.
  if (const std::size_t bad = invalidUtf8At(text); bad != std::string_view::npos)
    throw Error(format("The text for field '%s' of table %s is not UTF-8 (byte 0x%02X at position %zu); it was refused",
                       displayLabel_.c_str(), table_.Name().c_str(), static_cast<unsigned char>(text[bad]), bad + 1));
  switch (def_.type) {
    case FieldType::String:
      // A sized String column keeps only its first def_.size characters; size 0 means no limit.
      table_.assignCell(*this, def_.size > 0 ? firstCharacters(text, static_cast<std::size_t>(def_.size))
                                             : std::string(text));
      return;
    case FieldType::Date:
      // Date columns take the text without checking it, and an empty text becomes null.
      table_.assignCell(*this, text.empty() ? Value{} : Value{std::string(text)});
      return;
    case FieldType::Integer: {
      // For numeric and boolean columns an empty text clears the cell rather than failing to
      // parse.
      if (text.empty()) return table_.assignCell(*this, Value{});
      auto parsed = parseInteger(text);
      if (!parsed)
        throw Error(format("'%s' is not a valid integer value for field '%s'", std::string(text).c_str(),
                           displayLabel_.c_str()));
      return table_.assignCell(*this, *parsed);
    }
    case FieldType::Float: {
      if (text.empty()) return table_.assignCell(*this, Value{});
      auto parsed = parseFloat(text);
      if (!parsed)
        throw Error(format("'%s' is not a valid floating point value for field '%s'", std::string(text).c_str(),
                           displayLabel_.c_str()));
      return table_.assignCell(*this, *parsed);
    }
    case FieldType::Boolean: {
      if (text.empty()) return table_.assignCell(*this, Value{});
      auto parsed = parseBoolean(text);
      if (!parsed)
        throw Error(format("'%s' is not a valid boolean value for field '%s'", std::string(text).c_str(),
                           displayLabel_.c_str()));
      return table_.assignCell(*this, *parsed);
    }
    case FieldType::Unknown: break;
  }
  // Only FieldType::Unknown reaches this point, because every other case returns or throws inside
  // the switch.
  throw Error(format("Field '%s' is of an unknown type", def_.name.c_str()));
}

// String and Date columns take the number's text form, so the UTF-8 check and String truncation of
// SetAsString apply to it as well.
void Field::SetAsFloat(double value) {
  switch (def_.type) {
    case FieldType::Float: return table_.assignCell(*this, value);
    case FieldType::Integer: {
      return table_.assignCell(
          *this, toInteger32(value, format("field '%s' of table %s", displayLabel_.c_str(), table_.Name().c_str())));
    }
    case FieldType::Boolean: return table_.assignCell(*this, value != 0);
    default: return SetAsString(floatToText(value));
  }
}

void Field::SetAsInteger(std::int32_t value) {
  switch (def_.type) {
    case FieldType::Float: return table_.assignCell(*this, static_cast<double>(value));
    case FieldType::Integer: return table_.assignCell(*this, value);
    case FieldType::Boolean: return table_.assignCell(*this, value != 0);
    default: return SetAsString(integerToText(value));
  }
}

void Field::SetAsBoolean(bool value) {
  switch (def_.type) {
    case FieldType::Float: return table_.assignCell(*this, value ? 1.0 : 0.0);
    case FieldType::Integer: return table_.assignCell(*this, std::int32_t{value ? 1 : 0});
    case FieldType::Boolean: return table_.assignCell(*this, value);
    default: return SetAsString(booleanToText(value));
  }
}

// Dispatches on the alternative the value holds, so the column's type decides the conversion. A
// null value clears the cell.
void Field::SetValue(const Value& value) {
  if (auto* s = std::get_if<std::string>(&value)) return SetAsString(*s);
  if (auto* i = std::get_if<std::int32_t>(&value)) return SetAsInteger(*i);
  if (auto* d = std::get_if<double>(&value)) return SetAsFloat(*d);
  if (auto* b = std::get_if<bool>(&value)) return SetAsBoolean(*b);
  Clear();
}

void Field::Clear() { table_.assignCell(*this, Value{}); }

// ===========================================================================
// MemTable: structure
// ===========================================================================

MemTable::MemTable(std::string name) : name_(std::move(name)) {}

// Every navigation and edit entry point calls this first, so a closed table throws instead of
// touching rows.
void MemTable::requireActive() const {
  if (state_ == TableState::Closed) throw Error("Cannot perform this operation on a closed dataset");
}

// Does nothing on a table that is already open, so its rows survive. Opening from Closed always
// starts with no rows.
void MemTable::Open() {
  if (state_ != TableState::Closed) return;
  state_ = TableState::Browse;
  rows_.clear();
  resetCursor();
  notify(nullptr);
}

// Keeps fieldDefs_ and fields_, so the table can be reopened with the same columns. Rows, the
// pending row and the sort settings are all dropped.
void MemTable::Close() {
  rows_.clear();
  pending_ = Row{};
  sortColumns_.clear();
  sortCaseInsensitive_ = false;
  sortDescending_ = false;
  state_ = TableState::Closed;
  current_ = -1;
  eof_ = true;
  notify(nullptr);
}

void MemTable::AddFieldDef(std::string name, FieldType type, int size) {
  fieldDefs_.push_back({std::move(name), type, size});
}

// Fields are numbered in definition order, and that number is their cell index in every row. On a
// bad definition fields_ is emptied before the throw, so the table is left with no columns.
void MemTable::CreateColumns() {
  if (state_ != TableState::Closed) throw Error("Cannot perform this operation on an open dataset");
  fields_.clear();
  fieldIndex_.clear();
  for (const FieldDef& def : fieldDefs_) {
    if (def.type == FieldType::Unknown) {
      fields_.clear();
      throw Error(format("Field '%s' is of an unknown type", def.name.c_str()));
    }
    // Only String columns may have a size; a non-zero size on any other type is refused.
    if (def.type != FieldType::String && def.size != 0) {
      fields_.clear();
      throw Error("Invalid field size");
    }
    fields_.push_back(std::make_unique<Field>(*this, def, static_cast<int>(fields_.size())));
  }
  rebuildFieldIndex();
}

// Takes the definitions from the source's live fields, not from its fieldDefs_. Display labels and
// widths are not copied, so the new fields start from their defaults.
void MemTable::CopyStructure(const MemTable& source) {
  if (state_ != TableState::Closed) throw Error("Cannot perform this operation on an open dataset");
  fieldDefs_.clear();
  for (const auto& field : source.fields_)
    fieldDefs_.push_back({field->FieldName(), field->DataType(), field->Size()});
  CreateColumns();
}

// Each Date column becomes a String column at the same position with the same label and width, so
// the index map needs no rebuild. Names containing "fiscal" get size 20, and their existing text
// is cut and trimmed to match. All other columns stay unlimited.
void MemTable::TurnDatesIntoText() {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i]->DataType() != FieldType::Date) continue;
    FieldDef def{fields_[i]->FieldName(), FieldType::String, containsText(fields_[i]->FieldName(), "fiscal") ? 20 : 0};
    auto text = std::make_unique<Field>(*this, def, static_cast<int>(i));
    text->SetDisplayLabel(fields_[i]->DisplayLabel());
    text->SetDisplayWidth(fields_[i]->DisplayWidth());
    fields_[i] = std::move(text);
    // The definition list is changed only where it still lines up with the field at this position.
    if (i < fieldDefs_.size() && fieldDefs_[i].type == FieldType::Date) fieldDefs_[i] = def;
    if (def.size == 0) continue;
    for (Row& row : rows_)
      if (auto* value = std::get_if<std::string>(&row.cells[i]))
        *value = trimmed(firstCharacters(*value, static_cast<std::size_t>(def.size)));
  }
}

// Keys are lower-cased, which makes lookups case-insensitive. emplace keeps the first of two names
// that differ only by case.
void MemTable::rebuildFieldIndex() {
  fieldIndex_.clear();
  for (const auto& field : fields_) fieldIndex_.emplace(lowerCase(field->FieldName()), field->Index());
}

// ===========================================================================
// Columns
// ===========================================================================

int MemTable::FieldIndex(std::string_view name) const {
  // Returns -1 for an unknown name; FieldByName turns that into a throw.
  const auto it = fieldIndex_.find(lowerCase(name));
  return it == fieldIndex_.end() ? -1 : it->second;
}

Field* MemTable::FindField(std::string_view name) {
  const int index = FieldIndex(name);
  return index < 0 ? nullptr : fields_[static_cast<std::size_t>(index)].get();
}

const Field* MemTable::FindField(std::string_view name) const {
  const int index = FieldIndex(name);
  return index < 0 ? nullptr : fields_[static_cast<std::size_t>(index)].get();
}

Field& MemTable::FieldByName(std::string_view name) {
  if (Field* field = FindField(name)) return *field;
  throw Error(format("Field '%s' not found", std::string(name).c_str()));
}

const Field& MemTable::FieldByName(std::string_view name) const {
  if (const Field* field = FindField(name)) return *field;
  throw Error(format("Field '%s' not found", std::string(name).c_str()));
}

// ===========================================================================
// Navigation
// ===========================================================================

void MemTable::resetCursor() {
  current_ = rows_.empty() ? -1 : 0;
  eof_ = rows_.empty();
}

// A move away from a row being edited posts it; a new row that was never
// touched is abandoned, so stepping off an untouched blank line leaves nothing.
void MemTable::leaveEditState() {
  if (state_ == TableState::Insert && !modified_) {
    Cancel();
  } else {
    PostIfEditing(*this);
  }
}

// The pending edit is settled before the cursor is reset, because posting an insert changes rows_.
void MemTable::First() {
  requireActive();
  leaveEditState();
  resetCursor();
  notify(nullptr);
}

void MemTable::Next() { MoveBy(1); }
void MemTable::Prior() { MoveBy(-1); }

void MemTable::Last() {
  requireActive();
  leaveEditState();
  // On an empty table this gives cursor -1 and eof. Otherwise eof stays false until a Next steps
  // past the last row.
  current_ = static_cast<int>(rows_.size()) - 1;
  eof_ = rows_.empty();
  notify(nullptr);
}

// A forward step past the end stops on the last row and sets eof. With 3 rows at index 1,
// MoveBy(5) gives index 2 and eof. Backward steps stop at 0 without any flag, and distance 0 only
// settles the edit and notifies.
void MemTable::MoveBy(int distance) {
  requireActive();
  leaveEditState();
  if (rows_.empty()) {
    current_ = -1;
    eof_ = true;
  } else if (distance > 0) {
    const int last = static_cast<int>(rows_.size()) - 1;
    if (current_ + distance > last) {
      current_ = last;
      eof_ = true;
    } else {
      current_ += distance;
      eof_ = false;
    }
  } else if (distance < 0) {
    current_ = std::max(0, current_ + distance);
    eof_ = false;
  }
  notify(nullptr);
}

// 1-based. During Insert it gives the position the new row will take, and with no row it gives 0.
int MemTable::RecNo() const {
  if (state_ == TableState::Insert) return insertPosition_ + 1;
  return current_ + 1;
}

// A bookmark is the row's sequence number, which is given out at Post. The pending row has none,
// so 0 is returned for it.
MemTable::Bookmark MemTable::GetBookmark() const {
  if (state_ == TableState::Insert || current_ < 0) return 0;
  return rows_[static_cast<std::size_t>(current_)].sequence;
}

bool MemTable::BookmarkValid(Bookmark bookmark) const {
  return std::any_of(rows_.begin(), rows_.end(), [&](const Row& r) { return r.sequence == bookmark; });
}

// Finds the row by a linear search of sequences, so a bookmark still finds its row after sorting.
// It throws if that row was deleted.
void MemTable::GotoBookmark(Bookmark bookmark) {
  requireActive();
  leaveEditState();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].sequence == bookmark) {
      current_ = static_cast<int>(i);
      eof_ = false;
      notify(nullptr);
      return;
    }
  }
  throw Error("Record not found");
}

// ===========================================================================
// Editing
// ===========================================================================

MemTable::Row* MemTable::activeRow() {
  // Shares the const lookup so that both versions pick the active row the same way.
  return const_cast<Row*>(static_cast<const MemTable*>(this)->activeRow());
}

const MemTable::Row* MemTable::activeRow() const {
  // While inserting, field reads and writes go to pending_, which is not yet in rows_ and is not
  // seen by ValueAt.
  if (state_ == TableState::Insert) return &pending_;
  if (current_ < 0 || current_ >= static_cast<int>(rows_.size())) return nullptr;
  return &rows_[static_cast<std::size_t>(current_)];
}

// modified_ is cleared before OnNewRecord, so default values that a handler writes there count as
// changes. Leaving the row will then post it instead of dropping it.
void MemTable::Append() {
  requireActive();
  PostIfEditing(*this);
  BeforeInsert.emit(*this);
  pending_ = Row{0, std::vector<Value>(fields_.size())};
  insertPosition_ = static_cast<int>(rows_.size());
  state_ = TableState::Insert;
  modified_ = false;
  eof_ = false;
  OnNewRecord.emit(*this);
  notify(nullptr);
}

void MemTable::Insert() {
  requireActive();
  PostIfEditing(*this);
  BeforeInsert.emit(*this);
  pending_ = Row{0, std::vector<Value>(fields_.size())};
  // The new row goes before the cursor row, or at 0 on an empty table.
  insertPosition_ = current_ < 0 ? 0 : current_;
  state_ = TableState::Insert;
  modified_ = false;
  eof_ = false;
  OnNewRecord.emit(*this);
  notify(nullptr);
}

void MemTable::Edit() {
  requireActive();
  if (state_ == TableState::Edit || state_ == TableState::Insert) return;
  // Editing an empty table starts an insert instead.
  if (rows_.empty()) return Insert();
  if (current_ < 0) current_ = 0;
  BeforeEdit.emit(*this);
  // A handler may have sorted the table; the cursor followed the row.
  editUndo_.clear();
  state_ = TableState::Edit;
  modified_ = false;
  notify(nullptr);
}

void MemTable::Post() {
  if (state_ == TableState::Insert) {
    // The row gets its bookmark only now, so rows that are abandoned never use up a sequence
    // number.
    pending_.sequence = nextSequence_++;
    rows_.insert(rows_.begin() + insertPosition_, std::move(pending_));
    pending_ = Row{};
    current_ = insertPosition_;
    eof_ = false;
    state_ = TableState::Browse;
    notify(nullptr);
  } else if (state_ == TableState::Edit) {
    state_ = TableState::Browse;
    // Posting an edit throws away the undo log, which makes the changes permanent.
    editUndo_.clear();
    notify(nullptr);
  }
}

void MemTable::Cancel() {
  if (state_ == TableState::Insert) {
    pending_ = Row{};
    state_ = TableState::Browse;
    // After an abandoned Append on 3 rows, insertPosition_ is 3 and the cursor goes back to index
    // 2. On an empty table it goes to -1.
    current_ = std::min(insertPosition_, static_cast<int>(rows_.size()) - 1);
    eof_ = rows_.empty();
    notify(nullptr);
  } else if (state_ == TableState::Edit) {
    undoEdit();
    state_ = TableState::Browse;
    notify(nullptr);
  }
}

void MemTable::undoEdit() {
  Row& row = rows_[static_cast<std::size_t>(current_)];
  // Replaying from the newest entry means the oldest saved value is written last. A cell changed
  // 1→2→3 logs (1) and (2), and the replay restores 2, then 1.
  for (auto change = editUndo_.rbegin(); change != editUndo_.rend(); ++change)
    row.cells[static_cast<std::size_t>(change->first)] = std::move(change->second);
  editUndo_.clear();
}

void MemTable::Delete() {
  requireActive();
  // During Insert, Delete only throws away the pending row; nothing in rows_ is removed.
  if (state_ == TableState::Insert) return Cancel();
  if (state_ == TableState::Edit) {
    // An edited row first gets its old values back and is then deleted.
    undoEdit();
    state_ = TableState::Browse;
  }
  if (rows_.empty()) throw Error("Cannot perform this operation on an empty dataset");
  if (current_ < 0) current_ = 0;
  rows_.erase(rows_.begin() + current_);
  // The cursor keeps its index, which now points at the following row. It moves to the new last
  // row only if the last row was deleted.
  if (current_ >= static_cast<int>(rows_.size())) current_ = static_cast<int>(rows_.size()) - 1;
  eof_ = rows_.empty();
  notify(nullptr);
}

void MemTable::assignCell(Field& field, Value value) {
  requireActive();
  if (state_ != TableState::Edit && state_ != TableState::Insert)
    throw Error("Dataset not in edit or insert mode");
  Value& cell = activeRow()->cells[static_cast<std::size_t>(field.Index())];
  // Only Edit records old values, because Cancel during Insert drops the whole pending row.
  if (state_ == TableState::Edit) editUndo_.emplace_back(field.Index(), std::move(cell));
  cell = std::move(value);
  modified_ = true;
  notify(&field);
}

// ===========================================================================
// Notifications
// ===========================================================================

void MemTable::notify(const Field* field) {
  // While notifications are suspended, changes are not reported one by one. EnableControls sends
  // one general notice when the count drops back to zero.
  if (disableCount_ == 0) OnDataChange.emit(*this, field);
}

void MemTable::EnableControls() {
  // An EnableControls without a matching disable is ignored instead of making the count negative.
  if (disableCount_ == 0) return;
  if (--disableCount_ == 0) notify(nullptr);
}

// ===========================================================================
// Sorting
// ===========================================================================

namespace {

// Nulls sort before any value, and two nulls are equal. Two strings compare as text. Any other
// pair compares as numbers, where a string counts as 0, so "abc" sorts before 5.
int compareValues(const Value& a, const Value& b, bool caseInsensitive) {
  const bool aNull = isNull(a);
  const bool bNull = isNull(b);
  if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? -1 : 1);
  const auto* as = std::get_if<std::string>(&a);
  const auto* bs = std::get_if<std::string>(&b);
  if (as && bs) {
    const int c = caseInsensitive ? lowerCase(*as).compare(lowerCase(*bs)) : as->compare(*bs);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  auto number = [](const Value& v) -> double {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return 0;
  };
  const double x = number(a);
  const double y = number(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

// The column list is split on ';' with blanks trimmed and empty pieces skipped, so "Name; Year;"
// sorts on Name, then Year. An unknown name throws before any row moves.
void MemTable::SortOnFields(std::string_view columns, bool caseInsensitive, bool descending) {
  requireActive();
  PostIfEditing(*this);
  std::vector<int> keys;
  std::size_t start = 0;
  while (start <= columns.size()) {
    std::size_t end = columns.find(';', start);
    if (end == std::string_view::npos) end = columns.size();
    const std::string name = trimmed(columns.substr(start, end - start));
    if (!name.empty()) keys.push_back(FieldByName(name).Index());
    start = end + 1;
  }

  // The cursor row's sequence is remembered so the cursor can follow that same row to its new
  // place.
  const std::uint64_t remembered = current_ >= 0 ? rows_[static_cast<std::size_t>(current_)].sequence : 0;
  std::sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
    for (int key : keys) {
      int c = compareValues(a.cells[static_cast<std::size_t>(key)], b.cells[static_cast<std::size_t>(key)],
                            caseInsensitive);
      if (c != 0) return descending ? c > 0 : c < 0;
    }
    // Equal keys fall back to the posting order, which gives std::sort one fixed order. Descending
    // reverses this tie-break as well.
    return descending ? a.sequence > b.sequence : a.sequence < b.sequence;
  });
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].sequence == remembered) current_ = static_cast<int>(i);

  sortColumns_ = std::string(columns);
  sortCaseInsensitive_ = caseInsensitive;
  sortDescending_ = descending;
  notify(nullptr);
}

// ===========================================================================
// Direct access and whole-content moves
// ===========================================================================

const Value& MemTable::ValueAt(int row, int column) const {
  // Reads posted rows by index without using the cursor. Both indexes are checked by at(), so one
  // out of range throws std::out_of_range.
  return rows_.at(static_cast<std::size_t>(row)).cells.at(static_cast<std::size_t>(column));
}

double MemTable::FloatAt(int row, int column) const {
  const Value& v = ValueAt(row, column);
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto* s = std::get_if<std::string>(&v)) {
    if (auto parsed = parseFloat(*s)) return *parsed;
    throw Error(format("'%s' is not a valid floating point value", s->c_str()));
  }
  return 0;
}

std::string MemTable::StringAt(int row, int column) const {
  const Value& v = ValueAt(row, column);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<std::int32_t>(&v)) return integerToText(*i);
  if (auto* d = std::get_if<double>(&v)) return floatToText(*d);
  if (auto* b = std::get_if<bool>(&v)) return booleanToText(*b);
  return "";
}

// The source's rows, definitions and sort settings move here. New Field objects are made that
// point to this table, keeping the source's labels and widths. The source is left closed, with no
// fields or rows, and it gets no notice.
void MemTable::TakeContentFrom(MemTable& source) {
  fieldDefs_ = std::move(source.fieldDefs_);
  fields_.clear();
  for (const auto& field : source.fields_) {
    auto copy = std::make_unique<Field>(*this, FieldDef{field->FieldName(), field->DataType(), field->Size()},
                                        field->Index());
    copy->SetDisplayLabel(field->DisplayLabel());
    copy->SetDisplayWidth(field->DisplayWidth());
    fields_.push_back(std::move(copy));
  }
  rebuildFieldIndex();
  rows_ = std::move(source.rows_);
  // Rows keep the sequences they had in the source, and taking the larger counter keeps later
  // sequences from going backward.
  nextSequence_ = std::max(nextSequence_, source.nextSequence_);
  sortColumns_ = source.sortColumns_;
  sortCaseInsensitive_ = source.sortCaseInsensitive_;
  sortDescending_ = source.sortDescending_;
  pending_ = Row{};
  editUndo_.clear();
  // Any edit that was open in the source is dropped, because an open source becomes Browse here.
  state_ = source.state_ == TableState::Closed ? TableState::Closed : TableState::Browse;
  resetCursor();
  source.fields_.clear();
  source.fieldIndex_.clear();
  source.rows_.clear();
  source.state_ = TableState::Closed;
  notify(nullptr);
}

void MemTable::CopyContentFrom(const MemTable& source) {
  fieldDefs_ = source.fieldDefs_;
  fields_.clear();
  for (const auto& field : source.fields_) {
    auto copy = std::make_unique<Field>(*this, FieldDef{field->FieldName(), field->DataType(), field->Size()},
                                        field->Index());
    copy->SetDisplayLabel(field->DisplayLabel());
    copy->SetDisplayWidth(field->DisplayWidth());
    fields_.push_back(std::move(copy));
  }
  rebuildFieldIndex();
  rows_ = source.rows_;
  // The counter is copied exactly, so bookmarks taken from the source's rows work in this copy
  // too.
  nextSequence_ = source.nextSequence_;
  sortColumns_ = source.sortColumns_;
  sortCaseInsensitive_ = source.sortCaseInsensitive_;
  sortDescending_ = source.sortDescending_;
  pending_ = Row{};
  editUndo_.clear();
  state_ = source.state_ == TableState::Closed ? TableState::Closed : TableState::Browse;
  resetCursor();
  notify(nullptr);
}

// ===========================================================================
// Helpers
// ===========================================================================

void PostIfEditing(MemTable& table) {
  if (table.State() == TableState::Edit || table.State() == TableState::Insert) table.Post();
}

// Both tables are silent during the copy. Restore turns them back on even if a conversion throws,
// so neither is left disabled.
void CopyTable(MemTable& source, MemTable& dest) {
  dest.DisableControls();
  source.DisableControls();
  struct Restore {
    MemTable& a;
    MemTable& b;
    ~Restore() {
      a.EnableControls();
      b.EnableControls();
    }
  } restore{dest, source};

  // CopyStructure throws on an open table, so Close must come first, and Open then starts with no
  // rows.
  dest.Close();
  dest.CopyStructure(source);
  dest.Open();
  // Uses the source's own cursor, which posts any edit open in the source and leaves its cursor on
  // the last row.
  for (source.First(); !source.Eof(); source.Next()) {
    dest.Append();
    for (int i = 0; i < source.FieldCount(); ++i) {
      const Field& from = source.FieldAt(i);
      // Values pass through SetValue, so each destination column applies its own conversion, UTF-8
      // check and truncation. Null cells are skipped and stay null in the appended row.
      if (!from.IsNull()) dest.FieldAt(i).SetValue(from.AsValue());
    }
    dest.Post();
  }
}

}  // namespace rb
