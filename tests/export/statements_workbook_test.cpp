// The statements workbook of the bundled farm, read back from the package's
// XML: its sheets, figures, totals, rules, frozen headings, print setup and
// chart.
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>

#include "analysis/report_data.h"
#include "analysis/statements.h"
#include "export/statements_workbook.h"
#include "export/summary_workbook.h"
#include "export/zip_package.h"
#include "files/farm_file_reader.h"
#include "model/values.h"
#include "support/farm_fixtures.h"

namespace rb {
namespace {

// A sheet's cells by reference ("E19"): the shared string, or the number as
// written, and a formula when the cell has one.
struct Cell {
  // The cell's text: for a shared-string cell (t="s") the table entry its index points to,
  // otherwise the <v> text as written; empty for a self-closed cell.
  std::string value;
  // The <f> text, empty when the cell has no formula.
  std::string formula;
  // The s attribute, an index into the cellXfs list of styles.xml; 0 when the cell has no s
  // attribute.
  int style = 0;
};

// Reads an .xlsx through zipPart on every call, so each sheet query unzips its part again; only
// the shared-string table is read once, in the constructor, because cells() needs it to turn
// indices into text.
class Workbook {
 public:
  explicit Workbook(const std::string& path) : path_(path) {
    const std::string strings = testing::zipPart(path, "xl/sharedStrings.xml");
    // Captures the text of each <si> that holds a single <t>; the position in strings_ is the
    // index that a t="s" cell stores.
    const std::regex item("<si><t[^>]*>([^<]*)</t></si>");
    for (auto it = std::sregex_iterator(strings.begin(), strings.end(), item); it != std::sregex_iterator(); ++it)
      strings_.push_back(unescaped((*it)[1]));
  }

  std::vector<std::string> sheetNames() const {
    std::vector<std::string> names;
    // Names come back in the order workbook.xml lists them, which is the tab order.
    const std::string workbook = testing::zipPart(path_, "xl/workbook.xml");
    const std::regex sheet("<sheet name=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(workbook.begin(), workbook.end(), sheet); it != std::sregex_iterator(); ++it)
      names.push_back(unescaped((*it)[1]));
    return names;
  }

  std::string sheetXml(int number) const {
    // Sheet numbers count from 1: sheetXml(1) reads xl/worksheets/sheet1.xml.
    return testing::zipPart(path_, "xl/worksheets/sheet" + std::to_string(number) + ".xml");
  }

  std::map<std::string, Cell> cells(int number) const {
    std::map<std::string, Cell> cells;
    const std::string xml = sheetXml(number);
    // Groups: 1 is the reference, 3 the style number, 4 the shared-string flag, 7 the formula text
    // and 8 the value. A self-closed cell matches through the "/>" branch, leaving 7 and 8 empty.
    // The attributes must come in the order r, s, t, so a cell written otherwise is not listed.
    const std::regex cell("<c r=\"([A-Z]+[0-9]+)\"( s=\"([0-9]+)\")?( t=\"s\")?(/>|>(<f>([^<]*)</f>)?<v>([^<]*)</v></c>)");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), cell); it != std::sregex_iterator(); ++it) {
      const std::smatch& m = *it;
      Cell entry;
      entry.style = m[3].matched ? std::stoi(m[3]) : 0;
      entry.formula = m[7];
      // For <c r="A4" t="s"><v>3</v></c> the value is strings_[3]; at() throws std::out_of_range
      // when the index is past the table.
      entry.value = m[4].matched ? strings_.at(std::stoul(m[8])) : std::string(m[8]);
      // A later match for the same reference overwrites an earlier one.
      cells[m[1]] = entry;
    }
    return cells;
  }

 private:
  static std::string unescaped(std::string text) {
    // Each of the four entities is replaced everywhere before the next is looked for; the search
    // resumes one character past the replacement point.
    for (const auto& [from, to] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}})
      for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
        text.replace(at, std::strlen(from), to);
    return text;
  }
  std::string path_;
  std::vector<std::string> strings_;
};

// A cell that must be there; an empty one (reported) when it is not.
const Cell& at(const std::map<std::string, Cell>& cells, const std::string& reference) {
  // A fallback cell whose value "0" parses with std::stod instead of throwing; ADD_FAILURE records
  // the miss and lets the test go on.
  static const Cell none{"0", "", 0};
  const auto found = cells.find(reference);
  if (found != cells.end()) return found->second;
  ADD_FAILURE() << "no cell " << reference;
  return none;
}

