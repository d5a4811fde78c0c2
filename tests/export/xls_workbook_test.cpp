// The .xls writer checked with an independent reader: libfreexl opens the
// compound file, walks the BIFF8 records and gives back every cell.
#include <freexl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "export/spreadsheet_grid.h"
#include "export/xls_workbook.h"
#include "reports/report_fixtures.h"
#include "reports/report_output.h"
#include "support/farm_fixtures.h"

namespace rb::report {
namespace {

// Owns a freexl handle: the constructor opens the file and keeps the status for ok(), and the
// destructor closes the handle only when the open set one. Copying is deleted so the handle is
// closed exactly once.
class FreeXl {
 public:
  explicit FreeXl(const std::string& path) { status_ = freexl_open(path.c_str(), &handle_); }
  ~FreeXl() {
    if (handle_) freexl_close(handle_);
  }
  FreeXl(const FreeXl&) = delete;
  FreeXl& operator=(const FreeXl&) = delete;
  bool ok() const { return status_ == FREEXL_OK; }
  const void* handle() const { return handle_; }

 private:
  const void* handle_ = nullptr;
  int status_ = 0;
};

// Writes the document, reads it back with freexl and compares every cell the
// grid placed: figures as numbers, texts as texts; all other cells empty.
void expectReadBack(const Document& document, const std::string& name) {
  const std::string path = testing::temporaryPath(name);
  writeXlsWorkbook(document, path);
  FreeXl book(path);
  ASSERT_TRUE(book.ok()) << path;
  unsigned int info = 0;
  // The writer must produce BIFF8 with exactly one worksheet.
  ASSERT_EQ(freexl_get_info(book.handle(), FREEXL_BIFF_VERSION, &info), FREEXL_OK);
  EXPECT_EQ(info, static_cast<unsigned>(FREEXL_BIFF_VER_8));
  ASSERT_EQ(freexl_get_info(book.handle(), FREEXL_BIFF_SHEET_COUNT, &info), FREEXL_OK);
  ASSERT_EQ(info, 1u);
  ASSERT_EQ(freexl_select_active_worksheet(book.handle(), 0), FREEXL_OK);
  unsigned int rows = 0;
  unsigned short columns = 0;
  // The dimensions bound the sweep over unplaced cells at the end.
  ASSERT_EQ(freexl_worksheet_dimensions(book.handle(), &rows, &columns), FREEXL_OK);

  // The grid the writer lays out gives the expected content of each placed row and column.
  const std::vector<SpreadsheetCell> cells = spreadsheetCells(document);
  ASSERT_FALSE(cells.empty());
  std::set<std::pair<int, int>> placed;
  for (const SpreadsheetCell& cell : cells) {
    placed.insert({cell.row, cell.column});
    FreeXL_CellValue value;
    ASSERT_EQ(freexl_get_cell_value(book.handle(), static_cast<unsigned>(cell.row),
                                    static_cast<unsigned short>(cell.column), &value),
              FREEXL_OK);
    // A cell with neither a number nor text carries only a rule, so it must read back as empty.
    if (!cell.number && cell.text.empty()) {
      EXPECT_EQ(value.type, FREEXL_CELL_NULL) << "a rule's cell at " << cell.row << "," << cell.column;
    } else if (cell.number) {
      // freexl may return a whole number as an integer; both forms are read into a double for the
      // exact comparison.
      const double read = value.type == FREEXL_CELL_INT ? value.value.int_value : value.value.double_value;
      ASSERT_TRUE(value.type == FREEXL_CELL_DOUBLE || value.type == FREEXL_CELL_INT)
          << cell.text << " at " << cell.row << "," << cell.column;
      EXPECT_EQ(read, *cell.number) << cell.text;
    } else {
      ASSERT_TRUE(value.type == FREEXL_CELL_SST_TEXT || value.type == FREEXL_CELL_TEXT) << cell.text;
      EXPECT_EQ(std::string(value.value.text_value), cell.text);
    }
  }
  // Every position inside the dimensions that the grid did not place must be empty.
  for (unsigned row = 0; row < rows; ++row)
    for (unsigned short column = 0; column < columns; ++column) {
      if (placed.count({static_cast<int>(row), column})) continue;
      FreeXL_CellValue value;
      ASSERT_EQ(freexl_get_cell_value(book.handle(), row, column, &value), FREEXL_OK);
      EXPECT_EQ(value.type, FREEXL_CELL_NULL) << row << "," << column;
    }
}

TEST(XlsWorkbook, EveryCellReadsBackFromASmallStatement) {
  Farm farm;
  // One sample enterprise keeps the statement to a few cells.
  testing::makeSampleFarm(farm, 1);
  testing::fillStatements(farm, StatementKind::HerdPlannerExport);
  const Document document = layoutEnterpriseReport(farm, StatementKind::HerdPlannerExport, {});
  expectReadBack(document, "small.xls");
}

TEST(XlsWorkbook, ManyPagesAndStringsSpillTheStringTableIntoContinueRecords) {
  Farm farm;
  testing::makeSampleFarm(farm, 5);
  farm.addLogLine("Starting logger");
  // Four hundred log lines with non-ASCII text grow the string table past one record, so it must
  // carry on in further records.
  for (int i = 0; i < 400; ++i)
    farm.addLogLine("Finding number " + std::to_string(i) + ": Cow Herd " + std::to_string(i % 5 + 1) +
                    " has a line without weights — ünïcode kept");
  testing::fillStatements(farm, StatementKind::Livestock);
  const Document document = layoutEnterpriseReport(farm, StatementKind::Livestock, {});
  expectReadBack(document, "large.xls");
  // The file must exceed 8224 × 3 = 24672 bytes.
  EXPECT_GT(std::filesystem::file_size(testing::temporaryPath("large.xls")), 8224u * 3);
}

TEST(XlsWorkbook, HerdPlannerFileIsWrittenUnderItsFixedNameAndOverwritten) {
  Farm farm;
  testing::makeSampleFarm(farm, 2);
  const std::string folder = testing::temporaryPath("planner");
  std::filesystem::create_directories(folder);
  testing::fillStatements(farm, StatementKind::HerdPlannerExport);
  // The workbook goes into the folder as inputbudg.xls, and the returned path names it.
  const std::string path = writeHerdPlannerWorkbook(farm, folder);
  EXPECT_EQ(path, folder + "/inputbudg.xls");
  FreeXl first(path);
  ASSERT_TRUE(first.ok());
  // A second export replaces the first.
  MemTable& enterprises = farm.table("memEnterprises");
  enterprises.First();
  enterprises.Edit();
  enterprises.FieldByName("externalname").SetAsString("Second Herd");
  enterprises.Post();
  writeHerdPlannerWorkbook(farm, folder);
  const std::string bytes = testing::readFile(path);
  // "Second" as two-byte little-endian characters, each letter followed by a zero byte: the
  // renamed herd must be in the replaced file.
  EXPECT_NE(bytes.find(std::string("S\0e\0c\0o\0n\0d\0", 12)), std::string::npos);

  // A folder that does not exist makes the export throw.
  EXPECT_THROW(writeHerdPlannerWorkbook(farm, folder + "/no/such/folder"), Error);
}

// The BIFF records of the workbook stream, which the writer puts at the
// first sector of the compound file, right after its 512-byte header.
struct BiffRecord {
  std::uint16_t type;
  std::string data;
};
// Reads records from offset 512. Each record is a little-endian type and length followed by that
// many bytes. Reading stops after the second EOF record or at the end of the file.
std::vector<BiffRecord> workbookRecords(const std::string& file) {
  std::vector<BiffRecord> records;
  auto u16 = [&](std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(file[at]) |
                                      static_cast<unsigned char>(file[at + 1]) << 8);
  };
  int endOfFile = 0;
  // The loop also stops when fewer than four bytes remain for a record header.
  for (std::size_t at = 512; at + 4 <= file.size() && endOfFile < 2;) {
    const std::uint16_t type = u16(at), length = u16(at + 2);
    records.push_back({type, file.substr(at + 4, length)});
    if (type == 0x000A) ++endOfFile;  // the globals' EOF, then the sheet's
    at += 4u + length;
  }
  return records;
}

TEST(XlsWorkbook, RulesUnderHeadingsAndAboveTotalsAreCellBorders) {
  Document document;
  Page page;
  using testing::textItem;
  // Three rows of text at y 30, 35 and 40, with rules at y 34, under the heading, and at y 39.5,
  // above the total.
  page.texts = {textItem(20, 30, "Category"), textItem(110, 30, "Total $"), textItem(20, 35, "Seed"),
                textItem(20, 40, "Total")};
  page.lines = {{20, 34, 120, 34, 0.25}, {20, 39.5, 120, 39.5, 0.25}};
  document.pages = {page};
  const std::string path = testing::temporaryPath("ruled.xls");
  writeXlsWorkbook(document, path);
  expectReadBack(document, "ruled-readback.xls");

  std::vector<bool> xfRuled;  // every XF record in order: does it draw a thin foot?
  std::set<std::pair<int, int>> ruled, plain;
  for (const BiffRecord& record : workbookRecords(testing::readFile(path))) {
    auto u16 = [&](std::size_t at) {
      return static_cast<unsigned>(static_cast<unsigned char>(record.data[at]) |
                                   static_cast<unsigned char>(record.data[at + 1]) << 8);
    };
    // XF records are collected in file order, so a cell's XF index is its position in xfRuled.
    if (record.type == 0x00E0) xfRuled.push_back((u16(10) & 0xF000) == 0x1000);
    // Each of these three cell records begins with the row, then the column, then the XF index at
    // byte 4.
    if (record.type == 0x0203 || record.type == 0x00FD || record.type == 0x0201) {
      ASSERT_LT(u16(4), xfRuled.size());
      (xfRuled[u16(4)] ? ruled : plain).insert({static_cast<int>(u16(0)), static_cast<int>(u16(2))});
    }
  }
  // Columns 1 to 7 (20 mm to 120 mm) of the heading line and of the line
  // above the total; the total line itself has no rule under it.
  std::set<std::pair<int, int>> expected;
  // Rows 0 and 1 each need a ruled cell in columns 1 to 7.
  for (int column = 1; column <= 7; ++column) expected.insert({0, column}), expected.insert({1, column});
  EXPECT_EQ(ruled, expected);
  // The only plain cell is the "Total" label at row 2, column 1.
  EXPECT_EQ(plain, (std::set<std::pair<int, int>>{{2, 1}}));
}

}  // namespace
}  // namespace rb::report
