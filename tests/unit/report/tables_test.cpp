/*
 * Tests for the report table helpers: column headings and their underlines, the label columns of
 * table rows for period numbers and for calendar dates, box dividers drawn into a screen row, and
 * yearly subtotal lines both on screen and as printed text. Each table gets its labels from a
 * TableContext built per test, not from the program-wide output format, which tests set to the
 * opposite value. Results are read back from tui screen cells, whose low byte is the character and
 * whose higher bits are the attribute. The fixture puts settings and the report sink back to
 * defaults before and after each test.
 */
#include "report/tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/color_scheme.h"
#include "config/config.h"
#include "finance/frequency.h"
#include "report/row_sink.h"
#include "report/sink.h"
#include "setup/file_fixture.h"
#include "tui/screen.h"

namespace {

// The loan table heading, 76 characters long. Its first 12 characters are the label columns that
// tableHeading replaces for each context; the rest must come through unchanged.
constexpr const char* kLoanHeading =
    "Yr  Mo  Pmt#     Principal      Interest       Amount Owed    Total Interest";

class TablesTest : public testfiles::FileTest {
  protected:
    // The base fixture is set up first. Settings, the report sink and the trailer texts are then
    // reset so that no test sees what an earlier one changed.
    void SetUp() override {
        FileTest::SetUp();
        config::setConfigDefaults();
        report::resetReportSink();
        report::restoreTrailerTexts();
    }
    // Teardown runs in the reverse order of SetUp, with the base fixture last.
    void TearDown() override {
        report::resetReportSink();
        config::setConfigDefaults();
        FileTest::TearDown();
    }
    // Changes the program-wide format. The label tests set it opposite to their context to show
    // that it has no effect.
    static void setFormat(int format) { config::setupConfig().outputFormat = format; }
    // Collects the character byte of n cells of screen row r, starting at col. The default of 80
    // reads the whole row.
    static std::string row(int r, int col = 0, int n = 80) {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(tui::GetCell(r, c) & 0xFF);
        return s;
    }
    static int attr(int r, int c) { return tui::GetCell(r, c) >> 8; }
    // Format 0 selects period numbers; any other value selects calendar dates.
    static report::TableContext context(int format, int frequency) {
        report::TableContext ctx;
        ctx.format = format == 0 ? report::OF_PERIOD_NUMBERS : report::OF_CALENDAR_DATES;
        ctx.frequency = frequency;
        return ctx;
    }
    // The label of payment p + 1 as the first 14 positions of a fresh table line.
    static std::string label(const report::TableContext& ctx, finance::PeriodCount p) {
        report::TableLine line;
        report::clearTableLine(line);
        // The span covers the full kTableLineSize, so the label is written exactly as it would be
        // in a real table line.
        report::writePeriodLabel(ctx, std::span<char>(line.data(), report::kTableLineSize), p);
        return std::string(line.data(), 14);
    }
    // Returns the length of each maximal run of dashes. The blank appended to the input closes a
    // run at the very end, so "--  ---" gives {2, 3}.
    static std::vector<size_t> dashRuns(const std::string& underline) {
        std::vector<size_t> runs;
        size_t n = 0;
        for (char c : underline + " ") {
            if (c == '-') {
                ++n;
            } else if (n) {
                runs.push_back(n);
                n = 0;
            }
        }
        return runs;
    }
};

// Words separated by a single blank are underlined as one run, while double blanks break the run.
// "Amount Owed" gives 4 + 1 + 6 = 11 and "Total Interest" gives 5 + 1 + 8 = 14.
TEST_F(TablesTest, HeadingUnderlineJoinsSingleBlanksOnly) {
    char underline[100];
    report::underlineOf(kLoanHeading, underline, sizeof underline);
    EXPECT_EQ(dashRuns(underline), (std::vector<size_t>{2, 2, 4, 9, 8, 11, 14}));
    // The blanks between the words stay where the heading has them.
    const std::string u = underline, h = kLoanHeading;
    ASSERT_EQ(u.size(), h.size());
    for (size_t i = 0; i < h.size(); ++i) {
        // A position counts as joined when it is a blank with a non-blank on each side.
        const bool joined = h[i] == ' ' && i > 0 && h[i - 1] != ' ' && h[i + 1] != ' ';
        EXPECT_EQ(u[i] == '-', h[i] != ' ' || joined) << "position " << i;
    }
}

TEST_F(TablesTest, HeadingLabelColumnsFollowFormatAndFrequency) {
    struct Case {
        int format, frequency;
        const char* countLabel;
        const char* columns;
    } cases[] = {
        {0, finance::FREQ_ANNUAL, report::kPaymentNumber, "Yr  Mo  Pmt#"},
        {0, finance::FREQ_MONTHLY, report::kPaymentNumber, "Yr  Mo  Pmt#"},
        {0, finance::FREQ_SEMI_MONTHLY, report::kPaymentNumber, "Yr  Mo  Pmt#"},
        {0, finance::FREQ_BI_WEEKLY, report::kPaymentNumber, "Yr  Wk  Pmt#"},
        {0, finance::FREQ_WEEKLY, report::kPaymentNumber, "Yr  Wk  Pmt#"},
        {0, finance::FREQ_QUARTERLY, report::kDepositNumber, "Yr  Mo  Dep#"},
        {0, finance::FREQ_WEEKLY, report::kDepositNumber, "Yr  Wk  Dep#"},
        {1, finance::FREQ_WEEKLY, report::kPaymentNumber, "Year Mon Day"},
        {1, finance::FREQ_MONTHLY, report::kDepositNumber, "Year Mon Day"},
    };
    // The heading is drawn at row 8, column 2, and its underline goes on row 9.
    for (const Case& c : cases) {
        // The program-wide settings say otherwise: only the context counts.
        setFormat(1 - c.format);
        tui::ClearScreen(0x07);
        tui::SetCursor(8, 2);
        report::drawColumnHeading(
            report::tableHeading(context(c.format, c.frequency), kLoanHeading, c.countLabel)
                .c_str());
        const std::string heading = row(8, 2, 76);
        EXPECT_EQ(heading.substr(0, 12), c.columns) << c.format << " " << c.frequency;
        EXPECT_EQ(heading.substr(12), std::string(kLoanHeading).substr(12));
        const std::string underline = row(9, 2, 76);
        // "Year Mon Day" has single blanks, so its underline is one 12-dash run. The period labels
        // have double blanks, so they keep three separate runs.
        if (c.format == 1)
            EXPECT_EQ(underline.substr(0, 13), "------------ ");
        else
            EXPECT_EQ(underline.substr(0, 13), "--  --  ---- ");
        // Title colour on both rows; the cursor is left after the underline.
        EXPECT_EQ(attr(8, 2), config::color(config::CLR_OUTPUT_TITLE));
        // Column 77 is the last of the 76 underline cells, which start at column 2.
        EXPECT_EQ(attr(9, 77), config::color(config::CLR_OUTPUT_TITLE));
        EXPECT_EQ(tui::CursorRow(), 9);
        // After 76 characters from column 2, the cursor stands at column 78 of the underline row.
        EXPECT_EQ(tui::CursorCol(), 2 + 76);
    }
}

// Year sits at position 1, month or week at 5, and the 1-based payment number at 10. Monthly p =
// 13 is payment 14, which falls in year 2, month 2. Annual payments fall in month 12 of each year.
// Semi-monthly p = 24 is payment 25, which is year 2, month 1.
TEST_F(TablesTest, PeriodNumberLabelsForEveryFrequency) {
    setFormat(1);  // the program-wide setting is not what labels a table
    struct Case {
        int frequency;
        finance::PeriodCount p;
        const char* text;
    } cases[] = {
        {finance::FREQ_MONTHLY, 0, " 1   1    1   "},
        {finance::FREQ_MONTHLY, 13, " 2   2    14  "},
        {finance::FREQ_MONTHLY, 47, " 4   12   48  "},
        {finance::FREQ_ANNUAL, 0, " 1   12   1   "},
        {finance::FREQ_ANNUAL, 4, " 5   12   5   "},
        {finance::FREQ_SEMI_ANNUAL, 0, " 1   6    1   "},
        {finance::FREQ_SEMI_ANNUAL, 3, " 2   12   4   "},
        {finance::FREQ_QUARTERLY, 5, " 2   6    6   "},
        {finance::FREQ_QUARTERLY, 3, " 1   12   4   "},
        {finance::FREQ_SEMI_MONTHLY, 3, " 1   2    4   "},
        {finance::FREQ_SEMI_MONTHLY, 23, " 1   12   24  "},
        {finance::FREQ_SEMI_MONTHLY, 24, " 2   1    25  "},
        {finance::FREQ_BI_WEEKLY, 26, " 2   2    27  "},
        {finance::FREQ_BI_WEEKLY, 25, " 1   52   26  "},
        {finance::FREQ_WEEKLY, 51, " 1   52   52  "},
        {finance::FREQ_WEEKLY, 5147, " 99  52   5148"},
        // 16-bit arithmetic: 2p wraps (80000 - 65536 = 14464, mod 52 = 8), and p + 1 of
        // the largest count is 0.
        {finance::FREQ_BI_WEEKLY, 40000, " 153910   40001"},
        {finance::FREQ_MONTHLY, 65535, " 54624    0   "},
    };
    for (const Case& c : cases) {
        report::TableLine line;
        report::clearTableLine(line);
        report::writePeriodLabel(context(0, c.frequency),
                                 std::span<char>(line.data(), report::kTableLineSize), c.p);
        const std::string expected = c.text;
        EXPECT_EQ(std::string(line.data(), expected.size()), expected)
            << "frequency " << c.frequency << " p " << c.p;
        // Position 0 of the line keeps its blank.
        EXPECT_EQ(line[0], ' ');
    }
}

// Row labels are built in one piece; they must leave a line exactly as writing each count
// (its digits, then width + 1 blanks, cut at the line's end) one after the other does,
// whatever the line held before, for ordinary and far-out counts, dated rows included.
TEST_F(TablesTest, RowLabelsMatchCountsWrittenOneByOne) {
    // Copies text to pos, dropping any characters that fall past the end of the line.
    auto place = [](std::string& line, size_t pos, const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i)
            if (pos + i < line.size()) line[pos + i] = text[i];
    };
    // Writes the value's digits followed by width + 1 blanks. The next field overwrites those
    // blanks, unless the digits ran long.
    auto put = [&](std::string& line, size_t pos, unsigned value, int width) {
        place(line, pos, std::to_string(value) + std::string(width + 1, ' '));
    };
    // Builds the expected line field by field, left to right, so each later field overwrites the
    // trailing blanks of the one before. Dated rows use a four-digit year at 1, the month
    // abbreviation at 6 and the day at 10.
    auto reference = [&](std::string line, const model::Row& row) {
        if (row.dated) {
            char year[8];
            // Taking the year mod 10000 keeps it to at most four digits; %04u pads it to four.
            std::snprintf(year, sizeof year, "%04u", static_cast<unsigned>(row.date.year) % 10000u);
            place(line, 1, year);
            place(line, 6, std::string(row.date.monthAbbrev, 3));
            put(line, 10, static_cast<uint16_t>(row.date.day), 2);
            return line;
        }
        // The 16-bit cast wraps out-of-range values: a year of 70000 becomes 4464, and -1 becomes
        // 65535.
        put(line, 1, static_cast<uint16_t>(row.year), 3);
        put(line, 5, static_cast<uint16_t>(row.period), 3);
        put(line, 10, row.count, 4);
        return line;
    };
    // Values where the digit count changes, plus values that wrap when cast to 16 bits.
    const int edges[] = {0, 1, 9, 10, 99, 100, 999, 1000, 9999, 10000, 65535, -1, 70000};
    // A fixed seed makes every run draw the same rows.
    uint64_t seed = 11;
    auto next = [&seed](uint64_t range) {
        // A 64-bit linear congruential step. Only the high bits, after the shift, feed the result.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((seed >> 33) % range);
    };
    for (int t = 0; t < 20000; ++t) {
        model::Row row;
        // Mostly the sizes tables have, then any of the edges.
        auto value = [&](int usual) {
            // In seven draws of eight the value comes from the usual range; otherwise it is one of
            // the edges.
            return next(8) ? next(usual) : edges[next(std::size(edges))];
        };
        row.year = value(1000);
        row.period = value(60);
        row.count = static_cast<finance::PeriodCount>(value(10000));
        row.dated = next(4) == 0;
        row.date.year = static_cast<int16_t>(value(3000));
        row.date.day = static_cast<int16_t>(value(32));
        // Copies four bytes, so the NUL after "MAY" is included.
        std::memcpy(row.date.monthAbbrev, "MAY", 4);
        // A line of any characters, full width or cut short.
        std::string before(next(3) ? report::kTableLineSize : static_cast<size_t>(next(30)), ' ');
        // Random letters make any position left untouched, or wrongly overwritten, visible in the
        // comparison.
        for (char& c : before) c = static_cast<char>('a' + next(26));
        std::string line = before;
        report::writeRowLabel(std::span<char>(line.data(), line.size()), row);
        // ASSERT stops the loop at the first mismatch rather than reporting up to 20000 failures.
        ASSERT_EQ(line, reference(before, row))
            << "year " << row.year << " period " << row.period << " count " << row.count
            << (row.dated ? " dated" : "") << " line of " << before.size();
    }
}

