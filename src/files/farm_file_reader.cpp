#include "files/farm_file_reader.h"

#include <map>
#include <memory>
#include <set>

#include "files/atomic_file.h"
#include "files/farm_file_writer.h"
#include "files/text_codec.h"
#include "model/farm_data_sets.h"
#include "model/text_util.h"

namespace rb {

// ===========================================================================
// Tag scanner
// ===========================================================================

namespace {

// The next `c` from `from`: tags are short and usually follow each other, so
// the bytes close by are looked at before the search call.
std::size_t findNear(std::string_view text, char c, std::size_t from) {
  const std::size_t near = std::min(text.size(), from + 16);
  for (std::size_t i = from; i < near; ++i)
    if (text[i] == c) return i;
  return near == text.size() ? std::string_view::npos : text.find(c, near);
}

}  // namespace

// One pass over the tag from its "<" to its ">" finds its end, its kind and
// its name. Kind: containing "?xml", a declaration; else containing "/", an
// end tag when it holds "</" or "< /", else an empty element; else a start
// tag. Name: after the leading "/", "<" and blanks, up to "/", ">" or a blank.
std::optional<Tag> TagScanner::next() {
  const std::size_t open = findNear(text_, '<', position_);
  if (open == std::string_view::npos) {
    position_ = text_.size();
    return std::nullopt;
  }
  // The tags of a value, as the writer spells them, are most of a file.
  const std::size_t end = open + 1 < text_.size() && text_[open + 1] == '/' ? 1 : 0;
  if (open + end + 5 <= text_.size() && text_[open + end + 1] == 'C' && text_[open + end + 2] == 'O' &&
      text_[open + end + 3] == 'L' && text_[open + end + 4] == '>') {
    position_ = open + end + 5;
    return Tag{end ? TagKind::End : TagKind::Start, text_.substr(open, end + 5), text_.substr(open + end + 1, 3)};
  }
  bool declaration = false, slash = false, endMarker = false;
  std::size_t nameStart = std::string_view::npos, nameEnd = std::string_view::npos;
  std::size_t close = open + 1;
  for (; close < text_.size() && text_[close] != '>'; ++close) {
    const char c = text_[close];
    if (c == '/') {
      slash = true;
      const char before = text_[close - 1];
      if (before == '<' || (before == ' ' && close - open >= 2 && text_[close - 2] == '<')) endMarker = true;
    } else if (c == '?' && text_.substr(close + 1, 3) == "xml") {
      declaration = true;
    }
    if (nameStart == std::string_view::npos) {
      if (c != '/' && c != '<' && c != ' ') nameStart = close;
    } else if (nameEnd == std::string_view::npos && (c == '/' || c == ' ')) {
      nameEnd = close;
    }
  }
  if (close >= text_.size()) {
    position_ = text_.size();
    return std::nullopt;
  }
  position_ = close + 1;
  Tag tag;
  tag.text = text_.substr(open, close - open + 1);
  tag.kind = declaration ? TagKind::Declaration
             : slash     ? (endMarker ? TagKind::End : TagKind::EmptyElement)
                         : TagKind::Start;
  if (nameStart == std::string_view::npos) nameStart = close;
  if (nameEnd == std::string_view::npos) nameEnd = close;
  tag.name = text_.substr(nameStart, nameEnd - nameStart);
  return tag;
}

std::string_view TagScanner::readValue() {
  std::size_t end = findNear(text_, '<', position_);
  if (end == std::string_view::npos) end = text_.size();
  std::string_view value = text_.substr(position_, end - position_);
  position_ = end;
  while (!value.empty() && static_cast<unsigned char>(value.front()) <= 0x20) value.remove_prefix(1);
  while (!value.empty() && static_cast<unsigned char>(value.back()) <= 0x20) value.remove_suffix(1);
  return value;
}

// ===========================================================================
// Attributes
// ===========================================================================

namespace {

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t at = 0;
  while (true) {
    const std::size_t found = text.find(from, at);
    if (found == std::string::npos) break;
    out.append(text, at, found - at);
    out += to;
    at = found + from.size();
  }
  out.append(text, at, std::string::npos);
  return out;
}

}  // namespace

