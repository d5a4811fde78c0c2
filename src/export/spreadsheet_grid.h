#pragma once
// A report's pages as spreadsheet cells: each text lands in the column its
// left edge falls in (columns 16.934 mm wide, a spreadsheet's default width)
// and in the row of its line. Lines of every page follow one another, an
// empty row between pages; rows keep their default height. The rules under
// headings and above totals become borders under the cells of the line above
// them, across the columns the rule spans.
#include <optional>
#include <string>
#include <vector>

#include "reports/report_document.h"

namespace rb::report {

inline constexpr double kSpreadsheetColumnMm = 16.934;
inline constexpr int kSpreadsheetMaxRows = 65536;  // the .xls limit, kept for both formats
inline constexpr int kSpreadsheetMaxColumns = 256;

struct SpreadsheetCell {
  int row = 0;
  int column = 0;
  std::string text;              // the text as printed
  std::optional<double> number;  // a figure: the cell holds the number
  std::string numberFormat;
  Font font;
  Align align = Align::Left;
  bool ruleBelow = false;  // a thin border along the cell's foot
};

// A chart placed as a picture with its top-left corner in a cell.
struct SpreadsheetPicture {
  int row = 0;
  int column = 0;
  const ChartItem* chart = nullptr;
};

// The height of a row at a spreadsheet's default (12.75 points), by which a
// picture's rows are counted.
inline constexpr double kSpreadsheetRowMm = 4.498;

struct SpreadsheetLayout {
  std::vector<SpreadsheetCell> cells;
  std::vector<SpreadsheetPicture> pictures;
};

// The cells in row order, then column order. Two texts that would share a
// cell keep both: the later moves to the next free column of its row. A rule
// under a column without text gives a cell with no text and no number that
// only carries the border; a rule above every text of its page gives none. A
// chart starts a row of its own and takes as many rows as its height covers,
// so what follows it lands below it. Throws rb::Error when the report needs
// more rows than a sheet holds.
SpreadsheetLayout spreadsheetLayout(const Document& document);
std::vector<SpreadsheetCell> spreadsheetCells(const Document& document);

}  // namespace rb::report
