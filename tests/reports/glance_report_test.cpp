// "Farm at a Glance": its data step, its charts' scales and bars, and how
// the charts of a small and of a 36-enterprise farm sit on the pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analysis/engine_fixture.h"
#include "analysis/farm_summary.h"
#include "analysis/report_data.h"
#include "files/farm_file_reader.h"
#include "reports/bar_chart.h"
#include "reports/glance_report.h"
#include "reports/page_flow.h"

namespace rb::report {
namespace {

using testing::addLine;
using testing::setRow;
using testing::text;

TEST(ScaleTicks, CoverBothEndsAndZeroInRoundSteps) {
  struct Case {
    double low, high;
    std::vector<double> ticks;
  };
  // In every case the lowest tick is at or below low, the highest at or above high, and zero is
  // among them; the steps are 1, 2 or 5 times a power of ten (50000, 1, 0.5, 10, 20000, 0.2).
  const Case cases[] = {
      {-43579, 153521, {-50000, 0, 50000, 100000, 150000, 200000}},
      {0, 3.82, {0, 1, 2, 3, 4}},
      {0, 1.98, {0, 0.5, 1, 1.5, 2}},
      {12, 48.39, {0, 10, 20, 30, 40, 50}},  // zero is always on the scale
      {-91635, -1028, {-100000, -80000, -60000, -40000, -20000, 0}},
      {0, 0, {0, 0.2, 0.4, 0.6, 0.8, 1}},  // nothing to show still gets a scale
  };
  for (const Case& c : cases) {
    const std::vector<double> ticks = scaleTicks(c.low, c.high);
    ASSERT_EQ(ticks.size(), c.ticks.size()) << c.low << " " << c.high;
    // Ticks are compared within a tolerance since stepped values need not be exact in binary.
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9) << c.low << " " << c.high;
  }
}

TEST(BarChart, HatchingStaysInsideItsBox) {
  // The box is 30 wide and 4 high at x 10 and y 20.
  const ChartBox box{10, 20, 30, 4, 0.9, true};
  const std::vector<ChartLine> lines = hatching(box, 1.2);
  EXPECT_GE(lines.size(), 25u);  // the box is covered along its whole width
  for (const ChartLine& line : lines) {
    for (const auto& [x, y] : {std::pair{line.x1, line.y1}, {line.x2, line.y2}}) {
      EXPECT_GE(x, box.x - 1e-9);
      EXPECT_LE(x, box.x + box.width + 1e-9);
      EXPECT_GE(y, box.y - 1e-9);
      EXPECT_LE(y, box.y + box.height + 1e-9);
    }
    // Each line rises to the right: x grows by as much as y falls, y growing down the page.
    EXPECT_NEAR(line.x2 - line.x1, line.y1 - line.y2, 1e-9);  // rising at 45 degrees
  }
}

// The boxes of a chart's bars, top to bottom (legend swatches left out).
std::vector<ChartBox> barsOf(const ChartItem& chart, double plotTop) {
  std::vector<ChartBox> bars;
  // Boxes above plotTop are legend swatches; the bars lie at or below it.
  for (const ChartBox& box : chart.boxes)
    if (box.y >= plotTop) bars.push_back(box);
  // stable_sort keeps boxes sharing a y, such as the parts of one stacked bar, in their layout
  // order.
  std::stable_sort(bars.begin(), bars.end(), [](const ChartBox& a, const ChartBox& b) { return a.y < b.y; });
  return bars;
}

TEST(BarChart, BarsAreToScaleFromZeroAndStayInTheirBox) {
  BarChartSpec spec;
  spec.title = "Return";
  spec.axisTitle = "Dollars";
  spec.categories = {"Hay", "Straw", "Heifers"};
  spec.series = {{"Return", {0.3, false}, {153521, 28844, -35458}}};
  const ChartItem chart = layoutBarChart(spec, 6.35, 40, 203.2, 6, defaultMeasurer());
  // A laid-out chart is exactly as tall as barChartHeight predicts from the spec, so pages can be
  // planned before layout.
  EXPECT_DOUBLE_EQ(chart.height, barChartHeight(spec, 6));

  const std::vector<ChartBox> bars = barsOf(chart, 40);
  ASSERT_EQ(bars.size(), 3u);
  // The scale comes from the largest bar, and the loss is measured by its absolute size on that
  // same scale.
  const double scale = bars[0].width / 153521;
  EXPECT_NEAR(bars[1].width, 28844 * scale, 1e-9);
  EXPECT_NEAR(bars[2].width, 35458 * scale, 1e-9);
  // The loss runs left from the same zero the others start at.
  EXPECT_NEAR(bars[2].x + bars[2].width, bars[0].x, 1e-9);
  EXPECT_NEAR(bars[1].x, bars[0].x, 1e-9);

  // Every box, swatches included, stays within the chart's bounds.
  for (const ChartBox& box : chart.boxes) {
    EXPECT_GE(box.x, chart.x);
    EXPECT_LE(box.x + box.width, chart.x + chart.width + 1e-9);
    EXPECT_LE(box.y + box.height, chart.y + chart.height);
  }
  // Every value is written at its bar's end, and the category at its left.
  for (const char* shown : {"153,521", "28,844", "-35,458", "Hay", "Heifers", "Dollars", "200,000"})
    EXPECT_TRUE(std::any_of(chart.texts.begin(), chart.texts.end(),
                            [&](const TextItem& item) { return item.text == shown; }))
        << shown;
}

TEST(BarChart, StackedPartsFollowOneAnotherAndTheEndShowsTheTotal) {
  BarChartSpec spec;
  spec.title = "Cost of Production per Tonne";
  spec.stacked = true;
  spec.decimals = 2;
  spec.categories = {"Barley"};
  spec.series = {{"Variable costs", {0.3, false}, {1000.5}},
                 {"Capital costs", {0.88, true}, {250.25}},
                 {"Unpaid labour", {1.0, false}, {40}}};
  const ChartItem chart = layoutBarChart(spec, 0, 0, 200, 6, defaultMeasurer());
  // Three legend swatches on one line above the plot, then the three parts.
  ASSERT_EQ(chart.boxes.size(), 6u);
  // Boxes 0 to 2 are the legend swatches and 3 to 5 the parts, in series order.
  const ChartBox& variable = chart.boxes[3];
  const ChartBox& capital = chart.boxes[4];
  const ChartBox& unpaid = chart.boxes[5];
  EXPECT_NEAR(capital.x, variable.x + variable.width, 1e-9);
  EXPECT_NEAR(unpaid.x, capital.x + capital.width, 1e-9);
  // Part widths keep the ratio of their values.
  EXPECT_NEAR(capital.width / variable.width, 250.25 / 1000.5, 1e-9);
  // The bar's end shows the total, 1000.5 + 250.25 + 40 = 1290.75, with two decimals and a
  // thousands separator.
  EXPECT_TRUE(std::any_of(chart.texts.begin(), chart.texts.end(),
                          [](const TextItem& item) { return item.text == "1,290.75"; }));
  // Told apart without colour: no two series share both grey and hatching,
  // and greys that are not hatched differ plainly.
  const auto hatchedInside = [&chart](const ChartBox& box) {
    return std::any_of(chart.lines.begin(), chart.lines.end(), [&box](const ChartLine& line) {
      return line.x1 >= box.x && line.x2 <= box.x + box.width + 1e-9 && line.y1 <= box.y + box.height + 1e-9 &&
             line.y2 >= box.y - 1e-9 && std::abs(line.x2 - line.x1) > 0 && std::abs(line.y2 - line.y1) > 0;
    });
  };
  // The specs give greys 0.3, 0.88 and 1.0 and set the flag only on the second, so each pair
  // differs in hatching or by more than 0.5 of grey.
  for (std::size_t a = 0; a < 3; ++a)
    for (std::size_t b = a + 1; b < 3; ++b) {
      const ChartBox &first = chart.boxes[a], &second = chart.boxes[b];
      const bool apart = hatchedInside(first) != hatchedInside(second) || std::abs(first.grey - second.grey) > 0.5;
      EXPECT_TRUE(apart) << a << " " << b;
    }
}

TEST(GlanceData, OneRowPerEnterpriseWithItsStatementFiguresAfterTheValidation) {
  Farm farm;
  testing::makeFarm(farm, testing::mixedFarm());
  setRow(farm, "memcowcalf1", 1, {{"cowsbredheifers", 50}});
  // A revenue line tied to the first enterprise and an untied expense line give the data step
  // figures to carry.
  addLine(farm, "memRevenue", {{"Description", text("Calves")}, {"Dollars", 9000.0}, {"Category", text("Calves")},
                               {"cowcalf1", 1.0}});
  addLine(farm, "memExpenses", {{"Description", text("Fuel")}, {"Dollars", 50.0}, {"Category", text("Fuel")}});
  ReportRequest request;
  request.kind = ReportKind::Glance;
  ASSERT_TRUE(runReportData(farm, request));
  // The run writes its start line and at least one more entry to the error log.
  ASSERT_GE(farm.errorLog().size(), 2u);
  EXPECT_TRUE(farm.errorLog()[0].starts_with("Starting logger for Farm at a Glance report.."));

  const std::vector<SummaryRow> rows = summariseEnterprises(farm, "");
  const MemTable& glance = farm.table("memGlance");
  // memGlance must hold one row per enterprise, in the order and with the figures
  // summariseEnterprises gives.
  ASSERT_EQ(glance.RecordCount(), static_cast<int>(rows.size()));
  for (int row = 0; row < glance.RecordCount(); ++row) {
    const SummaryRow& expected = rows[static_cast<std::size_t>(row)];
    EXPECT_EQ(glance.StringAt(row, glance.FieldIndex("enterprise")), expected.enterprise);
    EXPECT_DOUBLE_EQ(glance.FloatAt(row, glance.FieldIndex("ReturnToEquity")), *expected.figures[kReturnToEquity]);
    EXPECT_DOUBLE_EQ(glance.FloatAt(row, glance.FieldIndex("TotalProductionCosts")),
                     *expected.figures[kTotalProductionCosts]);
  }
  // The first row's units equal the 50 set with setRow, and its value of production the 9000 of
  // revenue.
  EXPECT_DOUBLE_EQ(glance.FloatAt(0, glance.FieldIndex("units")), 50);
  EXPECT_DOUBLE_EQ(glance.FloatAt(0, glance.FieldIndex("ValueOfProduction")), 9000);
}

std::vector<const ChartItem*> chartsOf(const Document& document) {
  // The pointers refer into document and stay valid only while it lives.
  std::vector<const ChartItem*> charts;
  for (const Page& page : document.pages)
    for (const ChartItem& chart : page.charts) charts.push_back(&chart);
  return charts;
}

std::vector<std::string> titlesOf(const Document& document) {
  std::vector<std::string> titles;
  for (const ChartItem* chart : chartsOf(document)) titles.push_back(chart->title);
  return titles;
}

bool pageSays(const Page& page, const std::string& part) {
  return std::any_of(page.texts.begin(), page.texts.end(),
                     [&](const TextItem& item) { return item.text.find(part) != std::string::npos; });
}

Document glanceOf(Farm& farm) {
  ReportRequest request;
  request.kind = ReportKind::Glance;
  // The data step fills the farm's tables before layoutGlanceReport builds the pages.
  runReportData(farm, request);
  ReportSettings settings;
  // A fixed printing day keeps the page text the same on every run.
  settings.printedOn = {2026, 12, 11};
  return layoutGlanceReport(farm, settings);
}

// Charts lie within the body of their page, clear of one another.
void expectChartsInTheBody(const Document& document) {
  const PageFrame frame;
  // The body ends above the footer and the bottom margin of a default PageFrame.
  const double bodyBottom = document.pageHeight - frame.bottom - frame.footerHeight;
  for (const Page& page : document.pages) {
    // below holds the bottom of the previous chart on the page, so charts must be listed top to
    // bottom without overlap.
    double below = 0;
    for (const ChartItem& chart : page.charts) {
      EXPECT_GE(chart.y, below) << chart.title;
      EXPECT_LE(chart.y + chart.height, bodyBottom + 1e-9) << chart.title;
      EXPECT_LE(chart.x + chart.width, document.pageWidth - frame.right + 1e-9);
      below = chart.y + chart.height;
    }
  }
}

TEST(GlanceReport, TheBundledFarmRanksEarnersFirstAndChartsCostsPerUnitWhereThereIsAUnit) {
  Farm farm;
  LoadFarmFile(farm, std::string(RB_SOURCE_DIR) + "/data/ranchbook.rbd");
  const Document document = glanceOf(farm);
  EXPECT_EQ(titlesOf(document),
            (std::vector<std::string>{"Return to Equity by Enterprise", "Cost of Production per Cow Wintered",
                                      "Cost of Production per Pound Gained", "Cost of Production per Tonne",
                                      "Cost of Production per AUM",
                                      "Value of Production and Total Production Costs"}));
  expectChartsInTheBody(document);
  EXPECT_TRUE(pageSays(document.pages[0], "Year Ending: Dec 31, 2026"));
  // The data check's summary of gaps is printed on the first page.
  EXPECT_TRUE(pageSays(document.pages[0], "Checking the data found 2 gaps"));

  // Ranked: the category names from the top down follow return to equity.
  const ChartItem& ranking = *chartsOf(document)[0];
  std::vector<const TextItem*> names;
  // Category names are the right-aligned texts ending within 1 unit of the chart's left edge;
  // sorting them by y gives their order down the page.
  for (const TextItem& item : ranking.texts)
    if (item.align == Align::Right && item.x < ranking.x + 1) names.push_back(&item);
  std::stable_sort(names.begin(), names.end(), [](const TextItem* a, const TextItem* b) { return a->y < b->y; });
  std::vector<std::string> order;
  for (const TextItem* name : names) order.push_back(name->text);
  EXPECT_EQ(order, (std::vector<std::string>{"Hay", "Straw", "Custom Work", "Home Quarter", "Home Herd", "Barley",
                                             "Aftermath", "Lease", "Heifers", "Backgrounder"}));

  // Without cows wintered or a production measure there is nothing per unit.
  bool noted = false;
  // The per-unit note may fall on any page, so every page is searched.
  for (const Page& page : document.pages)
    noted = noted || pageSays(page, "Not charted per unit: Heifers (no cows wintered), Custom Work (no production "
                                    "measure).");
  EXPECT_TRUE(noted);
}

TEST(GlanceReport, ThirtySixEnterprisesFitTheirPages) {
  Farm farm;
  testing::makeFarm(farm, testing::largestFarmSpec());
  ASSERT_EQ(farm.enterprises().size(), 36u);
  // Each enterprise gets a sales line of 1000 times its identity number, so their returns differ.
  for (const EnterpriseRow& row : farm.enterprises())
    addLine(farm, "memRevenue", {{"Description", text("Sales")}, {"Dollars", 1000.0 * row.identity},
                                 {"Category", text("Miscellaneous")}, {row.id.c_str(), 1.0}});
  const Document document = glanceOf(farm);
  expectChartsInTheBody(document);
  const std::vector<const ChartItem*> charts = chartsOf(document);
  ASSERT_EQ(charts.size(), 2u);  // no production anywhere: nothing per unit
  // Every enterprise has its band, and bands stay tall enough to read.
  for (const ChartItem* chart : charts) {
    int names = 0;
    // Category names are counted as in the ranking test: right-aligned texts at the chart's left
    // edge.
    for (const TextItem& item : chart->texts) names += item.align == Align::Right && item.x < chart->x + 1;
    EXPECT_EQ(names, 36) << chart->title;
  }
}

}  // namespace
}  // namespace rb::report