std::optional<std::string> readAttribute(std::string_view tagText, std::string_view name) {
  const std::string text = replaceAll(replaceAll(std::string(tagText), "= ", "="), " =", "=");
  const std::size_t last = text.empty() ? 0 : text.size() - 1;
  // Each entry runs from the blank before an "=" to the blank or "/" after
  // it, quotes removed, and is one character, the name, "=" and the value.
  // The quotes before each position are counted once, so that a tag full of
  // "=" or quotes is read in one pass.
  std::vector<std::size_t> quotesBefore(text.size() + 1, 0);
  for (std::size_t i = 0; i < text.size(); ++i) quotesBefore[i + 1] = quotesBefore[i] + (text[i] == '"' ? 1 : 0);
  auto withoutQuotes = [&](std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i)
      if (text[i] != '"') out += text[i];
    return out;
  };
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') start = i;
    if (text[i] != '=') continue;
    // Only the first "=" after a blank can end "one character and the name":
    // every later one has a longer entry before it.
    const std::size_t before = (i - start) - (quotesBefore[i] - quotesBefore[start]);
    if (before != name.size() + 1 || withoutQuotes(start, i).compare(1, name.size(), name) != 0) continue;
    std::size_t end = text.find_first_of(" /", i + 1);
    if (end == std::string::npos || end > last) end = last;
    if (end <= i) continue;  // the entry stops at the "=": no value, no match
    return withoutQuotes(i + 1, end);
  }
  return std::nullopt;
}

std::optional<RootInfo> ReadRoot(TagScanner& scanner) {
  while (auto tag = scanner.next()) {
    if (tag->kind == TagKind::Start && tag->isNamed("COPDATASETS"))
      return RootInfo{readAttribute(tag->text, "VERSION").value_or(""), readAttribute(tag->text, "TYPE").value_or("")};
  }
  return std::nullopt;
}

// ===========================================================================
// One data set
// ===========================================================================

namespace {

FieldType typeFromFile(std::string_view text, FieldType previous) {
  if (text == "FLOAT") return FieldType::Float;
  if (text == "STRING") return FieldType::String;
  if (text == "INTEGER") return FieldType::Integer;
  if (text == "BOOLEAN") return FieldType::Boolean;
  return previous;
}

// Older files declare money and allocation columns INTEGER; the program has
// always read them as FLOAT so that fractional shares keep their digits.
FieldDef applyCompatibilityRules(const MemTable& table, FieldDef def) {
  const std::string tableName = lowerCase(table.Name());
  if (def.type == FieldType::Integer)
    for (const char* part : {"rev", "exp", "mach", "build", "acrec", "acpay", "supp", "purch", "unp"})
      if (containsText(tableName, part)) def.type = FieldType::Float;
  if (containsText(tableName, "alloc") && def.type == FieldType::Integer && !containsText(def.name, "crop"))
    def.type = FieldType::Float;
  if (equalsNoCase(def.name, "FEEDNAME")) def.size = 14;
  return def;
}

std::string requiredAttribute(const Tag& tag, std::string_view name) {
  if (auto value = readAttribute(tag.text, name)) return *value;
  throw Error(format("column description without %s: %s", std::string(name).c_str(), std::string(tag.text).c_str()));
}

void readColumnDescription(const Tag& tag, MemTable& table, FieldType& previousType) {
  FieldDef def;
  def.name = requiredAttribute(tag, "NAME");
  def.type = typeFromFile(requiredAttribute(tag, "TYPE"), previousType);
  const std::string length = requiredAttribute(tag, "LENGTH");
  const auto size = parseInteger(length);
  if (!size) throw Error(format("'%s' is not a valid integer value for the LENGTH of column %s", length.c_str(),
                                def.name.c_str()));
  def.size = *size;
  def = applyCompatibilityRules(table, def);
  previousType = def.type;
  table.AddFieldDef(def.name, def.type, def.size);
}

// A file value as the cell of its column's type.
Value cellValue(const Field& field, std::string_view text) {
  const auto refused = [&](const char* kind) {
    return Error(format("'%s' is not a valid %s value for field '%s'", std::string(text).c_str(), kind,
                        field.DisplayLabel().c_str()));
  };
  switch (field.DataType()) {
    // Cut to the column's length, a text read keeps no blank at its end, as
    // it would lose it when read again.
    case FieldType::String:
      return field.Size() > 0 ? trimmed(firstCharacters(text, static_cast<std::size_t>(field.Size())))
                              : std::string(text);
    case FieldType::Integer:
      if (auto value = parseInteger(text)) return *value;
      throw refused("integer");
    case FieldType::Float:
      if (auto value = parseFloat(text, true)) return *value;
      throw refused("floating point");
    case FieldType::Boolean:
      if (auto value = parseBoolean(text)) return *value;
      throw refused("boolean");
    default: return std::string(text);
  }
}

// The value after a <COL> into the column at `position` of the row being read.
void readValue(TagScanner& scanner, MemTable& table, int position) {
  const std::string_view value = scanner.readValue();
  if (value.empty()) return;
  if (position >= table.FieldCount())
    throw Error(format("a row has more values than its %d columns", table.FieldCount()));
  Field& field = table.FieldAt(position);
  table.Edit();  // nothing for a row being inserted; a stray value edits the current row
  field.SetValue(value.find('&') == std::string_view::npos ? cellValue(field, value)
                                                           : cellValue(field, unescapeFileText(value)));
}

}  // namespace