// A day past the month's end is shown as that month's last day: the 31st of February gives 28 in
// 1989 and 29 in 1988.
TEST_F(TablesTest, DateLabelsShowTheMonthsLastDayForALongDay) {
    setFormat(0);
    struct Case {
        int year, month, day;
        const char* text;
    } cases[] = {
        {1989, 4, 15, " 1989 APR 15  "}, {1989, 2, 31, " 1989 FEB 28  "},  // common year
        {1988, 2, 31, " 1988 FEB 29  "},                                   // leap year
        {1989, 4, 31, " 1989 APR 30  "}, {1989, 5, 31, " 1989 MAY 31  "},
        {1990, 1, 5, " 1990 JAN 5   "},
    };
    for (const Case& c : cases) {
        report::TableContext ctx = context(1, finance::FREQ_MONTHLY);
        finance::PlanDate& d = ctx.date;
        d.year = static_cast<int16_t>(c.year);
        d.month = static_cast<int16_t>(c.month);
        d.day = static_cast<int16_t>(c.day);
        finance::dateFromDayMonth(d);
        EXPECT_EQ(label(ctx, 0), c.text);
        // A dated label depends on the context's date, so payment 500 gives the same text as
        // payment 0.
        EXPECT_EQ(label(ctx, 500), c.text) << "the payment number is not used";
    }
}

