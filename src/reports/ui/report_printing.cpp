// The core headers come before Qt's, whose "emit" macro would otherwise
// rewrite the farm tables' signal code.
#include "model/values.h"
#include "reports/ui/report_printing.h"
#include "reports/ui/report_painter.h"

#include <QPainter>

#include <algorithm>

namespace rb::report {

void printDocument(const Document& document, QPrinter& printer) {
  printer.setFullPage(true);
  // The pages are laid out on letter paper, upright. On a sheet they do not
  // fit (turned to landscape, or smaller paper) they shrink to fit, centred
  // across, rather than losing their foot or their right edge.
  const double pixelsPerMm = printer.resolution() / 25.4;
  const QRectF sheet = printer.pageLayout().fullRectPixels(printer.resolution());
  const double width = document.pageWidth * pixelsPerMm, height = document.pageHeight * pixelsPerMm;
  const double scale = std::min({1.0, sheet.width() / width, sheet.height() / height});
  std::size_t first = 0, last = document.pages.size();
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = std::min(last, static_cast<std::size_t>(printer.fromPage() - 1));
    last = std::min(last, static_cast<std::size_t>(std::max(printer.fromPage(), printer.toPage())));
  }
  QPainter painter;
  if (!painter.begin(&printer)) throw Error("The printer could not be started.");
  painter.translate((sheet.width() - width * scale) / 2, 0);
  painter.scale(scale, scale);
  for (std::size_t page = first; page < last; ++page) {
    if (page > first) printer.newPage();
    paintPage(painter, document.pages[page], pixelsPerMm);
  }
  painter.end();
}

}  // namespace rb::report
