// Number and money texts, their width estimate, the line writers, and the writers that put
// them on the screen and into the report.
#include "report/numtext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "config/config.h"
#include "finance/kernel.h"
#include "platform/fifo_port.h"
#include "platform/locale.h"
#include "platform/memory_console.h"
#include "platform/printer.h"
#include "report/sink.h"
#include "tui/screen.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(MoneyText, RoundsToCentsAndGroups) {
    struct Case {
        double x;
        const char* text;
    };
    const Case cases[] = {
        {0, "$0.00"},
        {0.5, "$0.50"},
        {0.005, "$0.01"},
        {-0.004, "$0.00"},  // an amount that rounds to zero has no sign
        {-1e-12, "$0.00"},
        {-0.005, "-$0.01"},
        {2.675, "$2.67"},  // 2.675 is held just below the half cent
        {1.235, "$1.24"},
        {-1.235, "-$1.24"},  // the sign is removed before rounding
        {-1.234, "-$1.23"},
        {999.999, "$1,000.00"},
        {-1234.5, "-$1,234.50"},
        {1234567.891, "$1,234,567.89"},
        {320.0422468, "$320.04"},
        {8339.3967, "$8,339.40"},
        {12.3, "$12.30"},
        {100, "$100.00"},
        {1000, "$1,000.00"},
        {100000, "$100,000.00"},
        {999999.99, "$999,999.99"},
        {9999999999.99, "$9,999,999,999.99"},
        {-0.0, "$0.00"},
        {0.999, "$1.00"},
        {1e15, "$1,000,000,000,000,000.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(report::moneyText(c.x), c.text) << c.x;
}

// The money text built in integers against a plain one: the amount rounded to cents as
// the kernel rounds it, "%.2f", commas every three digits, "$" and the sign of an amount
// that does not round to 0. Whole-cent amounts (as tables hold them, give or take the last
// bits), cents and a half, and any amounts, up to ten billion.
std::string plainMoneyText(double x) {
    const double rounded = finance::roundToCents(std::fabs(x));
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.2f", rounded);
    const char* point = std::strchr(digits, '.');
    const auto integerDigits = static_cast<size_t>(point - digits);
    std::string out = x < 0 && rounded != 0 ? "-$" : "$";
    for (size_t i = 0; i < integerDigits; ++i) {
        if (i > 0 && (integerDigits - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out += point;
    return out;
}

TEST(MoneyText, AgreesWithAPlainTextOnRandomAmounts) {
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<int64_t> cents(-1'000'000'000'000LL, 1'000'000'000'000LL);
    std::uniform_real_distribution<double> noise(-1e-9, 1e-9);
    std::uniform_real_distribution<double> any(-1e10, 1e10);
    for (int i = 0; i < 200000; ++i) {
        const double whole = static_cast<double>(cents(random)) / 100.0;
        const double small = static_cast<double>(cents(random) % 100000) / 100.0;
        const double amounts[] = {
            whole,       whole + noise(random), small, small + 0.005, small - 0.005,
            any(random), any(random) / 1e6};
        for (double x : amounts) ASSERT_EQ(report::moneyText(x), plainMoneyText(x)) << x;
    }
}

TEST(MoneyText, UnrepresentableAmountsGiveTheOverflowText) {
    EXPECT_EQ(report::moneyText(kInf), "$*.**");
    EXPECT_EQ(report::moneyText(-kInf), "-$*.**");
    EXPECT_EQ(report::moneyText(kNaN), "$*.**");
    EXPECT_EQ(report::moneyText(1e300), "$*.**");
    EXPECT_EQ(report::moneyText(-1e300), "-$*.**");
    EXPECT_EQ(report::moneyText(std::numeric_limits<double>::max()), "$*.**");
    EXPECT_EQ(report::moneyText(report::kMoneyTextLimit), "$*.**");
}

TEST(MoneyText, EveryAmountFitsInSeventyNineCharacters) {
    // Every magnitude a double can hold, both signs, at and just around each power of ten.
    std::vector<double> amounts = {
        0.0,  std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(), kNaN,
        kInf, std::numeric_limits<double>::max()};
    for (int e = -320; e <= 308; ++e) {
        const double p = std::pow(10.0, e);
        for (double f : {1.0, 0.9999999999999999, 1.0000000000000002, 5.5, 9.999})
            amounts.push_back(p * f);
    }
    amounts.push_back(std::nextafter(report::kMoneyTextLimit, 0.0));
    for (double a : amounts) {
        for (double x : {a, -a}) {
            const std::string t = report::moneyText(x);
            ASSERT_LE(t.size(), report::kMaxNumberText) << x;
            ASSERT_GE(t.size(), 5u) << x;
            ASSERT_NE(t.find('$'), std::string::npos) << x;
            // A sign only where the amount is not 0 in cents.
            ASSERT_EQ(t[0] == '-', x < 0 && t.find_first_of("123456789*") != std::string::npos)
                << x;
        }
    }
    // The largest amounts that still show digits.
    const std::string largest = report::moneyText(-std::nextafter(report::kMoneyTextLimit, 0.0));
    EXPECT_EQ(largest.substr(0, 3), "-$9");
    EXPECT_EQ(largest.substr(largest.size() - 3), ".00");
}

TEST(FixedText, DigitsWithoutSignOrGrouping) {
    struct Case {
        double x;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0.25, 2, "0.25"},
        {12, 0, "12"},
        {-5.5, 2, "5.50"},
        {-0.25, 2, "0.25"},
        {0, 2, "0.00"},
        {0, 0, "0"},
        {0.4, 0, "0"},
        {1234567.891, 2, "1234567.89"},
        {3.14159, 3, "3.142"},
        {1.5, 1, "1.5"},
        {10.5, 2, "10.50"},
        // A value below 1 that rounds up to 1 shows 1, not 0.
        {0.999, 2, "1.00"},
        {0.6, 0, "1"},
        {-0.9999, 3, "1.000"},
        // Decimals outside 0 to 20 are held within it.
        {2.5, -3, "2"},
        {0.5, 40, "0.50000000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::fixedText(c.x, c.decimals), c.text) << c.x << " " << c.decimals;
}

TEST(FixedText, UnrepresentableNumbersGiveAsterisks) {
    EXPECT_EQ(report::fixedText(kNaN, 2), "*.**");
    EXPECT_EQ(report::fixedText(-kInf, 0), "*");
    EXPECT_EQ(report::fixedText(1e300, 3), "*.***");
    EXPECT_EQ(report::fixedText(2e79, 0), "*");  // 80 digits
    EXPECT_EQ(report::fixedText(1e78, 0).size(), 79u);
    EXPECT_EQ(report::fixedText(1e60, 20), "*.********************");
    for (int e = -10; e <= 308; e += 7)
        for (int d : {0, 2, 20}) ASSERT_LE(report::fixedText(std::pow(10.0, e), d).size(), 79u);
}

TEST(MoneyWidth, PowersOfTenBelowTheAmount) {
    struct Case {
        double x;
        int width;
    };
    const Case cases[] = {
        {0, 7},
        {5, 7},
        {10, 7},
        {10.01, 8},
        {100, 8},
        {1000, 9},
        {1000.01, 10},
        {10000, 10},
        {10000.01, 12},
        {100000, 12},
        {1000000, 13},
        {10000000, 14},
        {100000000, 16},
        {-5, 7},
        {-1e9, 7},
        {kNaN, 7},
        {kInf, 7},
        {1e300, 7},
        {1e20, 7 + 19 + 6},
    };
    for (const Case& c : cases) EXPECT_EQ(report::moneyWidth(c.x), c.width) << c.x;
}

TEST(MoneyWidth, NeverShorterThanTheText) {
    for (int e = -3; e <= 60; ++e) {
        for (double f : {1.0, 1.0000001, 5.0, 9.99999, 9.999999999}) {
            const double x = std::pow(10.0, e) * f;
            ASSERT_GE(report::moneyWidth(x), static_cast<int>(report::moneyText(x).size())) << x;
        }
    }
    // Equal where the text is as long as its range allows.
    for (double x : {1000.0, 10000.0, 1000000.0, 10000000.0, 999.999})
        EXPECT_EQ(report::moneyWidth(x), static_cast<int>(report::moneyText(x).size())) << x;
}

TEST(MoneyIntoLine, LastCharacterBeforeThePosition) {
    std::string line(40, '.');
    report::moneyIntoLine(1234.5, line, 20);
    EXPECT_EQ(line, std::string(11, '.') + "$1,234.50" + std::string(20, '.'));
    report::moneyIntoLine(-7, line, 40);
    EXPECT_EQ(line.substr(34), "-$7.00");
    line.assign(40, '.');
    report::moneyIntoLine(-0.003, line, 40);  // rounds to zero: no sign
    EXPECT_EQ(line.substr(34), ".$0.00");
    EXPECT_EQ(line.size(), 40u);  // no terminator written past the text
}

TEST(MoneyIntoLine, TextsPastTheLineEndsAreCut) {
    // A huge amount ending early in an 80-character line, and amounts placed past either
    // end: only the line's own characters are written.
    std::vector<char> storage(100, '#');
    std::span<char> line(storage.data() + 10, 80);
    std::fill(line.begin(), line.end(), ' ');
    const std::string huge = report::moneyText(1e50);
    ASSERT_GT(huge.size(), 60u);
    report::moneyIntoLine(1e50, line, 10);
    EXPECT_EQ(std::string(line.data(), 10), huge.substr(huge.size() - 10));
    report::moneyIntoLine(-kInf, line, 82);  // "-$*.**" from position 76 to 81
    EXPECT_EQ(std::string(line.data() + 75, 5), " -$*.");
    report::moneyIntoLine(5, line, -3);
    report::moneyIntoLine(5, line, 200);
    EXPECT_EQ(std::string(storage.data(), 10), std::string(10, '#'));
    EXPECT_EQ(std::string(storage.data() + 90, 10), std::string(10, '#'));
}

// An amount wider than its room loses its thousands separators first, then its "$"; every
// digit and the sign stay; one whose digits alone are too wide is marked, never cut.
TEST(MoneyTextWithin, DropsSeparatorsThenTheDollarSign) {
    struct Case {
        double x;
        int width;
        const char* text;
    };
    const Case cases[] = {
        {180000000, 15, "$180,000,000.00"},  // fits exactly: unchanged
        {180000000, 40, "$180,000,000.00"},
        {180000000, 14, "$180000000.00"},
        {180000000, 13, "$180000000.00"},
        {180000000, 12, "180000000.00"},
        {-180000000, 13, "-180000000.00"},
        {-180000000, 14, "-$180000000.00"},
        {1264305.63, 13, "$1,264,305.63"},
        {1264305.63, 12, "$1264305.63"},
        {1264305.63, 10, "1264305.63"},
        {1264305.63, 9, "*********"},  // the digits alone are too wide
        {999.999, 7, "1000.00"},       // rounded to cents before it is measured
        {12.5, 0, ""},
        {12.5, -3, ""},
        {1e60, 4, "*.**"},  // the overflow text loses its "$" as well
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::moneyTextWithin(c.x, c.width), c.text) << c.x << " in " << c.width;
}

// The room left of a position: the blanks back to the nearest character, one of them kept
// as a gap; all of them from the line's start; positions past the line's end are free.
TEST(MoneyIntoColumn, RoomIsTheBlanksBackToTheNeighbourLessOne) {
    const std::string line = "  12  $9.00     ";  // 16 characters
    EXPECT_EQ(report::roomBefore(line, 16), 4);   // positions 11 to 15, one kept
    EXPECT_EQ(report::roomBefore(line, 11), 0);   // right after "$9.00"
    EXPECT_EQ(report::roomBefore(line, 2), 2);    // from the line's start
    EXPECT_EQ(report::roomBefore(line, 20), 8);   // 16 to 19 are past the end
    EXPECT_EQ(report::roomBefore(line, 0), 0);
    EXPECT_EQ(report::roomBefore(line, -5), 0);
}

TEST(MoneyIntoColumn, AWideAmountNeverCoversItsNeighbour) {
    // The loan row that overwrote a cent: principal ending at 26, interest at 40.
    std::string line(60, ' ');
    line.replace(1, 12, "1   12   1  ");
    report::moneyIntoColumn(1264305.63, line, 27);
    report::moneyIntoColumn(180000000, line, 41);
    report::moneyIntoColumn(998735694.36, line, 59);
    EXPECT_EQ(line, " 1   12   1   $1,264,305.63 $180000000.00   $998,735,694.36 ");
    // Amounts that fit are written as moneyIntoLine writes them.
    std::string fits(60, ' '), plain(60, ' ');
    for (auto [x, pos] : {std::pair{210.66, 27}, {109.38, 41}, {-12289.34, 59}}) {
        report::moneyIntoColumn(x, fits, pos);
        report::moneyIntoLine(x, plain, pos);
    }
    EXPECT_EQ(fits, plain);
    // With no room at all nothing is written over the neighbour.
    std::string full = "$1.00$2.00";
    report::moneyIntoColumn(5, full, 5);
    EXPECT_EQ(full, "$1.00$2.00");
    // The text made for a column is the one written.
    std::string row(30, ' ');
    row.replace(0, 9, "Interest:");
    EXPECT_EQ(report::moneyTextForColumn(123456789.5, row, 25), "$123,456,789.50");
    EXPECT_EQ(report::moneyTextForColumn(123456789.5, row, 24), "$123456789.50");
}

TEST(LabelNumber, LeftAlignedWithBlanksForWholeNumbers) {
    std::string line(20, 'x');
    report::labelNumber(2, line, 1, 3, 0);  // "2" and 3 + 1 blanks
    EXPECT_EQ(line, "x2    xxxxxxxxxxxxxx");
    report::labelNumber(14, line, 10, 4, 0);
    EXPECT_EQ(line, "x2    xxxx14     xxx");
    line.assign(20, 'x');
    report::labelNumber(12.5, line, 2, 5, 2);  // decimals: no blanks after
    EXPECT_EQ(line, "xx12.50xxxxxxxxxxxxx");
    report::labelNumber(-0.25, line, 12, 0, 2);
    EXPECT_EQ(line, "xx12.50xxxxx0.25xxxx");
}

TEST(LabelNumber, StaysInsideTheLine) {
    std::vector<char> storage(30, '#');
    std::span<char> line(storage.data() + 5, 20);
    std::fill(line.begin(), line.end(), ' ');
    report::labelNumber(1e70, line, 15, 10, 0);
    report::labelNumber(7, line, -2, 60, 0);
    report::labelNumber(kNaN, line, 0, 3, 2);
    EXPECT_EQ(std::string(line.data(), 4), "*.**");
    EXPECT_EQ(std::string(storage.data(), 5), "#####");
    EXPECT_EQ(std::string(storage.data() + 25, 5), "#####");
}

// ---- Screen and report writers --------------------------------------------------------

// The screen layer on a memory console and the report sink printing through the first
// printer port (a FIFO the test reads), with one line already started.
class WritersTest : public ::testing::Test {
  protected:
    platform::MemoryConsole mc;
    std::unique_ptr<testports::FifoPort> port;
    std::string dir;
    std::string printed;  // everything the port received so far
    static constexpr uint8_t kColour = 0x1E;

    void SetUp() override {
        tui::ResetScreenState();
        platform::setConsole(&mc);
        config::setConfigDefaults();
        config::setupConfig().printerIndex = 0;
        char name[] = "/tmp/numtext_reportXXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        port = std::make_unique<testports::FifoPort>(dir + "/lpt1");
        ASSERT_TRUE(port->ok());
        platform::setPrinterPortPath(0, port->path());
        report::resetReportSink();
        ASSERT_EQ(report::openReportStream(), 0);
        report::reportNewline();  // past the top margin: report column 1
    }
    void TearDown() override {
        report::resetReportSink();
        platform::resetPrinterSeams();
        platform::setConsole(nullptr);
        platform::resetCountrySettings();
        port.reset();
        rmdir(dir.c_str());
    }
    // The report's last line so far (lines end in CR LF).
    std::string reportLine() {
        report::flushReport();
        printed += port->take();
        const size_t end = printed.rfind("\r\n");
        return end == std::string::npos ? printed : printed.substr(end + 2);
    }
    static std::string row(int r, int col = 0, int n = 80) {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(tui::GetCell(r, c) & 0xFF);
        return s;
    }
    static int attr(int r, int c) { return tui::GetCell(r, c) >> 8; }
};

TEST_F(WritersTest, NumberToReportWritesAtTheReportColumn) {
    report::reportText("Rate: ");
    report::numberToReport(-7.126);
    report::reportText("%%");
    EXPECT_EQ(reportLine(), "Rate: 7.13%");
    EXPECT_EQ(row(0), std::string(80, ' '));  // the screen is not touched
}

TEST_F(WritersTest, MoneyToReportDropsTheSignAndTheCentRounding) {
    report::reportText("Loan Amount: ");
    report::moneyToReport(-1234.5, 30);  // 9 characters from report column 21
    EXPECT_EQ(reportLine(), "Loan Amount: " + std::string(8, ' ') + "$1,234.50");
    report::reportNewline();
    // 0.015 is held just below 0.015: the fixed-point conversion gives 0.01, while the
    // cent rounding of the money text gives 0.02.
    EXPECT_EQ(report::moneyText(0.015), "$0.02");
    report::moneyToReport(0.015, 10);
    EXPECT_EQ(reportLine(), std::string(5, ' ') + "$0.01");
    report::reportNewline();
    report::moneyToReport(-kInf, 10);
    EXPECT_EQ(reportLine(), std::string(5, ' ') + "$*.**");
}

TEST_F(WritersTest, ShortDateAtTheCursorAndIntoAFile) {
    platform::setCountrySettings({1, '.'});
    finance::PlanDate d;
    d.year = 1989;
    d.month = 4;
    d.day = 15;
    finance::dateFromDayMonth(d);
    tui::SetCursor(3, 10);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    report::shortDateText(d, kColour, file);
    EXPECT_EQ(row(3, 9, 14), "  15.04.1989  ");
    EXPECT_EQ(attr(3, 10), kColour);
    EXPECT_EQ(attr(3, 21), kColour);
    EXPECT_EQ(attr(3, 22), 0x07);
    EXPECT_EQ(tui::CursorCol(), 22);
    std::rewind(file);
    char back[32] = {};
    ASSERT_NE(std::fgets(back, sizeof back, file), nullptr);
    EXPECT_STREQ(back, " 15.04.1989 ");
    std::fclose(file);
    // Near the right edge the text is cut at column 79.
    tui::SetCursor(4, 75);
    report::shortDateText(d, kColour);
    EXPECT_EQ(row(4, 75, 5), " 15.0");
    EXPECT_EQ(reportLine(), "");  // the report is left alone
}

}  // namespace

// fixedText takes an integer shortcut for ordinary amounts; it must give exactly the
// digits of the standard conversion, ties and near-ties included.
TEST(FixedTextShortcut, MatchesTheStandardConversion) {
    auto reference = [](double x, int d) {
        const double a = std::fabs(x);
        char buffer[128];
        if (a < 1.0) {
            std::snprintf(buffer, sizeof buffer, "%.*f", d, 1.0 + a);
            buffer[0] = buffer[0] == '2' ? '1' : '0';
        } else {
            std::snprintf(buffer, sizeof buffer, "%.*f", d, a);
        }
        return std::string(buffer);
    };
    std::vector<double> values = {
        0.0,   0.005, 0.015, 0.125,     0.375,      2.675,  1.005,
        0.999, 0.995, 9.995, 99999.995, 1234.5,     1e12,   1e13 - 0.5,
        0.5,   1.5,   2.5,   -0.004,    123456.785, 1e-300, 4503599627370495.5};
    uint64_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double mantissa = static_cast<double>(seed >> 11) / 9007199254740992.0;
        const int exponent = static_cast<int>((seed >> 3) % 16) - 4;
        double v = mantissa * std::pow(10.0, exponent);
        // Amounts of whole cents and half cents too, the cases a money table meets.
        if (i % 3 == 0) v = std::round(v * 100.0) / 100.0;
        if (i % 3 == 1) v = (std::floor(v * 100.0) + 0.5) / 100.0;
        values.push_back(v);
    }
    for (double v : values)
        for (int d = 0; d <= 6; ++d)
            ASSERT_EQ(report::fixedText(v, d), reference(v, d)) << v << " with " << d;
}

// moneyText builds ordinary amounts in integers; it must match the text made from the
// standard conversion of the cent-rounded amount, grouped by commas.
TEST(MoneyTextShortcut, MatchesTheStandardConversion) {
    auto reference = [](double x) {
        const double cents = finance::roundToCents(std::fabs(x));
        const bool negative = x < 0 && cents != 0;
        char digits[128];
        std::snprintf(digits, sizeof digits, "%.2f", std::fabs(cents));
        std::string d = digits;
        const size_t point = d.find('.');
        std::string out = negative ? "-$" : "$";
        for (size_t i = 0; i < point; ++i) {
            if (i > 0 && (point - i) % 3 == 0) out += ',';
            out += d[i];
        }
        return out + d.substr(point);
    };
    std::vector<double> values = {0,           0.005, -0.004,          2.675, 999.999,  -1234.5,
                                  1234567.891, 1e10,  99999999999.995, -0.0,  0.994999, 1000};
    uint64_t seed = 987654321;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double mantissa = static_cast<double>(seed >> 11) / 9007199254740992.0;
        const int exponent = static_cast<int>((seed >> 3) % 14) - 3;
        double v = mantissa * std::pow(10.0, exponent);
        if (i % 4 == 0) v = (std::floor(v * 100.0) + 0.5) / 100.0;  // half cents
        if (i % 2 == 1) v = -v;
        values.push_back(v);
    }
    for (double v : values) {
        ASSERT_EQ(report::moneyText(v), reference(v)) << v;
        std::array<char, 40> line;
        line.fill('.');
        report::moneyIntoLine(v, line, 38);
        const std::string text = reference(v);
        ASSERT_EQ(std::string(line.data() + 38 - text.size(), text.size()), text) << v;
        ASSERT_EQ(line[38], '.');
        if (text.size() < 38) {
            ASSERT_EQ(line[37 - text.size()], '.');
        }
    }
}
