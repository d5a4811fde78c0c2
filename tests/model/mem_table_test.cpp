/*
 * Exercises MemTable, an in-memory table with a cursor and an edit state, the way a caller drives
 * it: fields are defined with AddFieldDef, CreateColumns turns them into columns and Open
 * activates the table before any row work. Rows then go through Append, Insert or Edit, field
 * assignments, and Post or Cancel. The tests check cursor movement, text and number conversion
 * with their messages, sorting with its tie rule, bookmarks, deletion, change notifications under
 * DisableControls, events and CopyTable. Each test builds its own table, so none depends on rows
 * left by another.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/mem_table.h"

namespace rb {
namespace {

// A small table of the kinds the farm uses: a description, an amount, a head
// count and a flag.
void defineLedger(MemTable& table) {
  // The 20 is the size of the string column; TextConversions relies on it to cut a 21-character
  // text down to 20.
  table.AddFieldDef("Description", FieldType::String, 20);
  table.AddFieldDef("Dollars", FieldType::Float);
  table.AddFieldDef("Head", FieldType::Integer);
  table.AddFieldDef("Paid", FieldType::Boolean);
  // The definitions become columns before Open activates the table, the order every test here
  // follows.
  table.CreateColumns();
  table.Open();
}

// Adds one posted row with only Description and Dollars assigned, so Head and Paid stay null,
// which CancelUndoesEveryAssignmentOfTheEdit checks for Head.
void appendLine(MemTable& table, const std::string& description, double dollars) {
  table.Append();
  table.FieldByName("Description").SetAsString(description);
  table.FieldByName("Dollars").SetAsFloat(dollars);
  table.Post();
}

// Reads column 0 of each row by index, so order can be checked without moving the cursor;
// SortPutsNullsFirst relies on the cursor staying on its row afterwards, and a null description
// comes back as empty text.
std::vector<std::string> descriptions(MemTable& table) {
  std::vector<std::string> result;
  for (int row = 0; row < table.RecordCount(); ++row) result.push_back(table.StringAt(row, 0));
  return result;
}

// On an empty table First sets Eof and RecNo reports 0, and Delete throws instead of doing
// nothing.
TEST(MemTable, EmptyTableCursor) {
  MemTable table("memTest");
  defineLedger(table);
  table.First();
  EXPECT_TRUE(table.Eof());
  EXPECT_EQ(table.RecNo(), 0);
  EXPECT_THROW(table.Delete(), Error);
  // The failing call is repeated inside try so the message text, not just the exception type, can
  // be compared.
  try {
    table.Delete();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Cannot perform this operation on an empty dataset");
  }
}

// Edit with no current row does not throw: it switches to Insert, and fields left unassigned in
// the new row are still null after Post.
TEST(MemTable, EditOnEmptyTableInsertsARow) {
  MemTable table("memTest");
  defineLedger(table);
  table.Edit();
  EXPECT_EQ(table.State(), TableState::Insert);
  table.FieldByName("Dollars").SetAsFloat(12.5);
  table.Post();
  ASSERT_EQ(table.RecordCount(), 1);
  table.First();
  EXPECT_TRUE(table.FieldByName("Description").IsNull());
  EXPECT_DOUBLE_EQ(table.FieldByName("Dollars").AsFloat(), 12.5);
}

// MoveBy clamps rather than failing: 5 from row 1 of 3 lands on row 3 with Eof set, and -7 from
// row 2 lands on row 1.
TEST(MemTable, NavigationAndEof) {
  MemTable table("memTest");
  defineLedger(table);
  for (const char* name : {"a", "b", "c"}) appendLine(table, name, 1);
  table.First();
  EXPECT_EQ(table.RecNo(), 1);
  table.MoveBy(5);  // stops at the last row and flags the end
  EXPECT_EQ(table.RecNo(), 3);
  EXPECT_TRUE(table.Eof());
  // Prior from the last row clears Eof and moves to row 2; the lowercase lookup shows field names
  // match without regard to case.
  table.Prior();
  EXPECT_FALSE(table.Eof());
  EXPECT_EQ(table.FieldByName("description").AsString(), "b");
  table.MoveBy(-7);
  EXPECT_EQ(table.RecNo(), 1);
  int visited = 0;
  // Next past the last row sets Eof, so the usual First, Eof, Next loop visits each of the three
  // rows exactly once.
  for (table.First(); !table.Eof(); table.Next()) ++visited;
  EXPECT_EQ(visited, 3);
}

// After Post the table is back in browse state, so assigning a field without Edit or Append
// throws.
TEST(MemTable, AssigningWhileBrowsingFails) {
  MemTable table("memTest");
  defineLedger(table);
  appendLine(table, "a", 1);
  EXPECT_THROW(table.FieldByName("Dollars").SetAsFloat(2), Error);
  try {
    table.FieldByName("Dollars").SetAsFloat(2);
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Dataset not in edit or insert mode");
  }
}

TEST(MemTable, TextConversions) {
  MemTable table("memTest");
  defineLedger(table);
  table.Append();
  // Field references taken once stay usable for the whole insert, and the uppercase name still
  // finds the column.
  Field& description = table.FieldByName("DESCRIPTION");
  Field& dollars = table.FieldByName("Dollars");
  Field& head = table.FieldByName("Head");
  Field& paid = table.FieldByName("Paid");

  // Text longer than the column's size of 20 is cut to its first 20 characters rather than
  // refused.
  description.SetAsString("123456789012345678901");  // 21 characters
  EXPECT_EQ(description.AsString(), "12345678901234567890");

  // Empty text makes a float field null; a null float still reads as 0 and as empty text.
  dollars.SetAsString("");
  EXPECT_TRUE(dollars.IsNull());
  EXPECT_EQ(dollars.AsFloat(), 0);
  EXPECT_EQ(dollars.AsString(), "");

  struct BooleanCase {
    const char* text;
    bool expected;
  };
  // Short forms such as 'f', 'Fa' and 't' are accepted in any case.
  for (const BooleanCase& c : {BooleanCase{"f", false}, {"FALSE", false}, {"Fa", false}, {"t", true}, {"True", true}}) {
    paid.SetAsString(c.text);
    EXPECT_EQ(paid.AsBoolean(), c.expected) << c.text;
  }
  paid.SetAsString("");
  EXPECT_TRUE(paid.IsNull());

  // A float stored in an integer field is rounded half to even: 2.5 becomes 2 and 3.5 becomes 4.
  head.SetAsFloat(2.5);
  EXPECT_EQ(head.AsInteger(), 2);
  head.SetAsFloat(3.5);
  EXPECT_EQ(head.AsInteger(), 4);
}

TEST(MemTable, ConversionMessagesNameTheTextAndTheColumn) {
  MemTable table("memTest");
  defineLedger(table);
  // Messages name a field by its display label when one is set, so Dollars appears as
  // 'Total~Dollars' while the other columns keep their field names.
  table.FieldByName("Dollars").SetDisplayLabel("Total~Dollars");
  table.Append();
  struct Case {
    const char* column;
    const char* text;
    const char* message;
  };
  // Text '2.5' is refused for Head although SetAsFloat(2.5) is rounded in TextConversions: text
  // for an integer column must be a whole number.
  const Case cases[] = {
      {"Dollars", "12x", "'12x' is not a valid floating point value for field 'Total~Dollars'"},
      {"Head", "2.5", "'2.5' is not a valid integer value for field 'Head'"},
      {"Paid", "yes", "'yes' is not a valid boolean value for field 'Paid'"},
  };
  for (const Case& c : cases) {
    // Each column first gets a known value of 7; the boolean column reads that back as 1, hence
    // the special case for Paid below.
    table.FieldByName(c.column).SetAsFloat(7);
    try {
      table.FieldByName(c.column).SetAsString(c.text);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const Error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    // The failed assignment leaves the cell and the state as they were.
    EXPECT_EQ(table.FieldByName(c.column).AsFloat(), c.column == std::string("Paid") ? 1 : 7);
    EXPECT_EQ(table.State(), TableState::Insert);
  }
  // FieldByName throws on an unknown name while FindField returns null, so FindField is the lookup
  // for names that may be absent.
  EXPECT_THROW(table.FieldByName("Missing"), Error);
  EXPECT_EQ(table.FindField("Missing"), nullptr);
}

// These refusals name the table as well as the field, unlike the conversion messages of the test
// before.
TEST(MemTable, TextMustBeUtf8AndNumbersMustFitTheirColumn) {
  MemTable table("memTest");
  defineLedger(table);
  appendLine(table, "Caf\xC3\xA9", 1);
  table.Edit();
  struct Case {
    const char* column;
    std::function<void(Field&)> assign;
    const char* message;
  };
  // Positions count bytes from 1: the bad byte of the first text is its fourth, and of the second
  // text its first.
  const Case cases[] = {
      {"Description", [](Field& f) { f.SetAsString("caf\xE9"); },
       "The text for field 'Description' of table memTest is not UTF-8 (byte 0xE9 at position 4); it was refused"},
      {"Description", [](Field& f) { f.SetAsString("\xED\xA0\x80"); },  // a lone surrogate
       "The text for field 'Description' of table memTest is not UTF-8 (byte 0xED at position 1); it was refused"},
      {"Head", [](Field& f) { f.SetAsFloat(4294967294.0); },
       "'4294967294' is not a valid integer value for field 'Head' of table memTest: a whole number here lies "
       "between -2147483648 and 2147483647"},
  };
  for (const Case& c : cases) {
    try {
      c.assign(table.FieldByName(c.column));
      ADD_FAILURE() << c.message;
    } catch (const Error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // After the refused assignments, Cancel leaves the posted description exactly as appendLine
  // stored it.
  table.Cancel();
  EXPECT_EQ(table.StringAt(0, 0), "Caf\xC3\xA9");
}

// Cancel restores the whole row as it was at Edit, however many assignments came between,
// including two to one field and a Clear.
TEST(MemTable, CancelUndoesEveryAssignmentOfTheEdit) {
  MemTable table("memTest");
  defineLedger(table);
  appendLine(table, "first", 1);
  appendLine(table, "second", 2);
  table.First();
  table.Edit();
  table.FieldByName("Dollars").SetAsFloat(10);
  table.FieldByName("Dollars").SetAsFloat(20);
  table.FieldByName("Description").Clear();
  table.FieldByName("Head").SetAsInteger(3);
  table.Cancel();
  EXPECT_EQ(descriptions(table), (std::vector<std::string>{"first", "second"}));
  // Column 1 is Dollars and column 2 is Head, in the order defineLedger declares them.
  EXPECT_EQ(table.FloatAt(0, 1), 1);
  EXPECT_TRUE(isNull(table.ValueAt(0, 2)));
  // A posted edit keeps its values, and a later Cancel has nothing to undo.
  table.Edit();
  table.FieldByName("Dollars").SetAsFloat(30);
  table.Post();
  table.Cancel();
  EXPECT_EQ(table.FloatAt(0, 1), 30);
}

TEST(MemTable, StructureErrors) {
  MemTable table("memTest");
  // Giving a size to a float column makes CreateColumns throw.
  table.AddFieldDef("Amount", FieldType::Float, 20);
  EXPECT_THROW(table.CreateColumns(), Error);
  // ClearFieldDefs drops the refused definition so the next case starts from no fields.
  table.ClearFieldDefs();
  table.AddFieldDef("Mystery", FieldType::Unknown);
  try {
    table.CreateColumns();
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Field 'Mystery' is of an unknown type");
  }
  // A failed CreateColumns leaves the table inactive.
  EXPECT_FALSE(table.Active());
}

TEST(MemTable, SortTiesFallBackToCreationOrder) {
  MemTable table("memTest");
  defineLedger(table);
  appendLine(table, "first", 50);
  appendLine(table, "second", 10);
  appendLine(table, "third", 50);
  table.Last();
  table.Insert();  // placed before "third", but created last
  table.FieldByName("Description").SetAsString("inserted");
  table.FieldByName("Dollars").SetAsFloat(10);
  table.Post();
  EXPECT_EQ(descriptions(table), (std::vector<std::string>{"first", "second", "inserted", "third"}));

  // Among equal Dollars the earlier-created row comes first: of the two 10s, 'second' precedes
  // 'inserted', which was created fourth though placed third.
  table.SortOnFields("Dollars", false, false);
  EXPECT_EQ(descriptions(table), (std::vector<std::string>{"second", "inserted", "first", "third"}));
  table.SortOnFields("Dollars", false, true);  // equal weights keep entry order reversed
  EXPECT_EQ(descriptions(table), (std::vector<std::string>{"third", "first", "inserted", "second"}));
  // An empty field name sorts by creation order alone, moving 'inserted' from third place to last.
  table.SortOnFields("", true, false);
  EXPECT_EQ(descriptions(table), (std::vector<std::string>{"first", "second", "third", "inserted"}));
  table.SortOnFields("", true, true);
  EXPECT_EQ(descriptions(table), (std::vector<std::string>{"inserted", "third", "second", "first"}));
}

// A null description sorts before any text ascending and after it descending, and the cursor stays
// on the row it was on, 'b', though that row moves from first to last.
TEST(MemTable, SortPutsNullsFirstAndKeepsTheCursorOnItsRow) {
  MemTable table("memTest");
  defineLedger(table);
  appendLine(table, "b", 1);
  appendLine(table, "A", 2);
  // This row gets no description, so its Description stays null.
  table.Append();
  table.FieldByName("Dollars").SetAsFloat(3);
  table.Post();
  table.First();
  table.SortOnFields("Description", false, false);
  EXPECT_EQ(descriptions(table), (std::vector<std::string>{"", "A", "b"}));
  EXPECT_EQ(table.FieldByName("Description").AsString(), "b");
  table.SortOnFields("Description", true, true);
  EXPECT_EQ(descriptions(table), (std::vector<std::string>{"b", "A", ""}));
}

// A bookmark identifies a row, not a position: 'x' moves from row 1 to row 2 when sorted, and
// GotoBookmark finds it there.
TEST(MemTable, BookmarksFollowTheirRowThroughSorting) {
  MemTable table("memTest");
  defineLedger(table);
  appendLine(table, "x", 3);
  appendLine(table, "y", 1);
  table.First();
  const auto bookmark = table.GetBookmark();
  table.SortOnFields("Dollars", false, false);
  table.First();
  table.GotoBookmark(bookmark);
  EXPECT_EQ(table.FieldByName("Description").AsString(), "x");
  EXPECT_EQ(table.RecNo(), 2);
}

// Deleting 'b' of a, b, c leaves the cursor on the row that followed it, 'c'.
TEST(MemTable, DeleteMovesToTheFollowingRow) {
  MemTable table("memTest");
  defineLedger(table);
  for (const char* name : {"a", "b", "c"}) appendLine(table, name, 1);
  table.First();
  table.Next();
  table.Delete();
  EXPECT_EQ(table.FieldByName("Description").AsString(), "c");
  table.Delete();  // the last row: the cursor goes to the new last row
  EXPECT_EQ(table.FieldByName("Description").AsString(), "a");
  table.Append();
  // Delete in insert state discards the unposted row rather than a stored one, so the count stays
  // at 1.
  table.Delete();  // abandons the new row
  EXPECT_EQ(table.RecordCount(), 1);
}

TEST(MemTable, NotificationsAndTheirLock) {
  MemTable table("memTest");
  defineLedger(table);
  std::vector<std::string> seen;
  // The handler receives null for changes to the whole record and the field for an assignment, so
  // Append, one assignment and Post give '-', 'Dollars', '-'.
  table.OnDataChange.connect([&](MemTable&, const Field* field) { seen.push_back(field ? field->FieldName() : "-"); });

  table.Append();
  table.FieldByName("Dollars").SetAsFloat(4);
  table.Post();
  EXPECT_EQ(seen, (std::vector<std::string>{"-", "Dollars", "-"}));

  seen.clear();
  // DisableControls nests: two calls need two EnableControls, and changes in between are not
  // reported one by one.
  table.DisableControls();
  table.DisableControls();
  table.Edit();
  table.FieldByName("Dollars").SetAsFloat(5);
  table.Post();
  table.EnableControls();
  EXPECT_TRUE(seen.empty());
  table.EnableControls();  // the outermost one tells subscribers once
  EXPECT_EQ(seen, (std::vector<std::string>{"-"}));
}

TEST(MemTable, EventsRunBeforeTheStateChanges) {
  MemTable table("memTest");
  defineLedger(table);
  appendLine(table, "z", 2);
  appendLine(table, "a", 1);
  std::vector<TableState> statesSeen;
  // BeforeEdit runs while the state is still browse, so a handler may sort; the edit then lands on
  // the cursor's row, 'z', which the sort moves to index 1.
  table.BeforeEdit.connect([&](MemTable& t) {
    statesSeen.push_back(t.State());
    t.SortOnFields("Description", false, false);  // a handler may sort first
  });
  int newRecords = 0;
  table.OnNewRecord.connect([&](MemTable&) { ++newRecords; });
  table.First();  // "z"
  table.Edit();
  table.FieldByName("Dollars").SetAsFloat(9);
  table.Post();
  EXPECT_EQ(statesSeen, (std::vector<TableState>{TableState::Browse}));
  EXPECT_EQ(descriptions(table), (std::vector<std::string>{"a", "z"}));
  // Index 1 holds 'z' after the handler's sort, so the assignment reached the row the cursor was
  // on at Edit.
  EXPECT_EQ(table.FloatAt(1, 1), 9);
  table.Append();
  // OnNewRecord fires once for Append.
  EXPECT_EQ(newRecords, 1);
}

// CopyTable copies the definitions, including the string size of 20, and every row with its nulls,
// and leaves the source cursor at Eof.
TEST(MemTable, CopyTableCopiesStructureAndRows) {
  MemTable source("memSource");
  defineLedger(source);
  appendLine(source, "hay", 120.5);
  // A row posted with nothing assigned is copied with null Dollars.
  source.Append();
  source.Post();
  MemTable dest("memDest");
  CopyTable(source, dest);
  ASSERT_EQ(dest.FieldCount(), 4);
  EXPECT_EQ(dest.FieldAt(0).Size(), 20);
  ASSERT_EQ(dest.RecordCount(), 2);
  EXPECT_EQ(dest.StringAt(0, 0), "hay");
  EXPECT_EQ(dest.FloatAt(0, 1), 120.5);
  EXPECT_TRUE(isNull(dest.ValueAt(1, 1)));
  EXPECT_TRUE(source.Eof());

  MemTable empty("memEmpty");
  defineLedger(empty);
  // Copying from an empty source removes the destination's rows but keeps its four fields.
  CopyTable(empty, dest);
  EXPECT_EQ(dest.RecordCount(), 0);
  EXPECT_EQ(dest.FieldCount(), 4);
}

}  // namespace
}  // namespace rb
