/*
 * Lays out a horizontal bar chart as a ChartItem of texts, boxes and lines, in millimetres on the
 * page. layoutBarChart builds a BarChartLayout, and its build() runs its steps in a fixed order.
 * titles() fixes the plot's top and bottom, and placeScale() fixes the ticks and the scale's left
 * and right ends, which every later toX call depends on. After that come the legend, the grid,
 * each category's bars and the zero line. barChartHeight uses the same titleBlock and scaleBlock
 * sums that the layout draws into, so the reserved height and the drawn chart agree.
 */
#include "reports/bar_chart.h"

#include <algorithm>
#include <cmath>

#include "reports/report_format.h"

namespace rb::report {
namespace {

const Font kTitle{10, true, false};
const Font kSubtitle{8, false, true};
const Font kCategory{8, false, false};
const Font kValue{7, false, false};
const Font kTick{7, false, false};
const Font kAxisTitle{8, false, true};
const Font kLegend{8, false, false};

// Spacings in mm: kGap sits below the titles and below the scale, kLegendRow is the legend's row
// just above the plot, and kTickLength is how far tick marks hang below the baseline. kGridGrey is
// the grey level of the grid lines.
constexpr double kGap = 1.5;
constexpr double kLegendRow = 4.5;
constexpr double kTickLength = 1.0;
constexpr double kGridGrey = 0.78;

// A legend needs both the flag and at least two series. titleBlock and build both test this, so
// the row reserved for the legend and the legend drawn always go together.
bool hasLegend(const BarChartSpec& spec) { return spec.legend && spec.series.size() > 1; }

// The height above the plot: the title line, an optional subtitle line, the gap, then the legend
// row when there is one. titles() puts plotTop_ this far below the chart's top, so the legend
// lands in the last kLegendRow of it.
double titleBlock(const BarChartSpec& spec) {
  double height = lineHeightMm(kTitle.size);
  if (!spec.subtitle.empty()) height += lineHeightMm(kSubtitle.size);
  height += kGap;
  if (hasLegend(spec)) height += kLegendRow;
  return height;
}

// The height below the plot: tick mark, tick labels, 0.5 mm, axis title, gap. grid() places the
// axis title at the same offset, so the two must change together.
double scaleBlock() { return kTickLength + lineHeightMm(kTick.size) + 0.5 + lineHeightMm(kAxisTitle.size) + kGap; }

// "#,0" and "#,0.00": thousands separated, as the reports print dollars.
std::string valueText(double value, int decimals) {
  // With decimals, the fixed text is split at the point and only the whole part is given thousands
  // separators. For example, 1234.5 at 2 decimals gives "1234.50", then "1,234" and ".50", so
  // "1,234.50". A value such as -0.25 has the whole part "-0", which is kept as text.
  if (decimals == 0) return formatThousands(value);
  const std::string fixed = formatFixed(value, decimals);
  const std::size_t point = fixed.find('.');
  const std::string whole = fixed.substr(0, point);
  if (whole == "-0") return "-0" + fixed.substr(point);  // formatThousands would drop the sign
  return formatThousands(std::stod(whole)) + fixed.substr(point);
}

// Decimals that tell apart the steps of a scale.
int tickDecimals(const std::vector<double>& ticks) {
  // The step comes from the first two ticks, which scaleTicks spaces evenly. Up to two decimals
  // are added until step times 10^d is whole within 1e-6. For example, a step of 2.5 gives 1
  // decimal, 0.25 gives 2, and 50 gives 0.
  const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 1;
  int decimals = 0;
  while (decimals < 2 && std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-6)
    ++decimals;
  return decimals;
}

// Values at the ends of thin bars shrink with them.
Font valueFont(double barHeight) { return Font{std::clamp(barHeight / 0.42, 5.5, kValue.size), false, false}; }

// A one-line text box whose height is the font's line height.
TextItem textAt(double x, double y, double width, std::string text, Font font, Align align) {
  TextItem item;
  item.x = x;
  item.y = y;
  item.width = width;
  item.height = lineHeightMm(font.size);
  item.text = std::move(text);
  item.font = font;
  item.align = align;
  return item;
}

// Where a bar's parts go: from `from` to `to` in values of the scale.
struct Extent {
  double from = 0, to = 0;
};

// The ends a category's bars reach: the lowest and highest value drawn.
std::pair<double, double> reach(const BarChartSpec& spec, std::size_t category) {
  // Both ends start at 0, so zero is always inside the reach. Stacked bars sum negatives and
  // positives separately: values 3, -2 and 4 give low -2 and high 7. Side-by-side bars take the
  // plain minimum and maximum. values.at throws std::out_of_range when a series has fewer values
  // than there are categories.
  double low = 0, high = 0;
  if (spec.stacked) {
    for (const BarSeries& series : spec.series) {
      const double value = series.values.at(category);
      (value < 0 ? low : high) += value;
    }
  } else {
    for (const BarSeries& series : spec.series) {
      low = std::min(low, series.values.at(category));
      high = std::max(high, series.values.at(category));
    }
  }
  return {low, high};
}

class BarChartLayout {
 public:
  // The spec and measurer are held by reference and must outlive the layout. The chart's height is
  // fixed here from the band, the same way barChartHeight computes it.
  BarChartLayout(const BarChartSpec& spec, double x, double y, double width, double band,
                 const TextMeasurer& measurer)
      : spec_(spec), measurer_(measurer), band_(band) {
    chart_.x = x;
    chart_.y = y;
    chart_.width = width;
    chart_.height = barChartHeight(spec, band);
    chart_.title = spec.title;
  }

