/*
 * Turns ChartData into a chart, either as text for a terminal or as an SVG document. chartAxes
 * passes the finite data ranges to roundTicks, which picks at most six evenly spaced round ticks
 * covering them; textPlot and svgPlot then build the x and y scales from each axis's first and
 * last tick. textChart draws every series into its own DotCanvas layer of braille cells, merges
 * the layers cell by cell, and adds tick labels from tickText, an x axis and a legend. svgChart
 * writes the same ticks, one polyline per series and a legend. The y axis is always labelled as
 * money; the x axis uses chart.xUnit.
 */
#include "report/chart.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "report/numtext.h"

namespace report {

// ---- Ticks and scales -------------------------------------------------------------------

namespace {

// i steps of mantissa x 10^exponent, computed so that decimals come out as written (0.3, not
// 0.30000000000000004).
double tickAt(long long i, int mantissa, int exponent) {
    const double units = static_cast<double>(i) * mantissa;
    // Whole units are multiplied and then divided by a power of ten, rather than multiplied by
    // 0.1, so that 3 x 1 x 10^-1 comes out as exactly 0.3.
    return exponent >= 0 ? units * std::pow(10.0, exponent) : units / std::pow(10.0, -exponent);
}

}  // namespace

std::vector<double> roundTicks(double lo, double hi) {
    // Non-finite bounds collapse to 0, which the widening below turns into 0..1.
    if (!std::isfinite(lo) || !std::isfinite(hi)) lo = hi = 0;
    if (hi < lo) std::swap(lo, hi);
    // A range with no width (within a relative 1e-12) is widened so that the log below never sees
    // zero: 0..0 becomes 0..1, and 10..10 becomes 5..15.
    if (hi - lo <= std::fabs(hi) * 1e-12) {
        const double half = lo == 0 ? 1 : std::fabs(lo) / 2;
        lo -= lo == 0 ? 0 : half;
        hi += half;
    }
    constexpr int kMantissas[] = {1, 2, 5};
    // The search starts two decades below the range. It tries steps of 1, 2 and 5 times each power
    // of ten until the ticks from floor(lo/step) to ceil(hi/step) number six or fewer, so the
    // first and last tick cover the range. For 0..1234, steps of 10, 20, 50, 100 and 200 give too
    // many ticks, and 500 gives 0, 500, 1000, 1500.
    for (int exponent = static_cast<int>(std::floor(std::log10(hi - lo))) - 2;; ++exponent) {
        for (int m : kMantissas) {
            const double step = tickAt(1, m, exponent);
            // The 1e-9 nudges stop a bound that lies on a multiple of the step, but reads a hair
            // off in floating point, from adding an extra tick.
            const long long first = static_cast<long long>(std::floor(lo / step + 1e-9));
            const long long last = static_cast<long long>(std::ceil(hi / step - 1e-9));
            if (last - first + 1 > 6) continue;
            std::vector<double> ticks;
            // Adding 0.0 turns a tick of -0 into 0, so it never prints as a negative zero.
            for (long long i = first; i <= last; ++i) ticks.push_back(tickAt(i, m, exponent) + 0.0);
            return ticks;
        }
    }
}

namespace {

// The digits of a whole number with thousands separators.
std::string grouped(long long whole) {
    std::string digits = std::to_string(whole);
    // Commas go in from the right every three digits: 1234567 gets one at index 4 and one at index
    // 1, giving 1,234,567. Only non-negative numbers are passed here.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), 1, ',');
    return digits;
}

// Up to four decimals, trailing zeros dropped.
std::string shortDecimal(double v) {
    std::string s = fixedText(v, 4);
    // Zeros are trimmed only while the text has a decimal point, and the loop stops once the point
    // itself is dropped. So 2.5000 becomes 2.5, 3.0000 becomes 3, and 1200 keeps its zeros.
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
        const bool point = s.back() == '.';
        s.pop_back();
        if (point) break;
    }
    // A small negative value that rounds away, such as -0.00001, would otherwise read -0.
    return s == "-0" ? "0" : s;
}

}  // namespace

