// The chart layout: round ticks over every range a table can have, tick labels, braille
// cells, and text charts whose dots follow the table's values.
#include "report/chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalog/charts.h"
#include "catalog/evaluate.h"
#include "report/chart_sink.h"

using namespace report;

namespace {

TEST(RoundTicks, RangesGiveRoundValuesCoveringThem) {
    struct Case {
        double lo, hi;
        std::vector<double> ticks;
    };
    const Case cases[] = {
        {0, 1, {0, 0.2, 0.4, 0.6, 0.8, 1}},
        {0, 7, {0, 2, 4, 6, 8}},
        {0, 60000, {0, 20000, 40000, 60000}},
        {0, 31185.86, {0, 10000, 20000, 30000, 40000}},
        {0, 385000, {0, 100000, 200000, 300000, 400000}},
        {0, 100000000, {0, 20000000, 40000000, 60000000, 80000000, 100000000}},
        // Negative values: the ticks reach below them.
        {-500, 1000, {-500, 0, 500, 1000}},
        {-1234.56, -10, {-1500, -1000, -500, 0}},
        // A flat series or one point: a range of no width is widened around its value.
        {1000, 1000, {500, 1000, 1500}},
        {0, 0, {0, 0.2, 0.4, 0.6, 0.8, 1}},
        {0.3, 0.3, {0.1, 0.2, 0.3, 0.4, 0.5}},
    };
    for (const Case& c : cases) EXPECT_EQ(roundTicks(c.lo, c.hi), c.ticks) << c.lo << " " << c.hi;
}

// Sweeps ranges geometrically, with hi growing by 13% each pass, so tops from 1 to 1e8 are all
// tried, each with lo at zero, a third of hi below zero, and half of hi.
TEST(RoundTicks, EveryRangeFromOneDollarToAHundredMillionGetsThreeToSixRoundTicks) {
    for (double hi = 1; hi <= 1e8; hi *= 1.13) {
        for (double lo : {0.0, -hi / 3, hi / 2}) {
            const std::vector<double> t = roundTicks(lo, hi);
            ASSERT_GE(t.size(), 3u) << lo << " " << hi;
            ASSERT_LE(t.size(), 6u) << lo << " " << hi;
            EXPECT_LE(t.front(), lo);
            EXPECT_GE(t.back(), hi);
            // The step is read from the first two ticks, so this assumes evenly spaced ticks; the
            // size checks above make sure t[1] exists.
            const double step = t[1] - t[0];
            // The 1e-9 nudge keeps log10 of an exact power such as 1000 from landing just under 3,
            // which would give a power a tenth too small and a mantissa of 10.
            const double power = std::pow(10, std::floor(std::log10(step) + 1e-9));
            const double mantissa = std::round(step / power);
            EXPECT_TRUE(mantissa == 1 || mantissa == 2 || mantissa == 5) << step;
            // Each tick must be a whole multiple of the step, so with a 500 step the ticks sit at
            // -500, 0, 500 and never at an offset such as -490.
            for (double v : t) EXPECT_NEAR(v / step, std::round(v / step), 1e-9) << v;
        }
    }
}

// The step goes in with each value. In these cases money shows cents only when the step is a
// fraction of a dollar, as 0.5 gives "$0.50". The minus sign goes before the dollar sign.
TEST(TickText, MoneyPercentAndYears) {
    struct Case {
        double value;
        AxisUnit unit;
        double step;
        const char* text;
    };
    const Case cases[] = {
        {0, UNIT_MONEY, 50000, "$0"},
        {50000, UNIT_MONEY, 50000, "$50,000"},
        {100000000, UNIT_MONEY, 20000000, "$100,000,000"},
        {-500, UNIT_MONEY, 500, "-$500"},
        {0.5, UNIT_MONEY, 0.5, "$0.50"},
        {7.5, UNIT_PERCENT, 0.5, "7.5%"},
        {10, UNIT_YEARS, 5, "10"},
        {2.5, UNIT_YEARS, 0.5, "2.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(tickText(c.value, c.unit, c.step), c.text);
}

// brailleText turns a pattern byte into one character, and braillePattern reads it back together
// with its byte length. Each of the 256 patterns must survive the round trip and take three bytes.
TEST(Braille, PatternsRoundTripThroughTheirCharacters) {
    EXPECT_EQ(brailleText(0x00), "\u2800");
    EXPECT_EQ(brailleText(0x01), "\u2801");
    EXPECT_EQ(brailleText(0xFF), "\u28FF");
    for (int p = 0; p < 256; ++p) {
        size_t length = 0;
        EXPECT_EQ(braillePattern(brailleText(static_cast<uint8_t>(p)), 0, length), p);
        EXPECT_EQ(length, 3u);
    }
    // length starts at 9, so the check below proves braillePattern sets it to zero for a character
    // that is not braille, rather than leaving it as it was.
    size_t length = 9;
    EXPECT_EQ(braillePattern("\xe2\x94\x82", 0, length), 0);  // a box line is no braille
    EXPECT_EQ(length, 0u);
}

// A canvas of 2 by 1 cells is 4 dots wide and 4 high, each cell two dots across and four down.
// Dots (0,0) and (1,3) share cell 0, so their bits combine into one byte; (3,2) falls in cell 1.
TEST(Braille, DotsLandInTheirCellsBits) {
    DotCanvas canvas(2, 1);
    canvas.set(0, 0);
    canvas.set(1, 3);
    canvas.set(3, 2);
    canvas.set(4, 0);  // outside: ignored
    EXPECT_EQ(canvas.cell(0, 0), 0x01 | 0x80);
    EXPECT_EQ(canvas.cell(1, 0), 0x20);
    EXPECT_TRUE(canvas.at(3, 2));
    EXPECT_FALSE(canvas.at(2, 2));
}

// On a 40 by 20 dot canvas the same line from (0,19) to (39,2) is drawn twice, once with an extra
// argument of 2. Every solid dot needs a dotted dot within one step each way, and the dotted line
// must have fewer dots.
TEST(Braille, ADottedLineStaysWithinOneDotOfTheSolidOne) {
    DotCanvas solid(20, 5), dotted(20, 5);
    solid.line(0, 19, 39, 2);
    dotted.line(0, 19, 39, 2, 2);
    int solidDots = 0, dottedDots = 0;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 20; ++y) {
            if (!solid.at(x, y)) continue;
            ++solidDots;
            dottedDots += dotted.at(x, y);
            bool near = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) near = near || dotted.at(x + dx, y + dy);
            EXPECT_TRUE(near) << x << "," << y;
        }
    EXPECT_LT(dottedDots, solidDots);
}

// The chart's lines' widths in characters (a braille or box character is one).
std::vector<size_t> lineWidths(const std::string& text) {
    // Starts with one empty line and counts each byte that is not a UTF-8 continuation byte, so a
    // three-byte braille character counts once.
    std::vector<size_t> widths(1);
    for (unsigned char c : text) {
        if (c == '\n')
            widths.push_back(0);
        else if ((c & 0xC0) != 0x80)
            ++widths.back();
    }
    // Drops the entry opened by the final newline, so text that ends in one gives exactly one
    // width per line.
    widths.pop_back();
    return widths;
}

// Each chart is drawn 40 columns wide with 6 plot rows, in braille and in plain characters; no
// line may be wider than 40.
TEST(TextChart, OnePointAFlatSeriesAndNegativeValuesFitTheirSize) {
    const ChartData onePoint{"", UNIT_YEARS, "Years", {1}, {{"Balance", {2500}}}};
    const ChartData flat{"", UNIT_YEARS, "Years", {1, 2, 3}, {{"Balance", {700, 700, 700}}}};
    const ChartData empty{"", UNIT_YEARS, "Years", {}, {{"Balance", {}}}};
    // The two searches agree only if the first match of the shorter byte prefix is also where the
    // legend's longer sequence starts, so the empty series leaves the plot itself without dots.
    EXPECT_EQ(textChart(empty, 40, 6, true).find("\xe2\xa0"),
              textChart(empty, 40, 6, true).find("\xe2\xa0\x92"))
        << "no dot but the legend's mark";
    const ChartData negative{
        "", UNIT_YEARS, "Years", {1, 2, 3, 4}, {{"Net", {-3000, -1000, 500, 2000}}}};
    for (const ChartData* chart : {&onePoint, &flat, &negative})
        for (bool unicode : {true, false}) {
            const std::string text = textChart(*chart, 40, 6, unicode);
            const std::vector<size_t> widths = lineWidths(text);
            ASSERT_EQ(widths.size(), 6u + 3u) << text;  // plot, axis, labels, legend
            for (size_t w : widths) EXPECT_LE(w, 40u) << text;
            // Every chart here must carry a $0 tick label, whether its data is positive, flat or
            // negative.
            EXPECT_NE(text.find(" $0"), std::string::npos) << text;
        }
    // Negative labels keep the minus sign before the dollar sign in the plain-character chart too.
    EXPECT_NE(textChart(negative, 40, 6, false).find("-$"), std::string::npos);
    EXPECT_NE(textChart(flat, 60, 6, false).find("Balance"), std::string::npos);
    // Legends that do not fit on one line go on to the next.
    const ChartData two{"",
                        UNIT_YEARS,
                        "Years",
                        {1, 2},
                        {{"Balance owed", {9, 5}}, {"Interest paid so far", {1, 2}}}};
    // At 40 columns the two legends need two lines, so the chart grows from 9 lines to 10.
    const std::vector<size_t> widths = lineWidths(textChart(two, 40, 6, true));
    ASSERT_EQ(widths.size(), 6u + 4u);
    for (size_t w : widths) EXPECT_LE(w, 40u);
}

// Values beyond any label's digits, or no number at all (an overflowing plan): labels that
// say how large, no "inf" or "nan" in the SVG, and the finite points still drawn.
TEST(Charts, HugeAndNonFiniteValuesAreLabelledAndLeftOut) {
    // Values with more digits than a label can show switch to exponent form, still keeping the
    // dollar sign and any minus sign in front.
    EXPECT_EQ(tickText(2e20, UNIT_MONEY, 1e20), "$2e+20");
    EXPECT_EQ(tickText(-3e300, UNIT_MONEY, 1e300), "-$3e+300");
    const ChartData chart{
        "", UNIT_YEARS, "Years", {1, 2, 3, 4}, {{"Funds", {1000, 4e18, HUGE_VAL, std::nan("")}}}};
    const std::string svg = svgChart(chart, 800, 450);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    // The points attribute lists the SVG line's x,y pairs. Only 1000 and 4e18 are finite, so
    // exactly two commas show that the HUGE_VAL and NaN points were left out.
    const size_t points = svg.find("points=\"");
    ASSERT_NE(points, std::string::npos);
    // The search for the closing quote starts at points + 8, the first character after the opening
    // quote.
    const std::string list = svg.substr(points, svg.find('"', points + 8) - points);
    EXPECT_EQ(std::count(list.begin(), list.end(), ','), 2) << list;
    const std::string text = textChart(chart, 60, 8, false);
    EXPECT_NE(text.find("$4e+18"), std::string::npos) << text;
    // The plain-character chart draws its dots as asterisks.
    EXPECT_NE(text.find('*'), std::string::npos);
}

// The dots of the plot read back from a text chart: cells of braille after the label
// columns, one line a row of cells.
std::vector<std::vector<bool>> decodedDots(const std::string& text, const TextPlot& plot) {
    // Each braille cell covers two dot columns and four dot rows, so the grid is twice as wide as
    // the plot and four times as tall.
    std::vector<std::vector<bool>> dots(static_cast<size_t>(plot.rows * 4),
                                        std::vector<bool>(static_cast<size_t>(plot.columns * 2)));
    size_t at = 0;
    for (int r = 0; r < plot.rows; ++r) {
        const size_t end = text.find('\n', at);
        // Skip the label and the axis character (one of three bytes).
        size_t p = at + static_cast<size_t>(plot.labelWidth - 1) + 3;
        for (int c = 0; p < end; ++c) {
            size_t length = 0;
            const uint8_t pattern = braillePattern(text, p, length);
            // A character that is not braille still moves the scan forward one byte and adds no
            // dots, so the loop always ends at the newline.
            p += length ? length : 1;
            for (int dx = 0; dx < 2; ++dx)
                for (int dy = 0; dy < 4; ++dy)
                    if (pattern & brailleBit(dx, dy))
                        dots[static_cast<size_t>(r * 4 + dy)][static_cast<size_t>(c * 2 + dx)] =
                            true;
        }
        at = end + 1;
    }
    return dots;
}

// A 30-year monthly loan of 250000 at 6.5% is evaluated and fed row by row through ChartSink. Each
// plotted value must then lie within one dot of a dot read back from the braille.
TEST(TextChart, TheBrailleDecodedFollowsTheTableWithinOneDot) {
    const catalog::Calculator& loan = *catalog::findCalculator("loan");
    std::vector<catalog::InputValue> values(loan.inputs.size());
    auto set = [&](std::string_view id, double v) {
        catalog::InputValue& value =
            values[static_cast<size_t>(loan.input(id) - loan.inputs.data())];
        value.given = true;
        value.number = v;
    };
    set("years", 30);
    set("rate", 6.5);
    set("amount", 250000);
    values[static_cast<size_t>(loan.input("frequency") - loan.inputs.data())].choice =
        finance::FREQ_MONTHLY;
    const catalog::Evaluation e = catalog::evaluate({&loan, values, model::EVERY_PERIOD});
    ASSERT_TRUE(e.table);
    ChartSink sink(*loan.chart, *e.table->columns);
    sink.begin(e.table->context);
    for (const model::Row& row : e.table->rows) sink.row(row);
    const ChartData& chart = sink.data();
    // 30 years of 12 payments each gives 360 points.
    ASSERT_EQ(chart.x.size(), 360u);
    ASSERT_EQ(chart.series.size(), 2u);
    EXPECT_LT(chart.series[0].y.back(), 1);  // the last payment repays the rest

    const std::string text = textChart(chart, 80, 16, true);
    // textPlot gives the layout textChart used for the same size, so its map() turns a table value
    // into the dot coordinate the chart drew.
    const TextPlot plot = textPlot(chart, 80, 16);
    const auto dots = decodedDots(text, plot);
    for (const ChartSeries& s : chart.series)
        for (size_t i = 0; i < chart.x.size(); ++i) {
            const int x = static_cast<int>(std::lround(plot.x.map(chart.x[i])));
            const double y = plot.y.map(s.y[i]);
            bool near = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const int px = x + dx, py = static_cast<int>(std::lround(y)) + dy;
                    // Neighbours beyond the plot's edges are skipped, so points on the border
                    // never index outside the grid.
                    if (px >= 0 && py >= 0 && px < plot.columns * 2 && py < plot.rows * 4)
                        near = near || dots[static_cast<size_t>(py)][static_cast<size_t>(px)];
                }
            EXPECT_TRUE(near) << s.legend << " row " << i + 1;
        }
}