  // The order is required: bars, grid and legend all use toX or plotTop_, which exist only after
  // titles() and placeScale(). The vertical line at value 0 spans the whole plot height, and
  // grid() leaves out a grid line at tick 0 for it.
  ChartItem build() {
    titles();
    placeScale();
    if (hasLegend(spec_)) legend();
    grid();
    for (std::size_t category = 0; category < spec_.categories.size(); ++category) bars(category);
    chart_.lines.push_back({toX(0), plotTop_, toX(0), plotBottom_, 0.3, 0, false});
    return std::move(chart_);
  }

 private:
  double textWidth(const std::string& text, const Font& font) const { return measurer_.widthMm(text, font); }

  // plotTop_ comes from titleBlock rather than from the running y, so it also includes the gap and
  // the legend row. plotBottom_ adds one band per category.
  void titles() {
    double y = chart_.y;
    chart_.texts.push_back(textAt(chart_.x, y, chart_.width, spec_.title, kTitle, Align::Left));
    y += lineHeightMm(kTitle.size);
    if (!spec_.subtitle.empty()) {
      chart_.texts.push_back(textAt(chart_.x, y, chart_.width, spec_.subtitle, kSubtitle, Align::Left));
      y += lineHeightMm(kSubtitle.size);
    }
    plotTop_ = chart_.y + titleBlock(spec_);
    plotBottom_ = plotTop_ + band_ * static_cast<double>(spec_.categories.size());
  }

  // The scale's range and where it lies across the chart: the category names
  // take the left, and each side keeps room for the values at the bars' ends.
  void placeScale() {
    // The label column is the widest category name plus 2.5 mm, but never more than 32% of the
    // chart's width. Names that do not fit are cut to their first wrapped line in bars().
    double labels = 0;
    for (const std::string& category : spec_.categories) labels = std::max(labels, textWidth(category, kCategory));
    const double labelWidth = std::min(labels + 2.5, chart_.width * 0.32);
    // Each end value needs room for its label beyond the bar: on the left for negative ends and on
    // the right for others. The room is the text width plus 1.5 mm, which covers valueLabel's 0.5
    // mm offset and its extra 1 mm of width.
    double low = 0, high = 0, leftRoom = 0, rightRoom = 0;
    for (std::size_t category = 0; category < spec_.categories.size(); ++category) {
      const auto [least, most] = reach(spec_, category);
      low = std::min(low, least);
      high = std::max(high, most);
      for (const double end : endValues(category)) {
        const double room = textWidth(valueText(end, spec_.decimals), kValue) + 1.5;
        (end < 0 ? leftRoom : rightRoom) = std::max(end < 0 ? leftRoom : rightRoom, room);
      }
    }
    // Each end of the scale is inset by half of its end tick label, because tick labels are
    // centred on their ticks, or by the bar-end label room when that is larger. For example, ticks
    // 0 to 200 with a 6 mm "200" label and 10 mm of right room leave 10 mm on the right.
    ticks_ = scaleTicks(low, high);
    tickDecimals_ = tickDecimals(ticks_);
    const double tickRoom = textWidth(valueText(ticks_.back(), tickDecimals_), kTick) / 2 + 0.5;
    plotLeft_ = chart_.x + labelWidth;
    scaleLeft_ = plotLeft_ + std::max(leftRoom, textWidth(valueText(ticks_.front(), tickDecimals_), kTick) / 2 + 0.5);
    scaleRight_ = chart_.x + chart_.width - std::max(rightRoom, tickRoom);
    labelWidth_ = labelWidth;
  }

  // The values written at a category's bar ends.
  std::vector<double> endValues(std::size_t category) const {
    // Side-by-side charts label every series' value. Stacked charts label one sum, or nothing when
    // totalsAtEnds is off.
    if (!spec_.stacked) {
      std::vector<double> ends;
      for (const BarSeries& series : spec_.series) ends.push_back(series.values.at(category));
      return ends;
    }
    if (!spec_.totalsAtEnds) return {};
    double total = 0;
    for (const BarSeries& series : spec_.series) total += series.values.at(category);
    return {total};
  }