std::string tickText(double value, AxisUnit unit, double step) {
    switch (unit) {
        case UNIT_MONEY: {
            const double size = std::fabs(value);
            // A minus sign is shown only for amounts of at least half a cent, so a value that
            // rounds to $0.00 does not read as -$0.00.
            const std::string sign = value < 0 && size >= 0.005 ? "-" : "";
            // Steps below a dollar need cents, as in $0.50. Otherwise the amount is rounded to
            // whole dollars, so -1234.6 gives -$1,235.
            if (step < 1) return sign + "$" + fixedText(size, 2);
            if (size >= 1e15) {  // beyond whole digits a label can hold
                char text[32];
                std::snprintf(text, sizeof text, "%.3g", size);
                return sign + "$" + text;
            }
            return sign + "$" + grouped(std::llround(size));
        }
        case UNIT_PERCENT:
            return shortDecimal(value) + "%";
        case UNIT_YEARS:
            return shortDecimal(value);
    }
    return "";
}

ChartAxes chartAxes(const ChartData& chart) {
    // For years, x starts from 0 so the axis always includes it; other units start from the first
    // finite x. The y range starts at 0..0, so the y axis always includes zero.
    double xlo = chart.xUnit == UNIT_YEARS ? 0 : HUGE_VAL, xhi = -HUGE_VAL;
    for (double x : chart.x) {
        if (!std::isfinite(x)) continue;
        xlo = std::min(xlo, x);
        xhi = std::max(xhi, x);
    }
    double ylo = 0, yhi = 0;
    for (const ChartSeries& s : chart.series)
        for (double y : s.y) {
            if (!std::isfinite(y)) continue;
            ylo = std::min(ylo, y);
            yhi = std::max(yhi, y);
        }
    // With no finite x the bounds stay crossed and become 0..0, which roundTicks then widens.
    if (xhi < xlo) xlo = xhi = 0;
    return {roundTicks(xlo, xhi), roundTicks(ylo, yhi)};
}

// ---- Braille dots -----------------------------------------------------------------------

uint8_t brailleBit(int dx, int dy) {
    // These are the bits of the Unicode braille block at U+2800. In the left column the top three
    // dots are bits 0 to 2 and the bottom dot is bit 6; in the right column they are bits 3 to 5
    // and bit 7. Coordinates wrap: dx modulo 2 and dy modulo 4.
    static constexpr uint8_t kBits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
    return kBits[dx & 1][dy & 3];
}

// Pattern 0xFF, for instance, gives E2 A3 BF, which is U+28FF.
std::string brailleText(uint8_t pattern) {
    // U+2800 + pattern in UTF-8: E2, A0 + the top two bits, 80 + the low six.
    return {static_cast<char>(0xE2), static_cast<char>(0xA0 | (pattern >> 6)),
            static_cast<char>(0x80 | (pattern & 0x3F))};
}

// The inverse of brailleText. It reads a braille character at byte at and sets length to 3, or
// returns 0 with length 0 when the bytes there are not one. The blank cell U+2800 also returns 0,
// so only length tells it apart from no braille.
uint8_t braillePattern(const std::string& text, size_t at, size_t& length) {
    length = 0;
    if (at + 3 > text.size()) return 0;
    const auto b0 = static_cast<uint8_t>(text[at]), b1 = static_cast<uint8_t>(text[at + 1]),
               b2 = static_cast<uint8_t>(text[at + 2]);
    if (b0 != 0xE2 || (b1 & 0xFC) != 0xA0 || (b2 & 0xC0) != 0x80) return 0;
    length = 3;
    return static_cast<uint8_t>(((b1 & 0x03) << 6) | (b2 & 0x3F));
}

// Each cell holds one byte of braille dots, 2 wide and 4 high; a size below one cell is raised to
// one.
DotCanvas::DotCanvas(int columns, int rows)
    : columns_(std::max(columns, 1)),
      rows_(std::max(rows, 1)),
      dots_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_)) {}

void DotCanvas::set(int x, int y) {
    if (x < 0 || y < 0 || x >= dotsWide() || y >= dotsHigh()) return;
    // Dots outside the canvas are dropped. Dot (5, 6), for example, lands in cell column 2, row 1,
    // as bit brailleBit(1, 2) = 0x20.
    dots_[static_cast<size_t>(y / 4 * columns_ + x / 2)] |= brailleBit(x % 2, y % 4);
}

