/*
 * Lays out the farm summary as a paged document. layoutSummaryReport wraps the caller's Document
 * in a SummaryReport whose PageFlow calls decorate at each new page for the title, program line
 * and footer. build opens the first page, then writes each file's enterprises with a Whole Farm
 * line, then the statistics by kind, then the changes from the previous year; the last two appear
 * only when the summary holds rows for them. Every table row goes through figureLines, which asks
 * needInTable for room, so a page break inside a table repeats the headings remembered in
 * tableHeading_.
 */
#include "reports/summary_report.h"

#include <algorithm>
#include <array>

#include "analysis/report_data.h"
#include "model/text_util.h"
#include "reports/report_format.h"
#include "reports/report_parts.h"

namespace rb::report {
namespace {

const Font kBody{8, false, false};
const Font kBold{8, true, false};
const Font kPerUnit{7.5, false, true};
const Font kBand{9, true, false};
const Font kSection{11, true, false};
// Vertical advance after a figure line and after its smaller italic per-unit line.
constexpr double kRow = 3.7;
constexpr double kPerUnitRow = 3.4;

// Columns from the left margin: the label, the production measure, then the
// six money figures, each with its per-unit form under it.
constexpr double kLabelWidth = 50;
constexpr double kUnitsLeft = 50;
constexpr double kFiguresLeft = 74;
constexpr double kFigureWidth = 21.5;
// For each money column, the index within SummaryFigures of the per-unit figure printed under it;
// the third column has none, so its per-unit cell stays blank.
constexpr std::array<std::optional<std::size_t>, kSummaryMoneyCount> kPerUnitUnder = {
    kVopPerUnit, kVcPerUnit, std::nullopt, kTpcPerUnit, kGmPerUnit, kRtePerUnit};

// Column 0 starts at 74 and each later one 21.5 further on, so with six money columns tableRight
// is 74 + 6 × 21.5 = 203, the right edge used by the rules.
double figureLeft(std::size_t column) { return kFiguresLeft + static_cast<double>(column) * kFigureWidth; }
double tableRight() { return figureLeft(kSummaryMoneyCount); }

// A count of exactly 1 or an empty unit keeps the unit; two phrases pluralise their first word (3
// "lb gained" gives "lbs gained"); any other unit gets "s" appended, including for 0 units.
std::string plural(const std::string& unit, double units) {
  if (unit.empty() || units == 1) return unit;
  if (unit == "cow wintered") return "cows wintered";
  if (unit == "lb gained") return "lbs gained";
  return unit + "s";
}

class SummaryReport {
 public:
  // flow_ is declared after summary_ and settings_, so both are already bound when the flow first
  // calls decorate through the captured this.
  SummaryReport(const FarmSummary& summary, const ReportSettings& settings, Document& document)
      : summary_(summary), settings_(settings),
        flow_(document, PageFrame{}, [this](PageFlow& flow, int page) { return decorate(flow, page); }) {}

  // The first page must exist before any section writes to the flow.
  void build() {
    flow_.newPage();
    enterprises();
    if (!summary_.groups.empty()) groups();
    if (!summary_.changes.empty()) changes();
  }

 private:
  double decorate(PageFlow& flow, int page) {
    const double top = flow.frame().top;
    flow.text(0, top, flow.printableWidth(), "Farm Summary", Font{12, true, false}, Align::Center);
    flow.text(0, top + 6.5, 90, programLine(settings_), Font{10, true, false});
    const double footer = flow.footerTop();
    flow.text(0, footer, 60, format("Page %d", page), Font{9, false, false});
    flow.text(157.4, footer, 14, "printed:", Font{9, false, false});
    flow.text(171.5, footer, 30, formatReportDate(settings_.printedOn), Font{9, false, false});
    return top + 14;
  }

