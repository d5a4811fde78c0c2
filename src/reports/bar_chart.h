#pragma once
// Horizontal bar charts laid out as chart items: one band per category with
// its name at the left, bars of one or more series side by side or stacked,
// a value at the end of each bar, grid lines at round values, the scale and
// its title underneath and a legend for charts of several series.
#include <string>
#include <vector>

#include "reports/report_document.h"

namespace rb::report {

// How a series is told apart without colour.
struct Shade {
  double grey = 0.35;    // the fill, 0 black to 1 white
  bool hatched = false;  // diagonal lines over the fill
};

struct BarSeries {
  std::string name;
  Shade shade;
  std::vector<double> values;  // one per category
};

struct BarChartSpec {
  std::string title;
  std::string subtitle;   // under the title, in italics; may be empty
  std::string axisTitle;  // under the scale
  std::vector<std::string> categories;
  std::vector<BarSeries> series;
  bool stacked = false;  // the series make up one bar (positive parts right, negative left)
  int decimals = 0;      // of the values at the bars' ends
  // Where a stacked bar's end shows its total rather than nothing.
  bool totalsAtEnds = true;
  bool legend = true;  // for charts of several series
};

// The height of a chart for a band of `band` mm per category.
double barChartHeight(const BarChartSpec& spec, double band);
// The band a category takes at ease, and the least it may be narrowed to
// with its bars and their values still readable; side-by-side series need
// more than one bar.
double preferredBand(const BarChartSpec& spec);
double leastBand(const BarChartSpec& spec);

// Lays the chart out `width` mm wide at (x, y) on the page with bands of
// `band` mm.
ChartItem layoutBarChart(const BarChartSpec& spec, double x, double y, double width, double band,
                         const TextMeasurer& measurer);

// Diagonal hatching of a box as lines, clipped to the box.
std::vector<ChartLine> hatching(const ChartBox& box, double spacing = 1.2);

// Round values for a scale from low to high: about `count` steps of 1, 2,
// 2.5 or 5 times a power of ten, covering both ends and zero.
std::vector<double> scaleTicks(double low, double high, int count = 5);

}  // namespace rb::report