bool DotCanvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= dotsWide() || y >= dotsHigh()) return false;
    return (cell(x / 2, y / 4) & brailleBit(x % 2, y % 4)) != 0;
}

// Bresenham's line from (x0, y0) towards (x1, y1). It sets every spacing-th dot, counted from
// phase, so spacing must be at least 1, and it never sets the end point. It returns the step count
// reached; passing that as the next segment's phase keeps a dotted pattern unbroken across a
// polyline.
int DotCanvas::line(int x0, int y0, int x1, int y1, int spacing, int phase) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (int step = phase;; ++step) {
        if (x0 == x1 && y0 == y1) return step;
        if (step % spacing == 0) set(x0, y0);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// No bounds check is made: column and row must lie within the canvas.
uint8_t DotCanvas::cell(int column, int row) const {
    return dots_[static_cast<size_t>(row * columns_ + column)];
}

// ---- The text chart ---------------------------------------------------------------------

namespace {

double stepOf(const std::vector<double>& ticks) {
    // A single tick gives a step of 1, so tickText then prints money as whole dollars.
    return ticks.size() > 1 ? ticks[1] - ticks[0] : 1;
}

size_t widestLabel(const std::vector<double>& ticks, AxisUnit unit) {
    size_t widest = 0;
    for (double t : ticks) widest = std::max(widest, tickText(t, unit, stepOf(ticks)).size());
    return widest;
}

// Each series drawn into the canvas through the plot's scales: dot x from the column of
// dots, dot y from the row; the first solid, the others dotted.
void drawSeries(const ChartData& chart, const TextPlot& plot, DotCanvas& canvas, int series) {
    const ChartSeries& s = chart.series[static_cast<size_t>(series)];
    int px = 0, py = 0, phase = 0;
    // The first series is solid (spacing 1); the others set every second dot.
    const int spacing = series == 0 ? 1 : 2;
    bool joined = false;  // a point before this one to draw the line from
    // The last point of a run, which no line starts from.
    auto endRun = [&] {
        // Since line() leaves out its end point, the last point of a run is set here. This also
        // makes an isolated point show as a single dot.
        if (joined) canvas.set(px, py);
        joined = false;
    };
    for (size_t i = 0; i < chart.x.size() && i < s.y.size(); ++i) {
        // A point with a non-finite x or y ends the current run, which leaves a gap in the line.
        if (!std::isfinite(chart.x[i]) || !std::isfinite(s.y[i])) {
            endRun();
            continue;
        }
        const int x = static_cast<int>(std::lround(plot.x.map(chart.x[i])));
        const int y = static_cast<int>(std::lround(plot.y.map(s.y[i])));
        // A run's first point draws a zero-length line, which sets nothing and keeps the phase.
        // Each later point draws from the one before up to, but not including, itself.
        phase = canvas.line(joined ? px : x, joined ? py : y, x, y, spacing, phase);
        joined = true;
        px = x;
        py = y;
    }
    endRun();
}

// The cell's character: braille, or in ASCII the first series' '*' over the others' '.'.
std::string cellText(const std::vector<DotCanvas>& layers, int c, int r, bool unicode) {
    if (unicode) {
        uint8_t pattern = 0;
        // In braille, the dots of every layer are merged into one character.
        for (const DotCanvas& layer : layers) pattern |= layer.cell(c, r);
        return pattern ? brailleText(pattern) : " ";
    }
    // In ASCII, the first layer with a dot in the cell decides, so the first series' '*' wins.
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].cell(c, r)) return i == 0 ? "*" : ".";
    return " ";
}

