/*
 * Keeps one process-wide chart painter, a plain function pointer that stays null until the Qt side
 * installs one. chartPicture forwards each chart to it at kChartPictureDpi, and throws rb::Error
 * when none is installed. pngSize reads the pixel size from a PNG's header.
 */
#include "reports/chart_picture.h"

#include "model/values.h"

namespace rb::report {
namespace {

// A function-local static is set to null on first use, whatever the order of static
// initialisation.
ChartPictureRenderer& installed() {
  static ChartPictureRenderer renderer = nullptr;
  return renderer;
}

// Reads four bytes from `at`, the most significant first. The caller checks the bounds.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

void installChartPictureRenderer(ChartPictureRenderer renderer) { installed() = renderer; }

bool chartPicturesAvailable() { return installed() != nullptr; }

std::string chartPicture(const ChartItem& chart) {
  if (!installed()) throw Error("Charts need the report painter, which this program does not include.");
  return installed()(chart, kChartPictureDpi);
}

bool hasCharts(const Document& document) {
  for (const Page& page : document.pages)
    if (!page.charts.empty()) return true;
  return false;
}

PixelSize pngSize(std::string_view png) {
  // The signature, then the IHDR chunk: length, "IHDR", width, height.
  if (png.size() < 24 || png.substr(0, 8) != "\x89PNG\r\n\x1a\n" || png.substr(12, 4) != "IHDR") return {};
  return {static_cast<int>(bigEndian(png, 16)), static_cast<int>(bigEndian(png, 20))};
}

}  // namespace rb::report
