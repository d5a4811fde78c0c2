/*
 * Writes a whole document to one worksheet: spreadsheetLayout places its text, figures and rules
 * in cells and its charts at cells, and chartPicture renders each chart. The cells and pictures go
 * into a workbook built in memory, with one format made per distinct font, alignment, number
 * format and rule and shared by every cell that matches it. Only after the book closes without
 * error are its bytes passed to writeFileAtomically, so a failure writes no partial file.
 */
#include "export/xlsx_workbook.h"

#include <xlsxwriter.h>

#include <map>
#include <memory>
#include <tuple>

#include "export/memory_file.h"
#include "export/spreadsheet_grid.h"
#include "files/atomic_file.h"
#include "model/values.h"
#include "reports/chart_picture.h"

namespace rb::report {
namespace {

// The cell properties that make one format; the ordering lets a map find the format already made
// for a cell.
struct FormatKey {
  double size;
  bool bold, italic;
  int align;
  std::string numberFormat;
  bool ruleBelow;
  bool operator<(const FormatKey& other) const {
    return std::tie(size, bold, italic, align, numberFormat, ruleBelow) <
           std::tie(other.size, other.bold, other.italic, other.align, other.numberFormat, other.ruleBelow);
  }
};

// Lets the unique_ptr close the book when an exception leaves before the explicit close.
struct WorkbookCloser {
  void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

std::string sheetNameOf(const std::string& title) {
  // An empty title becomes "Report"; characters a sheet name cannot hold become blanks and the
  // name is cut to its first 31 bytes.
  std::string name = title.empty() ? "Report" : title;
  for (char& c : name)
    if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos) c = ' ';
  return name.substr(0, 31);
}

}  // namespace

void writeXlsxWorkbook(const Document& document, const std::string& path) {
  const SpreadsheetLayout layout = spreadsheetLayout(document);
  const std::vector<SpreadsheetCell>& cells = layout.cells;
  // Charts as pictures, drawn before any file is opened; the bytes live
  // until the book is closed.
  std::vector<std::string> pictures;
  // Rendered before the workbook exists, so a chart that fails to draw throws before any book is
  // started.
  for (const SpreadsheetPicture& picture : layout.pictures) pictures.push_back(chartPicture(*picture.chart));
  // The library writes into an anonymous file in memory; the bytes then go
  // through the program's checked writer, so that a full disk or a missing
  // folder is reported once, naming the file, and leaves the old file whole.
  MemoryFile memory(path);
  std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new(memory.name().c_str()));
  if (!workbook) throw Error("Cannot create file \"" + path + "\": the workbook could not be started");
  lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), sheetNameOf(document.title).c_str());
  std::map<FormatKey, lxw_format*> formats;
  auto formatOf = [&](const SpreadsheetCell& cell) {
    const int align = cell.align == Align::Right ? LXW_ALIGN_RIGHT
                      : cell.align == Align::Center ? LXW_ALIGN_CENTER
                                                    : LXW_ALIGN_LEFT;
    // Text cells leave out their number format, so text cells that differ only there share one
    // format.
    const FormatKey key{cell.font.size, cell.font.bold, cell.font.italic, align,
                        cell.number ? cell.numberFormat : std::string(), cell.ruleBelow};
    auto found = formats.find(key);
    if (found != formats.end()) return found->second;
    lxw_format* format = workbook_add_format(workbook.get());
    format_set_font_name(format, "Arial");
    format_set_font_size(format, cell.font.size);
    if (cell.font.bold) format_set_bold(format);
    if (cell.font.italic) format_set_italic(format);
    format_set_align(format, static_cast<std::uint8_t>(align));
    if (!key.numberFormat.empty()) format_set_num_format(format, key.numberFormat.c_str());
    if (key.ruleBelow) format_set_bottom(format, LXW_BORDER_THIN);
    formats.emplace(key, format);
    return format;
  };
  for (const SpreadsheetCell& cell : cells) {
    const auto row = static_cast<lxw_row_t>(cell.row);
    const auto column = static_cast<lxw_col_t>(cell.column);
    if (cell.number)
      worksheet_write_number(sheet, row, column, *cell.number, formatOf(cell));
    else if (cell.text.empty())
      worksheet_write_blank(sheet, row, column, formatOf(cell));  // a cell that only carries a rule
    else
      worksheet_write_string(sheet, row, column, cell.text.c_str(), formatOf(cell));
  }
  // pictures[i] belongs to layout.pictures[i], as both were filled in the same order.
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const SpreadsheetPicture& picture = layout.pictures[i];
    // Zeroed, so only the description differs from the library's defaults.
    lxw_image_options options{};
    options.description = const_cast<char*>(picture.chart->title.c_str());
    worksheet_insert_image_buffer_opt(sheet, static_cast<lxw_row_t>(picture.row),
                                      static_cast<lxw_col_t>(picture.column),
                                      reinterpret_cast<const unsigned char*>(pictures[i].data()), pictures[i].size(),
                                      &options);
  }
  // Released before closing so the deleter does not close the book again; the close is where the
  // library writes the bytes and reports its errors.
  const lxw_error result = workbook_close(workbook.release());
  if (result != LXW_NO_ERROR)
    throw Error("Cannot create file \"" + path + "\": " + lxw_strerror(result));
  writeFileAtomically(path, memory.contents());
}

}  // namespace rb::report