// The x axis's tick labels under it, each starting at its tick's column and kept inside
// the width; the axis's name before them where the y labels stand, or after them where it
// fits.
std::string xLabelLine(const ChartData& chart, const TextPlot& plot, const ChartAxes& axes) {
    std::string line(static_cast<size_t>(plot.labelWidth), ' ');
    const size_t name = chart.xLabel.size();
    // When it fits, the axis name ends two columns before the label area's edge, under the y
    // labels: with a label width of 10, "Year" takes columns 4 to 7.
    if (name + 1 < line.size()) line.replace(line.size() - name - 2, name, chart.xLabel);
    const double step = stepOf(axes.xTicks);
    const int width = plot.labelWidth + plot.columns;
    for (double t : axes.xTicks) {
        const std::string text = tickText(t, chart.xUnit, step);
        // Two dots share a text column, hence the halving. A label that would run past the width
        // is pulled left so that it ends at the width.
        int at = plot.labelWidth + static_cast<int>(std::lround(plot.x.map(t))) / 2;
        at = std::min(at, width - static_cast<int>(text.size()));
        // A label that would overlap the text so far is skipped. It also needs one blank column
        // after the previous text, unless that text already ends in a space.
        if (at < static_cast<int>(line.size()) + (line.back() == ' ' ? 0 : 1)) continue;
        line.resize(static_cast<size_t>(at), ' ');
        line += text;
    }
    // The name goes after the labels only when it did not fit before them; it is dropped when it
    // fits in neither place.
    if (name + 1 >= static_cast<size_t>(plot.labelWidth) &&
        line.size() + 2 + name <= static_cast<size_t>(width))
        line += "  " + chart.xLabel;
    return line + "\n";
}

// Each series' mark and legend, on as many lines as the width needs.
std::string legendLines(const ChartData& chart, int width, bool unicode) {
    static const char* const kUnicodeMarks[] = {"\xe2\xa0\x92\xe2\xa0\x92",
                                                "\xe2\xa0\x82 \xe2\xa0\x82"};
    static const char* const kAsciiMarks[] = {"**", ". ."};
    std::string out, line;
    size_t columns = 0;
    for (size_t i = 0; i < chart.series.size(); ++i) {
        const std::string& legend = chart.series[i].legend;
        const size_t mark = i == 0 ? 0 : 1;
        // An entry's width counts two leading spaces, the mark's columns (2 solid, 3 dotted), a
        // space and the legend's bytes.
        const size_t entry = 2 + (mark == 0 ? 2 : 3) + 1 + legend.size();
        // A new line starts once an entry would pass the width, except for a line's first entry,
        // which stays even when it alone is too wide. For width 40 and legends Base and High, the
        // entries reach 9 and then 9 + 2 + 10 = 21 columns, so both fit on one line.
        if (columns > 0 && columns + 2 + entry > static_cast<size_t>(width)) {
            out += line + "\n";
            line.clear();
            columns = 0;
        }
        line += columns > 0 ? "    " : "  ";
        line += (unicode ? kUnicodeMarks : kAsciiMarks)[mark];
        line += " " + legend;
        // Later entries on a line lead with four spaces, two more than entry counts.
        columns += (columns > 0 ? 4 : 2) + entry - 2;
    }
    return out + line + "\n";
}

}  // namespace

TextPlot textPlot(const ChartData& chart, int width, int height) {
    const ChartAxes axes = chartAxes(chart);
    TextPlot plot;
    // The y labels are money text. The two extra columns leave room for one space before the
    // widest label and for the axis line.
    plot.labelWidth = static_cast<int>(widestLabel(axes.yTicks, UNIT_MONEY)) + 2;
    plot.columns = std::max(width - plot.labelWidth, 4);
    plot.rows = std::max(height, 2);
    // The x scale runs from the first tick at dot 0 to the last at the rightmost dot, two dots per
    // column. The y scale runs from the first tick at the bottom dot row to the last at row 0,
    // since rows count downwards. Width 60 with a widest y label of $1,500 gives a label width of
    // 8, 52 columns and x dots 0 to 103.
    plot.x = {axes.xTicks.front(), axes.xTicks.back(), 0, plot.columns * 2.0 - 1};
    plot.y = {axes.yTicks.front(), axes.yTicks.back(), plot.rows * 4.0 - 1, 0};
    return plot;
}

