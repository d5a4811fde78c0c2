#include "export/spreadsheet_grid.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "model/values.h"

namespace rb::report {
namespace {

// Texts whose tops lie this close together stand on one line.
constexpr double kSameLineMm = 1.2;

int columnAt(double x) {
  return std::clamp(static_cast<int>(std::floor(x / kSpreadsheetColumnMm)), 0, kSpreadsheetMaxColumns - 1);
}

struct SheetLine {
  double top;
  int row;
};

// The cells along the foot of which the page's rules run: for each rule, the
// line whose texts stand above it, in every column from the rule's start to
// its end (a rule that ends on a column's edge stays out of that column).
std::set<std::pair<int, int>> ruledCells(const Page& page, const std::vector<SheetLine>& lines) {
  std::set<std::pair<int, int>> ruled;
  for (const LineItem& rule : page.lines) {
    const double y = std::max(rule.y1, rule.y2);
    const SheetLine* above = nullptr;
    for (const SheetLine& line : lines)
      if (line.top < y) above = &line;
    if (!above) continue;
    const double left = std::min(rule.x1, rule.x2), right = std::max(rule.x1, rule.x2);
    for (int column = columnAt(left); column <= columnAt(std::max(left, right - 0.01)); ++column)
      ruled.insert({above->row, column});
  }
  return ruled;
}

}  // namespace

SpreadsheetLayout spreadsheetLayout(const Document& document) {
  SpreadsheetLayout layout;
  std::vector<SpreadsheetCell>& cells = layout.cells;
  int nextRow = 0;
  for (const Page& page : document.pages) {
    // Texts and charts from the top of the page down.
    struct Item {
      double x, y;
      const TextItem* text;
      const ChartItem* chart;
    };
    std::vector<Item> items;
    for (const TextItem& item : page.texts)
      if (!item.text.empty()) items.push_back({item.x, item.y, &item, nullptr});
    for (const ChartItem& chart : page.charts) items.push_back({chart.x, chart.y, nullptr, &chart});
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
    double lineTop = -1e9;
    int row = nextRow - 1;
    std::set<int> taken;
    std::vector<SheetLine> lines;
    const std::size_t pageStart = cells.size();
    for (const Item& item : items) {
      if (item.chart) {
        layout.pictures.push_back({++row, columnAt(item.x), item.chart});
        row += std::max(1, static_cast<int>(std::ceil(item.chart->height / kSpreadsheetRowMm))) - 1;
        lineTop = item.chart->y + item.chart->height;
        taken.clear();
        continue;
      }
      if (item.y - lineTop > kSameLineMm) {
        lineTop = item.y;
        ++row;
        taken.clear();
        lines.push_back({lineTop, row});
      }
      int column = columnAt(item.x);
      while (taken.count(column) && column < kSpreadsheetMaxColumns - 1) ++column;
      if (taken.count(column)) continue;  // a full row of 256 texts: nothing sensible is left to do
      taken.insert(column);
      const TextItem& text = *item.text;
      cells.push_back({row, column, text.text, text.number, text.numberFormat, text.font, text.align});
    }
    std::set<std::pair<int, int>> ruled = ruledCells(page, lines);
    for (std::size_t i = pageStart; i < cells.size(); ++i)
      cells[i].ruleBelow = ruled.erase({cells[i].row, cells[i].column}) > 0;
    for (const auto& [ruledRow, column] : ruled) {
      SpreadsheetCell border;
      border.row = ruledRow;
      border.column = column;
      border.ruleBelow = true;
      cells.push_back(border);
    }
    nextRow = row + 2;  // an empty row between pages
  }
  if (nextRow - 1 > kSpreadsheetMaxRows)
    throw Error("The report is too long for a spreadsheet: it needs " + std::to_string(nextRow - 1) + " rows.");
  std::stable_sort(cells.begin(), cells.end(), [](const SpreadsheetCell& a, const SpreadsheetCell& b) {
    return a.row < b.row || (a.row == b.row && a.column < b.column);
  });
  return layout;
}

std::vector<SpreadsheetCell> spreadsheetCells(const Document& document) {
  return spreadsheetLayout(document).cells;
}

}  // namespace rb::report
