/*
 * Writes styled cells into libxlsxwriter worksheets and fits the sheet to them afterwards. Every
 * cell write goes through XlsxBook::format, which makes one library format per distinct CellStyle
 * and reuses it. Text, number and formula writes also record the widest shown text of their
 * column, while wrapped text is kept aside. fitColumns must come after all writes, since it sets
 * widths and row heights from what was recorded. The book is built in memory and reaches the disk
 * only through save, which hands the bytes to writeFileAtomically.
 */
#include "export/xlsx_tables.h"

#include <xlsxwriter.h>

#include <algorithm>

#include "files/atomic_file.h"
#include "model/text_util.h"
#include "model/values.h"

namespace rb::report {

namespace {

// Widths in characters of the default font; bold runs a little wider.
double widthOf(std::string_view text, bool bold) {
  // The counted characters, times 1.1 when bold: ten characters give 10, or 11 bold.
  return static_cast<double>(characterCount(text)) * (bold ? 1.1 : 1.0);
}

// How many lines a text wraps to at blanks in a column of `width` characters.
int wrappedLines(std::string_view text, double width, bool bold) {
  int lines = 1;
  double used = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // The last word has no blank after it, so find gives npos and the word ends at the text's end.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const double word = widthOf(text.substr(start, end - start), bold);
    // A word wider than the column stays alone on a fresh line rather than adding an empty line
    // before it.
    if (used > 0 && used + 1 + word > width) {
      ++lines;
      used = word;
    } else {
      used += (used > 0 ? 1 : 0) + word;
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace

void XlsxSheet::widen(int column, std::string_view shown, const CellStyle& style) {
  if (style.wrap) return;  // wrapped headings take the width of their figures
  // Two characters of margin: "12,345" in plain type asks for 8.
  const double characters = widthOf(shown, style.bold) + 2;
  double& width = widths_[column];
  // Widths only grow, so a column ends at its widest entry; a column not yet in the map starts at
  // 0.
  width = std::max(width, characters);
}

void XlsxSheet::text(int row, int column, std::string_view text, const CellStyle& style) {
  worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                         std::string(text).c_str(), book_.format(style));
  // Wrapped text is kept for fitColumns, which needs the final column widths to count its lines.
  if (style.wrap) wrapped_.push_back({row, column, std::string(text)});
  widen(column, text, style);
}

// Neither widens the column nor is counted as wrapped, whatever its style.
void XlsxSheet::note(int row, int column, std::string_view text, const CellStyle& style) {
  worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                         std::string(text).c_str(), book_.format(style));
}

void XlsxSheet::number(int row, int column, double value, const CellStyle& style, std::string_view shown) {
  worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), value,
                         book_.format(style));
  widen(column, shown, style);
}

void XlsxSheet::formula(int row, int column, const std::string& formula, double result, const CellStyle& style,
                        std::string_view shown) {
  worksheet_write_formula_num(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), formula.c_str(),
                              book_.format(style), result);
  widen(column, shown, style);
}

void XlsxSheet::blank(int row, int column, const CellStyle& style) {
  worksheet_write_blank(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), book_.format(style));
}

void XlsxSheet::fitColumns(double minimum, double maximum) {
  for (auto& [column, width] : widths_) {
    // Clamped before being set, so one long label cannot push a column past the maximum; only
    // columns that were widened get a width here.
    width = std::clamp(width, minimum, maximum);
    worksheet_set_column(sheet_, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), width, nullptr);
  }
  std::map<int, int> lines;
  for (const Wrapped& cell : wrapped_) {
    const auto width = widths_.find(cell.column);
    // A wrapped cell in a column nothing widened is measured against the minimum, always one
    // character narrower than the column and as bold text.
    const int count = wrappedLines(cell.text, (width == widths_.end() ? minimum : width->second) - 1, true);
    // Each row takes the most lines of any wrapped cell in it: cells of 2 and 3 lines give 3
    // lines, 38.25 points.
    lines[cell.row] = std::max(lines[cell.row], count);
  }
  constexpr double kLinePoints = 12.75;  // a line of 10 point Arial
  for (const auto& [row, count] : lines)
    worksheet_set_row(sheet_, static_cast<lxw_row_t>(row), count * kLinePoints, nullptr);
}