// The row numbers of the cells in column A holding the text, top to bottom.
std::vector<std::string> rowsOf(const std::map<std::string, Cell>& cells, const std::string& text) {
  // Only column-A references count: the second character must be a digit, which excludes "AA7" and
  // the like.
  std::vector<int> rows;
  for (const auto& [reference, cell] : cells)
    if (reference[0] == 'A' && std::isdigit(static_cast<unsigned char>(reference[1])) && cell.value == text)
      rows.push_back(std::stoi(reference.substr(1)));
  // The map orders keys as strings, putting "A12" before "A5"; sorting the parsed numbers gives 5
  // then 12, returned as {"5", "12"}.
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> numbers;
  for (int row : rows) numbers.push_back(std::to_string(row));
  return numbers;
}

std::string rowOf(const std::map<std::string, Cell>& cells, const std::string& text) {
  const std::vector<std::string> rows = rowsOf(cells, text);
  // The topmost row, or "" when the text is absent; a reference built from "" is a bare column
  // such as "E", which at() reports as missing.
  return rows.empty() ? "" : rows.front();
}

class StatementsWorkbook : public ::testing::Test {
 protected:
  // Each test starts from the bundled farm file under RB_SOURCE_DIR and a freshly written workbook
  // at the same temporary path.
  void SetUp() override {
    LoadFarmFile(farm, std::string(RB_SOURCE_DIR) + "/data/ranchbook.rbd");
    path = testing::temporaryPath("statements.xlsx");
    report::writeStatementsWorkbook(farm, path);
  }

  // The statement totals the report prints for an enterprise.
  StatementTotals reportTotals(ReportKind kind, const std::string& id, double& valueOfProduction) {
    // Only one enterprise is requested, so the figures read afterwards sit in row 0 of
    // memEnterprises and at statement index 0.
    ReportRequest request;
    request.kind = kind;
    request.enterprises = {id};
    // Must come before the reads below, which take their figures from the farm's tables after this
    // call.
    runReportData(farm, request);
    valueOfProduction = farm.table("memEnterprises").FloatAt(0, farm.table("memEnterprises").FieldIndex(
                                                                    "valueofproduction"));
    return statementTotals(farm, kind, 0);
  }

  Farm farm;
  std::string path;
};

TEST_F(StatementsWorkbook, HasTheSummaryThenOneSheetPerStatementInReportOrder) {
  const Workbook book(path);
  // The summary sheet comes first, followed by one sheet per statement in the order listed.
  EXPECT_EQ(book.sheetNames(),
            (std::vector<std::string>{"Summary", "Home Herd", "Heifers", "Backgrounder", "Hay", "Barley", "Straw",
                                      "Aftermath", "Home Quarter", "Lease", "Custom Work", "Whole Farm"}));
}

