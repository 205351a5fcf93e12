// The amortization table on the screen: its rows and figures, paging and pauses, yearly
// samples, the stops (ESC, an OutputFormat change through F2) and the year subtotals of
// dated tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calc_fixture.h"
#include "calc/loans.h"
#include "report/numtext.h"

namespace {

using calc::TABLE_CANCELLED;
using calc::TABLE_COMPLETE;
using calc::TABLE_FORMAT_CHANGED;
using calctest::LOAN_COMPUTE_AMOUNT;
using calctest::LOAN_COMPUTE_PAYMENT;
using Words = std::vector<std::string>;

class LoanTable : public calctest::LoanScreenTest {
  protected:
    // The table rows shown on rows 10 to 21 of a screen, as words; blank rows left out.
    static std::vector<Words> rowsOf(const std::string& screen) {
        std::vector<Words> rows;
        for (int r = 10; r <= 21; ++r) {
            Words w = tableRow(screen, r);
            if (!w.empty()) rows.push_back(w);
        }
        return rows;
    }
    // Every row of a screen table that pauses after each page: the pages seen at the
    // pauses, then the rows left on the screen at the end.
    std::vector<Words> allRows(size_t lastPageRows) {
        std::vector<Words> rows;
        for (const std::string& s : shown.screens) {
            auto page = rowsOf(s);
            rows.insert(rows.end(), page.begin(), page.end());
        }
        auto last = rowsOf(screenNow());
        EXPECT_GE(last.size(), lastPageRows);
        rows.insert(rows.end(), last.end() - static_cast<long>(lastPageRows), last.end());
        return rows;
    }
    // A screen subtotal from column 3: the amounts end in columns 32 and 65.
    static std::string subtotal(const std::string& year, const std::string& interest,
                                const std::string& principal) {
        std::string s = year + " Interest:";
        s += std::string(32 - 3 + 1 - s.size() - interest.size(), ' ') + interest;
        s += std::string(7, ' ') + "Principal:";
        s += std::string(65 - 3 + 1 - s.size() - principal.size(), ' ') + principal;
        return s;
    }
    static double money(const std::string& text) {
        std::string digits;
        for (char c : text)
            if ((c >= '0' && c <= '9') || c == '.') digits += c;
        const double v = std::stod(digits);
        return text[0] == '-' ? -v : v;
    }
};

// Words of a row: year, month, payment number, principal, interest, owed, total interest.
TEST_F(LoanTable, EveryPaymentRowsWithPausesAfterEachPage) {
    compute(LOAN_COMPUTE_PAYMENT, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    mc.key('x').key(' ').key(tui::KC_ENTER);
    EXPECT_EQ(loan().table({}), TABLE_COMPLETE);

    // Three pauses: after rows 12, 24 and 36, none after row 48.
    ASSERT_EQ(shown.screens.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const std::string prompt = screenRow(shown.screens[i], 24);
        // From column 28 to the screen's edge.
        EXPECT_EQ(prompt.substr(28), std::string(calc::kContinuePrompt).substr(0, 52));
        EXPECT_EQ(tableRow(shown.screens[i], 21)[2], std::to_string(12 * (i + 1)));
    }
    EXPECT_EQ(mc.keysLeft(), 0u);

    const std::vector<Words> rows = allRows(12);
    ASSERT_EQ(rows.size(), 48u);
    for (size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k].size(), 7u) << "row " << k + 1;
        EXPECT_EQ(rows[k][0], std::to_string(k / 12 + 1));
        EXPECT_EQ(rows[k][1], std::to_string(k % 12 + 1));
        EXPECT_EQ(rows[k][2], std::to_string(k + 1));
    }
    EXPECT_EQ(rows[0], (Words{"1", "1", "1", "$210.66", "$109.38", "$12,289.34", "$109.38"}));
    EXPECT_EQ(rows[11][5], "$9,846.75");
    EXPECT_EQ(rows[11][6], "$1,187.23");
    EXPECT_EQ(rows[47], (Words{"4", "12", "48", "$317.26", "$2.78", "$0.17", "$2,862.09"}));