std::string textChart(const ChartData& chart, int width, int height, bool unicode) {
    const ChartAxes axes = chartAxes(chart);
    const TextPlot plot = textPlot(chart, width, height);
    std::vector<DotCanvas> layers;
    for (size_t s = 0; s < chart.series.size(); ++s) {
        layers.emplace_back(plot.columns, plot.rows);
        drawSeries(chart, plot, layers.back(), static_cast<int>(s));
    }
    // The y labels on the rows their ticks fall in.
    std::vector<std::string> labels(static_cast<size_t>(plot.rows));
    for (double t : axes.yTicks) {
        // Four dot rows make one text row; when two ticks fall in the same row, the later label
        // replaces the earlier one.
        const int row = static_cast<int>(std::lround(plot.y.map(t))) / 4;
        labels[static_cast<size_t>(std::clamp(row, 0, plot.rows - 1))] =
            tickText(t, UNIT_MONEY, stepOf(axes.yTicks));
    }
    const char* axisRow = unicode ? "\xe2\x94\x82" : "|";  // │
    const char* tickRow = unicode ? "\xe2\x94\xa4" : "|";  // ┤
    std::string out;
    for (int r = 0; r < plot.rows; ++r) {
        const std::string& label = labels[static_cast<size_t>(r)];
        // Labels are right-aligned to end one column before the axis, which shows a tick mark on
        // rows that have a label.
        out += std::string(static_cast<size_t>(plot.labelWidth - 1) - label.size(), ' ') + label;
        out += label.empty() ? axisRow : tickRow;
        // After the row's cells are added, trailing blanks are cut off.
        for (int c = 0; c < plot.columns; ++c) out += cellText(layers, c, r, unicode);
        while (out.back() == ' ') out.pop_back();
        out += '\n';
    }
    // The x axis with a mark at each tick.
    std::string axis(static_cast<size_t>(plot.columns), '-');
    // Each x tick marks the axis column its dot falls in, clamped inside the plot.
    for (double t : axes.xTicks)
        axis[static_cast<size_t>(std::clamp(static_cast<int>(std::lround(plot.x.map(t))) / 2, 0,
                                            plot.columns - 1))] = '+';
    out += std::string(static_cast<size_t>(plot.labelWidth - 1), ' ');
    out += unicode ? "\xe2\x94\x94" : "+";  // └
    // In braille mode each '+' becomes a tee and each '-' a horizontal line.
    for (char c : axis)
        out += !unicode ? std::string(1, c) : c == '+' ? "\xe2\x94\xac" : "\xe2\x94\x80";
    out += '\n';
    out += xLabelLine(chart, plot, axes);
    out += legendLines(chart, plot.labelWidth + plot.columns, unicode);
    return out;
}

// ---- The SVG chart ----------------------------------------------------------------------

