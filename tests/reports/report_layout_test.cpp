/*
 * Google Test cases for the report layouts: enterprise statements, statement headings and
 * production lines, the winners and losers tables, the transfer cross table, and a geometry check
 * over every sample report. Each test fills a farm through the report fixtures or by hand, builds
 * a Document, and inspects the positioned texts on its pages. Settings are fixed, so header and
 * footer texts compare exactly. lineOf rebuilds one printed line by grouping texts that share a
 * vertical position, and most assertions compare whole lines that way.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "reports/report_fixtures.h"
#include "reports/report_format.h"
#include "reports/report_layouts.h"
#include "reports/report_output.h"

namespace rb::report {
namespace {

using testing::addStatement;
using testing::fillStatements;
using testing::fillTransfers;
using testing::fillWinners;
using testing::makeSampleFarm;
using testing::registerEnterprise;
using testing::setFarmInfo;

ReportSettings fixedSettings() {
  // A fixed version and print date keep the header and footer texts constant from run to run.
  ReportSettings settings;
  settings.programVersion = "9.9.9";
  settings.printedOn = {2027, 1, 5};
  return settings;
}

std::vector<std::string> textsOf(const Page& page) {
  std::vector<std::string> texts;
  for (const TextItem& item : page.texts) texts.push_back(item.text);
  return texts;
}

bool has(const Page& page, const std::string& text) {
  const auto texts = textsOf(page);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The texts on the line of the first (or last) item reading `caption`, left
// to right.
std::vector<std::string> lineOf(const Page& page, const std::string& caption, bool last = false) {
  const TextItem* found = nullptr;
  // Without last the first match is kept; with last every later match overwrites it, leaving the
  // final one.
  for (const TextItem& item : page.texts)
    if (item.text == caption && (!found || last)) found = &item;
  if (!found) return {};
  std::vector<const TextItem*> line;
  for (const TextItem& item : page.texts)
    if (std::abs(item.y - found->y) < 1.0) line.push_back(&item);
  // std::sort is not stable, so texts at the same x come back in no set order.
  std::sort(line.begin(), line.end(), [](const TextItem* a, const TextItem* b) { return a->x < b->x; });
  std::vector<std::string> texts;
  for (const TextItem* item : line) texts.push_back(item->text);
  return texts;
}

using Strings = std::vector<std::string>;

class EnterpriseReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setFarmInfo(farm, "Willow Creek Ranch", "12/31/2026");
    registerEnterprise(farm, kCowCalf, 1, "Home Herd");
    registerEnterprise(farm, kFeeders, 1, "Backgrounders");
    // A lone logger start line; the first test expects it to add no error-log page.
    farm.addLogLine("Starting logger for livestock report(s)..Dec,09,2026 - 16:19:39");
  }
  Farm farm;
};

TEST_F(EnterpriseReportTest, EachEnterpriseStartsAPageWithItsHeaderProductionLineAndHeadings) {
  addStatement(farm, StatementKind::Livestock, "cowcalf1", "Home Herd", 120, 54120.4, 1);
  addStatement(farm, StatementKind::Livestock, "feeders1", "Backgrounders", 0, 61250.5, 2);
  // Each statement gets its own page in the order addStatement wrote them.
  const Document document = layoutEnterpriseReport(farm, StatementKind::Livestock, fixedSettings());

  ASSERT_EQ(document.pages.size(), 2u);  // a clean log: no error-log page
  const Page& herd = document.pages[0];
  for (const char* text : {"Enterprise Analysis Report", "Ranchbook$ 9.9.9", "Willow Creek Ranch", "Home Herd",
                           "Cows Wintered: 120 --- Pounds of calf produced: 54120", "printed:", "Jan 5, 2027",
                           "Willow Creek Ranch    Year Ending: Dec 31, 2026", "Value of Production", "Variable Costs",
                           "Return to Equity", "Investment"})
    EXPECT_TRUE(has(herd, text)) << text;
  // Cow-calf headings fill all six columns.
  EXPECT_EQ(lineOf(herd, "Category"), (Strings{"Category", "Number", "WT", "Total $", "$/Cow", "$/LB"}));

  const Page& feeders = document.pages[1];
  EXPECT_TRUE(has(feeders, "Backgrounders"));
  EXPECT_TRUE(has(feeders, " Lbs Gained: 61250"));
  EXPECT_FALSE(has(feeders, "Home Herd"));
  // No per-cow heading for feeders: the column keeps an empty heading.
  EXPECT_EQ(lineOf(feeders, "Category"), (Strings{"Category", "Number", "WT", "Total $", "", "$/LB of gain"}));
  // The cost section's heading line starts with "Category" too, so it is found through its
  // Non-cash caption.
  EXPECT_EQ(lineOf(feeders, "Non-cash"), (Strings{"Category", "Non-cash", "Total $", "", "$/LB of gain"}));
}

TEST_F(EnterpriseReportTest, CapitalSectionShowsTheStatementTotalsWithBlankZeroPerUnitForms) {
  // Feeder with 50,000 lb of gain. The totals and capital amounts below are overwritten with round
  // numbers so the expected lines can be worked by hand.
  addStatement(farm, StatementKind::Livestock, "feeders1", "Backgrounders", 0, 50000, 2);
  MemTable& enterprises = farm.table("memEnterprises");
  enterprises.First();
  // Edit on the first row: the fixture wrote a single statement, so that row is this feeder.
  enterprises.Edit();
  enterprises.FieldByName("totalexp").SetAsFloat(10000);
  enterprises.FieldByName("noncashexp").SetAsFloat(2000);
  enterprises.FieldByName("valueofproduction").SetAsFloat(30000);
  enterprises.Post();
  MemTable& capital = farm.table("memEnterpriseRep3");
  capital.First();
  capital.Edit();
  const std::pair<const char*, double> items[] = {
      {"rent", 100}, {"taxes", 200}, {"depreciation", 300}, {"lease", 400}, {"interest", 500}};
  // Capital items sum to 1,500.
  for (const auto& [column, value] : items) capital.FieldByName(column).SetAsFloat(value);
  capital.FieldByName("rentpercow").SetAsFloat(0);  // a zero per-unit cell prints 0.00 ...
  capital.FieldByName("rentperlb").Clear();         // ... an empty one nothing
  capital.Post();

  const Document document = layoutEnterpriseReport(farm, StatementKind::Livestock, fixedSettings());
  ASSERT_EQ(document.pages.size(), 1u);
  const Page& page = document.pages[0];
  // Rent per pound was cleared, so the line ends at the 0.00 per-cow cell and has three texts.
  EXPECT_EQ(lineOf(page, "Land Rent / Livestock Rent/Share Payments"),
            (Strings{"Land Rent / Livestock Rent/Share Payments", "100", "0.00"}));
  // Per pound of gain on 50,000 lbs; the per-cow forms of a feeder are 0 and
  // print blank.
  EXPECT_EQ(lineOf(page, "Total Capital Costs"), (Strings{"Total Capital Costs", "1,500", "0.03"}));
  // Each line shows the total and then the per-pound form; per-cow forms are blank for a feeder.
  // 1,500 / 50,000 gives 0.03.
  EXPECT_EQ(lineOf(page, "Cash Costs"), (Strings{"Cash Costs", "9,200", "0.18"}));
  // 9,200 matches the 11,500 total less the 2,000 non-cash and the 300 depreciation; 9,200 /
  // 50,000 = 0.184 prints as 0.18.
  EXPECT_EQ(lineOf(page, "Total Production Costs"), (Strings{"Total Production Costs", "11,500", "0.23"}));
  // 10,000 variable plus 1,500 capital is 11,500; 11,500 / 50,000 gives 0.23.
  EXPECT_EQ(lineOf(page, "Return to Equity"), (Strings{"Return to Equity", "18,500", "0.37"}));
  // The gross margin adds back depreciation and the unpaid labour row.
  double valueOfProduction = 0, unpaid = 0;
  const MemTable& values = farm.table("memEnterpriseRep1");
  // The margin is expected from the value rows themselves, not from the overwritten
  // valueofproduction cell.
  for (int row = 0; row < values.RecordCount(); ++row) valueOfProduction += values.FloatAt(row, values.FieldIndex("TotalDollars"));
  const MemTable& costs = farm.table("memEnterpriseRep2");
  for (int row = 0; row < costs.RecordCount(); ++row)
    if (costs.StringAt(row, costs.FieldIndex("categoryLabel")) == "Unpaid Labour")
      unpaid = costs.FloatAt(row, costs.FieldIndex("TotalDollars"));
  const double margin = valueOfProduction - 11500 + 300 + unpaid;
  EXPECT_EQ(lineOf(page, "Gross Margin *")[1], rb::formatThousands(margin));
}

// The value-of-production and variable-cost totals print every column's
// sum, 0.00 included (a feeder has no per-cow figures); only the five
// statement totals blank theirs. The footnote is in the report's own type.
TEST_F(EnterpriseReportTest, SectionTotalsPrintTheirPerUnitSumsEvenAtZero) {
  addStatement(farm, StatementKind::Livestock, "feeders1", "Backgrounders", 0, 50000, 2);
  const Document document = layoutEnterpriseReport(farm, StatementKind::Livestock, fixedSettings());
  const Page& page = document.pages.at(0);
  const Strings values = lineOf(page, "Value of Production");
  // Caption, total, per-cow sum and per-pound sum.
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[2], "0.00");
  const Strings costs = lineOf(page, "Variable Costs");
  // Caption, non-cash sum, total, per-cow sum and per-pound sum, so index 3 is the per-cow sum.
  ASSERT_EQ(costs.size(), 5u);  // with the non-cash sum
  EXPECT_EQ(costs[3], "0.00");
  // Per-cow forms of the capital total are blank, leaving caption, total and per-pound.
  EXPECT_EQ(lineOf(page, "Total Capital Costs").size(), 3u);

  const auto footnote = std::find_if(page.texts.begin(), page.texts.end(), [](const TextItem& item) {
    return item.text.starts_with("* Value of production - Total production costs");
  });
  ASSERT_NE(footnote, page.texts.end());
  // Size 10, with the two style flags off.
  EXPECT_EQ(footnote->font, (Font{10, false, false}));
}

TEST_F(EnterpriseReportTest, ErrorLogComesFirstOnlyWithFindingsAndRunsOverPages) {
  addStatement(farm, StatementKind::Livestock, "cowcalf1", "Home Herd", 120, 54120, 1);
  // 150 findings plus the logger start line are enough to need three log pages.
  for (int i = 1; i <= 150; ++i)
    farm.addLogLine("Cow/Calf Enterprise: Home Herd has no weaned calf weight entered for line " + std::to_string(i));
  const Document document = layoutEnterpriseReport(farm, StatementKind::Livestock, fixedSettings());

  // The log pages come before the statement pages.
  ASSERT_EQ(document.pages.size(), 4u);  // three pages of log, then the herd
  EXPECT_TRUE(has(document.pages[0], "Error Log"));
  EXPECT_TRUE(has(document.pages[0], farm.errorLog().front()));
  EXPECT_FALSE(has(document.pages[0], "Home Herd"));  // no enterprise in the header yet
  // The last finding and the closing note are both on the third log page.
  EXPECT_TRUE(has(document.pages[2], farm.errorLog().back()));
  EXPECT_TRUE(has(document.pages[2],
                  "The messages displayed above are also available by selecting the Error Log tab, after exiting "
                  "this report."));
  EXPECT_TRUE(has(document.pages[3], "Home Herd"));
  for (const Page& page : document.pages) EXPECT_TRUE(has(page, "Enterprise Analysis Report"));

  // The Herd Planner file never carries the log, and its headings are blank.
  const Document exported = layoutEnterpriseReport(farm, StatementKind::HerdPlannerExport, fixedSettings());
  // The export gets one page even with 150 findings, and keeps all six heading cells, blank after
  // the caption.
  ASSERT_EQ(exported.pages.size(), 1u);
  EXPECT_EQ(lineOf(exported.pages[0], "Category")[1], "");
  EXPECT_EQ(lineOf(exported.pages[0], "Category").size(), 6u);
  EXPECT_FALSE(has(exported.pages[0], "$/Cow"));
}

TEST_F(EnterpriseReportTest, WholeFarmIsOneGroupWithNetIncomeAndBlankHeadings) {
  // Builds through the report-kind entry point rather than layoutEnterpriseReport.
  fillStatements(farm, StatementKind::WholeFarm);
  const Document document = buildReportDocument(farm, ReportKind::WholeFarm, fixedSettings());
  ASSERT_EQ(document.pages.size(), 1u);
  const Page& page = document.pages[0];
  EXPECT_TRUE(has(page, "Whole Farm"));
  EXPECT_TRUE(has(page, "Net Income"));
  EXPECT_FALSE(has(page, "Return to Equity"));
  // The fixture leaves transfers out and unpaid labour out of whole-farm statements, and the
  // layout must not print them either.
  EXPECT_FALSE(has(page, "     Transfers out"));
  EXPECT_FALSE(has(page, "Unpaid Labour"));
  // Only the total column keeps its heading.
  EXPECT_EQ(lineOf(page, "Category"), (Strings{"Category", "", "", "Total $", "", ""}));
}

TEST(ReportHeadings, ByReportKindAndEnterprise) {
  struct Case {
    StatementKind kind;
    const char* id;
    double cows, output;
    StatementHeadings headings;
    const char* production;
  };
  // The expected lines show cows and pounds with no decimals and tonnes and AUMs with one. Other
  // and whole-farm statements get a single space.
  const Case cases[] = {
      {StatementKind::Livestock, "cowcalf2", 80, 40000.5, {"Number", "WT", "$/Cow", "$/LB"},
       "Cows Wintered: 80 --- Pounds of calf produced: 40000"},
      {StatementKind::Livestock, "feeders1", 0, 1234.4, {"Number", "WT", "", "$/LB of gain"}, " Lbs Gained: 1234"},
      {StatementKind::Crop, "grain1", 0, 412.45, {"", "", "$/tonne", ""}, "Total Tonnes Produced: 412.4"},
      {StatementKind::PastureAftermath, "aftermath1", 0, 88.06, {"", "", "$/AUM", ""}, "Total AUMS Produced: 88.1"},
      {StatementKind::Other, "other1", 0, 0, {"", "", "", ""}, " "},
      {StatementKind::WholeFarm, "farm", 0, 0, {"", "", "", ""}, " "},
      {StatementKind::HerdPlannerExport, "cowcalf1", 50, 2, {"", "", "", ""},
       "Cows Wintered: 50 --- Pounds of calf produced: 2"},
  };
  for (const Case& c : cases) {
    const StatementHeadings headings = statementHeadings(c.kind, c.id);
    EXPECT_EQ(headings.number, c.headings.number) << c.id;
    EXPECT_EQ(headings.weight, c.headings.weight) << c.id;
    EXPECT_EQ(headings.perCow, c.headings.perCow) << c.id;
    EXPECT_EQ(headings.perPound, c.headings.perPound) << c.id;
    // The production line depends only on the kind, the id and the two figures, so no farm is
    // needed.
    EXPECT_EQ(productionLine(c.kind, c.id, c.cows, c.output), c.production) << c.id;
  }
}

TEST(WinnersReport, ListsEveryEnterpriseAndTotalsTheAdjustmentsOnTheWholeFarmLine) {
  Farm farm;
  // The sample farm registers enterprises only; fillWinners adds their rows.
  makeSampleFarm(farm, 5);  // 36 enterprises: the tables run over two pages
  fillWinners(farm);
  const Document document = buildReportDocument(farm, ReportKind::Winners, fixedSettings());
  ASSERT_GE(document.pages.size(), 2u);
  for (const Page& page : document.pages) {
    EXPECT_TRUE(has(page, "Enterprise Analysis - Winners & Losers"));
    // The tables' headings repeat on every page the table runs over.
    EXPECT_TRUE(has(page, "Enterprise"));  // the headings of the table that runs on
  }
  const Page& last = document.pages.back();
  const std::vector<std::string> wholeFarm = lineOf(last, "Whole Farm");
  // Caption plus seven adjustment columns; index 6 is depreciation.
  ASSERT_EQ(wholeFarm.size(), 8u);
  const MemTable& adjustments = farm.table("memWinners2");
  double deprec = 0;
  for (int row = 0; row < adjustments.RecordCount(); ++row)
    deprec += adjustments.FloatAt(row, adjustments.FieldIndex("Deprec"));
  // The whole-farm line sums the column over every enterprise in memWinners2.
  EXPECT_EQ(wholeFarm[6], rb::formatThousands(deprec));

  int enterpriseLines = 0;
  for (const Page& page : document.pages)
    for (const TextItem& item : page.texts)
      if (item.text == "Cow Herd 3") ++enterpriseLines;
  // Each enterprise prints once in the income table and once in the adjustments table.
  EXPECT_EQ(enterpriseLines, 2);  // once in each table

  Farm empty;
  const Document none = buildReportDocument(empty, ReportKind::Winners, fixedSettings());
  ASSERT_EQ(none.pages.size(), 1u);
  // With no enterprises, the report is one page whose whole-farm line shows zeros.
  EXPECT_EQ(lineOf(none.pages[0], "Whole Farm"), (Strings{"Whole Farm", "0", "0", "0", "0", "0", "0", "0"}));
}

// The widest heading keeps to two lines, and the footer's date ends where
// the tables' rules end.
TEST(WinnersReport, HeadingsKeepToTheirColumnsAndTheDateEndsAtTheTablesEdge) {
  Farm farm;
  makeSampleFarm(farm, 1);
  fillWinners(farm);
  const Document document = buildReportDocument(farm, ReportKind::Winners, fixedSettings());
  const Page& page = document.pages.at(0);
  EXPECT_TRUE(has(page, "Changes in Purch."));
  EXPECT_TRUE(has(page, "Feed Inventory"));

  double tableRight = 0;
  // The table's right edge is the rightmost end of any ruled line on the page.
  for (const LineItem& rule : page.lines) tableRight = std::max({tableRight, rule.x1, rule.x2});
  const TextMeasurer& measure = defaultMeasurer();
  auto rightEdgeOf = [&](const std::string& text) {
    const auto item = std::find_if(page.texts.begin(), page.texts.end(),
                                   [&](const TextItem& candidate) { return candidate.text == text; });
    EXPECT_NE(item, page.texts.end()) << text;
    if (item == page.texts.end()) return 0.0;
    // Right-aligned texts end at their box; others end where their measured width does.
    return item->align == Align::Right ? item->x + item->width : item->x + measure.widthMm(text, item->font);
  };
  EXPECT_NEAR(rightEdgeOf("Jan 5, 2027"), tableRight, 0.01);
  const double dateLeft = tableRight - measure.widthMm("Jan 5, 2027", Font{});
  // "printed:" must end before the date starts, but less than 4 mm before it.
  EXPECT_LT(rightEdgeOf("printed:"), dateLeft);
  EXPECT_GT(rightEdgeOf("printed:"), dateLeft - 4);
}

TEST(TransferReport, CrossTableCaptionsValuesTotalsAndPageNumbers) {
  Farm farm;
  setFarmInfo(farm, "Willow Creek Ranch", "31-12-2026");
  registerEnterprise(farm, kCowCalf, 1, "Home Herd");
  registerEnterprise(farm, kFeeders, 1, "Yearlings");
  registerEnterprise(farm, kGrain, 1, "Barley");
  registerEnterprise(farm, kOther, 1, "Custom");
  using testing::appendRow;
  MemTable& transfers = farm.table("memTransfers");
  // Hand-written rows in the fillTransfers shape: each supplier's total comes first. Grain is
  // never a column, and the other enterprise is never a supplier.
  const std::tuple<const char*, const char*, double> rows[] = {
      {"001cowcalf1", "000Total", 8000},   {"001cowcalf1", "001cowcalf1", 0}, {"001cowcalf1", "002feeders1", 8000},
      {"001cowcalf1", "004other1", 0},     {"002feeders1", "000Total", 0},    {"002feeders1", "001cowcalf1", 0},
      {"002feeders1", "002feeders1", 0},   {"002feeders1", "004other1", 0},   {"003grain1", "000Total", 3000},
      {"003grain1", "001cowcalf1", 1500},  {"003grain1", "002feeders1", 500}, {"003grain1", "004other1", 1000}};
  for (const auto& [from, to, value] : rows)
    appendRow(transfers, {{"row", std::string(from)}, {"column", std::string(to)}, {"value", value}});

  const Document document = buildReportDocument(farm, ReportKind::Transfers, fixedSettings());
  ASSERT_EQ(document.pages.size(), 1u);
  const Page& page = document.pages[0];
  // Crops are not receivers, so Barley appears only as a row.
  EXPECT_EQ(lineOf(page, "From Enterprise"),
            (Strings{"From Enterprise", "Total", "Home Herd", "Yearlings", "Custom"}));
  // The first "Home Herd" is a column caption, so the last one is taken to get its row.
  EXPECT_EQ(lineOf(page, "Home Herd", true), (Strings{"Home Herd", "8,000", "0", "8,000", "0"}));
  EXPECT_EQ(lineOf(page, "Barley"), (Strings{"Barley", "3,000", "1,500", "500", "1,000"}));
  EXPECT_EQ(lineOf(page, "Page: 1"), (Strings{"Willow Creek Ranch    Year Ending: Dec 31, 2026", "printed:",
                                              "Jan 5, 2027", "Page: 1"}));
  // The column totals close the table; the other enterprise is never a row.
  const auto texts = textsOf(page);
  // The other enterprise appears only as a column caption, never as a row.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Custom"), 1);
  // Searching from the end finds the caption of the column-totals row, which comes after the
  // header's "Total".
  const auto total = std::find_if(page.texts.rbegin(), page.texts.rend(),
                                  [](const TextItem& item) { return item.text == "Total"; });
  ASSERT_NE(total, page.texts.rend());
  // Column sums: 8,000 + 0 + 3,000 = 11,000; 0 + 0 + 1,500; 8,000 + 0 + 500; 0 + 0 + 1,000.
  EXPECT_EQ(lineOf(page, "11,000"), (Strings{"Total", "11,000", "1,500", "8,500", "1,000"}));

  // A large farm spreads over pages down and across, numbered in order.
  Farm large;
  makeSampleFarm(large, 5);
  fillTransfers(large);
  const Document spread = buildReportDocument(large, ReportKind::Transfers, fixedSettings());
  // Page numbers must run 1, 2, 3… with no gap over both directions of the spread.
  ASSERT_GE(spread.pages.size(), 3u);
  for (std::size_t i = 0; i < spread.pages.size(); ++i)
    EXPECT_TRUE(has(spread.pages[i], "Page: " + std::to_string(i + 1)));
}

// Every text of every sample report stays inside the sheet's margins and
// above the footer, and no two texts on a page overlap.
TEST(ReportLayouts, NothingOverlapsOrLeavesThePrintableArea) {
  Farm farm;
  makeSampleFarm(farm, 5);
  farm.addLogLine("Starting logger for livestock report(s)..Dec,09,2026 - 16:19:39");
  // A 300-character finding forces the error memo to wrap.
  farm.addLogLine(std::string(300, 'x') + " a finding long enough to wrap over several lines of the error memo");
  const TextMeasurer& measure = defaultMeasurer();
  std::vector<Document> documents;
  for (StatementKind kind : {StatementKind::Livestock, StatementKind::Crop, StatementKind::PastureAftermath,
                             StatementKind::Other, StatementKind::WholeFarm, StatementKind::HerdPlannerExport}) {
    // The same farm is refilled for each kind; fillStatements clears the previous statements
    // first.
    fillStatements(farm, kind);
    documents.push_back(layoutEnterpriseReport(farm, kind, fixedSettings()));
  }
  fillWinners(farm);
  documents.push_back(layoutWinnersReport(farm, fixedSettings()));
  fillTransfers(farm);
  documents.push_back(layoutTransferReport(farm, fixedSettings()));

  for (const Document& document : documents) {
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
      const Page& page = document.pages[p];
      struct Extent {
        double left, right, top, bottom;
        const std::string* text;
      };
      std::vector<Extent> extents;
      for (const TextItem& item : page.texts) {
        // Empty and single-space texts take no room, so they are not checked.
        if (item.text.empty() || item.text == " ") continue;
        const double width = measure.widthMm(item.text, item.font);
        // The left edge follows the alignment; any alignment other than left or right is treated
        // as centred in the box.
        const double left = item.align == Align::Left    ? item.x
                            : item.align == Align::Right ? item.x + item.width - width
                                                         : item.x + (item.width - width) / 2;
        // Only 85% of the height counts toward the bottom, so texts on adjacent lines do not count
        // as overlapping.
        extents.push_back({left, left + width, item.y, item.y + item.height * 0.85, &item.text});
        // 6.3 mm margins on the left, right and top; the bottom check leaves 5 mm for the footer.
        EXPECT_GE(left, 6.3) << document.title << " page " << p + 1 << ": " << item.text;
        EXPECT_LE(left + width, document.pageWidth - 6.3) << document.title << ": " << item.text;
        EXPECT_GE(item.y, 6.3) << item.text;
        EXPECT_LE(item.y + item.height, document.pageHeight - 5.0) << item.text;
      }
      for (std::size_t i = 0; i < extents.size(); ++i)
        for (std::size_t j = i + 1; j < extents.size(); ++j) {
          const Extent& a = extents[i];
          const Extent& b = extents[j];
          // Boxes must overlap by more than 0.3 mm both across and down before they count as
          // overlapping.
          const bool overlap = a.left < b.right - 0.3 && b.left < a.right - 0.3 && a.top < b.bottom - 0.3 &&
                               b.top < a.bottom - 0.3;
          EXPECT_FALSE(overlap) << document.title << " page " << p + 1 << ": \"" << *a.text << "\" and \""
                                << *b.text << "\"";
        }
    }
  }
}

}  // namespace
}  // namespace rb::report