// Each case pairs the character already at both ends of row 7 and a style with the expected left
// end, rule and right end. Every divider cell ends up with the edges' attribute 0x17, not the 0x07
// of the cleared row.
TEST_F(TablesTest, DividerCharacterSets) {
    struct Case {
        uint8_t edge;
        int style;
        uint8_t left, rule, right;
    } cases[] = {
        {0xB3, 2, 0xC6, 0xCD, 0xB5}, {0xB3, 1, 0xC3, 0xC4, 0xB4}, {0xC3, 4, 0xC6, 0xCD, 0xB5},
        {0xC6, 3, 0xC3, 0xC4, 0xB4}, {0xBA, 2, 0xCC, 0xCD, 0xB9}, {0xBA, 1, 0xC7, 0xC4, 0xB6},
        {' ', 2, 0xCC, 0xCD, 0xB9},
    };
    for (const Case& c : cases) {
        tui::ClearScreen(0x07);
        tui::PutCell(7, 0, 0x17, c.edge);
        tui::PutCell(7, 79, 0x17, c.edge);
        // A mark in the row above shows that the divider writes to its own row and nothing else.
        tui::PutCell(6, 10, 0x07, 'x');
        report::drawDivider(7, 0, 79, c.style);
        EXPECT_EQ(tui::GetCell(7, 0), 0x17 * 256 + c.left) << std::hex << int(c.edge);
        EXPECT_EQ(tui::GetCell(7, 79), 0x17 * 256 + c.right);
        for (int col = 1; col < 79; ++col)
            ASSERT_EQ(tui::GetCell(7, col), 0x17 * 256 + c.rule) << "column " << col;
        EXPECT_EQ(tui::GetCell(6, 10) & 0xFF, 'x');
    }
    // A narrower window: only its own columns.
    tui::ClearScreen(0x07);
    // A window from column 20 to 30: columns 19 and 31 must keep their blank.
    tui::PutCell(5, 20, 0x30, 0xB3);
    report::drawDivider(5, 20, 30, 2);
    EXPECT_EQ(tui::GetCell(5, 19), 0x07 * 256 + ' ');
    EXPECT_EQ(tui::GetCell(5, 31), 0x07 * 256 + ' ');
    EXPECT_EQ(tui::GetCell(5, 30) & 0xFF, 0xB5);
}