bool ReadDataSet(TagScanner& scanner, MemTable& table) {
  ControlsDisabled quiet(table);  // one notification when the data set is read
  int position = 0;
  FieldType previousType = FieldType::Unknown;
  while (auto tag = scanner.next()) {
    if (tag->kind == TagKind::Declaration) continue;
    if (tag->kind == TagKind::Start) {
      if (tag->isNamed("COL")) {
        // The values of a row follow each other as the writer lays them out
        // and are read in one run; anything else goes back to the scanner.
        do readValue(scanner, table, position++);
        while (scanner.skip("</COL>\r\n\t\t\t<COL>"));
      } else if (tag->isNamed("ROW")) {
        // The new row takes its values while it is being inserted and is
        // stored by the next row or the data set's end: the rows that storing
        // it first and editing it value by value give, at a fraction of the
        // cost.
        table.Append();
        position = 0;
      } else if (tag->isNamed("HEADER")) {
        table.ClearFieldDefs();
        previousType = FieldType::Unknown;
      }
    } else if (tag->kind == TagKind::EmptyElement) {
      if (tag->isNamed("COLDESC")) readColumnDescription(*tag, table, previousType);
    } else if (tag->kind == TagKind::End) {
      if (tag->isNamed("HEADER")) {
        table.Close();
        table.CreateColumns();
        table.Open();
      } else if (tag->isNamed("DATASET")) {
        PostIfEditing(table);
        return true;
      }
    }
  }
  PostIfEditing(table);
  return false;
}

// ===========================================================================
// Whole file
// ===========================================================================

namespace {

// The tables a load has reached so far, each a working copy of the shape
// farm's table.
class LoadTransaction {
 public:
  explicit LoadTransaction(const Farm& shape) : shape_(shape) {}

  MemTable& copyOf(const std::string& name) {
    auto& slot = copies_[lowerCase(name)];
    if (!slot) {
      const MemTable& original = shape_.table(name);
      auto copy = std::make_unique<MemTable>(original.Name());
      copy->CopyContentFrom(original);
      slot = copy.get();
      contents_.tables.push_back(std::move(copy));
    }
    return *slot;
  }

  FarmFileContents finish() { return std::move(contents_); }

