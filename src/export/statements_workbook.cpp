/*
 * Builds a workbook from a farm's analysis. It starts with a Summary sheet: the winners-and-losers
 * income table, the accrual adjustments closed by Whole Farm sums, and a Return to Equity bar
 * chart. Then, for each report kind in turn, comes one statement sheet per selected enterprise.
 * Figures are stored as numbers in the report's formats together with their printed text, and
 * section totals are SUM formulas that carry their computed value. Each report kind selects its
 * enterprises in the farm and builds its tables before its sheets read them, and the book is saved
 * once at the end.
 */
#include "export/statements_workbook.h"

#include <xlsxwriter.h>

#include <array>
#include <utility>

#include "analysis/report_data.h"
#include "analysis/statements.h"
#include "export/xlsx_tables.h"
#include "model/text_util.h"
#include "reports/report_format.h"
#include "reports/report_layouts.h"
#include "reports/report_parts.h"
#include "reports/winners_tables.h"

namespace rb::report {
namespace {

// The report's own formats: "#,0" amounts, "0.00" per unit, "0" counts.
const std::string kAmount = "#,##0";
const std::string kPerUnit = "0.00";
const std::string kCount = "0";

// Used for captions and total lines; with topRule it also draws the rule above a total.
CellStyle bold(bool topRule = false) {
  CellStyle style;
  style.bold = true;
  style.topRule = topRule;
  return style;
}

CellStyle figure(const std::string& format, bool isBold = false, bool topRule = false) {
  CellStyle style = numberStyle(format);
  style.bold = isBold;
  style.topRule = topRule;
  return style;
}

// Over a figure column a heading is right-aligned, so it lines up with the numbers; over the
// caption column it stays left.
CellStyle heading(bool overFigures) {
  CellStyle style;
  style.bold = style.bottomRule = style.wrap = true;
  style.right = overFigures;
  return style;
}

// Gives the text shown alongside a number: thousands separators for amounts, two decimals for
// per-unit figures, and no decimals for anything else.
std::string shown(const std::string& format, double value) {
  return format == kAmount ? formatThousands(value) : formatFixed(value, format == kPerUnit ? 2 : 0);
}

void writeFigure(XlsxSheet& sheet, int row, int column, std::optional<double> value, const std::string& format,
                 bool isBold = false, bool topRule = false) {
  // A column of -1 is one the statement leaves out, so nothing is written.
  if (column < 0) return;
  if (!value) {
    // A missing figure leaves the cell empty. On a total line it still gets a styled blank, so the
    // rule above stays unbroken across the row.
    if (topRule) sheet.blank(row, column, figure(format, isBold, topRule));
    return;
  }
  sheet.number(row, column, *value, figure(format, isBold, topRule), shown(format, *value));
}

// A1-style name of a column: 0 is "A".
std::string columnName(int column) {
  std::string name;
  // Bijective base 26, built from the last letter forward. For 27: the number becomes 28,
  // (28-1)%26=1 gives 'B', (28-1)/26=1 gives 'A', so the result is "AB". Column 25 is "Z" and 26
  // is "AA".
  for (++column; column > 0; column = (column - 1) / 26) name.insert(name.begin(), char('A' + (column - 1) % 26));
  return name;
}

// A sum over rows first..last (0-based) of a column, with its value.
void writeSum(XlsxSheet& sheet, int row, int column, int first, int last, double value, const std::string& format,
              bool topRule) {
  if (column < 0) return;
  const std::string letters = columnName(column);
  // Spreadsheet rows count from 1: first 4 and last 8 in column 1 give =SUM(B5:B9).
  const std::string formula =
      rb::format("=SUM(%s%d:%s%d)", letters.c_str(), first + 1, letters.c_str(), last + 1);
  // The computed value is stored with the formula, so a reader that does not recalculate still
  // shows the total.
  sheet.formula(row, column, formula, value, figure(format, true, topRule), shown(format, value));
}

// Page setup shared by every sheet: letter, one page wide, the farm and its
// year in the page header, the heading rows repeated on every page.
void printSetup(XlsxSheet& sheet, const Farm& farm, int headingRow) {
  lxw_worksheet* handle = sheet.handle();
  // Paper code 1 is Letter. Fitting to one page wide with a height of 0 lets the sheet run over as
  // many pages as it needs.
  worksheet_set_paper(handle, 1);
  worksheet_fit_to_pages(handle, 1, 0);
  worksheet_repeat_rows(handle, static_cast<lxw_row_t>(headingRow), static_cast<lxw_row_t>(headingRow));
  // The header has the business name at the left and the year end at the right, each passed
  // through headerText. &"Arial,Bold" sets the font of the part that follows it.
  const std::string header = "&L&\"Arial,Bold\"" + headerText(businessName(farm)) + "&R" + headerText("Year Ending: " + yearEndOf(farm));
  worksheet_set_header(handle, header.c_str());
  // The footer shows the sheet's name at the left and "Page n of m" at the right.
  worksheet_set_footer(handle, "&L&A&RPage &P of &N");
}

// --- Summary -------------------------------------------------------------------------

// Writes a table of enterprises from its heading row on; returns the row
// after it. The accrual table closes with its "Whole Farm" sums.
int summaryTable(XlsxSheet& sheet, const Farm& farm, const WinnersTable& spec, int headingRow, bool wholeFarm) {
  for (std::size_t column = 0; column < spec.headings.size(); ++column)
    sheet.text(headingRow, static_cast<int>(column), spec.headings[column], heading(column > 0));
  const MemTable& table = farm.table(spec.table);
  int row = headingRow + 1;
  // Holds up to seven figure columns, so spec.columns must not have more than seven entries.
  std::array<double, 7> sums{};
  // The sheet row advances with each record, so the record at index line lands at
  // headingRow+1+line.
  for (int line = 0; line < table.RecordCount(); ++line, ++row) {
    const RowReader cells(table, line);
    sheet.text(row, 0, cells.text("EnterpriseLabel"));
    for (std::size_t column = 0; column < spec.columns.size(); ++column) {
      const std::optional<double> value = cells.number(spec.columns[column]);
      // A missing figure adds nothing to the sum, and its cell stays empty.
      sums[column] += value.value_or(0);
      writeFigure(sheet, row, static_cast<int>(column) + 1, value, kAmount);
    }
  }
  // Without the Whole Farm line, the returned row is the one just after the last record.
  if (!wholeFarm) return row;
  sheet.text(row, 0, "Whole Farm", bold(true));
  for (std::size_t column = 0; column < spec.columns.size(); ++column)
    writeSum(sheet, row, static_cast<int>(column) + 1, headingRow + 1, row - 1, sums[column], kAmount, true);
  return row + 1;
}

// Plots one bar per table row, taking the enterprise labels from column A and the values from
// column 7 (H) of rows firstRow to lastRow on the named sheet.
void returnToEquityChart(XlsxBook& book, XlsxSheet& sheet, const std::string& sheetName, int firstRow, int lastRow) {
  lxw_chart* chart = workbook_add_chart(book.handle(), LXW_CHART_BAR);
  lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
  chart_series_set_categories(series, sheetName.c_str(), static_cast<lxw_row_t>(firstRow), 0,
                              static_cast<lxw_row_t>(lastRow), 0);
  chart_series_set_values(series, sheetName.c_str(), static_cast<lxw_row_t>(firstRow), 7,
                          static_cast<lxw_row_t>(lastRow), 7);
  chart_series_set_name(series, "Return to Equity");
  // Dark bars, and losses as white bars drawn in the same outline, so the
  // chart reads the same printed in black and white.
  lxw_chart_fill fill{};
  fill.color = 0x404040;
  chart_series_set_fill(series, &fill);
  lxw_chart_line outline{};
  outline.color = 0x000000;
  chart_series_set_line(series, &outline);
  chart_series_set_invert_if_negative(series);
  chart_title_set_name(chart, "Return to Equity by Enterprise");
  // In a bar chart the x axis is the horizontal one, of dollars, and the y
  // axis holds the enterprises: the first on top as in the table, their
  // names at the left edge clear of the losses' bars.
  chart_axis_set_name(chart->x_axis, "Dollars");
  chart_axis_set_num_format(chart->x_axis, "#,##0");
  chart_axis_set_reverse(chart->y_axis);
  chart_axis_set_label_position(chart->y_axis, LXW_CHART_AXIS_LABEL_POSITION_LOW);
  chart_axis_set_interval_unit(chart->y_axis, 1);  // every enterprise named
  chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
  lxw_chart_options options{};
  options.x_offset = 10;
  // A bar's height per enterprise over the title and the axis; 288 pixels
  // is the chart's own height.
  options.y_scale = std::max(1.0, (22.0 * (lastRow - firstRow + 1) + 110) / 288);
  // The chart's top is anchored at the heading row, in column J, to the right of the table.
  worksheet_insert_chart_opt(sheet.handle(), static_cast<lxw_row_t>(firstRow - 1), 9, chart, &options);
}

void summarySheet(XlsxBook& book, XlsxSheet& sheet, Farm& farm) {
  // The winners tables must be built before summaryTable reads them.
  buildWinners(farm);
  sheet.note(0, 0, "Enterprise Analysis - Winners & Losers", bold());
  sheet.note(1, 0, farmLine(farm));
  const int headingRow = 3;
  // The income table gets no Whole Farm line. Its returned row, plus one blank row, is where the
  // accruals title goes, and that table's headings follow on the next row.
  const int afterIncome = summaryTable(sheet, farm, kWinnersIncome, headingRow, false);
  sheet.note(afterIncome + 1, 0, "Summary of Accrual Adjustments", bold());
  summaryTable(sheet, farm, kWinnersAccruals, afterIncome + 2, true);
  // Freezes the rows through the heading and column A, so headings and enterprise names stay in
  // view while scrolling.
  worksheet_freeze_panes(sheet.handle(), headingRow + 1, 1);
  printSetup(sheet, farm, headingRow);
  worksheet_set_landscape(sheet.handle());
  sheet.fitColumns(10, 24);
  // The chart is added only when the income table has at least one enterprise row, and it covers
  // exactly those rows.
  if (afterIncome > headingRow + 1) returnToEquityChart(book, sheet, "Summary", headingRow + 1, afterIncome - 1);
}

// --- statements ----------------------------------------------------------------------

// The columns a statement sheet shows, as its report does: the number and
// weight of livestock sold, the non-cash part of costs, the dollars and the
// per-unit columns the report heads; -1 for a column it leaves out.
struct StatementColumns {
  // Sheet columns, or -1 for one the statement leaves out. last is the rightmost column used, so
  // that a total line's rule can span the whole row.
  int number = -1, weight = -1, nonCash = -1, total = -1, perCow = -1, perPound = -1;
  int last = 0;
};

// Column 0 holds the categories. The other columns are numbered from 1 in a fixed order, and only
// Non-cash and Total $ are always there. With no number or weight heading but both per-unit
// headings: Non-cash is 1, Total $ is 2, per cow is 3, per pound is 4, and last is 4.
StatementColumns columnsFor(const StatementHeadings& headings) {
  StatementColumns columns;
  int next = 1;
  if (!headings.number.empty()) columns.number = next++;
  if (!headings.weight.empty()) columns.weight = next++;
  columns.nonCash = next++;
  columns.total = next++;
  if (!headings.perCow.empty()) columns.perCow = next++;
  if (!headings.perPound.empty()) columns.perPound = next++;
  columns.last = next - 1;
  return columns;
}

// Writes one enterprise's statement down the sheet. row_ is the cursor that each section starts at
// and leaves just past its own rows, so write() has to call the sections in order.
class StatementSheet {
 public:
  // id_, headings_ and columns_ are initialized in the order they are declared below, and each
  // depends on the one before it. Reordering those fields would make them read uninitialized
  // values.
  StatementSheet(XlsxSheet& sheet, const Farm& farm, StatementKind kind, ReportKind report, int enterpriseRow)
      : sheet_(sheet), farm_(farm), kind_(kind), report_(report), enterpriseRow_(enterpriseRow),
        id_(RowReader(farm.table("memEnterprises"), enterpriseRow).text("enterprise")),
        headings_(statementHeadings(kind, id_)), columns_(columnsFor(headings_)) {}