  // Bold headings wrapped in their columns and set on a common last line,
  // with a rule under them. A table that runs onto the next page shows them
  // again there.
  void headings(const std::string& first) {
    // Remembered so needInTable can repeat the same first heading after a page break.
    tableHeading_ = first;
    std::array<std::vector<std::string>, kSummaryMoneyCount> titles;
    // Starts at 1 so the heading band keeps one line even if every title wraps to nothing.
    std::size_t depth = 1;
    for (std::size_t column = 0; column < kSummaryMoneyCount; ++column) {
      titles[column] = wrapText(summaryFigureTitle(column), kFigureWidth - 1.5, kBold, settings_.textMeasurer());
      depth = std::max(depth, titles[column].size());
    }
    const double line = lineHeightMm(kBold.size);
    const double height = static_cast<double>(depth) * line + 1.4;
    // Reserves the headings plus one figure line and its per-unit line, so headings never end a
    // page alone.
    flow_.need(height + kRow + kPerUnitRow);
    // The y of the shared bottom line; each title is placed upward from it.
    const double last = flow_.y() + static_cast<double>(depth - 1) * line;
    flow_.text(0, last, kLabelWidth, first, kBold);
    flow_.text(kUnitsLeft, last, kFiguresLeft - kUnitsLeft, "Units", kBold, Align::Right);
    for (std::size_t column = 0; column < kSummaryMoneyCount; ++column) {
      // A shorter title starts lower: with depth 3, a one-line title starts at last and a
      // three-line title two lines above it, so all end on the same line.
      double y = last - static_cast<double>(titles[column].size() - 1) * line;
      for (const std::string& text : titles[column]) {
        flow_.text(figureLeft(column), y, kFigureWidth, text, kBold, Align::Right);
        y += line;
      }
    }
    // The rule sits 0.8 above the band's full height; the final 0.8 advance completes it.
    flow_.advance(height - 0.8);
    flow_.rule(0, tableRight(), flow_.y());
    flow_.advance(0.8);
  }

  // Room for a band of the table; on a new page the headings come first.
  void needInTable(double height) {
    // A page break is detected by comparing the page number before and after need.
    const int page = flow_.pageNumber();
    flow_.need(height);
    if (flow_.pageNumber() != page) headings(tableHeading_);
  }

  void sectionTitle(const std::string& title) {
    flow_.advance(3);
    // Reserves the section title, two heading lines, a gap and one figure line with its per-unit
    // line, so a title never ends a page without its table.
    flow_.need(lineHeightMm(kSection.size) + 2 * lineHeightMm(kBold.size) + 2 + kRow + kPerUnitRow);
    flow_.text(0, flow_.y(), flow_.printableWidth(), title, kSection);
    flow_.advance(lineHeightMm(kSection.size) + 1);
  }

  // A figure line and, where the row has a production measure, its per-unit line.
  void figureLines(const std::string& label, const Font& font, const std::string& units, const std::string& unit,
                   const SummaryFigures& figures) {
    // Callers pass an empty unit to suppress the per-unit line altogether.
    const bool perUnit = !unit.empty();
    needInTable(kRow + (perUnit ? kPerUnitRow : 0));
    double y = flow_.y();
    flow_.text(0, y, kLabelWidth, label, font);
    flow_.text(kUnitsLeft, y, kFiguresLeft - kUnitsLeft, units, font, Align::Right);
    for (std::size_t column = 0; column < kSummaryMoneyCount; ++column)
      placeFigure(flow_, figureLeft(column), figureLeft(column) + kFigureWidth, y, figures[column], 0, font);
    flow_.advance(kRow);
    if (!perUnit) return;
    y = flow_.y();
    // The per-unit label is indented 3 under the row's label.
    flow_.text(3, y, kLabelWidth, "per " + unit, kPerUnit);
    for (std::size_t column = 0; column < kSummaryMoneyCount; ++column)
      if (const auto under = kPerUnitUnder[column])
        placeFigure(flow_, figureLeft(column), figureLeft(column) + kFigureWidth, y, figures[*under], 2, kPerUnit);
    flow_.advance(kPerUnitRow);
  }

