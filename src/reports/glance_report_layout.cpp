/*
 * Builds the Farm at a Glance document. The enterprise rows of memGlance are read once into
 * Enterprise values when a GlanceReport is constructed. build() then starts the first page, adds a
 * note on data gaps, and lays out the charts: return to equity, one cost-per-unit chart for each
 * unit that has measured enterprises, and value against costs. Every chart goes through place(),
 * which moves it to a new page or narrows its bands to fit. Every page's header and footer come
 * from decorate(), which PageFlow calls each time it starts a page.
 */
#include "reports/glance_report.h"

#include <algorithm>
#include <cmath>

#include "model/text_util.h"
#include "reports/bar_chart.h"
#include "reports/report_format.h"
#include "reports/report_parts.h"

namespace rb::report {
namespace {

const Font kNote{8, false, true};
constexpr double kChartGap = 7;

// Dark for what was earned or produced, light and hatched for capital and
// costs, white for the family's own labour: apart on any printer.
constexpr Shade kDark{0.3, false};
constexpr Shade kLightHatched{0.88, true};
constexpr Shade kWhite{1.0, false};

struct Enterprise {
  std::string label, kind, unit;
  std::optional<double> units;
  double valueOfProduction = 0, variableCosts = 0, unpaidLabour = 0, capitalCosts = 0, productionCosts = 0,
         returnToEquity = 0;
  // Units that are missing or within 0.1 of zero count as unmeasured. This also keeps the per-unit
  // divisions in costPerUnit() from dividing by zero or by a near-zero amount.
  bool measured() const { return units && std::abs(*units) > 0.1; }
};

std::vector<Enterprise> enterprisesOf(const Farm& farm) {
  const MemTable& table = farm.table("memGlance");
  std::vector<Enterprise> list;
  for (int row = 0; row < table.RecordCount(); ++row) {
    const RowReader cells(table, row);
    // Reads every row of memGlance in table order. The value chart keeps that order, and so does
    // the ranking among ties.
    list.push_back({cells.text("enterpriseLabel"), cells.text("kind"), cells.text("unit"), cells.number("units"),
                    cells.amount("ValueOfProduction"), cells.amount("VariableCosts"), cells.amount("UnpaidLabour"),
                    cells.amount("CapitalCosts"), cells.amount("TotalProductionCosts"),
                    cells.amount("ReturnToEquity")});
  }
  return list;
}

std::string capitalised(const std::string& unit) {
  if (unit == "cow wintered") return "Cow Wintered";
  if (unit == "lb gained") return "Pound Gained";
  if (unit == "tonne") return "Tonne";
  return unit;
}

// Builds the reason from the unit: an empty unit has its own wording, and other units get an s
// added, so "tonne" gives "no tonnes".
std::string reasonUnmeasured(const Enterprise& e) {
  if (e.unit.empty()) return "no production measure";
  if (e.unit == "cow wintered") return "no cows wintered";
  return "no " + e.unit + "s";
}

class GlanceReport {
 public:
  GlanceReport(const Farm& farm, const ReportSettings& settings, Document& document)
      : farm_(farm), settings_(settings), enterprises_(enterprisesOf(farm)),
        flow_(document, PageFrame{}, [this](PageFlow& flow, int) { return decorate(flow); }) {}

  void build() {
    // The first page is started here because PageFlow's text and chart calls add to the current
    // page and never start one.
    flow_.newPage();
    findingsNote();
    // With no enterprises only the note is drawn, so place() is never handed a chart with no
    // categories.
    if (enterprises_.empty()) {
      flow_.text(0, flow_.y(), flow_.printableWidth(), "This farm has no enterprises to chart.", kNote);
      return;
    }
    returnToEquity();
    costPerUnit();
    valueAgainstCosts();
  }

 private:
  // Header rows sit 7 and 11.5 mm below the top margin, with a rule at 16.5 mm, and the body
  // starts at 20 mm. With the default 6.35 mm margin, that puts the body 26.35 mm from the sheet's
  // top.
  double decorate(PageFlow& flow) {
    const double top = flow.frame().top;
    flow.text(0, top, flow.printableWidth(), "Farm at a Glance", Font{14, true, false}, Align::Center);
    flow.text(0, top + 7, 100, programLine(settings_), Font{10, true, false});
    flow.text(0, top + 11.5, 100, businessName(farm_), Font{9, false, false});
    flow.text(flow.printableWidth() - 90, top + 7, 90, "Year Ending: " + yearEndOf(farm_), Font{10, true, false},
              Align::Right);
    const double footer = flow.footerTop();
    flow.text(0, footer, 150, farmLine(farm_), Font{10, false, false});
    flow.text(157.4, footer, 14, "printed:", Font{10, false, false});
    flow.text(171.5, footer, 30, formatReportDate(settings_.printedOn), Font{10, false, false});
    flow.rule(0, flow.printableWidth(), top + 16.5, 0.3);
    return top + 20;
  }

  void note(const std::string& text) {
    // need() is asked for each wrapped line, so a long note continues on the next page instead of
    // running into the footer.
    for (const std::string& line : wrapText(text, flow_.printableWidth(), kNote, settings_.textMeasurer())) {
      flow_.need(lineHeightMm(kNote.size));
      flow_.text(0, flow_.y(), flow_.printableWidth(), line, kNote);
      flow_.advance(lineHeightMm(kNote.size));
    }
  }

