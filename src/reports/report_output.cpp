/*
 * Connects report kinds and formats to layout and output. Words name the formats,
 * buildReportDocument picks the layout for a kind, and writeReportDocument hands the finished
 * Document to the writer for its format. HTML, XHTML, RTF and both spreadsheet formats are written
 * here. PDF and PNG go to a painter callback that must first be installed with
 * installPaintedReportWriter; otherwise writing them throws Error.
 */
#include "reports/report_output.h"

#include <array>
#include <filesystem>

#include "export/html_pages.h"
#include "export/rtf_document.h"
#include "export/xls_workbook.h"
#include "export/xlsx_workbook.h"
#include "reports/chart_picture.h"
#include "reports/glance_report.h"

namespace rb {
namespace {

struct FormatWord {
  ReportFormat format;
  std::string_view word;
};
constexpr std::array<FormatWord, 7> kFormats{{{ReportFormat::Pdf, "pdf"},
                                              {ReportFormat::Png, "png"},
                                              {ReportFormat::Html, "html"},
                                              {ReportFormat::Xhtml, "xhtml"},
                                              {ReportFormat::Rtf, "rtf"},
                                              {ReportFormat::Xlsx, "xlsx"},
                                              {ReportFormat::Xls, "xls"}}};

PaintedReportWriter& paintedWriter() {
  // This function-local static is null until installPaintedReportWriter() sets it, and a single
  // writer serves the whole program.
  static PaintedReportWriter writer = nullptr;
  return writer;
}

report::StatementKind statementKindOf(ReportKind kind) {
  switch (kind) {
    case ReportKind::Livestock: return report::StatementKind::Livestock;
    case ReportKind::Crop: return report::StatementKind::Crop;
    case ReportKind::PastureAftermath: return report::StatementKind::PastureAftermath;
    case ReportKind::Other: return report::StatementKind::Other;
    // Every other kind that reaches here gets the whole-farm statement.
    default: return report::StatementKind::WholeFarm;
  }
}

}  // namespace

std::string_view reportFormatWord(ReportFormat format) {
  for (const FormatWord& entry : kFormats)
    if (entry.format == format) return entry.word;
  // A format not in the table gives an empty word.
  return "";
}

std::optional<ReportFormat> reportFormatOfWord(std::string_view word) {
  for (const FormatWord& entry : kFormats)
    if (entry.word == word) return entry.format;
  // Matching is exact and case-sensitive, so "PDF" gives no format.
  return std::nullopt;
}

bool writesFilePerPage(ReportFormat format) {
  return format == ReportFormat::Png || format == ReportFormat::Html || format == ReportFormat::Xhtml;
}

report::Document buildReportDocument(const Farm& farm, ReportKind kind, const report::ReportSettings& settings) {
  switch (kind) {
    case ReportKind::Winners: return report::layoutWinnersReport(farm, settings);
    case ReportKind::Transfers: return report::layoutTransferReport(farm, settings);
    case ReportKind::Glance: return report::layoutGlanceReport(farm, settings);
    default: return report::layoutEnterpriseReport(farm, statementKindOf(kind), settings);
  }
}

void installPaintedReportWriter(PaintedReportWriter writer) { paintedWriter() = writer; }

std::vector<std::string> writeReportDocument(const report::Document& document, ReportFormat format,
                                             const std::string& path) {
  // RTF and the spreadsheets carry charts as pictures the painter draws.
  const bool picturesNeeded = format == ReportFormat::Rtf || format == ReportFormat::Xlsx || format == ReportFormat::Xls;
  // This check comes before any writer is called, so the call throws without writing a file. A
  // document with no charts can still be written without the painter.
  if (picturesNeeded && report::hasCharts(document) && !report::chartPicturesAvailable())
    throw Error("Cannot write \"" + path + "\": its charts need the report painter, which this program does not include.");
  switch (format) {
    // HTML output returns every path the page writer produced, while the single-file writers
    // return just the given path.
    case ReportFormat::Html: return report::writeHtmlPages(document, path, report::HtmlFlavour::Html);
    case ReportFormat::Xhtml: return report::writeHtmlPages(document, path, report::HtmlFlavour::Xhtml);
    case ReportFormat::Rtf: report::writeRtfDocument(document, path); return {path};
    case ReportFormat::Xlsx: report::writeXlsxWorkbook(document, path); return {path};
    case ReportFormat::Xls: report::writeXlsWorkbook(document, path); return {path};
    case ReportFormat::Pdf:
    case ReportFormat::Png: break;
  }
  // Only PDF and PNG reach this point.
  if (!paintedWriter())
    throw Error("Cannot write \"" + path + "\": " + std::string(reportFormatWord(format)) +
                " output needs the report painter, which this program does not include.");
  return paintedWriter()(document, format, path);
}

std::string writeHerdPlannerWorkbook(const Farm& farm, const std::string& outDir,
                                     const report::ReportSettings& settings) {
  report::Document document =
      report::layoutEnterpriseReport(farm, report::StatementKind::HerdPlannerExport, settings);
  // The file name is fixed, so each call writes to the same path in outDir.
  const std::string path = (std::filesystem::path(outDir) / "inputbudg.xls").string();
  report::writeXlsWorkbook(document, path);
  return path;
}

}  // namespace rb
