/*
 * Turns a laid-out report document into one standalone HTML or XHTML page per document page. Each
 * page places texts and rules as absolutely positioned divs, in millimetres, inside a page-sized
 * box, and draws charts as inline SVG in the same page millimetres. writeHtmlPages names the files
 * with htmlPagePaths and renders each page with htmlPage, giving bare file names for the previous
 * and next links. It then commits all the pages together through one FileSet.
 */
#include "export/html_pages.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "files/atomic_file.h"
#include "model/text_util.h"

namespace rb::report {
namespace {

// Markup characters as entities; control characters, which no XML document
// may hold (and which draw nothing), are left out, a tab or line break as a
// blank.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\t':
      case '\n':
      case '\r': out += ' '; break;
      default:
        // Bytes from 0x80 up pass through, so UTF-8 text survives. The apostrophe is kept, since
        // every attribute written here is double-quoted.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    }
  }
  return out;
}

// Two decimals plus the unit: 12.3 gives "12.30mm".
std::string mm(double value) { return format("%.2fmm", value); }

const char* alignName(Align align) {
  return align == Align::Right ? "right" : align == Align::Center ? "center" : "left";
}

// page is zero-based. The first page has no back link and the last has no forward link: page 0 of
// three files gives "Page 1 of 3 >>".
std::string pageLinks(std::size_t page, const std::vector<std::string>& fileNames) {
  std::string links = "<p class=\"nav\">";
  if (page > 0) links += "<a href=\"" + escaped(fileNames[page - 1]) + "\">&lt;&lt;</a> ";
  links += format("Page %zu of %zu", page + 1, fileNames.size());
  if (page + 1 < fileNames.size()) links += " <a href=\"" + escaped(fileNames[page + 1]) + "\">&gt;&gt;</a>";
  return links + "</p>\n";
}

std::string svgNumber(double value) { return format("%.2f", value); }

std::string svgGrey(double grey) {
  // grey runs from 0 (black) to 1 (white), and values outside are clamped. For example, 0.5 rounds
  // to 128, giving "#808080".
  const int level = std::clamp(static_cast<int>(std::lround(grey * 255)), 0, 255);
  return format("#%02x%02x%02x", level, level, level);
}

std::string svgLine(const ChartLine& line) {
  return "<line x1=\"" + svgNumber(line.x1) + "\" y1=\"" + svgNumber(line.y1) + "\" x2=\"" + svgNumber(line.x2) +
         "\" y2=\"" + svgNumber(line.y2) + "\" stroke=\"" + svgGrey(line.grey) + "\" stroke-width=\"" +
         svgNumber(line.weight) + "\" />\n";
}

std::string svgRect(const ChartBox& box, const std::string& paint) {
  return "<rect x=\"" + svgNumber(box.x) + "\" y=\"" + svgNumber(box.y) + "\" width=\"" + svgNumber(box.width) +
         "\" height=\"" + svgNumber(box.height) + "\" " + paint + " />\n";
}

// A chart as an SVG drawing over its box, in page millimetres, in the order
// every device keeps: grid, fills, hatching and axes, edges, texts.
std::string svgChart(const ChartItem& chart) {
  // The viewBox equals the chart's box, so one user unit is one page millimetre and item
  // coordinates are used as they stand.
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" font-family=\"Arial, 'Liberation Sans', "
                    "Helvetica, sans-serif\" style=\"left: " + mm(chart.x) +
                    "; top: " + mm(chart.y) + "; width: " + mm(chart.width) + "; height: " + mm(chart.height) +
                    ";\" viewBox=\"" + svgNumber(chart.x) + " " + svgNumber(chart.y) + " " + svgNumber(chart.width) +
                    " " + svgNumber(chart.height) + "\">\n<title>" + escaped(chart.title) + "</title>\n";
  for (const ChartLine& line : chart.lines)
    if (line.behind) out += svgLine(line);
  for (const ChartBox& box : chart.boxes) out += svgRect(box, "fill=\"" + svgGrey(box.grey) + "\"");
  for (const ChartLine& line : chart.lines)
    if (!line.behind) out += svgLine(line);
  for (const ChartBox& box : chart.boxes)
    if (box.outline) out += svgRect(box, "fill=\"none\" stroke=\"#000000\" stroke-width=\"0.15\"");
  // Font sizes are in points but user units are millimetres, so 10 pt becomes 3.53.
  constexpr double kMmPerPoint = 25.4 / 72;
  for (const TextItem& item : chart.texts) {
    if (item.text.empty()) continue;
    // The anchor is the box's right edge, centre or left edge, matched by the text-anchor below. y
    // is the box's vertical middle, used with a central baseline.
    const double x = item.align == Align::Right    ? item.x + item.width
                     : item.align == Align::Center ? item.x + item.width / 2
                                                   : item.x;
    const char* anchor = item.align == Align::Right ? "end" : item.align == Align::Center ? "middle" : "start";
    out += "<text x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(item.y + item.height / 2) +
           "\" dominant-baseline=\"central\" text-anchor=\"" + anchor + "\" font-size=\"" +
           svgNumber(item.font.size * kMmPerPoint) + "\"";
    if (item.font.bold) out += " font-weight=\"bold\"";
    if (item.font.italic) out += " font-style=\"italic\"";
    out += ">" + escaped(item.text) + "</text>\n";
  }
  return out + "</svg>\n";
}

}  // namespace

