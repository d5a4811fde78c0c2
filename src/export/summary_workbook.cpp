/*
 * Writes a farm summary as an Excel workbook with four sheets, in the order enterprises, whole
 * farms, per-kind statistics and year-on-year changes. Each sheet follows the same sequence:
 * startTable writes the bold heading row and sets freezing and printing, rows are written from row
 * 1 with writeFigures placing the figures, and endTable adds the filter and fits the columns.
 * figureStyle and shownFigure split figures by the same index test, so a cell's number format and
 * its shown text agree.
 */
#include "export/summary_workbook.h"

#include <xlsxwriter.h>

#include "export/xlsx_tables.h"
#include "reports/report_format.h"

namespace rb::report {
namespace {

// Bold headings that wrap over their column, ruled underneath.
CellStyle heading(bool overFigures) {
  CellStyle style;
  style.bold = style.bottomRule = style.wrap = true;
  style.right = overFigures;
  return style;
}

// Figures with an index below kSummaryMoneyCount are whole amounts; every later figure gets two
// decimals.
CellStyle figureStyle(std::size_t figure) { return numberStyle(figure < kSummaryMoneyCount ? "#,##0" : "#,##0.00"); }

std::string shownFigure(std::size_t figure, double value) {
  // This must match figureStyle's choice for the same index, since the text stands for how the
  // number appears in its cell.
  return figure < kSummaryMoneyCount ? formatThousands(value) : formatThousands(value) + ".00";
}

// Headings over the first row, frozen, with the sheet printed landscape and
// one page wide.
void startTable(XlsxSheet& sheet, const std::vector<std::string>& texts, int firstFigure, const std::string& title) {
  // Headings at or after firstFigure are right-aligned to sit over numbers.
  for (std::size_t column = 0; column < texts.size(); ++column)
    sheet.text(0, static_cast<int>(column), texts[column],
               heading(static_cast<int>(column) >= firstFigure));
  lxw_worksheet* handle = sheet.handle();
  worksheet_freeze_panes(handle, 1, 0);
  worksheet_set_landscape(handle);
  worksheet_set_paper(handle, 1);  // letter
  // Zero pages tall lets the height run to as many pages as needed.
  worksheet_fit_to_pages(handle, 1, 0);
  // The heading row is repeated at the top of every printed page.
  worksheet_repeat_rows(handle, 0, 0);
  worksheet_set_header(handle, ("&C&\"Arial,Bold\"" + headerText(title)).c_str());
  worksheet_set_footer(handle, "&CPage &P of &N");
}

void endTable(XlsxSheet& sheet, int rows, int columns) {
  // The filter spans the heading row through the last data row; a sheet with no data rows gets no
  // filter.
  if (rows > 0) worksheet_autofilter(sheet.handle(), 0, 0, static_cast<lxw_row_t>(rows), static_cast<lxw_col_t>(columns - 1));
  sheet.fitColumns(8, 40);
}

void writeFigures(XlsxSheet& sheet, int row, int column, const SummaryFigures& figures) {
  // Figures with no value leave their cell empty rather than writing zero.
  for (std::size_t figure = 0; figure < kSummaryFigureCount; ++figure)
    if (figures[figure])
      sheet.number(row, column + static_cast<int>(figure), *figures[figure], figureStyle(figure),
                   shownFigure(figure, *figures[figure]));
}

std::vector<std::string> figureTitles() {
  std::vector<std::string> titles;
  for (std::size_t figure = 0; figure < kSummaryFigureCount; ++figure)
    titles.emplace_back(summaryFigureTitle(figure));
  return titles;
}

void rowsSheet(XlsxBook& book, const char* name, const std::vector<SummaryRow>& rows) {
  XlsxSheet& sheet = book.addSheet(name);
  std::vector<std::string> titles = {"File", "Farm", "Business", "Year End", "Enterprise", "Kind", "Label", "Unit",
                                     "Units"};
  const int firstFigure = static_cast<int>(titles.size());
  for (std::string& title : figureTitles()) titles.push_back(std::move(title));
  // Passing firstFigure - 1 also right-aligns the Units heading: with 9 text titles, columns 8
  // onward are right-aligned.
  startTable(sheet, titles, firstFigure - 1, std::string("Farm Summary - ") + name);
  int row = 1;
  for (const SummaryRow& line : rows) {
    int column = 0;
    for (const std::string* text : {&line.file, &line.farm, &line.business, &line.yearEnd, &line.enterprise,
                                    &line.kind, &line.label, &line.unit})
      sheet.text(row, column++, *text);
    if (line.units) {
      // Units for the cowcalf kind are whole numbers; other kinds show one decimal.
      const bool whole = line.kind == "cowcalf";
      sheet.number(row, column, *line.units, numberStyle(whole ? "#,##0" : "#,##0.0"),
                   formatThousands(*line.units) + (whole ? "" : ".0"));
    }
    writeFigures(sheet, row, firstFigure, line.figures);
    ++row;
  }
  // row ends one past the last written row, so row - 1 is the number of data rows and also the
  // last row's index.
  endTable(sheet, row - 1, static_cast<int>(titles.size()));
}

void groupsSheet(XlsxBook& book, const std::vector<GroupStatistics>& groups) {
  XlsxSheet& sheet = book.addSheet("Groups");
  std::vector<std::string> titles = {"Kind", "Count", "Statistic"};
  for (std::string& title : figureTitles()) titles.push_back(std::move(title));
  // With firstFigure 1, the Count and Statistic headings are right-aligned along with the figures.
  startTable(sheet, titles, 1, "Farm Summary - Statistics by Kind");
  int row = 1;
  for (const GroupStatistics& group : groups) {
    // Each group takes four rows, and each row repeats the kind and count so the rows still read
    // correctly when filtered.
    for (const auto& [statistic, figures] :
         {std::pair{"Mean", &group.mean}, {"Median", &group.median}, {"Top third", &group.topThird},
          {"Bottom third", &group.bottomThird}}) {
      sheet.text(row, 0, group.kind);
      sheet.number(row, 1, group.count, numberStyle("0"), std::to_string(group.count));
      sheet.text(row, 2, statistic);
      writeFigures(sheet, row, 3, *figures);
      ++row;
    }
  }
  endTable(sheet, row - 1, static_cast<int>(titles.size()));
}

void changesSheet(XlsxBook& book, const std::vector<YearChange>& changes) {
  XlsxSheet& sheet = book.addSheet("Changes");
  std::vector<std::string> titles = {"Farm", "Business", "Enterprise", "Kind", "Label", "From Year End",
                                     "To Year End"};
  const int firstFigure = static_cast<int>(titles.size());
  for (std::string& title : figureTitles()) titles.push_back(std::move(title));
  // Unlike the row sheets, the year-end headings stay left-aligned, since every column before the
  // figures holds text.
  startTable(sheet, titles, firstFigure, "Farm Summary - Change from the Previous Year");
  int row = 1;
  for (const YearChange& change : changes) {
    int column = 0;
    for (const std::string* text : {&change.farm, &change.business, &change.enterprise, &change.kind, &change.label,
                                    &change.fromYearEnd, &change.toYearEnd})
      sheet.text(row, column++, *text);
    writeFigures(sheet, row, firstFigure, change.difference);
    ++row;
  }
  endTable(sheet, row - 1, static_cast<int>(titles.size()));
}

}  // namespace

void writeSummaryWorkbook(const FarmSummary& summary, const std::string& path) {
  XlsxBook book(path);
  rowsSheet(book, "Enterprises", summary.enterprises);
  rowsSheet(book, "Whole Farms", summary.wholeFarms);
  groupsSheet(book, summary.groups);
  changesSheet(book, summary.changes);
  // Sheets appear in the order they were added; save must come after all of them are written.
  book.save();
}

}  // namespace rb::report
