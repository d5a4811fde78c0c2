#pragma once
// Workbooks laid out as tables an accountant can work with, through
// libxlsxwriter: cells with their styles, column widths fitted to what the
// cells hold, and a file that appears only once it is complete.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "export/memory_file.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace rb::report {

struct CellStyle {
  bool bold = false;
  bool italic = false;
  bool topRule = false;     // a thin rule above the cell: the line over a total
  bool bottomRule = false;  // a thin rule under the cell: the line under headings
  bool wrap = false;
  bool right = false;       // right-aligned text (headings over figures)
  std::string numberFormat;  // "#,##0", "0.00"; empty for text
  auto operator<=>(const CellStyle&) const = default;
};

// A figure cell in a number format, otherwise plain.
inline CellStyle numberStyle(std::string format) {
  CellStyle style;
  style.numberFormat = std::move(format);
  return style;
}

class XlsxBook;

// One worksheet. Remembers the widest text of each column, so the columns
// can be fitted once the sheet is filled.
class XlsxSheet {
 public:
  XlsxSheet(XlsxBook& book, lxw_worksheet* sheet) : book_(book), sheet_(sheet) {}

  void text(int row, int column, std::string_view text, const CellStyle& style = {});
  // A title or note that may run on past its column: it leaves the column's
  // width to the table.
  void note(int row, int column, std::string_view text, const CellStyle& style = {});
  // The number is stored as a number; `shown` is its text as the format
  // prints it, which the column is made wide enough for.
  void number(int row, int column, double value, const CellStyle& style, std::string_view shown);
  // A formula with its computed result, so the workbook reads right before
  // the spreadsheet recalculates.
  void formula(int row, int column, const std::string& formula, double result, const CellStyle& style,
               std::string_view shown);
  // Style over a cell left empty (a rule that runs across a table).
  void blank(int row, int column, const CellStyle& style);

  // Sets every column's width to its widest text, within the limits (in
  // characters of the default font), and makes rows of wrapped headings tall
  // enough for their lines.
  void fitColumns(double minimum = 6, double maximum = 60);

  lxw_worksheet* handle() const { return sheet_; }

 private:
  void widen(int column, std::string_view shown, const CellStyle& style);
  XlsxBook& book_;
  lxw_worksheet* sheet_;
  std::map<int, double> widths_;
  struct Wrapped {
    int row, column;
    std::string text;
  };
  std::vector<Wrapped> wrapped_;
};

// A workbook written to a temporary file beside `path` and renamed over it
// by save(); a book destroyed unsaved leaves nothing behind.
class XlsxBook {
 public:
  explicit XlsxBook(std::string path);
  ~XlsxBook();
  XlsxBook(const XlsxBook&) = delete;
  XlsxBook& operator=(const XlsxBook&) = delete;

  // A sheet named after `name`, made valid and unique in the book (at most
  // 31 characters, none of []:*?/\).
  XlsxSheet& addSheet(std::string_view name);
  lxw_format* format(const CellStyle& style);
  lxw_workbook* handle() const { return workbook_; }
  const std::string& path() const { return path_; }
  // Throws rb::Error naming the file when it cannot be written.
  void save();

 private:
  std::string path_;
  MemoryFile memory_;
  lxw_workbook* workbook_ = nullptr;
  std::map<CellStyle, lxw_format*> formats_;
  std::vector<std::unique_ptr<XlsxSheet>> sheets_;
  std::vector<std::string> sheetNames_;
};

// A worksheet's page header text with "&" doubled, since a lone "&" starts a
// header code.
std::string headerText(std::string_view text);

}  // namespace rb::report