  void write() {
    const RowReader enterprise(farm_.table("memEnterprises"), enterpriseRow_);
    sheet_.note(0, 0, enterprise.text("externalname"), bold());
    sheet_.note(1, 0, trimmed(productionLine(kind_, id_, enterprise.amount("numCows"), enterprise.amount("lbsProduced"))));
    const int headingRow = 3;
    headingLine(headingRow);
    // One blank row follows each of the first two sections.
    row_ = headingRow + 1;
    valueOfProduction();
    ++row_;
    variableCosts();
    ++row_;
    capital();
    worksheet_freeze_panes(sheet_.handle(), headingRow + 1, 1);
    printSetup(sheet_, farm_, headingRow);
    sheet_.fitColumns(9, 48);
  }

 private:
  void headingLine(int row) {
    sheet_.text(row, 0, "Category", heading(false));
    const std::pair<int, std::string> texts[] = {{columns_.number, headings_.number},
                                                 {columns_.weight, headings_.weight},
                                                 {columns_.nonCash, "Non-cash"},
                                                 {columns_.total, "Total $"},
                                                 {columns_.perCow, headings_.perCow},
                                                 {columns_.perPound, headings_.perPound}};
    // Columns of -1 are left out, so only the columns the statement shows get a heading.
    for (const auto& [column, text] : texts)
      if (column >= 0) sheet_.text(row, column, text, heading(true));
  }

