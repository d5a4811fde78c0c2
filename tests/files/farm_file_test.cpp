/*
 * Covers the farm file format end to end. Farms built with makeFarm are written with farmFileText
 * or SaveFarmFile and read back with loadFarmText or LoadFarmFile, and the texts are compared byte
 * for byte: the fixed CRLF layout, numbers that reload unchanged, the escaping of '<' and
 * ampersands, and the choice between Windows-1252 and UTF-8. Hand-made files built from
 * configurationText show that the reader accepts older column types and layouts. They also show
 * that each failed load throws an Error naming the file and leaves the farm as it was, and that a
 * file read on another thread applies like a direct load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <map>

#include "files/farm_file_reader.h"
#include "files/farm_file_writer.h"
#include "support/farm_fixtures.h"

namespace rb {
namespace {

using testing::FarmSpec;
using testing::makeFarm;

// ---------------------------------------------------------------------------
// Writing and reading back
// ---------------------------------------------------------------------------

FarmSpec homeFarm() {
  // Two cow-calf herds and one forage enterprise with two crops.
  FarmSpec farmSpec;
  farmSpec.cowcalf = {"Home Herd", "Heifers"};
  farmSpec.forage = {{"Hay", {"Alfalfa", "Timothy"}}};
  return farmSpec;
}

// The weight goes into the first herd's cowcalf1 column, and the category is always "Calves".
void addRevenueLine(Farm& farm, const std::string& description, double dollars, double weight) {
  MemTable& revenue = farm.table("memRevenue");
  revenue.Append();
  revenue.FieldByName("Description").SetAsString(description);
  revenue.FieldByName("Dollars").SetAsFloat(dollars);
  revenue.FieldByName("Category").SetAsString("Calves");
  revenue.FieldByName("cowcalf1").SetAsFloat(weight);
  revenue.Post();
}

TEST(FarmFile, WritesTheFixedLayout) {
  Farm farm;
  makeFarm(farm, homeFarm());
  addRevenueLine(farm, "Steer calves", 1234.5, 1);
  const std::string text = farmFileText(farm);
  // The file opens with the XML declaration and the root element, each line ended by CRLF.
  EXPECT_TRUE(
      text.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<COPDATASETS TYPE=\"COPDATA\" VERSION=\"v3.02\">\r\n"));
  for (const char* line :
       {"\t<DATASET NAME=\"Information\" attributes ROWCOUNT=\"1\" COLCOUNT=\"11\">\r\n\t\t<HEADER>\r\n",
        "\t\t\t<COLDESC NAME=\"fiscalyearend\" TYPE=\"STRING\" LENGTH=\"20\"/>\r\n",
        "\t<DATASET NAME=\"Revenue\" attributes ROWCOUNT=\"1\" COLCOUNT=\"7\">\r\n",
        "\t\t\t<COLDESC NAME=\"cowcalf1\" TYPE=\"FLOAT\" LENGTH=\"0\"/>\r\n",
        "\t\t<ROW>\r\n\t\t\t<COL>Steer calves</COL>\r\n\t\t\t<COL>1234.5</COL>\r\n\t\t\t<COL>Calves</COL>\r\n"
        "\t\t\t<COL>1</COL>\r\n\t\t\t<COL></COL>\r\n",
        "\t<DATASET NAME=\"Home Herd\" attributes ROWCOUNT=\"10\" COLCOUNT=\"9\">\r\n",
        "\t<DATASET NAME=\"Hay\" attributes ROWCOUNT=\"11\" COLCOUNT=\"8\">\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_TRUE(text.ends_with("\t</DATASET>\r\n</COPDATASETS>\r\n"));
}

TEST(FarmFile, SavingAgainIsByteIdentical) {
  Farm farm;
  makeFarm(farm, homeFarm());
  // 0.1 + 0.2 and 1e-7 have no short exact decimal form, so they check that numbers are written to
  // reload as the same text.
  addRevenueLine(farm, "Steer calves", 0.1 + 0.2, 2.5);
  addRevenueLine(farm, "Heifer calves", 1e-7, 1);
  MemTable& notes = farm.info();
  notes.Edit();
  notes.FieldByName("notes").SetAsString("Line one\r\nLine two\twith a tab & more");
  notes.Post();
  const std::string first = testing::temporaryPath("first.rbd");
  const std::string second = testing::temporaryPath("second.rbd");
  SaveFarmFile(farm, first);

  Farm reloaded;
  LoadFarmFile(reloaded, first);
  // A reloaded farm must save to the same bytes as the farm it came from.
  SaveFarmFile(reloaded, second);
  EXPECT_EQ(testing::readFile(first), testing::readFile(second));
  // 1e-7 is written as "1E-7".
  EXPECT_EQ(reloaded.table("memRevenue").StringAt(1, 1), "1E-7");
  // CR, LF, tab and ampersand in the notes survive the round trip.
  EXPECT_EQ(reloaded.info().StringAt(0, reloaded.info().FieldIndex("notes")), "Line one\r\nLine two\twith a tab & more");
}

TEST(FarmFile, RevenueAndExpensesAreStoredInEntryOrder) {
  Farm farm;
  makeFarm(farm, homeFarm());
  addRevenueLine(farm, "first", 300, 1);
  addRevenueLine(farm, "second", 100, 1);
  // The table is sorted by Dollars in memory only; the file still keeps entry order.
  farm.table("memRevenue").SortOnFields("Dollars", false, false);
  const std::string text = farmFileText(farm);
  EXPECT_LT(text.find("<COL>first</COL>"), text.find("<COL>second</COL>"));
}

TEST(FarmFile, ReadingBackTrimsTextsAndEmptiesBecomeNull) {
  Farm farm;
  makeFarm(farm, homeFarm());
  MemTable& revenue = farm.table("memRevenue");
  revenue.Append();
  revenue.FieldByName("Description").SetAsString("  padded  ");
  revenue.FieldByName("Category").SetAsString("");
  revenue.FieldByName("Dollars").SetAsFloat(1.0 / 3.0);
  revenue.Post();
  Farm reloaded;
  loadFarmText(reloaded, farmFileText(farm), "farm.rbd");
  const MemTable& back = reloaded.table("memRevenue");
  // Leading and trailing spaces are trimmed on reading.
  EXPECT_EQ(back.StringAt(0, 0), "padded");
  // The empty Category reads back as null.
  EXPECT_TRUE(isNull(back.ValueAt(0, 2)));
  // One third reads back as 0.333333333333333, fifteen significant digits, not as 1.0 / 3.0.
  EXPECT_EQ(back.FloatAt(0, 1), 0.333333333333333);
}

TEST(FarmFile, LessThanSignsSurviveInValuesAndLabels) {
  Farm farm;
  makeFarm(farm, homeFarm());
  MemTable& master = farm.master();
  master.First();
  master.Edit();
  // Written raw, "</DATASET>" in a label would close the data set early.
  master.FieldByName("enterpriseLabel").SetAsString("A</DATASET>");
  master.Post();
  addRevenueLine(farm, "less <than> more", 5, 1);
  const std::string text = farmFileText(farm);
  // In the attribute only '<' becomes &lt;, while '>' stays as typed.
  EXPECT_NE(text.find("NAME=\"A&lt;/DATASET>\""), std::string::npos);
  Farm reloaded;
  loadFarmText(reloaded, text, "farm.rbd");
  EXPECT_EQ(reloaded.master().StringAt(0, reloaded.master().FieldIndex("enterpriseLabel")), "A</DATASET>");
  EXPECT_EQ(reloaded.table("memRevenue").StringAt(0, 0), "less <than> more");
  // The herd's data set still holds all ten records, so the label ended nothing early.
  EXPECT_EQ(reloaded.table("memcowcalf1").RecordCount(), 10);
  EXPECT_EQ(farmFileText(reloaded), text);
}

TEST(FarmFile, TextsThatLookLikeEscapesComeBackAsTyped) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  // Only a '<', or an ampersand that would otherwise read back as part of an escape, is changed:
  // "&lt;" gains "amp;" to become "&amp;lt;", while "R&D", "a &amp; b" and "x &lt y" are stored as
  // typed.
  const Case cases[] = {
      {"R&D", "R&D"},
      {"a &amp; b", "a &amp; b"},
      {"<", "&lt;"},
      {"&lt;", "&amp;lt;"},
      {"&amp;lt;", "&amp;amp;lt;"},
      {"&<", "&&lt;"},
      {"&amp;<", "&amp;&lt;"},
      {"x &lt y", "x &lt y"},
  };
  for (const Case& c : cases) {
    // Each case is checked both ways here, then once more through a whole file.
    EXPECT_EQ(escapeFileText(c.typed), c.stored) << c.typed;
    EXPECT_EQ(unescapeFileText(c.stored), c.typed) << c.stored;
  }
  Farm farm;
  makeFarm(farm, homeFarm());
  for (const Case& c : cases) addRevenueLine(farm, c.typed, 1, 1);
  Farm reloaded;
  loadFarmText(reloaded, farmFileText(farm), "farm.rbd");
  for (int row = 0; row < static_cast<int>(std::size(cases)); ++row)
    EXPECT_EQ(reloaded.table("memRevenue").StringAt(row, 0), cases[row].typed);
}

TEST(FarmFile, TextEncoding) {
  Farm farm;
  makeFarm(farm, homeFarm());
  // The bytes in memory are UTF-8.
  addRevenueLine(farm, "Caf\xC3\xA9 \xE2\x82\xAC", 1, 1);  // "Café €": fits Windows-1252
  const std::string path = testing::temporaryPath("encoding.rbd");
  SaveFarmFile(farm, path);
  const std::string bytes = testing::readFile(path);
  // Once saved, é and € become the single Windows-1252 bytes E9 and 80.
  EXPECT_NE(bytes.find("Caf\xE9 \x80"), std::string::npos);

  Farm reloaded;
  LoadFarmFile(reloaded, path);
  EXPECT_EQ(reloaded.table("memRevenue").StringAt(0, 0), "Caf\xC3\xA9 \xE2\x82\xAC");

  // A character outside Windows-1252 keeps the whole file in UTF-8.
  addRevenueLine(farm, "\xC5\x9D", 1, 1);
  // ŝ has no Windows-1252 byte, so the whole file stays UTF-8, earlier lines included.
  SaveFarmFile(farm, path);
  EXPECT_NE(testing::readFile(path).find("Caf\xC3\xA9"), std::string::npos);
  // The second load replaces the farm's rows instead of adding to them, so row 1 is the second
  // line.
  LoadFarmFile(reloaded, path);
  EXPECT_EQ(reloaded.table("memRevenue").StringAt(1, 0), "\xC5\x9D");
}

// ---------------------------------------------------------------------------
// The tolerant reader
// ---------------------------------------------------------------------------

// A hand-made file: the Information and Master data sets of a one-herd farm,
// then the given whole-farm data sets (empty ones fill the rest), then the
// herd's sheet.
std::string handMadeFile(const std::map<std::string, std::string>& dataSets, const std::string& version = "v3.02") {
  // A one-herd configuration is the base, and its data sets are then swapped by name.
  FarmSpec farmSpec;
  farmSpec.cowcalf = {"Herd"};
  std::string text = testing::configurationText(farmSpec);
  // 15 is the length of VERSION="v3.02".
  text.replace(text.find("VERSION=\"v3.02\""), 15, "VERSION=\"" + version + "\"");
  for (const auto& [name, replacement] : dataSets) {
    const std::string start = "\t<DATASET NAME=\"" + name + "\"";
    const std::size_t from = text.find(start);
    // 13 is the length of "\t</DATASET>\r\n", so the replacement covers the whole data set,
    // closing tag included.
    const std::size_t to = text.find("\t</DATASET>\r\n", from) + 13;
    text.replace(from, to - from, replacement);
  }
  return text;
}

std::string dataSet(const std::string& name, const std::vector<std::string>& columns,
                    const std::vector<std::vector<std::string>>& rows) {
  // ROWCOUNT and COLCOUNT are written fixed at 99 and 1, whatever rows and columns follow.
  std::string text = "\t<DATASET NAME=\"" + name + "\" attributes ROWCOUNT=\"99\" COLCOUNT=\"1\">\r\n\t\t<HEADER>\r\n";
  for (const std::string& column : columns) text += "\t\t\t" + column + "\r\n";
  text += "\t\t</HEADER>\r\n";
  for (const auto& row : rows) {
    text += "\t\t<ROW>\r\n";
    for (const std::string& cell : row) text += "\t\t\t<COL>" + cell + "</COL>\r\n";
    text += "\t\t</ROW>\r\n";
  }
  return text + "\t</DATASET>\r\n";
}

// cowcalf1 is declared INTEGER here; the reader turns it into a float.
const std::string kMoneyHeader[] = {"<COLDESC NAME=\"Description\" TYPE=\"STRING\" LENGTH=\"25\"/>",
                                    "<COLDESC NAME=\"Dollars\" TYPE=\"FLOAT\" LENGTH=\"0\"/>",
                                    "<COLDESC NAME=\"Category\" TYPE=\"STRING\" LENGTH=\"30\"/>",
                                    "<COLDESC NAME=\"cowcalf1\" TYPE=\"INTEGER\" LENGTH=\"0\"/>"};

TEST(FarmFileReader, CompatibilityRulesForOlderColumnTypes) {
  const std::vector<std::string> money(std::begin(kMoneyHeader), std::end(kMoneyHeader));
  const std::string file = handMadeFile(
      {{"Revenue", dataSet("Revenue", money, {{"Calves", "100", "Calves", "50"}, {"More", "1", "", "25"}})},
       {"Crop Allocations",
        dataSet("Crop Allocations",
                {"<COLDESC NAME=\"Enterprise\" TYPE=\"STRING\" LENGTH=\"20\"/>",
                 "<COLDESC NAME=\"Crop\" TYPE=\"INTEGER\" LENGTH=\"0\"/>",
                 "<COLDESC NAME=\"Alloc\" TYPE=\"FLOAT\" LENGTH=\"0\"/>",
                 "<COLDESC NAME=\"Dollars\" TYPE=\"FLOAT\" LENGTH=\"0\"/>",
                 "<COLDESC NAME=\"Feed\" TYPE=\"FLOAT\" LENGTH=\"0\"/>",
                 "<COLDESC NAME=\"Bedding\" TYPE=\"FLOAT\" LENGTH=\"0\"/>",
                 "<COLDESC NAME=\"crop2\" TYPE=\"INTEGER\" LENGTH=\"0\"/>",
                 "<COLDESC NAME=\"FeedName\" TYPE=\"STRING\" LENGTH=\"30\"/>",
                 "<COLDESC NAME=\"Later\" TYPE=\"DATE\" LENGTH=\"0\"/>"},
                {})}});
  Farm farm;
  loadFarmText(farm, file, "old.rbd");
  const MemTable& revenue = farm.table("memRevenue");
  EXPECT_EQ(revenue.FieldByName("cowcalf1").DataType(), FieldType::Float);
  // Integer values read into the float column keep their numbers.
  EXPECT_EQ(revenue.FloatAt(0, 3), 50);
  EXPECT_EQ(revenue.FloatAt(1, 3), 25);
  const MemTable& alloc = farm.table("memCropAlloc");
  // Crop becomes a float, while crop2 keeps its integer type.
  EXPECT_EQ(alloc.FieldByName("Crop").DataType(), FieldType::Float);
  EXPECT_EQ(alloc.FieldByName("crop2").DataType(), FieldType::Integer);
  // The STRING declared with length 30 is read with size 14.
  EXPECT_EQ(alloc.FieldByName("FeedName").Size(), 14);
  EXPECT_EQ(alloc.FieldByName("Later").DataType(), FieldType::String);  // the type of the column before
  const Field& yearEnd = farm.info().FieldByName("fiscalyearend");
  EXPECT_EQ(yearEnd.DataType(), FieldType::String);
  // fiscalyearend stays a 20-character string.
  EXPECT_EQ(yearEnd.Size(), 20);
}

TEST(FarmFileReader, ToleratesWhatOlderWritersProduced) {
  const std::vector<std::string> money(std::begin(kMoneyHeader), std::end(kMoneyHeader));
  std::string revenue = dataSet("Revenue", money, {{"  word  ", "12,5", "R&D", "1"}, {"a<b", "", "", ""}});
  // An empty element does not take a column position.
  revenue.replace(revenue.find("<COL>12,5</COL>"), 0, "<COL/>");
  Farm farm;
  // The version "1.43" marks a file from an older writer.
  loadFarmText(farm, handMadeFile({{"Revenue", revenue}}, "1.43"), "old.rbd");
  const MemTable& table = farm.table("memRevenue");
  ASSERT_EQ(table.RecordCount(), 2);
  EXPECT_EQ(table.StringAt(0, 0), "word");
  // "12,5" reads as 12.5, with the comma taken as the decimal point.
  EXPECT_EQ(table.FloatAt(0, 1), 12.5);
  EXPECT_EQ(table.StringAt(0, 2), "R&D");
  // "a<b" reads as "a".
  EXPECT_EQ(table.StringAt(1, 0), "a");
}

// Values laid out as the writer lays them out are read in one run; any other
// layout of the same tags must read to the same tables.
TEST(FarmFileReader, ValuesReadAlikeHoweverTheirTagsAreLaidOut) {
  Farm farm;
  makeFarm(farm, homeFarm());
  addRevenueLine(farm, "Steer calves", 1234.5, 1);
  addRevenueLine(farm, "Cull cows & bulls", -0.25, 0);
  const std::string written = farmFileText(farm);
  // The search resumes after the inserted text, so a replacement that contains the searched text,
  // as the last layout's does, is not replaced again.
  const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    return text;
  };
  // The writer's text as written, LF endings, lower-case tags, spaces in tags and indentation, all
  // values on one line, and empty elements added between values.
  const std::string layouts[] = {
      written,
      replaced(written, "\r\n", "\n"),
      replaced(written, "COL>", "col>"),
      replaced(replaced(written, "</COL>", "</COL >"), "\t\t\t<COL>", " <COL>"),
      replaced(written, "\r\n\t\t\t", ""),
      replaced(written, "</COL>\r\n", "</COL>\r\n\t\t\t<COL/>\r\n"),  // an empty element takes no column
  };
  for (const std::string& layout : layouts) {
    Farm reloaded;
    loadFarmText(reloaded, layout, "laid-out.rbd");
    // Every layout must save back to exactly the writer's text.
    EXPECT_EQ(farmFileText(reloaded), written);
  }
}

TEST(FarmFileReader, DataSetWithoutHeaderAppendsToTheTable) {
  Farm farm;
  makeFarm(farm, homeFarm());
  addRevenueLine(farm, "kept", 10, 1);
  std::string rows = "\t<DATASET NAME=\"Revenue\" attributes>\r\n\t\t<ROW>\r\n\t\t\t<COL>added</COL>\r\n"
                     "\t\t</ROW>\r\n\t</DATASET>\r\n";
  FarmSpec farmSpec = homeFarm();
  std::string text = testing::configurationText(farmSpec);
  const std::size_t from = text.find("\t<DATASET NAME=\"Revenue\"");
  // The Revenue data set is swapped for one with a row but no HEADER.
  text.replace(from, text.find("\t</DATASET>\r\n", from) + 13 - from, rows);
  // This loads into the farm that already holds "kept"; the headerless data set appends its row to
  // that table instead of replacing it.
  loadFarmText(farm, text, "farm.rbd");
  const MemTable& revenue = farm.table("memRevenue");
  ASSERT_EQ(revenue.RecordCount(), 2);
  EXPECT_EQ(revenue.StringAt(0, 0), "kept");
  EXPECT_EQ(revenue.StringAt(1, 0), "added");
}

TEST(FarmFileReader, EnterpriseDataSetsAreMatchedByPositionNotName) {
  FarmSpec farmSpec;
  // Two herds share a name, so only their position can tell their data sets apart.
  farmSpec.cowcalf = {"Twin", "Twin"};
  Farm farm;
  makeFarm(farm, farmSpec);
  MemTable& second = farm.table("memcowcalf2");
  second.First();
  second.Edit();
  second.FieldByName("bulls").SetAsInteger(3);
  second.Post();
  Farm reloaded;
  loadFarmText(reloaded, farmFileText(farm), "twins.rbd");
  // Field 7 of the second herd holds the bulls value set above, and the first herd's stays null.
  EXPECT_EQ(reloaded.table("memcowcalf2").StringAt(0, 7), "3");
  EXPECT_TRUE(isNull(reloaded.table("memcowcalf1").ValueAt(0, 7)));
  // Counting by kind in the master table finds both herds and no grain enterprise.
  EXPECT_EQ(CountOfKind(reloaded.master(), "cowcalf"), 2);
  EXPECT_EQ(CountOfKind(reloaded.master(), "grain"), 0);
}

// ---------------------------------------------------------------------------
// A failed load changes nothing
// ---------------------------------------------------------------------------

TEST(FarmFileReader, FailedLoadsLeaveTheFarmAsItWas) {
  const std::vector<std::string> money(std::begin(kMoneyHeader), std::end(kMoneyHeader));
  const std::string good = handMadeFile({});
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // Cutting 40 characters before the Expenses data set leaves the file ending inside Revenue.
  std::string truncated = good.substr(0, good.find("\t<DATASET NAME=\"Expenses\"") - 40);
  std::string badFloat = handMadeFile({{"Revenue", dataSet("Revenue", money, {{"x", "12x", "", ""}})}});
  std::string tooMany = handMadeFile({{"Revenue", dataSet("Revenue", money, {{"a", "1", "b", "1", "extra"}})}});
  std::string unknownType = handMadeFile(
      {{"Revenue", dataSet("Revenue", {"<COLDESC NAME=\"Description\" TYPE=\"TEXT\" LENGTH=\"25\"/>"}, {})}});
  std::string badSize = handMadeFile(
      {{"Revenue", dataSet("Revenue", {"<COLDESC NAME=\"fiscalDollars\" TYPE=\"FLOAT\" LENGTH=\"20\"/>"}, {})}});
  std::string noLength =
      handMadeFile({{"Revenue", dataSet("Revenue", {"<COLDESC NAME=\"Description\" TYPE=\"STRING\"/>"}, {})}});
  std::string badId = good;
  // 19 is the length of "<COL>cowcalf1</COL>"; cowcalf7 names no enterprise of the one-herd farm.
  badId.replace(badId.find("<COL>cowcalf1</COL>"), 19, "<COL>cowcalf7</COL>");
  std::string missingColumn = handMadeFile({{"Revenue", dataSet("Revenue", {money[0]}, {{"only a description"}})}});
  std::string textForNumbers = handMadeFile(
      {{"Revenue", dataSet("Revenue", {money[0], "<COLDESC NAME=\"Dollars\" TYPE=\"STRING\" LENGTH=\"10\"/>",
                                       money[2], money[3]},
                           {})}});
  // Each case pairs a broken file with part of the message its Error must carry.
  const Case cases[] = {
      {"no root", "just some text <b>bold</b>", "not a farm file"},
      {"truncated", truncated, "ends inside data set Revenue"},
      {"bad number", badFloat, "'12x' is not a valid floating point value for field 'Dollars'"},
      {"too many values", tooMany, "more values than its 4 columns"},
      {"unknown type", unknownType, "Field 'Description' is of an unknown type"},
      {"bad size", badSize, "Invalid field size"},
      {"missing attribute", noLength, "without LENGTH"},
      {"unknown id", badId, "\"cowcalf7\", which is not an enterprise id"},
      {"missing column", missingColumn, "data set Revenue has no column Dollars, which the program needs"},
      {"text for numbers", textForNumbers,
       "data set Revenue: column Dollars is declared STRING, but the program keeps numbers in it"},
  };

  Farm farm;
  makeFarm(farm, homeFarm());
  addRevenueLine(farm, "before", 42, 1);
  // The farm's text before any broken load; after each failure it must be unchanged.
  const std::string before = farmFileText(farm);
  for (const Case& c : cases) {
    try {
      loadFarmText(farm, c.text, "broken.rbd");
      ADD_FAILURE() << c.what << " loaded";
    } catch (const Error& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("broken.rbd"), std::string::npos) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
    EXPECT_EQ(farmFileText(farm), before) << c.what;
    // A failed load must also leave inProgramUpdate cleared.
    EXPECT_FALSE(farm.inProgramUpdate);
  }
}

// Whatever loads is saved in a form that loads again to the same tables.
TEST(FarmFileReader, WhatLoadsIsSavedInAFormThatLoadsTheSame) {
  const std::vector<std::string> money(std::begin(kMoneyHeader), std::end(kMoneyHeader));
  std::vector<std::string> fiscalMoney = money;
  fiscalMoney.push_back("<COLDESC NAME=\"fiscalAmount\" TYPE=\"FLOAT\" LENGTH=\"0\"/>");
  std::string hugeRegistry = handMadeFile({});
  // EnterpriseType and cropcount are redeclared FLOAT so the values below, far beyond any count,
  // can be stored.
  for (const char* column : {"EnterpriseType", "cropcount"}) {
    const std::string declared = std::string("<COLDESC NAME=\"") + column + "\" TYPE=\"INTEGER\"";
    hugeRegistry.replace(hugeRegistry.find(declared), declared.size(),
                         std::string("<COLDESC NAME=\"") + column + "\" TYPE=\"FLOAT\"");
  }
  // The herd's registry row, whose second value becomes 1E300.
  const std::string herdRow = "<COL>1</COL>\r\n\t\t\t<COL>1</COL>\r\n\t\t\t<COL>1</COL>\r\n\t\t\t<COL>cowcalf1</COL>";
  hugeRegistry.replace(hugeRegistry.find(herdRow), herdRow.size(),
                       "<COL>1</COL>\r\n\t\t\t<COL>1E300</COL>\r\n\t\t\t<COL>1</COL>\r\n\t\t\t<COL>cowcalf1</COL>");
  const std::string herdCrops = "<COL>Herd</COL>\r\n\t\t\t<COL>0</COL>";
  // The herd's crop count becomes -1E300.
  hugeRegistry.replace(hugeRegistry.find(herdCrops), herdCrops.size(), "<COL>Herd</COL>\r\n\t\t\t<COL>-1E300</COL>");
  struct Case {
    const char* what;
    std::string text;
  };
  // The cases are the largest finite doubles, positive and negative; an extra float column named
  // fiscalAmount; an Information data set with no header whose second value runs past 20
  // characters; and the huge registry numbers.
  const Case cases[] = {
      {"largest numbers", handMadeFile({{"Revenue", dataSet("Revenue", money,
                                                            {{"most", "1.7976931348623157E308", "", "1"},
                                                             {"least", "-1.7976931348623157E308", "", "1"}})}})},
      {"a number column named for the fiscal year",
       handMadeFile({{"Revenue", dataSet("Revenue", fiscalMoney, {{"a", "1", "", "1", "2.5"}})}})},
      {"farm information without a header",
       handMadeFile({{"Information", "\t<DATASET NAME=\"Information\" attributes ROWCOUNT=\"1\" COLCOUNT=\"11\">\r\n"
                                     "\t\t<ROW>\r\n\t\t\t<COL>Ranch</COL>\r\n\t\t\t<COL>31-12-2026 and more text</COL>\r\n"
                                     "\t\t</ROW>\r\n\t</DATASET>\r\n"}})},
      {"registry numbers beyond any count", hugeRegistry},
  };
  for (const Case& c : cases) {
    Farm farm;
    // Each odd file must load, save, load again and save to the same text.
    ASSERT_NO_THROW(loadFarmText(farm, c.text, "odd.rbd")) << c.what;
    const std::string first = farmFileText(farm);
    Farm again;
    ASSERT_NO_THROW(loadFarmText(again, first, "saved.rbd")) << c.what;
    EXPECT_EQ(farmFileText(again), first) << c.what;
  }
}

// The window reads its start-up farm on a second thread, against a farm of
// its own, and applies it later to the farm it shows: the result must be the
// farm a direct load gives, and a failed reading must throw what a load throws.
TEST(FarmFileReader, AFileReadElsewhereAppliesAsADirectLoad) {
  const std::string text = testing::readFile(RB_SOURCE_DIR "/data/ranchbook.rbd");
  ASSERT_FALSE(text.empty());
  Farm direct;
  loadFarmText(direct, text, "ranchbook.rbd");

  // The reading runs on another thread against a const farm that supplies only the table shapes.
  auto reading = std::async(std::launch::async, [&text] {
    const Farm shape;
    return readFarmText(shape, text, "ranchbook.rbd");
  });
  Farm shown;
  // The shown farm holds a different farm beforehand, so applying must replace it completely.
  makeFarm(shown, homeFarm());  // whatever the farm held before is replaced
  applyFarmFile(shown, reading.get());
  // The applied result must save to the same text as a direct load.
  EXPECT_EQ(farmFileText(shown), farmFileText(direct));
  EXPECT_FALSE(shown.inProgramUpdate);

  const Farm shape;
  // Half a file must throw the same ending-inside-a-data-set error a load gives, naming the file.
  try {
    (void)readFarmText(shape, text.substr(0, text.size() / 2), "half.rbd");
    ADD_FAILURE() << "half a file was read";
  } catch (const Error& error) {
    EXPECT_NE(std::string(error.what()).find("half.rbd: the file ends inside data set"), std::string::npos)
        << error.what();
  }
}

TEST(FarmFileWriter, AFailedSaveNamesTheFileAndKeepsTheOldOne) {
  Farm farm;
  makeFarm(farm, homeFarm());
  const std::string folder = testing::temporaryPath("a-folder");
  std::filesystem::create_directory(folder);
  try {
    // Saving onto a folder must fail with an error that names it.
    SaveFarmFile(farm, folder);
    ADD_FAILURE() << "saved over a folder";
  } catch (const Error& error) {
    EXPECT_NE(std::string(error.what()).find("Cannot create file \"" + folder + "\""), std::string::npos);
  }
  const std::string missing = testing::temporaryPath("no-such-folder/farm.rbd");
  EXPECT_THROW(SaveFarmFile(farm, missing), Error);
  // A save into a missing folder creates nothing there.
  EXPECT_FALSE(std::filesystem::exists(missing));

  const std::string existing = testing::temporaryPath("existing.rbd");
  testing::writeFile(existing, "old farm");
  SaveFarmFile(farm, existing);
  // An existing file is replaced with exactly the written text.
  EXPECT_EQ(testing::readFile(existing), farmFileText(farm));
  // No temporary whose name starts with ".existing.rbd" may remain in the folder.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(existing).parent_path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".existing.rbd"))
        << "temporary file left behind: " << entry.path();
}

}  // namespace
}  // namespace rb