TEST_F(StatementsWorkbook, StatementFiguresAndTotalsEqualTheReports) {
  const Workbook book(path);
  struct Case {
    int sheet;
    ReportKind kind;
    const char* id;
    const char* lastTotal;
    const char* perUnitColumn;  // the column of the per-cow (or per-tonne) figures; "" when none
  };
  // Sheet numbers follow the tab order above: 2 is Home Herd, 5 is Hay, 9 is Home Quarter and 12
  // is Whole Farm.
  const Case cases[] = {{2, ReportKind::Livestock, "cowcalf1", "Return to Equity", "F"},
                        {5, ReportKind::Crop, "forage1", "Return to Equity", "D"},
                        {9, ReportKind::PastureAftermath, "pasture1", "Return to Equity", "D"},
                        {12, ReportKind::WholeFarm, "farm", "Net Income", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    double valueOfProduction = 0;
    const StatementTotals totals = reportTotals(c.kind, c.id, valueOfProduction);
    const std::map<std::string, Cell> cells = book.cells(c.sheet);
    // Livestock sheets carry Number and WT; the others start with Non-cash.
    const std::string total = c.kind == ReportKind::Livestock ? "E" : "C";

    // The section's title, then its total.
    const std::vector<std::string> production = rowsOf(cells, "Value of Production");
    // "Value of Production" appears twice in column A, as the section title and again on its total
    // row; the second, lower row carries the SUM.
    ASSERT_EQ(production.size(), 2u);
    const std::string totalRow = production[1];
    const Cell& sum = at(cells, total + totalRow);
    // The total is a live SUM over the same column, and its cached value must equal the report's
    // value of production.
    EXPECT_TRUE(sum.formula.starts_with("SUM(" + total)) << sum.formula;
    EXPECT_DOUBLE_EQ(std::stod(sum.value), valueOfProduction);

    const std::string last = rowOf(cells, c.lastTotal);
    ASSERT_FALSE(last.empty());
    // Both the "Return to Equity" row and the whole farm's "Net Income" row are checked against
    // returnToEquity.total.
    EXPECT_DOUBLE_EQ(std::stod(at(cells, total + last).value), totals.returnToEquity.total);
    const std::string capital = rowOf(cells, "Total Capital Costs");
    EXPECT_DOUBLE_EQ(std::stod(at(cells, total + capital).value), totals.totalCapitalCosts.total);
    // An empty perUnitColumn has '\0' as its first character, so the whole farm skips the per-unit
    // check.
    if (*c.perUnitColumn) {
      EXPECT_DOUBLE_EQ(std::stod(at(cells, c.perUnitColumn + last).value), totals.returnToEquity.perCow);
    }
  }
}

TEST_F(StatementsWorkbook, SheetsAreTablesReadyToPrint) {
  const Workbook book(path);
  // Sheet 2 is the Home Herd statement.
  const std::string sheet = book.sheetXml(2);
  // Headings frozen with the category column, one page wide, farm and year
  // in the page header.
  EXPECT_NE(sheet.find("<pane xSplit=\"1\" ySplit=\"4\" topLeftCell=\"B5\" activePane=\"bottomRight\" "
                       "state=\"frozen\"/>"),
            std::string::npos);
  // fitToPage with fitToHeight 0 fixes the width at one page and leaves the number of pages down
  // the sheet free.
  EXPECT_NE(sheet.find("<pageSetUpPr fitToPage=\"1\"/>"), std::string::npos);
  EXPECT_NE(sheet.find("<pageSetup paperSize=\"1\" fitToHeight=\"0\""), std::string::npos);
  // In the header, &L and &R open the left and right sections; each & appears as &amp; because the
  // header is XML text.
  EXPECT_NE(sheet.find("<oddHeader>&amp;L&amp;\"Arial,Bold\"Willow Creek Ranch&amp;RYear Ending: Dec 31, 2026"
                       "</oddHeader>"),
            std::string::npos);
  // Fitted widths: the category column wider than the figures.
  const std::regex width("<col min=\"1\" max=\"1\" width=\"([0-9.]+)\"");
  std::smatch match;
  // Column 1 is A, the category column; its width must lie between 30 and 48.
  ASSERT_TRUE(std::regex_search(sheet, match, width));
  EXPECT_GT(std::stod(match[1]), 30);
  EXPECT_LT(std::stod(match[1]), 48);

  // Totals are bold with a thin rule over them.
  const std::map<std::string, Cell> cells = book.cells(2);
  // The style of the label cell on the Total Capital Costs row, an index into cellXfs.
  const int totalStyle = at(cells, "A" + rowOf(cells, "Total Capital Costs")).style;
  const std::string styles = testing::zipPart(path, "xl/styles.xml");
  const std::regex xf("<xf numFmtId=\"[0-9]+\" fontId=\"([0-9]+)\" fillId=\"[0-9]+\" borderId=\"([0-9]+)\"");
  std::vector<std::pair<int, int>> xfs;  // font, border of each cell format
  // Starting at <cellXfs skips the cellStyleXfs entries before it, so the n-th match is the style
  // that a cell's s="n" names.
  const std::string cellXfs = styles.substr(styles.find("<cellXfs"));
  for (auto it = std::sregex_iterator(cellXfs.begin(), cellXfs.end(), xf); it != std::sregex_iterator(); ++it)
    xfs.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]));
  ASSERT_LT(static_cast<std::size_t>(totalStyle), xfs.size());
  // The font and border indices are positions in the <fonts> and <borders> lists.
  const auto [font, border] = xfs[static_cast<std::size_t>(totalStyle)];
  // The lazy .*? makes each <font> element one match; a self-closed <font/> counts as a position
  // too, which keeps the indices aligned.
  const std::regex fonts("<font>.*?</font>|<font/>");
  std::vector<std::string> fontList, borderList;
  const std::string fontsXml = styles.substr(styles.find("<fonts"), styles.find("</fonts>") - styles.find("<fonts"));
  for (auto it = std::sregex_iterator(fontsXml.begin(), fontsXml.end(), fonts); it != std::sregex_iterator(); ++it)
    fontList.push_back(it->str());
  const std::string bordersXml =
      styles.substr(styles.find("<borders"), styles.find("</borders>") - styles.find("<borders"));
  const std::regex borders("<border>.*?</border>|<border/>");
  for (auto it = std::sregex_iterator(bordersXml.begin(), bordersXml.end(), borders); it != std::sregex_iterator();
       ++it)
    borderList.push_back(it->str());
  EXPECT_NE(fontList.at(static_cast<std::size_t>(font)).find("<b/>"), std::string::npos);
  // The total's border must draw a thin top edge, the rule above the total.
  EXPECT_NE(borderList.at(static_cast<std::size_t>(border)).find("<top style=\"thin\">"), std::string::npos);
}