  // Maps values linearly so that the first tick falls at scaleLeft_ and the last at scaleRight_.
  // scaleTicks always returns at least two distinct ticks, so high - low is never zero. For
  // example, ticks 0..100 across 50..150 mm put 25 at 75 mm.
  double toX(double value) const {
    const double low = ticks_.front(), high = ticks_.back();
    return scaleLeft_ + (value - low) / (high - low) * (scaleRight_ - scaleLeft_);
  }

  // Draws the baseline at the plot's bottom and a grid line at every non-zero tick. Every tick,
  // zero included, gets a tick mark and a label centred in a box 4 mm wider than its text.
  void grid() {
    const double baseline = plotBottom_;
    chart_.lines.push_back({toX(ticks_.front()), baseline, toX(ticks_.back()), baseline, 0.2, 0, false});
    for (const double tick : ticks_) {
      const double x = toX(tick);
      if (tick != 0) chart_.lines.push_back({x, plotTop_, x, baseline, 0.15, kGridGrey, true});
      chart_.lines.push_back({x, baseline, x, baseline + kTickLength, 0.2, 0, false});
      const std::string text = valueText(tick, tickDecimals_);
      const double width = textWidth(text, kTick) + 4;
      chart_.texts.push_back(textAt(x - width / 2, baseline + kTickLength, width, text, kTick, Align::Center));
    }
    // The axis title's offset matches scaleBlock's tick mark, tick label line and 0.5 mm.
    const double titleTop = baseline + kTickLength + lineHeightMm(kTick.size) + 0.5;
    chart_.texts.push_back(textAt(scaleLeft_, titleTop, scaleRight_ - scaleLeft_, spec_.axisTitle, kAxisTitle,
                                  Align::Center));
  }

  // The box is normalised so that bars running left of zero, where toX is below fromX, still get a
  // positive width. Hatching is added as lines clipped to the box.
  void addBox(double fromX, double toX, double top, double height, const Shade& shade) {
    ChartBox box{std::min(fromX, toX), top, std::abs(toX - fromX), height, shade.grey, true};
    chart_.boxes.push_back(box);
    if (shade.hatched)
      for (ChartLine& line : hatching(box)) chart_.lines.push_back(line);
  }

  // A negative end's label sits left of the bar end, right-aligned; any other sits to the right.
  // The label is centred on the bar's height. The font shrinks with the bar: height / 0.42, held
  // between 5.5 and 7, so a 2.28 mm bar gets size 5.5.
  void valueLabel(double end, double top, double height) {
    const std::string text = valueText(end, spec_.decimals);
    const Font font = valueFont(height);
    const double width = textWidth(text, font) + 1;
    const double x = end < 0 ? toX(end) - width - 0.5 : toX(end) + 0.5;
    const double y = top + height / 2 - lineHeightMm(font.size) / 2;
    chart_.texts.push_back(textAt(x, y, width, text, font, end < 0 ? Align::Right : Align::Left));
  }

  // A category's band holds its right-aligned name, cut to the first line wrapText gives for the
  // label column.
  void bars(std::size_t category) {
    const double bandTop = plotTop_ + band_ * static_cast<double>(category);
    const std::string name = wrapText(spec_.categories[category], labelWidth_ - 2, kCategory, measurer_).front();
    chart_.texts.push_back(textAt(chart_.x, bandTop + band_ / 2 - lineHeightMm(kCategory.size) / 2,
                                  labelWidth_ - 2, name, kCategory, Align::Right));
    // A stacked bar takes 62% of the band, centred. Each series extends the positive end rightward
    // or the negative end leftward, and zero values are skipped. For example, 3, -2 and 4 draw
    // 0→3, 0→-2 and 3→7. The single label goes at the positive or negative end, chosen by the sign
    // of the sum.
    if (spec_.stacked) {
      const double height = band_ * 0.62, top = bandTop + (band_ - height) / 2;
      double positive = 0, negative = 0;
      for (const BarSeries& series : spec_.series) {
        const double value = series.values.at(category);
        if (value == 0) continue;
        double& end = value < 0 ? negative : positive;
        addBox(toX(end), toX(end + value), top, height, series.shade);
        end += value;
      }
      for (const double total : endValues(category)) valueLabel(total < 0 ? negative : positive, top, height);
      return;
    }
    // Side-by-side bars share 76% of the band equally, top to bottom in series order. A zero value
    // draws no box but still gets its label at the zero line.
    const double area = band_ * 0.76;
    const double height = area / static_cast<double>(spec_.series.size());
    double top = bandTop + (band_ - area) / 2;
    for (const BarSeries& series : spec_.series) {
      const double value = series.values.at(category);
      if (value != 0) addBox(toX(0), toX(value), top, height, series.shade);
      valueLabel(value, top, height);
      top += height;
    }
  }