// The year replaces the template's year. On screen the template starts at column 3, and each
// amount ends at its screenEnds column: "$1,187.23" is 9 characters, so it fills columns 24 to 32.
TEST_F(TablesTest, YearSubtotalOnScreenAndPrinted) {
    report::YearSubtotalLine s;
    s.templateText = "1981 Interest:                       Principal:                ";
    s.year = 1988;
    s.count = 2;
    s.amounts = {1187.23, 2653.25};
    s.screenEnds = {32, 65};
    s.lineEnds = {32, 65};

    report::drawYearSubtotal(s);

    // Screen: the template from column 3 with the year, the amounts ending in 32 and 65.
    EXPECT_EQ(row(23, 3, 16), "1988 Interest:  ");
    EXPECT_EQ(row(23, 23, 10), " $1,187.23");
    EXPECT_EQ(row(23, 40, 10), "Principal:");
    EXPECT_EQ(row(23, 56, 11), " $2,653.25 ");
    EXPECT_EQ(attr(23, 3), config::color(config::CLR_OUTPUT_TITLE));
    EXPECT_EQ(attr(23, 32), config::color(config::CLR_OUTPUT_VALUES));
    EXPECT_EQ(attr(23, 40), config::color(config::CLR_OUTPUT_TITLE));

    // Printed: the amounts ending at line positions 32 and 65, the line ending after the
    // second amount.
    report::TableLine line;
    report::yearSubtotalText(s, line);
    // "1988 Interest:" plus ten blanks puts the first amount at positions 24 to 32. The text stops
    // right after the second amount, which ends at 65.
    EXPECT_STREQ(line.data(), "1988 Interest:          $1,187.23    Principal:          $2,653.25");
}