// The library writes into memory, which it cannot fail to do; the file is
// then written by the program's checked writer (export/memory_file.h).
XlsxBook::XlsxBook(std::string path) : path_(std::move(path)), memory_(path_) {
  // The library is given the memory file's name, so it writes there rather than at path_.
  workbook_ = workbook_new(memory_.name().c_str());
  if (!workbook_) throw Error("Cannot create file \"" + path_ + "\": the workbook could not be started");
}

XlsxBook::~XlsxBook() {
  // Unsaved: the book in memory is all there is, and it goes.
  if (workbook_) workbook_close(workbook_);
}

XlsxSheet& XlsxBook::addSheet(std::string_view name) {
  std::string base;
  // Characters a sheet name cannot hold become blanks, then apostrophes are stripped from both
  // ends.
  for (const char c : trimmed(name)) base += std::string_view("[]:*?/\\").find(c) == std::string_view::npos ? c : ' ';
  while (!base.empty() && base.front() == '\'') base.erase(0, 1);
  while (!base.empty() && base.back() == '\'') base.pop_back();
  if (base.empty()) base = "Sheet";
  const auto taken = [this](const std::string& candidate) {
    // A spreadsheet keeps "History" for itself.
    return equalsNoCase(candidate, "History") ||
           std::any_of(sheetNames_.begin(), sheetNames_.end(),
                       [&](const std::string& used) { return equalsNoCase(used, candidate); });
  };
  std::string candidate = firstCharacters(base, 31);
  // Names compare without case, so "costs" is taken when "Costs" exists; the base is cut to leave
  // room for the suffix, and a taken "Costs" becomes "Costs (2)", then "Costs (3)".
  for (int n = 2; taken(candidate); ++n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    candidate = firstCharacters(base, 31 - suffix.size()) + suffix;
  }
  lxw_worksheet* sheet = workbook_add_worksheet(workbook_, candidate.c_str());
  if (!sheet) throw Error("Cannot create file \"" + path_ + "\": no sheet can be named \"" + candidate + "\"");
  sheetNames_.push_back(candidate);
  // Sheets are held by pointer, so the references addSheet returns stay valid as more sheets are
  // added.
  sheets_.push_back(std::make_unique<XlsxSheet>(*this, sheet));
  return *sheets_.back();
}

lxw_format* XlsxBook::format(const CellStyle& style) {
  // Styles equal in every member share one format, found through CellStyle's ordering.
  if (const auto found = formats_.find(style); found != formats_.end()) return found->second;
  lxw_format* format = workbook_add_format(workbook_);
  format_set_font_name(format, "Arial");
  format_set_font_size(format, 10);
  if (style.bold) format_set_bold(format);
  if (style.italic) format_set_italic(format);
  if (style.topRule) format_set_top(format, LXW_BORDER_THIN);
  if (style.bottomRule) format_set_bottom(format, LXW_BORDER_THIN);
  if (style.wrap) {
    format_set_text_wrap(format);
    format_set_align(format, LXW_ALIGN_VERTICAL_BOTTOM);
  }
  // Right alignment is horizontal, so a wrapped right heading keeps its bottom alignment too.
  if (style.right) format_set_align(format, LXW_ALIGN_RIGHT);
  if (!style.numberFormat.empty()) format_set_num_format(format, style.numberFormat.c_str());
  formats_.emplace(style, format);
  return format;
}

void XlsxBook::save() {
  lxw_workbook* workbook = workbook_;
  // Cleared before closing, so the destructor never closes the book a second time, even when
  // closing or writing throws.
  workbook_ = nullptr;
  const lxw_error result = workbook_close(workbook);
  if (result != LXW_NO_ERROR) throw Error("Cannot create file \"" + path_ + "\": " + lxw_strerror(result));
  writeFileAtomically(path_, memory_.contents());
}

std::string headerText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    out += c;
    // "R&D" becomes "R&&D".
    if (c == '&') out += '&';
  }
  return out;
}

}  // namespace rb::report