  // Returns, in table order, the rows whose enterprise field equals this sheet's id; the result is
  // empty when there are none.
  std::vector<int> rowsOf(const MemTable& table) const {
    std::vector<int> rows;
    const int column = table.FieldIndex("enterprise");
    for (int row = 0; row < table.RecordCount(); ++row)
      if (table.StringAt(row, column) == id_) rows.push_back(row);
    return rows;
  }

  void sectionTitle(const char* title) { sheet_.text(row_++, 0, title, bold()); }

  // The detail rows of a statement table with a bold total over a rule;
  // `weight` is the column the table's Weight goes to.
  void section(const MemTable& table, int weight, const char* total) {
    const int first = row_;
    double sums[4] = {0, 0, 0, 0};
    for (const int line : rowsOf(table)) {
      const RowReader cells(table, line);
      sheet_.text(row_, 0, cells.text("categoryLabel"));
      writeFigure(sheet_, row_, columns_.number, cells.number("Number"), kCount);
      writeFigure(sheet_, row_, weight, cells.number("Weight"), weight == columns_.weight ? kCount : kAmount);
      writeFigure(sheet_, row_, columns_.total, cells.number("TotalDollars"), kAmount);
      writeFigure(sheet_, row_, columns_.perCow, cells.number("DollarCow"), kPerUnit);
      writeFigure(sheet_, row_, columns_.perPound, cells.number("DollarLb"), kPerUnit);
      // The sums use amount(), while the cells use number(), whose optional leaves a missing
      // figure's cell empty.
      sums[0] += cells.amount("Weight");
      sums[1] += cells.amount("TotalDollars");
      sums[2] += cells.amount("DollarCow");
      sums[3] += cells.amount("DollarLb");
      ++row_;
    }
    const int last = row_ - 1;
    sheet_.text(row_, 0, total, bold(true));
    // Every column of the total line first gets a styled blank, so the rule runs across the whole
    // row. The writeSum calls then put formulas in the columns that have totals.
    for (int column = 1; column <= columns_.last; ++column) sheet_.blank(row_, column, figure(kAmount, true, true));
    // The weight column of value of production is not totaled; writeSum ignores a column of -1.
    if (weight == columns_.nonCash) writeSum(sheet_, row_, weight, first, last, sums[0], kAmount, true);
    writeSum(sheet_, row_, columns_.total, first, last, sums[1], kAmount, true);
    writeSum(sheet_, row_, columns_.perCow, first, last, sums[2], kPerUnit, true);
    writeSum(sheet_, row_, columns_.perPound, first, last, sums[3], kPerUnit, true);
    ++row_;
  }