namespace {

// Pixel margins around the plot leave room for the y labels on the left, the title at the top, and
// the x labels, axis name and legend below.
constexpr double kLeft = 100, kRight = 30, kTop = 50, kBottom = 80;
// Series colours are reused in order from the fifth series on.
constexpr const char* kColours[] = {"#1f5fbf", "#d9531e", "#2e8b57", "#8e44ad"};

// Escapes the characters that would end a tag or a double-quoted attribute; every attribute here
// uses double quotes.
std::string xmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The shortest text that reads back as the same double: a reader maps a point back to the
// very value it was drawn from.
std::string num(double v) {
    char text[32];
    // Adding 0.0 prints -0 as 0; a failed conversion writes 0.
    const auto [end, error] = std::to_chars(text, text + sizeof text, v + 0.0);
    return error == std::errc() ? std::string(text, end) : "0";
}

std::string textAt(double x, double y, const char* anchor, const std::string& text, int size = 12) {
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" text-anchor=\"" + anchor +
           "\" font-size=\"" + std::to_string(size) + "\">" + xmlText(text) + "</text>\n";
}

// A line; a tick's carries its class ("x-tick", "y-tick") and its label, so that a reader
// can map the plot's pixels back to values.
std::string lineAt(double x0, double y0, double x1, double y1, const char* stroke,
                   const char* tick = nullptr, const std::string& label = "") {
    std::string out = "<line x1=\"" + num(x0) + "\" y1=\"" + num(y0) + "\" x2=\"" + num(x1) +
                      "\" y2=\"" + num(y1) + "\" stroke=\"" + stroke + "\"";
    if (tick) out += std::string(" class=\"") + tick + "\" data-label=\"" + xmlText(label) + "\"";
    return out + "/>\n";
}

std::string svgAxes(const ChartData& chart, const SvgPlot& plot, const ChartAxes& axes) {
    std::string out;
    const double bottom = plot.y.from, top = plot.y.to, left = plot.x.from, right = plot.x.to;
    for (double t : axes.yTicks) {
        const double y = plot.y.map(t);
        const std::string label = tickText(t, UNIT_MONEY, stepOf(axes.yTicks));
        out += lineAt(left, y, right, y, "#dddddd", "y-tick", label);
        // A y label sits 8 px left of the axis, anchored at its end, with its baseline 4 px below
        // the grid line.
        out += textAt(left - 8, y + 4, "end", label);
    }
    for (double t : axes.xTicks) {
        const double x = plot.x.map(t);
        const std::string label = tickText(t, chart.xUnit, stepOf(axes.xTicks));
        // An x tick is a 6 px mark below the plot, with its label 20 px down; the axis name goes
        // 40 px down.
        out += lineAt(x, bottom, x, bottom + 6, "#000000", "x-tick", label);
        out += textAt(x, bottom + 20, "middle", label);
    }
    out += lineAt(left, top, left, bottom, "#000000");
    out += lineAt(left, bottom, right, bottom, "#000000");
    out += textAt((left + right) / 2, bottom + 40, "middle", chart.xLabel);
    return out;
}

std::string svgLegend(const ChartData& chart, const SvgPlot& plot) {
    std::string out;
    double x = plot.x.from;
    // The legend row is 62 px below the plot. Each entry moves the next one right by 60 px plus an
    // estimated 7 px per byte of legend text.
    const double y = plot.y.from + 62;
    for (size_t i = 0; i < chart.series.size(); ++i) {
        const char* colour = kColours[i % std::size(kColours)];
        out += "<line x1=\"" + num(x) + "\" y1=\"" + num(y - 4) + "\" x2=\"" + num(x + 24) +
               "\" y2=\"" + num(y - 4) + "\" stroke=\"" + colour + "\" stroke-width=\"3\"/>\n";
        out += textAt(x + 30, y, "start", chart.series[i].legend);
        x += 60 + 7.0 * static_cast<double>(chart.series[i].legend.size());
    }
    return out;
}

}  // namespace

SvgPlot svgPlot(const ChartData& chart, int width, int height) {
    const ChartAxes axes = chartAxes(chart);
    SvgPlot plot;
    // Values map onto pixels between the margins, with the y axis upside down so that larger
    // values sit higher. At 800 x 500 the x ticks span pixels 100 to 770, and the y ticks span 420
    // up to 50.
    plot.x = {axes.xTicks.front(), axes.xTicks.back(), kLeft, width - kRight};
    plot.y = {axes.yTicks.front(), axes.yTicks.back(), height - kBottom, kTop};
    return plot;
}

std::string svgChart(const ChartData& chart, int width, int height) {
    const ChartAxes axes = chartAxes(chart);
    const SvgPlot plot = svgPlot(chart, width, height);
    const std::string w = std::to_string(width), h = std::to_string(height);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h + "\" font-family=\"sans-serif\">\n";
    // The title appears both as the document's title element and as visible 14-point text centred
    // at the top.
    out += "<title>" + xmlText(chart.title) + "</title>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out += textAt(width / 2.0, 28, "middle", chart.title, 14);
    out += svgAxes(chart, plot, axes);
    for (size_t i = 0; i < chart.series.size(); ++i) {
        const ChartSeries& s = chart.series[i];
        out += "<polyline fill=\"none\" stroke=\"" +
               std::string(kColours[i % std::size(kColours)]) + "\" stroke-width=\"2\" points=\"";
        const char* separator = "";
        // Unlike in the text chart, a skipped point does not break the polyline: its neighbours
        // are joined directly.
        for (size_t p = 0; p < chart.x.size() && p < s.y.size(); ++p) {
            if (!std::isfinite(chart.x[p]) || !std::isfinite(s.y[p])) continue;  // no such point
            out += separator;
            out += num(plot.x.map(chart.x[p]));
            out += ',';
            out += num(plot.y.map(s.y[p]));
            separator = " ";
        }
        out += "\"/>\n";
    }
    out += svgLegend(chart, plot);
    out += "</svg>\n";
    return out;
}

}  // namespace report
