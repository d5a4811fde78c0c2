#include "export/spreadsheet_grid.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "model/values.h"

namespace rb::report {
namespace {

// Texts whose tops lie this close together stand on one line.
constexpr double kSameLineMm = 1.2;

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
    for (const Item& item : items) {
      const int column = std::clamp(static_cast<int>(std::floor(item.x / kSpreadsheetColumnMm)), 0,
                                    kSpreadsheetMaxColumns - 1);
      if (item.chart) {
        layout.pictures.push_back({++row, column, item.chart});
        row += std::max(1, static_cast<int>(std::ceil(item.chart->height / kSpreadsheetRowMm))) - 1;
        lineTop = item.chart->y + item.chart->height;
        taken.clear();
        continue;
      }
      if (item.y - lineTop > kSameLineMm) {
        lineTop = item.y;
        ++row;
        taken.clear();
      }
      int free = column;
      while (taken.count(free) && free < kSpreadsheetMaxColumns - 1) ++free;
      if (taken.count(free)) continue;  // a full row of 256 texts: nothing sensible is left to do
      taken.insert(free);
      const TextItem& text = *item.text;
      cells.push_back({row, free, text.text, text.number, text.numberFormat, text.font, text.align});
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
