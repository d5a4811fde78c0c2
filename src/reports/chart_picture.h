#pragma once
// Pictures of charts for the devices that cannot draw them (RTF and the
// spreadsheets): PNG images drawn by the toolkit's painter, which the Qt
// side installs as it installs the PDF and PNG writers.
#include <string>
#include <string_view>

#include "reports/report_document.h"

namespace rb::report {

// The resolution chart pictures are drawn at.
inline constexpr int kChartPictureDpi = 200;

// Draws the chart's box on white and returns the PNG file's bytes.
using ChartPictureRenderer = std::string (*)(const ChartItem& chart, int dpi);
void installChartPictureRenderer(ChartPictureRenderer renderer);

bool chartPicturesAvailable();
// The PNG of a chart. Throws rb::Error when no painter is installed.
std::string chartPicture(const ChartItem& chart);
bool hasCharts(const Document& document);

// The width and height in pixels a PNG's header gives; 0 x 0 when the bytes
// are no PNG.
struct PixelSize {
  int width = 0, height = 0;
};
PixelSize pngSize(std::string_view png);

}  // namespace rb::report