  void valueOfProduction() {
    sectionTitle("Value of Production");
    section(farm_.table("memEnterpriseRep1"), columns_.weight, "Value of Production");
  }

  void variableCosts() {
    sectionTitle("Variable Costs");
    section(farm_.table("memEnterpriseRep2"), columns_.nonCash, "Variable Costs");
  }

  void capitalLine(const RowReader& cells, const std::string& caption, const char* amount, const char* perCow,
                   const char* perPound) {
    sheet_.text(row_, 0, caption);
    writeFigure(sheet_, row_, columns_.total, cells.number(amount), kAmount);
    if (perCow) writeFigure(sheet_, row_, columns_.perCow, cells.number(perCow), kPerUnit);
    if (perPound) writeFigure(sheet_, row_, columns_.perPound, cells.number(perPound), kPerUnit);
    ++row_;
  }

  // A statement total, its per-unit forms left blank where they are zero as
  // the printed report leaves them.
  void totalLine(const std::string& caption, const UnitFigure& total, bool topRule) {
    sheet_.text(row_, 0, caption, bold(topRule));
    // Only a total line with a rule fills the row with blanks; the others leave cells without a
    // figure empty.
    for (int column = 1; column <= columns_.last && topRule; ++column)
      sheet_.blank(row_, column, figure(kAmount, true, true));
    writeFigure(sheet_, row_, columns_.total, total.total, kAmount, true, topRule);
    if (total.perCow != 0) writeFigure(sheet_, row_, columns_.perCow, total.perCow, kPerUnit, true, topRule);
    if (total.perLb != 0) writeFigure(sheet_, row_, columns_.perPound, total.perLb, kPerUnit, true, topRule);
    ++row_;
  }

