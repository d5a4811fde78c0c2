/*
 * Turns a laid-out Document into one RTF text and writes it to disk in a single step. Every page
 * is letter-sized by the document's own size with zero margins, and each item is placed at
 * absolute page coordinates: rules as drawing objects, texts as positioned paragraphs in one Arial
 * font, charts as framed PNG pictures. Millimetres are converted to twips everywhere, and text is
 * escaped so that everything outside ASCII reaches the reader as Unicode escapes.
 */
#include "export/rtf_document.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "files/atomic_file.h"
#include "model/text_util.h"
#include "reports/chart_picture.h"

namespace rb::report {
namespace {

// 1440 twips to the inch and 25.4 mm to the inch, rounded to the nearest twip: 10 mm gives 567.
int twips(double mm) { return static_cast<int>(std::lround(mm * 1440.0 / 25.4)); }

// ASCII as is with the control characters left out (a tab or line break
// as a blank); anything else as \uN?
// with N the signed 16-bit UTF-16 unit, a character beyond the 16-bit range
// as its surrogate pair, as RTF readers expect.
std::string rtfEscaped(const std::string& text) {
  std::string out;
  auto unit = [&out](char32_t code) { out += format("\\u%d?", static_cast<int>(static_cast<std::int16_t>(code))); };
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      // A backslash or brace keeps its character but gets a backslash in front, so RTF does not
      // read it as markup.
      if (lead == '\\' || lead == '{' || lead == '}') out += '\\';
      // Control characters are dropped here. Only tab, LF and CR are then replaced by one blank
      // each.
      if (lead >= 0x20) out += static_cast<char>(lead);
      if (lead == '\t' || lead == '\n' || lead == '\r') out += ' ';
      ++i;
      continue;
    }
    char32_t code = 0xFFFD;
    std::size_t length = decodeUtf8(text, i, code);
    // A byte that does not start valid UTF-8 becomes one U+FFFD and the loop moves on by a single
    // byte, so bad input can never stall it.
    if (length == 0) code = 0xFFFD, length = 1;
    // Split into a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving a high unit of
    // 0xD800+0x3D=0xD83D and a low unit of 0xDC00+0x200=0xDE00.
    if (code > 0xFFFF) {
      code -= 0x10000;
      unit(0xD800 + (code >> 10));
      unit(0xDC00 + (code & 0x3FF));
    } else {
      unit(code);
    }
    i += length;
  }
  return out;
}

// A chart as a PNG picture in a frame over its box.
std::string rtfPicture(const ChartItem& chart) {
  const std::string png = chartPicture(chart);
  const PixelSize pixels = pngSize(png);
  // A negative \absh fixes the frame's height exactly. \picw and \pich give the PNG's size in
  // pixels, and the goal sizes scale it to the chart's box in twips.
  std::string out = format("{\\pard\\plain\\pvpg\\phpg\\posx%d\\posy%d\\absw%d\\absh-%d{\\pict\\pngblip"
                           "\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d\n",
                           twips(chart.x), twips(chart.y), twips(chart.width), twips(chart.height), pixels.width,
                           pixels.height, twips(chart.width), twips(chart.height));
  static const char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < png.size(); ++i) {
    const auto byte = static_cast<unsigned char>(png[i]);
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
    // The picture data is written as hex, with a line break after every 64 bytes (128 hex digits)
    // to keep lines short.
    if (i % 64 == 63) out += '\n';
  }
  return out + "}\\par}\n";
}

}  // namespace

std::string rtfText(const Document& document) {
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n";
  // The margins are zero because every item below gives its own position from the page's edge.
  out += format("\\paperw%d\\paperh%d\\margl0\\margr0\\margt0\\margb0\n", twips(document.pageWidth),
                twips(document.pageHeight));
  for (std::size_t page = 0; page < document.pages.size(); ++page) {
    // Each page after the first starts with a page break.
    if (page > 0) out += "\\pard\\plain\\page\n";
    for (const LineItem& line : document.pages[page].lines) {
      // Each rule becomes a line object in the box spanned by its two ends, drawn from the box's
      // top-left corner, (0,0), to (width,height). Its width is the rule's weight in twips, and
      // its colour is black.
      const int x = twips(std::min(line.x1, line.x2)), y = twips(std::min(line.y1, line.y2));
      const int width = twips(std::abs(line.x2 - line.x1)), height = twips(std::abs(line.y2 - line.y1));
      out += format("{\\*\\do\\dobxpage\\dobypage\\dpline\\dpptx0\\dppty0\\dpptx%d\\dppty%d\\dpx%d\\dpy%d"
                    "\\dpxsize%d\\dpysize%d\\dplinew%d\\dplinecor0\\dplinecog0\\dplinecob0\\dplinesolid}\n",
                    width, height, x, y, width, height, twips(line.weight));
    }
    for (const TextItem& item : document.pages[page].texts) {
      // Empty texts are skipped, so no empty positioned paragraph is written.
      if (item.text.empty()) continue;
      const char* align = item.align == Align::Right ? "\\qr" : item.align == Align::Center ? "\\qc" : "\\ql";
      // \fs counts half-points, so a 9 pt font gives \fs18.
      out += format("{\\pard\\plain\\pvpg\\phpg\\posx%d\\posy%d\\absw%d\\absh-%d%s\\f0\\fs%d%s%s ", twips(item.x),
                    twips(item.y), twips(item.width), twips(item.height), align,
                    static_cast<int>(std::lround(item.font.size * 2)), item.font.bold ? "\\b" : "",
                    item.font.italic ? "\\i" : "");
      out += rtfEscaped(item.text) + "\\par}\n";
    }
    for (const ChartItem& chart : document.pages[page].charts) out += rtfPicture(chart);
  }
  out += "}\n";
  return out;
}

void writeRtfDocument(const Document& document, const std::string& path) {
  // The whole text is built in memory first and then handed to the atomic writer.
  writeFileAtomically(path, rtfText(document));
}

}  // namespace rb::report
