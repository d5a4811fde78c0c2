// Charts on the file devices that do not paint: SVG in the web pages, a PNG
// picture placed over the chart's box in RTF, XLSX and XLS, with what follows
// the chart kept below it; and a clear refusal when no painter can draw the
// pictures.
#include <freexl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>

#include "export/html_pages.h"
#include "export/rtf_document.h"
#include "export/spreadsheet_grid.h"
#include "export/xls_workbook.h"
#include "export/xlsx_workbook.h"
#include "export/zip_package.h"
#include "model/text_util.h"
#include "model/values.h"
#include "reports/bar_chart.h"
#include "reports/chart_picture.h"
#include "reports/report_output.h"
#include "support/farm_fixtures.h"

namespace rb::report {
namespace {

// Appends value most significant byte first, as PNG stores lengths and sizes: 13 becomes 00 00 00
// 0D.
void put32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// A PNG's chunk structure at the chart's size; the devices place the bytes
// without decoding the pixels.
std::string fakePng(int width, int height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  // The header chunk's data is 13 bytes: width and height of four bytes each, then bit depth 8 and
  // four zero bytes.
  put32(png, 13);
  png += "IHDR";
  put32(png, static_cast<std::uint32_t>(width));
  put32(png, static_cast<std::uint32_t>(height));
  png += std::string("\x08\x00\x00\x00\x00", 5);
  put32(png, 0);  // CRC, unread
  // An empty IEND chunk: length 0, its type, then a CRC.
  put32(png, 0);
  png += "IEND";
  put32(png, 0);
  return png;
}

// Converts the chart's millimetres to pixels at dpi, truncating: a chart 203.2 mm wide is 8
// inches, so 1200 pixels at 150 dpi.
std::string fakeRenderer(const ChartItem& chart, int dpi) {
  return fakePng(static_cast<int>(chart.width / 25.4 * dpi), static_cast<int>(chart.height / 25.4 * dpi));
}

class ChartDevices : public ::testing::Test {
 protected:
  // The renderer is installed for the whole process, so TearDown removes it again and later tests
  // start without one.
  void SetUp() override {
    installChartPictureRenderer(fakeRenderer);
    BarChartSpec spec;
    spec.title = "Return to Equity by Enterprise";
    spec.axisTitle = "Dollars";
    spec.categories = {"Hay", "Heifers"};
    spec.series = {{"Return", {0.3, false}, {1500, -800}}, {"Costs", {0.88, true}, {900, 400}}};
    Page page;
    // One text sits above the chart at y 20 and one starts 3 mm below its bottom edge, whose
    // height comes from layoutBarChart, so the spreadsheet tests can see where following text
    // lands.
    page.texts.push_back({6.35, 20, 60, 4, "Above the chart", Font{}, Align::Left, std::nullopt, ""});
    page.charts.push_back(layoutBarChart(spec, 6.35, 30, 203.2, 6, defaultMeasurer()));
    page.texts.push_back({6.35, 30 + page.charts[0].height + 3, 60, 4, "Below the chart", Font{}, Align::Left,
                          std::nullopt, ""});
    document.title = "Farm at a Glance";
    document.pages.push_back(page);
  }
  void TearDown() override { installChartPictureRenderer(nullptr); }

  const ChartItem& chart() const { return document.pages[0].charts[0]; }
  // Calls the renderer again with the same chart and kChartPictureDpi, giving the exact bytes the
  // devices were handed, for byte-for-byte comparison.
  std::string png() const { return fakeRenderer(chart(), kChartPictureDpi); }