// With quarterly periods, counts 1 and 2 become x values of 0.25 and 0.5 years. The running sum
// 100.004 + 100.004 = 200.008 rounds to 200.00, and the difference 100.5 - 0.496 = 100.004 rounds
// to 100.00.
TEST(ChartSink, SeriesTakeColumnsRunningSumsAndDifferencesRoundedToCents) {
    static constexpr catalog::Column kColumns[] = {
        {"deposits", "Deposits"}, {"balance", "Balance"}, {"total_interest", "Total Interest"}};
    static constexpr catalog::Table kTable = {kColumns, {}, {}};
    static constexpr catalog::Series kSeries[] = {
        {"balance", "Balance"},
        {"deposits", "Deposits so far", catalog::SERIES_RUNNING_SUM},
        {"balance", "Principal", catalog::SERIES_DIFFERENCE, "total_interest"}};
    static constexpr catalog::ChartPlan kPlan = {kSeries};
    ChartSink sink(kPlan, kTable);
    sink.begin({finance::FREQ_QUARTERLY});
    model::Row row{.kind = model::ROW_PERIOD, .count = 1, .valueCount = 3};
    row.values = {100.004, 100.5, 0.496};
    sink.row(row);
    row.count = 2;
    row.values = {100.004, 202.0, 1.5};
    sink.row(row);
    // A total row adds no point, so each series keeps two values.
    row.kind = model::ROW_TOTAL;  // no point
    sink.row(row);
    const ChartData& d = sink.data();
    EXPECT_EQ(d.x, (std::vector<double>{0.25, 0.5}));
    EXPECT_EQ(d.series[0].y, (std::vector<double>{100.5, 202.0}));
    EXPECT_EQ(d.series[1].y, (std::vector<double>{100.0, 200.0}));
    EXPECT_EQ(d.series[2].y, (std::vector<double>{100.0, 200.5}));
}