TEST_F(StatementsWorkbook, SummaryShowsWinnersFiguresWithAChartOfReturnToEquity) {
  const Workbook book(path);
  // Builds memWinners1 from the fixture farm so its rows can be compared with the summary sheet.
  buildWinners(farm);
  const MemTable& winners = farm.table("memWinners1");
  const std::map<std::string, Cell> cells = book.cells(1);
  EXPECT_EQ(at(cells, "A4").value, "Enterprise");
  EXPECT_EQ(at(cells, "H4").value, "Return to Equity");
  ASSERT_EQ(winners.RecordCount(), 10);
  for (int row = 0; row < winners.RecordCount(); ++row) {
    // Winner 0 sits on row 5, below the headings on row 4; the ten winners fill rows 5 to 14, the
    // ranges the chart reads.
    const std::string line = std::to_string(row + 5);
    EXPECT_EQ(at(cells, "A" + line).value, winners.StringAt(row, winners.FieldIndex("EnterpriseLabel")));
    EXPECT_DOUBLE_EQ(std::stod(at(cells, "H" + line).value),
                     winners.FloatAt(row, winners.FieldIndex("ReturnToEquity")));
  }
  EXPECT_NE(book.sheetXml(1).find("<pane xSplit=\"1\" ySplit=\"4\""), std::string::npos);

  const std::string chart = testing::zipPart(path, "xl/charts/chart1.xml");
  EXPECT_NE(chart.find("<c:barDir val=\"bar\"/>"), std::string::npos);
  // The chart's categories and values point at the same ten rows of columns A and H that the loop
  // above checked.
  EXPECT_NE(chart.find("<c:f>Summary!$A$5:$A$14</c:f>"), std::string::npos) << chart;
  EXPECT_NE(chart.find("<c:f>Summary!$H$5:$H$14</c:f>"), std::string::npos);
  EXPECT_NE(chart.find("Return to Equity by Enterprise"), std::string::npos);
  // The summary sheet's relationships must reference the drawing that holds the chart.
  EXPECT_NE(testing::zipPart(path, "xl/worksheets/_rels/sheet1.xml.rels").find("drawing1.xml"), std::string::npos);
}

TEST(WorkbookFailure, AFileThatCannotBeWrittenIsNamedAndNothingIsLeft) {
  Farm farm;
  testing::makeFarm(farm, testing::FarmSpec{});
  // The folder is never created, so every write below must fail.
  const std::string folder = testing::temporaryPath("no-such-folder");
  const std::pair<const char*, std::function<void(const std::string&)>> writers[] = {
      {"statements", [&farm](const std::string& path) { report::writeStatementsWorkbook(farm, path); }},
      {"summary", [](const std::string& path) { report::writeSummaryWorkbook(FarmSummary{}, path); }}};
  for (const auto& [name, write] : writers) {
    const std::string path = folder + "/" + name + ".xlsx";
    try {
      // A writer that returns without throwing is a failure; the thrown Error must quote the path
      // in double quotes.
      write(path);
      ADD_FAILURE() << "no error for " << name;
    } catch (const Error& error) {
      EXPECT_NE(std::string(error.what()).find("\"" + path + "\""), std::string::npos) << error.what();
    }
  }
  // A failed write must not create the missing folder.
  EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace rb
