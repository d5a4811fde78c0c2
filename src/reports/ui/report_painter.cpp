// The core headers come before Qt's, whose "emit" macro would otherwise
// rewrite the farm tables' signal code.
#include "files/atomic_file.h"
#include "model/values.h"
#include "reports/chart_picture.h"
#include "reports/report_output.h"
#include "reports/ui/report_painter.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QPen>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace rb::report {
namespace {

QFont qtFont(const Font& font) {
  QFont qfont(QStringLiteral("Arial"));
  qfont.setStyleHint(QFont::SansSerif);
  qfont.setPointSizeF(font.size);
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  return qfont;
}

Qt::Alignment qtAlignment(Align align) {
  switch (align) {
    case Align::Right: return Qt::AlignRight;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Left: break;
  }
  return Qt::AlignLeft;
}

// Fonts and painters need the application object; the command line has none.
// Drawing into files needs no display, so the offscreen platform is used
// unless the user chose another: a missing or unreachable display must not
// stop a PDF from being written.
void ensureApplication() {
  if (QGuiApplication::instance()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // A command run from a script or a service has no session folder; Qt's
  // remark about it is no concern of someone asking for a PDF.
  static const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
        if (previous) {
          previous(type, context, message);
        } else {
          std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        }
      });
  static int argc = 1;
  static char name[] = "ranchbook";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
  // Qt takes the user's locale for the C library; figures keep a decimal point.
  std::setlocale(LC_NUMERIC, "C");
}

std::string_view bytesOf(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

void drawTexts(QPainter& painter, const std::vector<TextItem>& texts, double pixelsPerMm) {
  painter.setPen(Qt::black);
  // A report uses a handful of fonts, item after item in the same one: the
  // painter keeps its font, and the font engine it found, until the next
  // item needs another.
  std::optional<Font> current;
  for (const TextItem& item : texts) {
    if (item.text.empty()) continue;
    if (item.font != current) {
      painter.setFont(qtFont(item.font));
      current = item.font;
    }
    const QRectF box(item.x * pixelsPerMm, item.y * pixelsPerMm, item.width * pixelsPerMm,
                     item.height * pixelsPerMm);
    painter.drawText(box, static_cast<int>(qtAlignment(item.align) | Qt::AlignVCenter) | Qt::TextDontClip |
                              Qt::TextSingleLine,
                     QString::fromStdString(item.text));
  }
}

QColor greyOf(double grey) {
  const int level = std::clamp(static_cast<int>(std::lround(grey * 255)), 0, 255);
  return QColor(level, level, level);
}

QRectF boxRect(const ChartBox& box, double pixelsPerMm) {
  return QRectF(box.x * pixelsPerMm, box.y * pixelsPerMm, box.width * pixelsPerMm, box.height * pixelsPerMm);
}

// In the order every device keeps: grid, fills, hatching and axes, edges, texts.
void paintChart(QPainter& painter, const ChartItem& chart, double pixelsPerMm) {
  const auto drawLines = [&](bool behind) {
    for (const ChartLine& line : chart.lines) {
      if (line.behind != behind) continue;
      QPen pen(greyOf(line.grey));
      pen.setWidthF(std::max(0.5, line.weight * pixelsPerMm));
      pen.setCapStyle(Qt::FlatCap);
      painter.setPen(pen);
      painter.drawLine(QPointF(line.x1 * pixelsPerMm, line.y1 * pixelsPerMm),
                       QPointF(line.x2 * pixelsPerMm, line.y2 * pixelsPerMm));
    }
  };
  drawLines(true);
  for (const ChartBox& box : chart.boxes) painter.fillRect(boxRect(box, pixelsPerMm), greyOf(box.grey));
  drawLines(false);
  QPen edge(Qt::black);
  edge.setWidthF(std::max(0.5, 0.15 * pixelsPerMm));
  edge.setJoinStyle(Qt::MiterJoin);
  painter.setPen(edge);
  painter.setBrush(Qt::NoBrush);
  for (const ChartBox& box : chart.boxes)
    if (box.outline) painter.drawRect(boxRect(box, pixelsPerMm));
  drawTexts(painter, chart.texts, pixelsPerMm);
}

}  // namespace