// Numbered from 1: stem "out/report" with two pages gives out/report-1.html and out/report-2.html.
std::vector<std::string> htmlPagePaths(const std::string& stem, std::size_t pageCount, HtmlFlavour flavour) {
  const char* extension = flavour == HtmlFlavour::Xhtml ? ".xhtml" : ".html";
  std::vector<std::string> paths;
  for (std::size_t i = 1; i <= pageCount; ++i) paths.push_back(stem + "-" + std::to_string(i) + extension);
  return paths;
}

std::string htmlPage(const Document& document, std::size_t page, const std::vector<std::string>& fileNames,
                     HtmlFlavour flavour) {
  const bool xhtml = flavour == HtmlFlavour::Xhtml;
  std::string out;
  if (xhtml) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\n<head>\n"
           "<meta http-equiv=\"Content-Type\" content=\"application/xhtml+xml; charset=UTF-8\" />\n";
  } else {
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"UTF-8\">\n";
  }
  out += "<title>" + escaped(document.title) + format(" - page %zu", page + 1) + "</title>\n";
  out += "<style type=\"text/css\">\n"
         "body { background: #eee; font-family: Arial, 'Liberation Sans', Helvetica, sans-serif; }\n"
         ".nav { text-align: center; font-size: 10pt; }\n"
         ".page { position: relative; margin: 0 auto; background: #fff; width: " +
         mm(document.pageWidth) + "; height: " + mm(document.pageHeight) +
         "; }\n"
         ".page div { position: absolute; white-space: pre; overflow: visible; }\n"
         ".page div.rule { border-top: solid #000; height: 0; }\n"
         ".page svg.chart { position: absolute; overflow: visible; }\n"
         "</style>\n</head>\n<body>\n";
  out += pageLinks(page, fileNames);
  out += "<div class=\"page\">\n";
  // at() throws for a page past the end.
  const Page& content = document.pages.at(page);
  for (const LineItem& line : content.lines) {
    // A rule is a zero-height div whose top border is as thick as the line. It starts at the
    // leftmost and topmost end and is as wide as the horizontal span.
    const double left = std::min(line.x1, line.x2), top = std::min(line.y1, line.y2);
    out += "<div class=\"rule\" style=\"left: " + mm(left) + "; top: " + mm(top) + "; width: " +
           mm(std::abs(line.x2 - line.x1)) + "; border-top-width: " + mm(line.weight) + ";\"></div>\n";
  }
  for (const TextItem& item : content.texts) {
    if (item.text.empty()) continue;
    std::string style = "left: " + mm(item.x) + "; top: " + mm(item.y) + "; width: " + mm(item.width) +
                        "; font-size: " + format("%.1fpt", item.font.size) + "; text-align: " + alignName(item.align) +
                        ";";
    if (item.font.bold) style += " font-weight: bold;";
    if (item.font.italic) style += " font-style: italic;";
    out += "<div style=\"" + style + "\">" + escaped(item.text) + "</div>\n";
  }
  for (const ChartItem& chart : content.charts) out += svgChart(chart);
  out += "</div>\n";
  out += pageLinks(page, fileNames);
  out += "</body>\n</html>\n";
  return out;
}

std::vector<std::string> writeHtmlPages(const Document& document, const std::string& stem, HtmlFlavour flavour) {
  const std::vector<std::string> paths = htmlPagePaths(stem, document.pages.size(), flavour);
  std::vector<std::string> names;
  // Links use bare file names, so the pages find each other when they sit in the same folder.
  for (const std::string& path : paths) names.push_back(std::filesystem::path(path).filename().string());
  FileSet pages;
  // commit is reached only after every page has been rendered and added.
  for (std::size_t page = 0; page < paths.size(); ++page) pages.add(paths[page], htmlPage(document, page, names, flavour));
  pages.commit();
  return paths;
}

}  // namespace rb::report
