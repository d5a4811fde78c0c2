/*
 * Tests how spreadsheetCells places a report's texts and rules on a grid. Texts go to the row and
 * column of their position, ordered line by line and page after page; a text whose cell is taken
 * moves right to the next free column, and empty texts are dropped. Rules become a border below
 * the cells of the line just above them, with blank cells added in ruled columns that hold no
 * text.
 */
#include "export/spreadsheet_grid.h"

#include <gtest/gtest.h>

#include "reports/report_fixtures.h"

namespace rb::report {
namespace {

using testing::textItem;

TEST(SpreadsheetGrid, TextsLandInTheCellOfTheirPositionLineByLinePageAfterPage) {
  Document document;
  Page first;
  // Texts at y 30.0 to 30.9 all share row 0 and come out ordered by column, whatever their order
  // here.
  first.texts = {textItem(40.0, 30.4, "Total $"), textItem(10.0, 30.0, "Category"),
                 textItem(130.45, 30.9, "108,721", 108721.2),
                 textItem(12.0, 30.2, "clash"),  // the cell of "Category": moves to the next free column
                 textItem(10.0, 34.5, "Weaned Calf Sales"), textItem(10.0, 60.0, ""),  // empty texts take no cell
                 textItem(300.0, 34.5, "far right")};
  Page second;
  second.texts = {textItem(10.0, 12.0, "Page two")};
  document.pages = {first, second};

  const std::vector<SpreadsheetCell> cells = spreadsheetCells(document);
  struct Expected {
    int row, column;
    const char* text;
    bool figure;
  };
  // Page one fills rows 0 and 1, and page two's text starts at row 3.
  const Expected expected[] = {{0, 0, "Category", false}, {0, 1, "clash", false},           {0, 2, "Total $", false},
                               {0, 7, "108,721", true},   {1, 0, "Weaned Calf Sales", false}, {1, 17, "far right", false},
                               {3, 0, "Page two", false}};
  ASSERT_EQ(cells.size(), std::size(expected));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].row, expected[i].row) << expected[i].text;
    EXPECT_EQ(cells[i].column, expected[i].column) << expected[i].text;
    EXPECT_EQ(cells[i].text, expected[i].text);
    EXPECT_EQ(cells[i].number.has_value(), expected[i].figure) << expected[i].text;
  }
  // The figure keeps its number and the #,##0 format.
  EXPECT_EQ(*cells[3].number, 108721.2);
  EXPECT_EQ(cells[3].numberFormat, "#,##0");
}

// Where a report's rules land as borders: under the cells of the line above
// the rule, in the columns the rule spans, blank cells made where needed.
TEST(SpreadsheetGrid, RulesBecomeBordersUnderTheLineAboveThem) {
  struct Case {
    const char* name;
    LineItem rule;
    std::vector<std::pair<int, int>> ruled;  // (row, column) with a border below
    std::size_t blanks;                      // cells made only for their border
  };
  // The texts lie at y 30, 35 and 40, rows 0 to 2: a rule at 33 falls between rows 0 and 1 and
  // borders row 0, one at 38 borders row 1, one at 5 has no line above it and borders nothing, and
  // one at 50 borders the last row.
  const Case cases[] = {
      {"under the heading, texts and gaps alike", {10, 33, 60, 33, 0.25}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, 2},
      {"ending on a column's edge stays out of it", {10, 38, 33.868, 38, 0.25}, {{1, 0}, {1, 1}}, 1},
      {"above every text of the page", {10, 5, 60, 5, 0.25}, {}, 0},
      {"below the last line", {10, 50, 20, 50, 0.25}, {{2, 0}, {2, 1}}, 1},
  };
  for (const Case& c : cases) {
    Document document;
    Page page;
    page.texts = {textItem(10.0, 30.0, "Category"), textItem(45.0, 30.0, "Total $"),
                  textItem(10.0, 35.0, "Seed", 12.0), textItem(10.0, 40.0, "Total")};
    page.lines = {c.rule};
    document.pages = {page};
    std::vector<std::pair<int, int>> ruled;
    std::size_t blanks = 0;
    for (const SpreadsheetCell& cell : spreadsheetCells(document)) {
      if (cell.ruleBelow) ruled.emplace_back(cell.row, cell.column);
      if (cell.text.empty()) {
        ++blanks;
        // A cell made only for its border holds no text and no number.
        EXPECT_TRUE(cell.ruleBelow && !cell.number) << c.name;
      }
    }
    EXPECT_EQ(ruled, c.ruled) << c.name;
    EXPECT_EQ(blanks, c.blanks) << c.name;
  }
}

}  // namespace
}  // namespace rb::report