std::string chartPicturePng(const ChartItem& chart, int dpi) {
  ensureApplication();
  const double pixelsPerMm = dpi / 25.4;
  QImage image(std::max(1, static_cast<int>(chart.width * pixelsPerMm + 0.5)),
               std::max(1, static_cast<int>(chart.height * pixelsPerMm + 0.5)), QImage::Format_RGB32);
  const int dotsPerMeter = static_cast<int>(pixelsPerMm * 1000 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.translate(-chart.x * pixelsPerMm, -chart.y * pixelsPerMm);
  paintChart(painter, chart, pixelsPerMm);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.convertToFormat(QImage::Format_Grayscale8).save(&buffer, "PNG");
  return bytes.toStdString();
}

void paintPage(QPainter& painter, const Page& page, double pixelsPerMm) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  for (const LineItem& line : page.lines) {
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, line.weight * pixelsPerMm));
    painter.setPen(pen);
    painter.drawLine(QPointF(line.x1 * pixelsPerMm, line.y1 * pixelsPerMm),
                     QPointF(line.x2 * pixelsPerMm, line.y2 * pixelsPerMm));
  }
  drawTexts(painter, page.texts, pixelsPerMm);
  for (const ChartItem& chart : page.charts) paintChart(painter, chart, pixelsPerMm);
  painter.restore();
}

QImage renderPage(const Document& document, std::size_t page, double dpi) {
  ensureApplication();
  const double pixelsPerMm = dpi / 25.4;
  QImage image(static_cast<int>(document.pageWidth * pixelsPerMm + 0.5),
               static_cast<int>(document.pageHeight * pixelsPerMm + 0.5), QImage::Format_RGB32);
  const int dotsPerMeter = static_cast<int>(pixelsPerMm * 1000 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  QPainter painter(&image);
  paintPage(painter, document.pages.at(page), pixelsPerMm);
  painter.end();
  return image;
}

// The painter draws into memory; the file is then written by the program's
// own checked writer, so that a full disk or a missing folder is reported
// and never leaves a short file in place of the old one.
void writePdf(const Document& document, const std::string& path) {
  ensureApplication();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    writer.setTitle(QString::fromStdString(document.title));
    writer.setCreator(QStringLiteral("Ranchbook"));
    QPainter painter;
    if (!painter.begin(&writer)) throw Error("Cannot create file \"" + path + "\": the PDF could not be drawn");
    const double pixelsPerMm = writer.resolution() / 25.4;
    for (std::size_t page = 0; page < document.pages.size(); ++page) {
      if (page > 0) writer.newPage();
      paintPage(painter, document.pages[page], pixelsPerMm);
    }
    painter.end();
  }
  writeFileAtomically(path, bytesOf(buffer.data()));
}

std::vector<std::string> writePngPages(const Document& document, const std::string& stem, int dpi) {
  std::vector<std::string> paths;
  FileSet pages;
  for (std::size_t page = 0; page < document.pages.size(); ++page) {
    const std::string path = stem + "-" + std::to_string(page + 1) + ".png";
    const QImage image = renderPage(document, page, dpi).convertToFormat(QImage::Format_Grayscale8);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw Error("Cannot create file \"" + path + "\": the page could not be drawn");
    pages.add(path, bytesOf(buffer.data()));
    paths.push_back(path);
  }
  pages.commit();
  return paths;
}

double QtTextMeasurer::widthMm(std::string_view text, const Font& font) const {
  ensureApplication();
  // Measured at 720 dpi, where a point is ten pixels, then brought back to mm.
  QImage device(1, 1, QImage::Format_RGB32);
  const int dotsPerMeter = static_cast<int>(720 / 0.0254 + 0.5);
  device.setDotsPerMeterX(dotsPerMeter);
  device.setDotsPerMeterY(dotsPerMeter);
  const QFontMetricsF metrics(qtFont(font), &device);
  return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size()))) * 25.4 / 720;
}

void preparePainter() {
  ensureApplication();
  QFontMetricsF(qtFont(Font{})).height();
}

std::vector<std::string> writePaintedReport(const Document& document, ReportFormat format, const std::string& path) {
  if (format == ReportFormat::Pdf) {
    writePdf(document, path);
    return {path};
  }
  return writePngPages(document, path);
}

void installQtReportWriter() {
  installPaintedReportWriter(writePaintedReport);
  installChartPictureRenderer(chartPicturePng);
}

}  // namespace rb::report