  // The legend entries run left to right from the plot's left edge in the row above the plot. Each
  // is a 5 × 2.8 mm swatch, its name 1 mm after, and 5 mm before the next entry. The names are not
  // wrapped.
  void legend() {
    double x = plotLeft_;
    const double y = plotTop_ - kLegendRow;
    for (const BarSeries& series : spec_.series) {
      addBox(x, x + 5, y + 0.6, 2.8, series.shade);
      const double width = textWidth(series.name, kLegend) + 1;
      chart_.texts.push_back(textAt(x + 6, y + 2 - lineHeightMm(kLegend.size) / 2, width, series.name, kLegend,
                                    Align::Left));
      x += 6 + width + 5;
    }
  }

  const BarChartSpec& spec_;
  const TextMeasurer& measurer_;
  double band_;
  ChartItem chart_;
  std::vector<double> ticks_;
  int tickDecimals_ = 0;
  // These positions are set by titles() and placeScale(), and every later step reads them.
  double plotTop_ = 0, plotBottom_ = 0, plotLeft_ = 0, scaleLeft_ = 0, scaleRight_ = 0, labelWidth_ = 0;
};

}  // namespace

// For example, one category of a 6 mm band with no subtitle and no legend gives lineHeightMm(10) +
// 1.5 + 6 + scaleBlock().
double barChartHeight(const BarChartSpec& spec, double band) {
  return titleBlock(spec) + band * static_cast<double>(spec.categories.size()) + scaleBlock();
}

// A stacked chart counts as one bar per band. With three side-by-side series the preferred band is
// 3.6 × 3 + 1.4 = 12.2 mm and the least is 2.6 × 3 + 0.8 = 8.6 mm.
double preferredBand(const BarChartSpec& spec) {
  const double bars = spec.stacked ? 1 : static_cast<double>(spec.series.size());
  return bars <= 1 ? 6.0 : 3.6 * bars + 1.4;
}

double leastBand(const BarChartSpec& spec) {
  const double bars = spec.stacked ? 1 : static_cast<double>(spec.series.size());
  return bars <= 1 ? 4.2 : 2.6 * bars + 0.8;
}

ChartItem layoutBarChart(const BarChartSpec& spec, double x, double y, double width, double band,
                         const TextMeasurer& measurer) {
  // The layout lives only for this call, so its references stay valid while build() runs.
  return BarChartLayout(spec, x, y, width, band, measurer).build();
}

std::vector<ChartLine> hatching(const ChartBox& box, double spacing) {
  // Lines rising at 45 degrees, one every `spacing` mm along the bottom edge,
  // starting far enough left that the box's top-left corner is covered.
  std::vector<ChartLine> lines;
  // Each line starts on the bottom edge, or on the extension of it to the left, and rises
  // up-right. first clips the part left of the box and last clips at the top or right edge. For
  // example, in a 10 × 3 box with 1.2 spacing, the first start of -2.4 gives a segment from 2.4 to
  // 3 mm up. Pieces shorter than 0.05 mm are dropped.
  for (double start = -box.height + spacing / 2; start < box.width; start += spacing) {
    const double first = std::max(0.0, -start), last = std::min(box.height, box.width - start);
    if (last - first < 0.05) continue;
    lines.push_back({box.x + start + first, box.y + box.height - first, box.x + start + last,
                     box.y + box.height - last, 0.12, 0, false});
  }
  return lines;
}

std::vector<double> scaleTicks(double low, double high, int count) {
  // Non-finite input becomes 0. The range is widened to include zero, and an empty range becomes
  // 0..1.
  if (!std::isfinite(low) || !std::isfinite(high)) low = high = 0;
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  if (high - low < 1e-9) high = low + 1;
  // The step is the smallest of 1, 2, 2.5 or 5 times the power of ten that reaches range/count.
  // For example, -30..170 with count 5 gives a rough step of 40 and a power of 10, so a step of
  // 50. Ticks then run from floor(-0.6) = -1 to ceil(3.4) = 4, that is -50 to 200.
  const double rough = (high - low) / count;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power * 10;
  for (const double factor : {1.0, 2.0, 2.5, 5.0})
    if (factor * power >= rough) {
      step = factor * power;
      break;
    }
  // The 1e-9 slack stops floating-point noise from adding a tick, as when high/step comes out as
  // 3.0000000001. last is at least first + 1, so there are always at least two ticks.
  const auto first = static_cast<long long>(std::floor(low / step + 1e-9));
  const auto last = std::max(first + 1, static_cast<long long>(std::ceil(high / step - 1e-9)));
  std::vector<double> ticks;
  for (long long i = first; i <= last; ++i) ticks.push_back(static_cast<double>(i) * step);
  return ticks;
}

}  // namespace rb::report