 private:
  const Farm& shape_;
  std::map<std::string, MemTable*> copies_;
  FarmFileContents contents_;
};

// Every table read must hold the columns the program reads from it, and
// numbers where it reads numbers; a file that lacks them is refused here,
// naming the data set and the column, rather than failing later in a report
// or a command.
void checkColumns(const MemTable& table, const std::string& dataSet, const std::string& path) {
  for (const FieldDef& expected : builtInFieldDefs(table.Name())) {
    const Field* found = table.FindField(expected.name);
    if (!found)
      throw Error(format("%s: data set %s has no column %s, which the program needs", path.c_str(), dataSet.c_str(),
                         expected.name.c_str()));
    const bool number = expected.type == FieldType::Float || expected.type == FieldType::Integer ||
                        expected.type == FieldType::Boolean;
    if (number && found->DataType() == FieldType::String)
      throw Error(format("%s: data set %s: column %s is declared STRING, but the program keeps numbers in it",
                         path.c_str(), dataSet.c_str(), expected.name.c_str()));
  }
}

void readInto(TagScanner& scanner, MemTable& table, const std::string& dataSet, const std::string& path) {
  bool complete = false;
  try {
    complete = ReadDataSet(scanner, table);
  } catch (const Error& error) {
    throw Error(format("%s: data set %s: %s", path.c_str(), dataSet.c_str(), error.what()));
  }
  if (!complete) throw Error(format("%s: the file ends inside data set %s", path.c_str(), dataSet.c_str()));
  checkColumns(table, dataSet, path);
  table.TurnDatesIntoText();
}

// Every registry row must name an enterprise the program has a worksheet for,
// once; otherwise its data set would have nowhere to go.
void checkRegistry(const std::vector<EnterpriseRow>& rows, const std::string& path) {
  std::set<std::string> seen;
  for (const EnterpriseRow& row : rows) {
    const std::string id = lowerCase(row.id);
    if (!isKnownEnterpriseId(id))
      throw Error(format("%s: the enterprise list names \"%s\", which is not an enterprise id", path.c_str(),
                         row.id.c_str()));
    if (!seen.insert(id).second)
      throw Error(format("%s: the enterprise list names \"%s\" twice", path.c_str(), row.id.c_str()));
  }
}

}  // namespace

FarmFileContents readFarmText(const Farm& shape, std::string_view bytes, const std::string& path) {
  // A file in UTF-8 is read where it lies; only an older file is converted.
  std::string converted;
  std::string_view text = bytes;
  if (!isValidUtf8(bytes)) text = converted = windows1252ToUtf8(bytes);
  TagScanner scanner(text);
  if (!ReadRoot(scanner)) throw Error(format("%s: not a farm file (no COPDATASETS root element)", path.c_str()));

  LoadTransaction load(shape);
  readInto(scanner, load.copyOf("memInfo"), "Information", path);
  MemTable& master = load.copyOf("memMaster");
  readInto(scanner, master, "Master", path);
  const std::vector<EnterpriseRow> enterprises = registryRows(master);
  checkRegistry(enterprises, path);

  for (const WholeFarmTable& entry : wholeFarmTables()) readInto(scanner, load.copyOf(entry.table), entry.dataSet, path);
  for (const EnterpriseRow& row : enterprises)
    readInto(scanner, load.copyOf("mem" + lowerCase(row.id)), row.label.empty() ? row.id : row.label, path);
  return load.finish();
}

FarmFileContents readFarmFile(const Farm& shape, const std::string& path) {
  return readFarmText(shape, readWholeFile(path), path);
}

void applyFarmFile(Farm& farm, FarmFileContents contents) {
  // The whole file was read: only now does the farm change.
  ProgramUpdate busy(farm);
  farm.hideEnterpriseTabs();
  for (const auto& copy : contents.tables) farm.table(copy->Name()).TakeContentFrom(*copy);
  farm.refillLabelTable();
  farm.applyLedgerTitles();
  farm.showEnterpriseTabs(farm.master());
  farm.attachColumnEditors();
}

void loadFarmText(Farm& farm, std::string_view bytes, const std::string& path) {
  applyFarmFile(farm, readFarmText(farm, bytes, path));
}

void LoadFarmFile(Farm& farm, const std::string& path) { loadFarmText(farm, readWholeFile(path), path); }

}  // namespace rb
