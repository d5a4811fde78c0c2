// repWinners: every enterprise side by side, then the accrual adjustments
// that separate its cash figures from the total ones.
#include <array>

#include "reports/report_format.h"
#include "reports/report_layouts.h"
#include "reports/report_parts.h"
#include "reports/winners_tables.h"

namespace rb::report {
namespace {

constexpr double kRow = 4.2;
constexpr double kLabelWidth = 38;
// The seven figure columns of both tables, side by side from kFirstFigure to
// the right margin. The fifth is wide enough for "Changes in Purch. Feed
// Inventory" on two lines.
constexpr double kFirstFigure = 40;
constexpr std::array<double, 7> kFigureWidths{21.5, 21.5, 21.5, 21.5, 34, 21.5, 21.5};
constexpr double kHeadingGap = 2;  // between a heading and its left neighbour
constexpr double kNarrowHeading = 21.5 - kHeadingGap;
const Font kBody{10, false, false};
const Font kBold{10, true, false};

using TableSpec = WinnersTable;
constexpr const TableSpec& kIncome = kWinnersIncome;
constexpr const TableSpec& kAdjustments = kWinnersAccruals;

constexpr double figureLeft(int column) {
  double left = kFirstFigure;
  for (int i = 0; i < column; ++i) left += kFigureWidths[static_cast<std::size_t>(i)];
  return left;
}
constexpr double figureWidth(int column) { return kFigureWidths[static_cast<std::size_t>(column)]; }
constexpr double kTableRight = figureLeft(7);

class WinnersReport {
 public:
  WinnersReport(const Farm& farm, const ReportSettings& settings, Document& document)
      : farm_(farm), settings_(settings),
        flow_(document, PageFrame{}, [this](PageFlow& flow, int) { return decorate(flow); }) {}

  void build() {
    flow_.newPage();
    table(kIncome, false);
    flow_.advance(6);
    flow_.need(kRow + 4 * kRow);
    flow_.text(0, flow_.y(), 120, "Summary of Accrual Adjustments", kBold);
    flow_.advance(kRow + 1);
    table(kAdjustments, true);
  }

 private:
  double decorate(PageFlow& flow) {
    const double top = flow.frame().top;
    flow.text(0, top, flow.printableWidth(), "Enterprise Analysis - Winners & Losers", Font{12, true, false},
              Align::Center);
    flow.text(0, top + 6.5, 90, programLine(settings_), kBold);
    flow.text(0, top + 11, 90, businessName(farm_), Font{9, false, false});
    // The date ends where the tables end.
    const double footer = flow.footerTop();
    const std::string date = formatReportDate(settings_.printedOn);
    const double dateLeft = kTableRight - settings_.textMeasurer().widthMm(date, kBody);
    flow.text(0, footer, 150, farmLine(farm_), kBody);
    flow.text(dateLeft - 16, footer, 14, "printed:", kBody, Align::Right);
    flow.text(dateLeft - 2, footer, kTableRight - dateLeft + 2, date, kBody, Align::Right);
    return top + 19;
  }

  // The bold headings wrapped in their column boxes, with a rule under them.
  void headings(const TableSpec& tableLayout) {
    std::array<std::vector<std::string>, 8> lines;
    std::size_t depth = 1;
    const TextMeasurer& measurer = settings_.textMeasurer();
    lines[0] = wrapText(tableLayout.headings[0], kLabelWidth, kBold, measurer);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      // As narrow as the narrowest column, so that the headings wrap alike;
      // over the column's whole width only where that would take three lines.
      lines[i] = wrapText(tableLayout.headings[i], kNarrowHeading, kBold, measurer);
      if (lines[i].size() > 2)
        lines[i] = wrapText(tableLayout.headings[i], figureWidth(static_cast<int>(i) - 1) - kHeadingGap, kBold,
                            measurer);
    }
    for (const auto& heading : lines) depth = std::max(depth, heading.size());
    const double line = lineHeightMm(kBold.size);
    flow_.need(static_cast<double>(depth) * line + 1.5 + kRow);
    const double top = flow_.y();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Headings sit on the line above the figures, so shorter ones drop down.
      double y = top + static_cast<double>(depth - lines[i].size()) * line;
      for (const std::string& text : lines[i]) {
        if (i == 0)
          flow_.text(0, y, kLabelWidth, text, kBold);
        else
          flow_.text(figureLeft(static_cast<int>(i) - 1), y, figureWidth(static_cast<int>(i) - 1), text, kBold,
                     Align::Right);
        y += line;
      }
    }
    flow_.advance(static_cast<double>(depth) * line + 0.5);
    flow_.rule(0, kTableRight, flow_.y());
    flow_.advance(1);
  }

  void table(const TableSpec& tableLayout, bool wholeFarmLine) {
    const MemTable& data = farm_.table(tableLayout.table);
    headings(tableLayout);
    std::array<double, 7> sums{};
    for (int row = 0; row < data.RecordCount(); ++row) {
      if (flow_.y() + kRow > flow_.bodyBottom()) {
        flow_.newPage();
        headings(tableLayout);  // a table that runs on shows its headings again
      }
      const RowReader cells(data, row);
      const double y = flow_.y();
      flow_.text(0, y, kLabelWidth, cells.text("EnterpriseLabel"), kBody);
      for (int column = 0; column < 7; ++column) {
        const auto value = cells.number(tableLayout.columns[static_cast<std::size_t>(column)]);
        placeFigure(flow_, figureLeft(column), figureLeft(column + 1), y, value, 0, kBody);
        sums[static_cast<std::size_t>(column)] += value.value_or(0);
      }
      flow_.advance(kRow);
    }
    flow_.need(1.5 + (wholeFarmLine ? kRow : 0));
    flow_.rule(0, kTableRight, flow_.y() + 0.5);
    flow_.advance(1.5);
    if (!wholeFarmLine) return;
    const double y = flow_.y();
    flow_.text(0, y, kLabelWidth, "Whole Farm", kBold);
    for (int column = 0; column < 7; ++column)
      placeFigure(flow_, figureLeft(column), figureLeft(column + 1), y, sums[static_cast<std::size_t>(column)], 0,
                  kBold);
    flow_.advance(kRow);
  }

  const Farm& farm_;
  const ReportSettings& settings_;
  PageFlow flow_;
};

}  // namespace

Document layoutWinnersReport(const Farm& farm, const ReportSettings& settings) {
  Document document;
  document.title = "Enterprise Analysis - Winners & Losers";
  WinnersReport(farm, settings, document).build();
  return document;
}

}  // namespace rb::report