  void capital() {
    const MemTable& table = farm_.table("memEnterpriseRep3");
    const std::vector<int> rows = rowsOf(table);
    // A row of -1 is passed when the enterprise has no row in the capital table.
    const RowReader cells(table, rows.empty() ? -1 : rows.front());
    sectionTitle("Capital Costs");
    capitalLine(cells, "Land Rent / Livestock Rent/Share Payments", "rent", "rentpercow", "rentperlb");
    capitalLine(cells, "Taxes, Water Rates, Lic. & Insurance", "taxes", "taxespercow", "taxesperlb");
    sheet_.text(row_++, 0, "Equipment and Building");
    capitalLine(cells, "   a) Depreciation", "depreciation", "depreciationpercow", "depreciationperlb");
    capitalLine(cells, "   b) Lease Payments", "lease", "leasepercow", "leaseperlb");
    capitalLine(cells, "Capital Interest", "interest", "interestpercow", "interestperlb");

    // These totals come from statementTotals as plain values, not as formulas over the sheet's
    // cells.
    const StatementTotals totals = statementTotals(farm_, report_, enterpriseRow_);
    totalLine("Total Capital Costs", totals.totalCapitalCosts, true);
    totalLine("Cash Costs", totals.cashCosts, false);
    totalLine("Total Production Costs", totals.totalProductionCosts, false);
    totalLine("Gross Margin *", totals.grossMargin, false);
    totalLine(kind_ == StatementKind::WholeFarm ? "Net Income" : "Return to Equity", totals.returnToEquity, false);
    ++row_;
    sectionTitle("Investment");
    capitalLine(cells, "   Buildings", "invBuildings", "invBuildingspercow", nullptr);
    capitalLine(cells, "   Machinery", "invMachinery", "invMachinerypercow", nullptr);
    capitalLine(cells, "   Breeding Stock", "invBreeding", "invBreedingpercow", nullptr);
    ++row_;
    CellStyle note;
    note.italic = true;
    sheet_.note(row_, 0, "* Value of production - Total production costs (excluding depreciation and unpaid labour)",
                note);
  }

  XlsxSheet& sheet_;
  const Farm& farm_;
  StatementKind kind_;
  ReportKind report_;
  int enterpriseRow_;
  std::string id_;
  StatementHeadings headings_;
  StatementColumns columns_;
  int row_ = 0;
};

// The statements of one report run, a sheet per enterprise.
void statementSheets(XlsxBook& book, Farm& farm, ReportKind report, StatementKind kind) {
  // The whole farm report selects the whole farm. Every other report selects the enterprises its
  // chooser gives, and writes no sheets when there are none.
  if (report == ReportKind::WholeFarm) {
    selectWholeFarm(farm);
  } else {
    const std::vector<std::string> ids = chooserEnterprises(farm, report);
    if (ids.empty()) return;
    selectEnterprises(farm, report, ids);
  }
  const rb::StatementKind statement{report, false};
  // Builds the capital and statement tables for the current selection; the sheets below read from
  // them.
  buildCapitalCosts(farm, statement);
  buildEnterpriseStatements(farm, statement);
  const MemTable& enterprises = farm.table("memEnterprises");
  // Adds one sheet per row of memEnterprises as the selection left it, named by the enterprise's
  // external name.
  for (int row = 0; row < enterprises.RecordCount(); ++row) {
    XlsxSheet& sheet = book.addSheet(RowReader(enterprises, row).text("externalname"));
    StatementSheet(sheet, farm, kind, report, row).write();
  }
}

}  // namespace

void writeStatementsWorkbook(Farm& farm, const std::string& path) {
  XlsxBook book(path);
  // The Summary comes first and is built before any report kind changes the farm's selection. The
  // statement kinds then follow in a fixed order, each adding its sheets after the last.
  XlsxSheet& summary = book.addSheet("Summary");
  summarySheet(book, summary, farm);
  for (const auto& [report, kind] : {std::pair{ReportKind::Livestock, StatementKind::Livestock},
                                     {ReportKind::Crop, StatementKind::Crop},
                                     {ReportKind::PastureAftermath, StatementKind::PastureAftermath},
                                     {ReportKind::Other, StatementKind::Other},
                                     {ReportKind::WholeFarm, StatementKind::WholeFarm}})
    statementSheets(book, farm, report, kind);
  // Nothing is written to path until this single save, after every sheet is complete.
  book.save();
}

}  // namespace rb::report
