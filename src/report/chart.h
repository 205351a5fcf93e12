// Line charts of a table's series: in the terminal as Unicode braille (2 x 4 dots a cell)
// or ASCII, and as a standalone SVG document. The layout is pure: round ticks, linear
// scales, dots in cells and the laid-out text come from the chart's data and the size asked,
// with nothing read from the terminal or the locale here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace report {

// What an axis counts.
enum AxisUnit : int { UNIT_MONEY = 0, UNIT_YEARS, UNIT_PERCENT };

struct ChartSeries {
    std::string legend;
    std::vector<double> y;  // one value per x
};

struct ChartData {
    std::string title;  // the calculator and its inputs (SVG)
    AxisUnit xUnit = UNIT_YEARS;
    std::string xLabel = "Years";
    std::vector<double> x;
    std::vector<ChartSeries> series;
};

// ---- Ticks and scales -------------------------------------------------------------------

// 3 to 6 round values (1, 2 or 5 times a power of ten apart) from the first at or below lo
// to the last at or above hi. A range of no width is widened around its value first.
std::vector<double> roundTicks(double lo, double hi);

// A tick's label: money as "$50,000" ("-$500", "$0.50" when the ticks are less than a
// dollar apart), percent as "7.5%", years as "10" or "2.5".
std::string tickText(double value, AxisUnit unit, double step);

// Maps [lo, hi] linearly onto [from, to] (from > to for a y axis that grows upwards).
struct LinearScale {
    double lo = 0, hi = 1;
    double from = 0, to = 1;
    double map(double v) const { return from + (v - lo) / (hi - lo) * (to - from); }
    double unmap(double p) const { return lo + (p - from) / (to - from) * (hi - lo); }
};

// The ticks of the chart's axes: the x axis from 0 for years (from its least value
// otherwise), the y axis always holding 0.
struct ChartAxes {
    std::vector<double> xTicks, yTicks;
};
ChartAxes chartAxes(const ChartData& chart);

// ---- Braille dots -----------------------------------------------------------------------

// The bit of dot (dx 0..1, dy 0..3) in a braille cell's pattern (U+2800 + pattern).
uint8_t brailleBit(int dx, int dy);
// The UTF-8 bytes of the braille character of a pattern.
std::string brailleText(uint8_t pattern);
// The pattern of a braille character at the start of text (0 for anything else), and the
// bytes it takes (0 when it is none).
uint8_t braillePattern(const std::string& text, size_t at, size_t& length);

// A grid of dots, cells wide and high (2 x 4 dots a cell).
class DotCanvas {
  public:
    DotCanvas(int columns, int rows);
    int dotsWide() const { return columns_ * 2; }
    int dotsHigh() const { return rows_ * 4; }
    void set(int x, int y);
    bool at(int x, int y) const;
    // The dots of the line from (x0, y0) to (x1, y1), every `spacing`-th only (2: dotted),
    // counting on from `phase` dots drawn or skipped before; returns the count after it, for
    // the next line of the same series.
    int line(int x0, int y0, int x1, int y1, int spacing = 1, int phase = 0);
    uint8_t cell(int column, int row) const;

  private:
    int columns_, rows_;
    std::vector<uint8_t> dots_;
};

// ---- The charts -------------------------------------------------------------------------

// Where the plot stands in the text chart: the label columns before it, its cells, and the
// dot of each value.
struct TextPlot {
    int labelWidth = 0;  // columns of y labels and the axis before the first plot cell
    int columns = 0, rows = 0;
    LinearScale x, y;  // values to dots
};
TextPlot textPlot(const ChartData& chart, int width, int height);

// The chart in `width` columns with `height` rows of plot, then the x axis, its labels and
// the legend; braille when unicode, else ASCII ('*' for the first series, '.' for the
// others, '|' and '-' for the axes). The first series is drawn solid, the others dotted.
std::string textChart(const ChartData& chart, int width, int height, bool unicode);

// The plot area of the SVG chart.
struct SvgPlot {
    LinearScale x, y;  // values to pixels
};
SvgPlot svgPlot(const ChartData& chart, int width, int height);

// The chart as a standalone SVG document, width x height pixels: a title, the axes with
// the same ticks as the text chart, each series a polyline of its points, a legend.
std::string svgChart(const ChartData& chart, int width, int height);

}  // namespace report