  Document document;
};

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  // Restarts one character after each find, so overlapping matches count too.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

TEST_F(ChartDevices, WebPagesDrawTheChartAsSvgOverItsBox) {
  for (const HtmlFlavour flavour : {HtmlFlavour::Html, HtmlFlavour::Xhtml}) {
    // Page 0 is written with a one-entry list of page files, as for a document of one page.
    const std::string page = htmlPage(document, 0, {"glance-1.html"}, flavour);
    EXPECT_NE(page.find("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\""), std::string::npos);
    // The viewBox is the chart's box in millimetres, two decimals each, so the SVG's coordinates
    // are the page's.
    EXPECT_NE(page.find(format("viewBox=\"6.35 30.00 203.20 %.2f\"", chart().height)), std::string::npos);
    EXPECT_NE(page.find("<title>Return to Equity by Enterprise</title>"), std::string::npos);
    std::size_t outlined = 0;
    for (const ChartBox& box : chart().boxes) outlined += box.outline;
    // An outlined box adds one more <rect> to the one every box gets, so rects equal boxes plus
    // outlined boxes; lines and texts map one to one.
    EXPECT_EQ(count(page, "<rect "), chart().boxes.size() + outlined);
    EXPECT_EQ(count(page, "<line "), chart().lines.size());
    EXPECT_EQ(count(page, "<text "), chart().texts.size());
    // Grid lines first, so the bars cover them.
    EXPECT_LT(page.find("stroke=\"#c7c7c7\""), page.find("<rect "));
    // The second category's negative value gets its own label.
    EXPECT_NE(page.find(">-800</text>"), std::string::npos);
  }
}

TEST_F(ChartDevices, RtfPlacesThePictureInAFrameOverTheChartsBox) {
  const std::string rtf = rtfText(document);
  const PixelSize pixels = pngSize(png());
  // Millimetres to twips, 1440 per inch, rounded: the chart's x of 6.35 mm is 360 twips.
  const auto twips = [](double mm) { return static_cast<int>(std::lround(mm * 1440 / 25.4)); };
  // The frame's position and size in twips; the minus in \absh asks RTF for that exact height, and
  // picw/pich give the PNG's own pixel size while picwgoal/pichgoal scale it to the box.
  EXPECT_NE(rtf.find(format("\\posx%d\\posy%d\\absw%d\\absh-%d{\\pict\\pngblip\\picw%d\\pich%d\\picwgoal%d"
                            "\\pichgoal%d\n",
                            twips(chart().x), twips(chart().y), twips(chart().width), twips(chart().height),
                            pixels.width, pixels.height, twips(chart().width), twips(chart().height))),
            std::string::npos);
  EXPECT_NE(rtf.find("89504e470d0a1a0a0000000d49484452"), std::string::npos);  // the PNG, in hex
}

TEST_F(ChartDevices, XlsxPlacesThePictureAndKeepsTheNextTextBelowIt) {
  const std::string path = testing::temporaryPath("glance.xlsx");
  writeXlsxWorkbook(document, path);
  // The package stores the renderer's bytes unchanged.
  EXPECT_EQ(testing::zipPart(path, "xl/media/image1.png"), png());
  const SpreadsheetLayout layout = spreadsheetLayout(document);
  ASSERT_EQ(layout.pictures.size(), 1u);
  const int pictureRow = layout.pictures[0].row;
  const std::string drawing = testing::zipPart(path, "xl/drawings/drawing1.xml");
  // The picture is anchored at column 0, offset 0, in the row the layout chose.
  EXPECT_NE(drawing.find(format("<xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>%d</xdr:row>",
                                pictureRow)),
            std::string::npos)
      << drawing;
  EXPECT_NE(drawing.find("descr=\"Return to Equity by Enterprise\""), std::string::npos);
  // The picture's height in rows of the default height, then the next text.
  const int rows = static_cast<int>(std::ceil(chart().height / kSpreadsheetRowMm));
  ASSERT_EQ(layout.cells.size(), 2u);
  // The text above the chart lands in the row just before the picture and the next text in the
  // first row past it: if rows were 5 mm, an 80 mm chart would span 16 rows and put that text at
  // pictureRow + 16.
  EXPECT_EQ(layout.cells[0].row, pictureRow - 1);
  EXPECT_EQ(layout.cells[1].row, pictureRow + rows);
  EXPECT_EQ(layout.cells[1].text, "Below the chart");
}

TEST_F(ChartDevices, XlsStoresThePictureAndStaysReadable) {
  const std::string path = testing::temporaryPath("glance.xls");
  writeXlsWorkbook(document, path);
  const std::string bytes = testing::readFile(path);
  // The PNG bytes appear whole somewhere in the file.
  EXPECT_NE(bytes.find(png()), std::string::npos);

  const void* handle = nullptr;
  // freexl reads the workbook back, so the stored picture must leave the worksheet readable, and
  // each laid-out text must be found in its cell as a shared string.
  ASSERT_EQ(freexl_open(path.c_str(), &handle), FREEXL_OK);
  ASSERT_EQ(freexl_select_active_worksheet(handle, 0), FREEXL_OK);
  const SpreadsheetLayout layout = spreadsheetLayout(document);
  for (const SpreadsheetCell& cell : layout.cells) {
    FreeXL_CellValue value;
    ASSERT_EQ(freexl_get_cell_value(handle, static_cast<unsigned>(cell.row), static_cast<unsigned short>(cell.column),
                                    &value),
              FREEXL_OK);
    ASSERT_EQ(value.type, FREEXL_CELL_SST_TEXT);
    EXPECT_EQ(std::string(value.value.text_value), cell.text);
  }
  freexl_close(handle);
}

TEST_F(ChartDevices, WithoutAPainterChartsAreRefusedByNameAndNoFileIsLeft) {
  // Removes the renderer SetUp installed.
  installChartPictureRenderer(nullptr);
  for (const ReportFormat format : {ReportFormat::Rtf, ReportFormat::Xlsx, ReportFormat::Xls}) {
    const std::string path = testing::temporaryPath("refused." + std::string(reportFormatWord(format)));
    try {
      writeReportDocument(document, format, path);
      // Reached only if the write did not throw, and recorded as a failure.
      ADD_FAILURE() << "no error for " << path;
    } catch (const Error& error) {
      // The message names the refused file in double quotes, and no file of that path is left.
      EXPECT_NE(std::string(error.what()).find("\"" + path + "\""), std::string::npos) << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  // Nor when a writer is called on its own.
  const std::string direct = testing::temporaryPath("direct.xlsx");
  EXPECT_THROW(writeXlsxWorkbook(document, direct), Error);
  EXPECT_FALSE(std::filesystem::exists(direct));
  // Nor is a temporary file ending in .tmp left beside it.
  EXPECT_FALSE(std::filesystem::exists(direct + ".tmp"));
  // The web pages draw the chart themselves.
  const std::string stem = testing::temporaryPath("svg");
  // HTML draws the chart as SVG, so it succeeds without a renderer and writes one page file.
  EXPECT_EQ(writeReportDocument(document, ReportFormat::Html, stem).size(), 1u);
}

}  // namespace
}  // namespace rb::report
