/*
 * Writes a small summary with two enterprises, one whole farm and their group statistics, then
 * reads the package back. It checks the sheet names, the filter over the enterprise table, the
 * frozen heading row, figures stored as numbers and the landscape print setup. It also checks that
 * a label shaped like a formula is kept as a shared string.
 */
#include <gtest/gtest.h>

#include "export/summary_workbook.h"
#include "export/zip_package.h"
#include "support/farm_fixtures.h"

namespace rb {
namespace {

SummaryRow row(const std::string& label, double units, double value) {
  SummaryRow line;
  line.file = "farm.rbd";
  line.farm = "Dale Hoffman";
  line.business = "Willow Creek";
  line.yearEnd = "31-12-2026";
  line.enterprise = "cowcalf1";
  line.kind = "cowcalf";
  line.label = label;
  line.unit = "cow wintered";
  line.units = units;
  line.figures[kValueOfProduction] = value;
  // For the herd row, 206440.5 / 150 = 1376.27, the figure expected in P2.
  line.figures[kVopPerUnit] = value / units;
  return line;
}

TEST(SummaryWorkbook, EachTableHasFrozenHeadingsAFilterAndNumbersAsNumbers) {
  FarmSummary summary;
  // The second label starts with "=", as a formula would.
  summary.enterprises = {row("Home Herd", 150, 206440.5), row("=HYPERLINK(\"x\")", 20, 1000)};
  summary.wholeFarms = {row("Whole Farm", 1, 5)};
  summary.groups = groupStatistics(summary.enterprises);
  const std::string path = testing::temporaryPath("summary.xlsx");
  report::writeSummaryWorkbook(summary, path);

  const std::string workbook = testing::zipPart(path, "xl/workbook.xml");
  for (const char* name : {"Enterprises", "Whole Farms", "Groups", "Changes"})
    EXPECT_NE(workbook.find(std::string("<sheet name=\"") + name + "\""), std::string::npos) << name;
  // Row 1 holds the headings and rows 2 and 3 the two enterprises, so the filter covers A1 to T3.
  EXPECT_NE(workbook.find("Enterprises!$A$1:$T$3"), std::string::npos) << "the filter spans the table";

  const std::string enterprises = testing::zipPart(path, "xl/worksheets/sheet1.xml");
  EXPECT_NE(enterprises.find("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"),
            std::string::npos);
  EXPECT_NE(enterprises.find("<c r=\"J2\" s=\"4\"><v>206440.5</v></c>"), std::string::npos) << enterprises;
  EXPECT_NE(enterprises.find("<c r=\"P2\" s=\"5\"><v>1376.27</v></c>"), std::string::npos);
  EXPECT_NE(enterprises.find("<pageSetup paperSize=\"1\" fitToHeight=\"0\" orientation=\"landscape\"/>"),
            std::string::npos);
  // A label that looks like a formula stays text.
  EXPECT_EQ(enterprises.find("<f>"), std::string::npos);
  // The label is stored among the shared strings with its quotes as typed, and no cell carries an
  // <f> element.
  EXPECT_NE(testing::zipPart(path, "xl/sharedStrings.xml").find("<t>=HYPERLINK(\"x\")</t>"), std::string::npos);
}

}  // namespace
}  // namespace rb