  // The charts rest on the same figures as the reports, gaps and all.
  void findingsNote() {
    // Counts every log entry but one, so an empty log and a log with a single entry both give no
    // note.
    const std::size_t findings = farm_.errorLog().empty() ? 0 : farm_.errorLog().size() - 1;
    if (findings == 0) return;
    note(format("Checking the data found %zu gap%s; the Error Log lists %s.", findings, findings == 1 ? "" : "s",
                findings == 1 ? "it" : "them"));
    flow_.advance(2);
  }

  // A chart at its preferred band height where it fits, else on a page of
  // its own, its bands narrowed to fit when even that is too short.
  void place(const BarChartSpec& spec) {
    const double width = flow_.printableWidth();
    double band = preferredBand(spec);
    const double preferred = barChartHeight(spec, band);
    if (flow_.y() + preferred > flow_.bodyBottom()) {
      flow_.newPage();
      const double room = flow_.bodyBottom() - flow_.y();
      // Example: 200 mm of room, a 50 mm fixed part and 10 categories give 15 mm bands, unless
      // leastBand() asks for more. Every caller passes at least one category, so the division is
      // defined.
      if (preferred > room) {
        const double fixed = barChartHeight(spec, 0);
        band = std::max(leastBand(spec), (room - fixed) / static_cast<double>(spec.categories.size()));
      }
    }
    flow_.chart(layoutBarChart(spec, flow_.frame().left, flow_.y(), width, band, settings_.textMeasurer()));
    flow_.advance(barChartHeight(spec, band) + kChartGap);
  }

  void returnToEquity() {
    std::vector<const Enterprise*> ranked;
    for (const Enterprise& e : enterprises_) ranked.push_back(&e);
    // stable_sort keeps enterprises with equal returns in memGlance order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Enterprise* a, const Enterprise* b) { return a->returnToEquity > b->returnToEquity; });
    BarChartSpec spec;
    spec.title = "Return to Equity by Enterprise";
    spec.subtitle = "Ranked from best to worst: value of production less variable and capital costs";
    spec.axisTitle = "Dollars";
    spec.stacked = true;  // one bar each, gains dark and losses hatched
    spec.legend = false;
    spec.series = {{"Return", kDark, {}}, {"Loss", kLightHatched, {}}};
    for (const Enterprise* e : ranked) {
      spec.categories.push_back(e->label);
      // Each return goes to one series only. 1500 gives Return 1500 and Loss 0, while -1200 gives
      // Return 0 and Loss -1200, so each stacked bar shows a single piece.
      spec.series[0].values.push_back(std::max(0.0, e->returnToEquity));
      spec.series[1].values.push_back(std::min(0.0, e->returnToEquity));
    }
    place(spec);
  }

  void costPerUnit() {
    std::vector<std::string> unmeasured;
    for (const char* unit : {"cow wintered", "lb gained", "tonne", "AUM"}) {
      BarChartSpec spec;
      spec.title = "Cost of Production per " + capitalised(unit);
      spec.subtitle = std::string("Variable costs, capital costs and unpaid labour per ") + unit;
      spec.axisTitle = std::string("Dollars per ") + unit;
      spec.stacked = true;
      spec.decimals = 2;
      spec.series = {{"Variable costs", kDark, {}}, {"Capital costs", kLightHatched, {}},
                     {"Unpaid labour", kWhite, {}}};
      for (const Enterprise& e : enterprises_) {
        if (e.unit != unit) continue;
        if (!e.measured()) {
          unmeasured.push_back(e.label + " (" + reasonUnmeasured(e) + ")");
          continue;
        }
        spec.categories.push_back(e.label);
        // Unpaid labour is taken out of variable costs and stacked as its own piece, so the bar
        // totals variable plus capital costs per unit. For example, 5000 of variable costs
        // including 1000 of unpaid labour, over 100 units, gives pieces of 40 and 10.
        spec.series[0].values.push_back((e.variableCosts - e.unpaidLabour) / *e.units);
        spec.series[1].values.push_back(e.capitalCosts / *e.units);
        spec.series[2].values.push_back(e.unpaidLabour / *e.units);
      }
      // A unit with no measured enterprise gets no chart.
      if (!spec.categories.empty()) place(spec);
    }
    // Enterprises with an empty unit match none of the four units above, so they are named here
    // instead.
    for (const Enterprise& e : enterprises_)
      if (e.unit.empty()) unmeasured.push_back(e.label + " (" + reasonUnmeasured(e) + ")");
    if (unmeasured.empty()) return;
    std::string text = "Not charted per unit: ";
    for (std::size_t i = 0; i < unmeasured.size(); ++i) text += (i ? ", " : "") + unmeasured[i];
    note(text + ".");
    flow_.advance(kChartGap - 2);
  }

  void valueAgainstCosts() {
    BarChartSpec spec;
    spec.title = "Value of Production and Total Production Costs";
    spec.subtitle = "Each enterprise's statement: what it produced against what it cost";
    spec.axisTitle = "Dollars";
    spec.series = {{"Value of production", kDark, {}}, {"Total production costs", kLightHatched, {}}};
    for (const Enterprise& e : enterprises_) {
      spec.categories.push_back(e.label);
      spec.series[0].values.push_back(e.valueOfProduction);
      spec.series[1].values.push_back(e.productionCosts);
    }
    place(spec);
  }

  const Farm& farm_;
  const ReportSettings& settings_;
  std::vector<Enterprise> enterprises_;
  PageFlow flow_;
};

}  // namespace

Document layoutGlanceReport(const Farm& farm, const ReportSettings& settings) {
  Document document;
  document.title = "Farm at a Glance";
  GlanceReport(farm, settings, document).build();
  return document;
}

}  // namespace rb::report