    // Placement: the heading from (8, 2), rows from column 1 with the amounts ending at
    // line positions 26, 40, 58 and 76.
    EXPECT_EQ(row(8, 2, 12), "Yr  Mo  Pmt#");
    EXPECT_EQ(row(9, 2, 12), "--  --  ----");
    EXPECT_EQ(row(21, 1, 78),
              " 4   12   48        $317.26         $2.78             $0.17         $2,862.09 ");
    EXPECT_EQ(attr(21, 1), config::color(config::CLR_OUTPUT_TEXT));
    EXPECT_EQ(trim(row(22, 1, 78)), "");
    EXPECT_EQ(trim(row(23, 1, 78)), "");
}

// The widest loan the form takes, at 18 % a year: the nine-digit interest is one character
// too wide for its column and drops its separators instead of covering the principal's
// cents, so every row shows all the digits of its four amounts.
TEST_F(LoanTable, AWideAmountNeverCoversItsNeighbour) {
    compute(LOAN_COMPUTE_PAYMENT, 30, 0, 18, 999999999.99, finance::FREQ_ANNUAL);
    mc.key('x').key('x');
    ASSERT_EQ(loan().table({}), TABLE_COMPLETE);
    ASSERT_EQ(shown.screens.size(), 2u);
    EXPECT_EQ(screenRow(shown.screens[0], 10).substr(1, 77),
              " 1   12   1   $1,264,305.63 $180000000.00   $998,735,694.36   $180,000,000.00");

    const std::vector<Words> rows = allRows(6);
    ASSERT_EQ(rows.size(), 30u);
    double owed = 999999999.99, totalInterest = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 7u) << "row " << i + 1;
        for (size_t j = 3; j < 7; ++j)
            EXPECT_EQ(rows[i][j].find('$', 1), std::string::npos) << rows[i][j];
        // The figures add up, which they would not with a digit covered.
        const double principal = money(rows[i][3]), interest = money(rows[i][4]);
        owed -= principal;
        totalInterest += interest;
        if (i + 1 < rows.size()) {
            EXPECT_NEAR(principal + interest, 181264305.63, 0.005) << "row " << i + 1;
        }
        EXPECT_NEAR(money(rows[i][5]), owed, 0.005) << "row " << i + 1;
        EXPECT_NEAR(money(rows[i][6]), totalInterest, 0.005) << "row " << i + 1;
    }
}