  void enterprises() {
    // next carries over between files: a file's enterprise rows must follow one another in the
    // same order as wholeFarms, since the inner loop stops at the first row from another file.
    std::size_t next = 0;
    for (const SummaryRow& whole : summary_.wholeFarms) {
      flow_.advance(2);
      // Keeps the two-line farm band and a little of what follows on one page.
      flow_.need(2 * lineHeightMm(kBand.size) + 12);
      flow_.text(0, flow_.y(), flow_.printableWidth(),
                 whole.farm + "  -  " + whole.business + "    Year Ending: " + formatYearEnd(whole.yearEnd), kBand);
      flow_.advance(lineHeightMm(kBand.size));
      flow_.text(0, flow_.y(), flow_.printableWidth(), whole.file, kPerUnit);
      flow_.advance(lineHeightMm(kPerUnit.size) + 0.5);
      headings("Enterprise");
      for (; next < summary_.enterprises.size() && summary_.enterprises[next].fileIndex == whole.fileIndex; ++next) {
        const SummaryRow& row = summary_.enterprises[next];
        const std::string units =
            row.units ? formatThousands(*row.units) + " " + plural(row.unit, *row.units) : std::string();
        // The per-unit line appears only when the measure exceeds 0.1 in size; units of 0.05 still
        // print in the Units column but get no per-unit line.
        figureLines(row.label, kBody, units, row.units && std::abs(*row.units) > 0.1 ? row.unit : "", row.figures);
      }
      // Room for the rule above Whole Farm; figureLines then reserves its own line.
      needInTable(kRow + 1);
      flow_.rule(0, tableRight(), flow_.y() + 0.3);
      flow_.advance(0.8);
      figureLines("Whole Farm", kBold, "", "", whole.figures);
    }
  }

  // Maps the kind ids to printed titles; an unlisted kind prints as it stands.
  static std::string kindTitle(const std::string& kind) {
    static const std::pair<const char*, const char*> titles[] = {
        {"cowcalf", "Cow-calf"}, {"feeders", "Feeders"}, {"forage", "Forage"}, {"pasture", "Pasture"},
        {"grain", "Grain"},      {"straw", "Straw"},     {"aftermath", "Aftermath"}, {"other", "Other"}};
    for (const auto& [name, title] : titles)
      if (kind == name) return title;
    return kind;
  }

  void groups() {
    sectionTitle("Statistics by Kind");
    flow_.text(0, flow_.y(), flow_.printableWidth(),
               "Top and bottom third: the average of the best and the worst third of the enterprises, ranked by "
               "return to equity per unit.",
               kPerUnit);
    flow_.advance(lineHeightMm(kPerUnit.size) + 1);
    headings("Kind and statistic");
    for (const GroupStatistics& group : summary_.groups) {
      // Reserves the kind line and all four statistics with their per-unit lines, so a group is
      // never split across pages.
      needInTable(kRow + 4 * (kRow + kPerUnitRow));
      flow_.text(0, flow_.y(), kLabelWidth, format("%s (%d)", kindTitle(group.kind).c_str(), group.count), kBold);
      flow_.advance(kRow);
      const std::string unit(productionUnitOf(group.kind));
      // A statistic gets a per-unit line only when its return-to-equity per unit has a value.
      for (const auto& [name, figures] : {std::pair{"Mean", &group.mean}, {"Median", &group.median},
                                          {"Top third", &group.topThird}, {"Bottom third", &group.bottomThird}})
        figureLines(std::string("   ") + name, kBody, "", (*figures)[kRtePerUnit] ? unit : "", *figures);
    }
  }

  void changes() {
    sectionTitle("Change from the Previous Year");
    headings("Enterprise");
    // Holds the last heading printed, so adjacent changes of one farm, business and pair of years
    // share a single heading.
    std::string farm;
    for (const YearChange& change : summary_.changes) {
      const std::string heading = change.farm + "  -  " + change.business + ": " + formatYearEnd(change.fromYearEnd) +
                                  " to " + formatYearEnd(change.toYearEnd);
      if (heading != farm) {
        // The heading plus the first change and its per-unit line must fit together.
        needInTable(kRow + kRow + kPerUnitRow);
        flow_.text(0, flow_.y(), flow_.printableWidth(), heading, kBold);
        flow_.advance(kRow);
        farm = heading;
      }
      figureLines("   " + change.label, kBody, "", change.difference[kRtePerUnit] ? std::string(productionUnitOf(change.kind)) : "",
                  change.difference);
    }
  }

  const FarmSummary& summary_;
  const ReportSettings& settings_;
  PageFlow flow_;
  std::string tableHeading_;
};

}  // namespace

Document layoutSummaryReport(const FarmSummary& summary, const ReportSettings& settings) {
  Document document;
  // The document title is set before build lays out any page.
  document.title = "Farm Summary";
  SummaryReport(summary, settings, document).build();
  return document;
}

}  // namespace rb::report