// Cash flows are entry rows: a periodic flow stands at its period, a dated one at its days
// after the first date / 365, the x axis named accordingly.
TEST(ChartSink, FlowsStandAtTheirPeriodOrTheirDaysOverAYear) {
    const catalog::Calculator& cashflow = *catalog::findCalculator("cashflow");
    ASSERT_NE(cashflow.chart, nullptr);
    finance::PlanDate first{}, later{};
    first.year = 2024, first.month = 1, first.day = 1;
    later.year = 2024, later.month = 3, later.day = 1;  // 60 days on, in a leap year
    struct Case {
        bool dated;
        const char* xLabel;
        std::vector<double> x;
    } cases[] = {{false, "Periods", {0, 1}}, {true, "Years", {0, 60 / 365.0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xLabel);
        ChartSink sink(*cashflow.chart, *cashflow.table);
        // Dated rows measure their x from the first date passed to begin.
        sink.begin({.dated = c.dated, .first = first});
        model::Row row{.kind = model::ROW_ENTRY, .valueCount = 5};
        row.dated = c.dated;
        row.date = first;
        // The expected series equal the fourth and fifth values of each row: -100 and -100, then
        // 50 and 35.
        row.values = {-100, 1, -100, -100, -100};
        sink.row(row);
        row.period = 1;
        row.date = later;
        row.values = {150, 0.9, 135, 50, 35};
        sink.row(row);
        const ChartData& d = sink.data();
        EXPECT_EQ(d.xLabel, c.xLabel);
        EXPECT_EQ(d.x, c.x);
        EXPECT_EQ(d.series[0].y, (std::vector<double>{-100, 50}));
        EXPECT_EQ(d.series[1].y, (std::vector<double>{-100, 35}));
    }
}

}  // namespace