TEST_F(LoanTable, YearlySamplesShowThatPaymentsFigures) {
    compute(LOAN_COMPUTE_PAYMENT, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    mc.key('x').key('x').key('x');
    ASSERT_EQ(loan().table({}), TABLE_COMPLETE);
    const std::vector<Words> every = allRows(12);
    ASSERT_EQ(every.size(), 48u);

    shown.screens.clear();
    tui::ClearScreen(config::color(config::CLR_OUTPUT_BACKGROUND));
    EXPECT_EQ(loan().table({.yearly = true}),
              TABLE_COMPLETE);  // no key: it never pauses
    const std::vector<Words> yearly = rowsOf(screenNow());
    ASSERT_EQ(yearly.size(), 4u);
    for (size_t y = 0; y < 4; ++y) EXPECT_EQ(yearly[y], every[12 * y + 11]) << "year " << y + 1;
    EXPECT_TRUE(shown.screens.empty());
}

TEST_F(LoanTable, EighteenMonthsGiveRowsTwelveAndEighteen) {
    compute(LOAN_COMPUTE_PAYMENT, 1, 6, 9, 3000, finance::FREQ_MONTHLY);
    EXPECT_EQ(loan().table({.yearly = true}), TABLE_COMPLETE);
    const std::vector<Words> rows = rowsOf(screenNow());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ((Words{rows[0][0], rows[0][1], rows[0][2]}), (Words{"1", "12", "12"}));
    EXPECT_EQ((Words{rows[1][0], rows[1][1], rows[1][2]}), (Words{"2", "6", "18"}));
}

TEST_F(LoanTable, ALongYearlyTablePausesEveryTwelveRows) {
    compute(LOAN_COMPUTE_PAYMENT, 30, 0, 8, 100000, finance::FREQ_MONTHLY);
    mc.key('x').key('x');
    EXPECT_EQ(loan().table({.yearly = true}), TABLE_COMPLETE);
    ASSERT_EQ(shown.screens.size(), 2u);
    EXPECT_EQ(tableRow(shown.screens[0], 21)[2], "144");
    EXPECT_EQ(tableRow(shown.screens[1], 21)[2], "288");
    EXPECT_EQ(tableRow(screenNow(), 21)[2], "360");
    EXPECT_EQ(tableRow(screenNow(), 16)[2], "300");
}

TEST_F(LoanTable, LoanAmountModeEndsANegativeHalfCentBelowZero) {
    compute(LOAN_COMPUTE_AMOUNT, 3, 0, 11.5, 0, finance::FREQ_MONTHLY, 275);
    mc.key('x').key('x');
    EXPECT_EQ(loan().table({}), TABLE_COMPLETE);
    const std::vector<Words> rows = allRows(12);
    ASSERT_EQ(rows.size(), 36u);
    EXPECT_EQ(rows[35][5], "$0.00");  // a fraction of a cent below zero: no sign
    EXPECT_EQ(rows[35][6], "$1,560.60");
    // Every row pays 275.00 as principal plus interest.
    for (const Words& w : rows) EXPECT_NEAR(money(w[3]) + money(w[4]), 275.0, 1e-9) << w[2];
}

TEST_F(LoanTable, ZeroRateLeavesTheRoundingOfThePayment) {
    compute(LOAN_COMPUTE_PAYMENT, 0, 7, 0, 1000, finance::FREQ_MONTHLY);
    EXPECT_EQ(loan().table({}), TABLE_COMPLETE);
    const std::vector<Words> rows = rowsOf(screenNow());
    ASSERT_EQ(rows.size(), 7u);
    for (const Words& w : rows) {
        EXPECT_EQ(w[3], "$142.86");
        EXPECT_EQ(w[4], "$0.00");
        EXPECT_EQ(w[6], "$0.00");
    }
    EXPECT_EQ(rows[6][5], "-$0.02");  // 1,000.00 − 7 × 142.86
}

TEST_F(LoanTable, EscAtAPauseEndsTheTable) {
    compute(LOAN_COMPUTE_PAYMENT, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    mc.key(tui::KC_ESC);
    EXPECT_EQ(loan().table({}), TABLE_CANCELLED);
    const std::vector<Words> rows = rowsOf(screenNow());
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[11][2], "12");
}

TEST_F(LoanTable, AnExtendedKeyIsNoEsc) {
    compute(LOAN_COMPUTE_PAYMENT, 2, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    mc.ext(tui::KC_DOWN);
    EXPECT_EQ(loan().table({}), TABLE_COMPLETE);
    EXPECT_EQ(tableRow(screenNow(), 21)[2], "24");
}

// F2 during a continue prompt switches the labels to calendar dates; the table stops at
// the next payment and writes nothing more.
TEST_F(LoanTable, AnOutputFormatChangeThroughF2StopsTheTable) {
    static int calls;
    calls = 0;
    tui::SetFunctionKeyHandler(
        [] {
            ++calls;
            config::setupConfig().outputFormat = 1;
        },
        1);
    compute(LOAN_COMPUTE_PAYMENT, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    mc.ext(tui::KC_F1 + 1).key('x');
    EXPECT_EQ(loan().table({}), TABLE_FORMAT_CHANGED);
    tui::SetFunctionKeyHandler(nullptr, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(mc.keysLeft(), 0u);
    ASSERT_EQ(shown.screens.size(), 2u);  // the F2 key, then the key after it
    EXPECT_EQ(screenNow(), shown.screens[1]);
    const std::vector<Words> rows = rowsOf(screenNow());
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[11][2], "12");
}

TEST_F(LoanTable, AChangeFromDatesToNumbersStopsToo) {
    setFormat(1);
    setFirstDate(1989, 3, 1);
    tui::SetFunctionKeyHandler([] { config::setupConfig().outputFormat = 0; }, 1);
    compute(LOAN_COMPUTE_PAYMENT, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    mc.ext(tui::KC_F1 + 1).key('x');
    EXPECT_EQ(loan().table({}), TABLE_FORMAT_CHANGED);
    tui::SetFunctionKeyHandler(nullptr, 1);
}

TEST_F(LoanTable, DatedRowsAndTheFirstSubtotalForAJanuaryStart) {
    setFormat(1);
    setFirstDate(1989, 1, 15);
    compute(LOAN_COMPUTE_PAYMENT, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    mc.key('x').key('x').key('x');
    EXPECT_EQ(loan().table({}), TABLE_COMPLETE);
    ASSERT_EQ(shown.screens.size(), 3u);

    EXPECT_EQ(screenRow(shown.screens[0], 8).substr(2, 12), "Year Mon Day");
    EXPECT_EQ(screenRow(shown.screens[0], 10).substr(1, 14), " 1989 JAN 15  ");
    EXPECT_EQ(screenRow(shown.screens[0], 21).substr(1, 14), " 1989 DEC 15  ");
    // January's payment closes 1988, in which nothing was paid.
    EXPECT_EQ(screenRow(shown.screens[0], 23).substr(3, 63), subtotal("1988", "$0.00", "$0.00"));
    // After 24 rows the subtotal shown is 1989's: the first 12 payments.
    EXPECT_EQ(screenRow(shown.screens[1], 23).substr(3, 63),
              subtotal("1989", "$1,187.23", "$2,653.25"));
    // At the end 1991's subtotal has moved up to row 22 and 1992's stands below it.
    EXPECT_EQ(row(22, 3, 4), "1991");
    EXPECT_EQ(row(23, 3, 4), "1992");
    EXPECT_EQ(row(21, 1, 14), " 1992 DEC 15  ");
    EXPECT_EQ(attr(23, 3), config::color(config::CLR_OUTPUT_TITLE));
    EXPECT_EQ(attr(23, 32), config::color(config::CLR_OUTPUT_VALUES));
}

TEST_F(LoanTable, AMarchStartClosesItsFirstYearInTheFollowingJanuary) {
    setFormat(1);
    setFirstDate(1989, 3, 31);
    compute(LOAN_COMPUTE_PAYMENT, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    mc.key(tui::KC_ESC);
    EXPECT_EQ(loan().table({}), TABLE_CANCELLED);
    ASSERT_EQ(shown.screens.size(), 1u);
    const std::string& s = shown.screens[0];
    // Rows: 1989 MAR 31, APR 30 (the stored day stays 31), ... 1990 FEB 28.
    EXPECT_EQ(screenRow(s, 10).substr(1, 14), " 1989 MAR 31  ");
    EXPECT_EQ(screenRow(s, 11).substr(1, 14), " 1989 APR 30  ");
    EXPECT_EQ(screenRow(s, 12).substr(1, 14), " 1989 MAY 31  ");
    EXPECT_EQ(screenRow(s, 21).substr(1, 14), " 1990 FEB 28  ");
    // The 1989 subtotal: the ten payments March to December.
    const Words tenth = tableRow(s, 19);
    ASSERT_EQ(tenth[0], "1989");
    ASSERT_EQ(tenth[1], "DEC");
    const std::string subtotal = screenRow(s, 23);
    EXPECT_EQ(subtotal.substr(3, 4), "1989");
    EXPECT_EQ(words(subtotal.substr(3))[2], tenth[6]);
    EXPECT_EQ(words(subtotal.substr(3))[4], report::moneyText(12500 - money(tenth[5])));
}

TEST_F(LoanTable, WeeklyRowsAreLabelledByWeek) {
    compute(LOAN_COMPUTE_PAYMENT, 1, 6, 7, 5000, finance::FREQ_WEEKLY);
    mc.key(tui::KC_ESC);
    EXPECT_EQ(loan().table({.yearly = true}), TABLE_COMPLETE);
    EXPECT_EQ(row(8, 2, 12), "Yr  Wk  Pmt#");
    const std::vector<Words> rows = rowsOf(screenNow());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ((Words{rows[0][0], rows[0][1], rows[0][2]}), (Words{"1", "52", "52"}));
    EXPECT_EQ((Words{rows[1][0], rows[1][1], rows[1][2]}), (Words{"2", "26", "78"}));
    EXPECT_EQ(mc.keysLeft(), 1u);  // no pause
}

}  // namespace