// Amounts wider than the room after their label: on the screen (whose template starts at
// column 3, so the room is three shorter) and in the printed line, each drops what it must
// and leaves the words before it whole.
TEST_F(TablesTest, AWideSubtotalKeepsItsLabelAndNeighbour) {
    report::YearSubtotalLine s;
    s.templateText = "1981 Interest:                       Deposits:                ";
    s.year = 2030;
    s.count = 2;
    s.amounts = {123456789012.34, 987654321098.5};
    s.screenEnds = {33, 67};
    s.lineEnds = {33, 67};

    report::drawYearSubtotal(s);
    EXPECT_EQ(row(23, 3, 31), "2030 Interest: $123456789012.34");
    EXPECT_EQ(row(23, 40, 28), "Deposits:   $987654321098.50");

    report::TableLine line;
    report::yearSubtotalText(s, line);
    EXPECT_STREQ(line.data(),
                 "2030 Interest: $123,456,789,012.34   Deposits:   $987,654,321,098.50");
}

// A value of -0.004 rounds to $0.00. The amount ends at 33 inside the 36-character template, so
// the template's last two blanks remain.
TEST_F(TablesTest, SubtotalLineKeepsTheTemplateWhenAmountsEndInside) {
    report::YearSubtotalLine s;
    s.templateText = "1981 Interest:                      ";
    s.year = 2001;
    s.count = 1;
    s.amounts = {-0.004};
    s.lineEnds = {33};
    report::TableLine line;
    report::yearSubtotalText(s, line);
    EXPECT_EQ(std::string(line.data()),
              "2001 Interest:" + std::string(15, ' ') + "$0.00" + std::string(2, ' '));
}

}  // namespace

namespace {

// A table's dates move by its own frequency and first day.
TEST_F(TablesTest, TheContextStepsItsOwnDate) {
    finance::PlanDate first{};
    first.year = 1989;
    first.month = 1;
    first.day = 31;
    finance::dateFromDayMonth(first);
    // The context is built from a frequency and a first date.
    report::TableContext weekly = report::tableContext(finance::FREQ_WEEKLY, first);
    report::advanceTableDate(weekly, 2);
    EXPECT_EQ(weekly.date.month, 2);
    EXPECT_EQ(weekly.date.day, 7);
    report::TableContext semiMonthly = report::tableContext(finance::FREQ_SEMI_MONTHLY, first);
    // The context remembers the first date's day, 31.
    EXPECT_EQ(semiMonthly.firstDay, 31);
    // From 31 January, an advance of 2 gives 7 February for weekly and 16 February for
    // semi-monthly.
    report::advanceTableDate(semiMonthly, 2);  // the 31st is followed by the 16th
    EXPECT_EQ(semiMonthly.date.month, 2);
    EXPECT_EQ(semiMonthly.date.day, 16);
    // Stepping the context's date leaves the caller's first date as it was.
    EXPECT_EQ(first.day, 31) << "the first date is copied, not moved";
}

}  // namespace
