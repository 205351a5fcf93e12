// The withdrawal table on the screen: the worked figures of the three calculators, one
// period's interest, yearly rows, grading, paging and its stops, and the calendar-year
// subtotals of dated tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/table_views.h"
#include "calc/withdraw_fixture.h"

namespace {

using calc::TABLE_CANCELLED;
using calc::TABLE_COMPLETE;
using calc::TABLE_FORMAT_CHANGED;
using finance::FREQ_ANNUAL;
using finance::FREQ_MONTHLY;
using finance::FREQ_WEEKLY;

class WithdrawTable : public calctest::WithdrawTest {
  protected:
    void keys(int n) {
        for (int i = 0; i < n; ++i) mc.key('x');
    }
    // A screen subtotal from column 3: the amounts end in columns 33 and 68.
    static std::string subtotal(const std::string& year, const std::string& interest,
                                const std::string& withdrawals) {
        std::string s = year + " Interest:";
        s += std::string(33 - 3 + 1 - s.size() - interest.size(), ' ') + interest;
        s += std::string(6, ' ') + "Withdrawals:";
        s += std::string(68 - 3 + 1 - s.size() - withdrawals.size(), ' ') + withdrawals;
        return s;
    }
};

// One period: interest on the balance, 0 below half a cent (a balance gone negative
// earns none), otherwise rounded to cents; the withdrawal taken after it.
TEST_F(WithdrawTable, OnePeriodsInterestAndBalance) {
    struct Case {
        double balance, i, withdrawal, interest, after;
    } cases[] = {
        {59777.15, 0.08 / 12, 500, 398.51, 59675.66},
        {1000, 0.0075, 100, 7.50, 907.50},
        {0.40, 0.01, 0.10, 0, 0.30},     // 0.004 is below half a cent
        {0.50, 0.01, 0.10, 0.01, 0.41},  // 0.005 rounds up
        {-100, 0.01, 10, 0, -110},       // a negative balance earns nothing
        {5000, 0, 250, 0, 4750},         // no interest
    };
    for (const Case& c : cases) {
        const model::WithdrawalPeriod p = model::withdrawalPeriod(c.balance, c.i, c.withdrawal);
        EXPECT_DOUBLE_EQ(p.interest, c.interest) << c.balance;
        EXPECT_NEAR(p.balance, c.after, 1e-9) << c.balance;
    }
}

// The worked examples of the three calculators, every withdrawal on the screen: pauses
// after each 12 rows but the last, and the last row's figures.
TEST_F(WithdrawTable, WorkedExamplesEndWithTheirBalanceAndTotalInterest) {
    struct Case {
        const char* name;
        void (*setAndCompute)();
        calctest::Bound (*calculator)();
        size_t rows;
        Words first, last;
    } cases[] = {
        {"present value",
         [] {
             setPlan(20, 0, 8, 500, FREQ_MONTHLY);
             ASSERT_EQ(withdrawals().compute(), 0);
         },
         withdrawals, 240, Words{"1", "1", "1", "$500.00", "$398.51", "$59,675.66", "$398.51"},
         Words{"20", "12", "240", "$500.00", "$3.31", "$0.04", "$60,222.89"}},
        {"graded",
         [] {
             setGraded(25, 0, 8, 5, 650, FREQ_MONTHLY);
             ASSERT_EQ(gradedWithdrawals().compute(), 0);
         },
         gradedWithdrawals, 300,
         Words{"1", "1", "1", "$650.00", "$880.63", "$132,324.67", "$880.63"},
         Words{"25", "12", "300", "$2,096.32", "$13.87", "-$1.87", "$240,176.73"}},
        {"planner",
         [] {
             setPlanner(6, 0, 7.5, 20000, FREQ_MONTHLY);
             ASSERT_EQ(withdrawalPlanner().compute(), 0);
         },
         withdrawalPlanner, 72, Words{"1", "1", "1", "$345.80", "$125.00", "$19,779.20", "$125.00"},
         Words{"6", "12", "72", "$345.80", "$2.15", "$0.28", "$4,897.88"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.screens.clear();
        tui::ClearScreen(config::color(config::CLR_OUTPUT_BACKGROUND));
        c.setAndCompute();
        const int pauses = static_cast<int>((c.rows - 1) / 12);
        keys(pauses);
        ASSERT_EQ(c.calculator().table({}), TABLE_COMPLETE);
        EXPECT_EQ(mc.keysLeft(), 0u);
        ASSERT_EQ(countScreensWith("Press any key to continue ...   Press ESC to cancel"), pauses);
        const std::vector<Words> rows = allRows(c.rows - 12 * static_cast<size_t>(pauses));
        ASSERT_EQ(rows.size(), c.rows);
        for (size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k][2], std::to_string(k + 1));
        EXPECT_EQ(rows.front(), c.first);
        EXPECT_EQ(rows.back(), c.last);
        // No total lines below the rows.
        EXPECT_EQ(trim(row(22, 1, 78)), "");
        EXPECT_EQ(trim(row(23, 1, 78)), "");
    }
    // Placement: the heading from (8, 2), the amounts ending at line positions 26, 40, 58
    // and 76 of a row written from column 1.
    EXPECT_EQ(row(8, 2, 76),
              "Yr  Mo  Pmt#   Withdrawals      Interest       Act Balance    Total Interest");
    EXPECT_EQ(row(9, 2, 76),
              "--  --  ----   -----------      --------       -----------    --------------");
    EXPECT_EQ(row(21, 1, 77),
              " 6   12   72        $345.80         $2.15             $0.28         $4,897.88");
    EXPECT_EQ(attr(21, 1), config::color(config::CLR_OUTPUT_TEXT));
}

// Graded withdrawals grow after every P-th withdrawal, from the second on; a row shows the
// withdrawal in force, and the yearly rows that period's withdrawal and interest.
TEST_F(WithdrawTable, GradingRaisesTheWithdrawalAfterEachYear) {
    setGraded(25, 0, 8, 5, 650, FREQ_MONTHLY);
    ASSERT_EQ(gradedWithdrawals().compute(), 0);
    keys(24);
    ASSERT_EQ(gradedWithdrawals().table({}), TABLE_COMPLETE);
    const std::vector<Words> every = allRows(12);
    ASSERT_EQ(every.size(), 300u);
    EXPECT_EQ(every[11][3], "$650.00");
    EXPECT_EQ(every[12][3], "$682.50");
    EXPECT_EQ(every[23][3], "$682.50");
    EXPECT_EQ(every[24][3], "$716.63");
    for (size_t k = 288; k < 300; ++k) EXPECT_EQ(every[k][3], "$2,096.32") << k + 1;

    shown.screens.clear();
    tui::ClearScreen(config::color(config::CLR_OUTPUT_BACKGROUND));
    keys(2);
    ASSERT_EQ(gradedWithdrawals().table({.yearly = true}), TABLE_COMPLETE);
    const std::vector<Words> yearly = allRows(1);
    ASSERT_EQ(yearly.size(), 25u);
    for (size_t y = 0; y < 25; ++y) EXPECT_EQ(yearly[y], every[12 * y + 11]) << "year " << y + 1;
}

TEST_F(WithdrawTable, AnnualGradingFollowsTheSecondWithdrawal) {
    setGraded(4, 0, 10, 10, 1000, FREQ_ANNUAL);
    ASSERT_EQ(gradedWithdrawals().compute(), 0);
    ASSERT_EQ(gradedWithdrawals().table({}), TABLE_COMPLETE);
    const std::vector<Words> rows = rowsOf(screenNow());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][3], "$1,000.00");
    EXPECT_EQ(rows[1][3], "$1,000.00");
    EXPECT_EQ(rows[2][3], "$1,100.00");
    EXPECT_EQ(rows[3][3], "$1,210.00");
}

TEST_F(WithdrawTable, YearlyRowsAtEachYearsEndAndTheLastWithdrawal) {
    setPlan(1, 6, 9, 300, FREQ_MONTHLY);
    ASSERT_EQ(withdrawals().compute(), 0);
    mc.key('x');
    ASSERT_EQ(withdrawals().table({}), TABLE_COMPLETE);
    const std::vector<Words> every = rowsOf(screenNow());  // the last 12 of 18: 7 to 18

    tui::ClearScreen(config::color(config::CLR_OUTPUT_BACKGROUND));
    ASSERT_EQ(withdrawals().table({.yearly = true}), TABLE_COMPLETE);
    const std::vector<Words> yearly = rowsOf(screenNow());
    ASSERT_EQ(yearly.size(), 2u);
    EXPECT_EQ(yearly[0], every[5]);   // withdrawal 12
    EXPECT_EQ(yearly[1], every[11]);  // withdrawal 18
    EXPECT_EQ((Words{yearly[1][0], yearly[1][1], yearly[1][2]}), (Words{"2", "6", "18"}));
    EXPECT_EQ(yearly[1][5], "-$0.01");  // the present value rounded to cents, used up
}

TEST_F(WithdrawTable, ZeroRateTakesTheWithdrawalsFromTheBalance) {
    setPlanner(0, 7, 0, 1000, FREQ_MONTHLY);
    ASSERT_EQ(withdrawalPlanner().compute(), 0);
    ASSERT_EQ(withdrawalPlanner().table({}), TABLE_COMPLETE);
    const std::vector<Words> rows = rowsOf(screenNow());
    ASSERT_EQ(rows.size(), 7u);
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k][3], "$142.86");
        EXPECT_EQ(rows[k][4], "$0.00");
        EXPECT_EQ(rows[k][6], "$0.00");
        EXPECT_NEAR(money(rows[k][5]), 1000 - 142.86 * static_cast<double>(k + 1), 1e-6);
    }
    EXPECT_EQ(rows[6][5], "-$0.02");  // the rounding of the withdrawal is left over
}

TEST_F(WithdrawTable, NoWithdrawalGivesATableWithoutRows) {
    setPlan(0, 6, 8, 500, FREQ_ANNUAL);
    ASSERT_EQ(withdrawals().compute(), 0);
    EXPECT_EQ(withdrawals().table({}), TABLE_COMPLETE);
    EXPECT_EQ(row(8, 2, 12), "Yr  Mo  Pmt#");
    EXPECT_TRUE(rowsOf(screenNow()).empty());
    EXPECT_TRUE(shown.screens.empty());
}

TEST_F(WithdrawTable, EscAtAPauseAndAnOutputFormatChangeStopTheTable) {
    setPlan(20, 0, 8, 500, FREQ_MONTHLY);
    ASSERT_EQ(withdrawals().compute(), 0);
    mc.key('x').key(tui::KC_ESC);
    EXPECT_EQ(withdrawals().table({}), TABLE_CANCELLED);
    EXPECT_EQ(tableRow(screenNow(), 21)[2], "24");

    // F2 at a pause switches the labels to dates: the table stops before the next row.
    tui::SetFunctionKeyHandler([] { config::setupConfig().outputFormat = 1; }, 1);
    mc.ext(tui::KC_F1 + 1).key('x');
    EXPECT_EQ(withdrawals().table({}), TABLE_FORMAT_CHANGED);
    tui::SetFunctionKeyHandler(nullptr, 1);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(tableRow(screenNow(), 21)[2], "12");
}

TEST_F(WithdrawTable, WeeklyRowsAreLabelledByWeek) {
    setPlanner(1, 6, 5, 3000, FREQ_WEEKLY);
    ASSERT_EQ(withdrawalPlanner().compute(), 0);
    ASSERT_EQ(withdrawalPlanner().table({.yearly = true}), TABLE_COMPLETE);
    EXPECT_EQ(row(8, 2, 12), "Yr  Wk  Pmt#");
    const std::vector<Words> rows = rowsOf(screenNow());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ((Words{rows[1][0], rows[1][1], rows[1][2]}), (Words{"2", "26", "78"}));
}

// With dates, a first withdrawal in January closes the year before right after the first
// row: no interest, one withdrawal (the withdrawal of the period that reaches a new year
// counts for the old one, its interest for the new one).
TEST_F(WithdrawTable, AJanuaryStartClosesTheYearBeforeAfterTheFirstRow) {
    setFormat(1);
    setPlan(20, 0, 8, 500, FREQ_MONTHLY);
    setDate(states().withdrawals.date, 1989, 1, 15);
    ASSERT_EQ(withdrawals().compute(), 0);
    mc.key('x').key(tui::KC_ESC);
    EXPECT_EQ(withdrawals().table({}), TABLE_CANCELLED);
    ASSERT_EQ(shown.screens.size(), 2u);
    const std::string& first = shown.screens[0];
    EXPECT_EQ(screenRow(first, 8).substr(2, 12), "Year Mon Day");
    EXPECT_EQ(screenRow(first, 10).substr(1, 14), " 1989 JAN 15  ");
    EXPECT_EQ(screenRow(first, 21).substr(1, 14), " 1989 DEC 15  ");
    EXPECT_EQ(screenRow(first, 23).substr(3, 66), subtotal("1988", "$0.00", "$500.00"));
    // 1989 closes at the first withdrawal of 1990 with the interest of January to December
    // 1989 and twelve withdrawals, February 1989 to January 1990; it stands at the next
    // pause.
    const Words dec = tableRow(first, 21);
    EXPECT_EQ(screenRow(shown.screens[1], 23).substr(3, 66), subtotal("1989", dec[6], "$6,000.00"));
    EXPECT_EQ(attr(23, 3), config::color(config::CLR_OUTPUT_TITLE));
    EXPECT_EQ(attr(23, 33), config::color(config::CLR_OUTPUT_VALUES));
}

TEST_F(WithdrawTable, ADatedTableEndsWithTheLastTwoSubtotals) {
    setFormat(1);
    setPlanner(2, 0, 6, 2400, FREQ_MONTHLY);
    setDate(states().withdrawalPlanner.date, 1990, 7, 31);
    ASSERT_EQ(withdrawalPlanner().compute(), 0);
    ASSERT_EQ(withdrawalPlanner().table({.yearly = true}), TABLE_COMPLETE);
    // Rows for withdrawals 12 (1991 JUN 30) and 24 (1992 JUN 30); 1991's subtotal moved up
    // to row 22 above 1992's, which holds January to June 1992.
    EXPECT_EQ(row(10, 1, 14), " 1991 JUN 30  ");
    EXPECT_EQ(row(11, 1, 14), " 1992 JUN 30  ");
    EXPECT_EQ(row(22, 3, 4), "1991");
    EXPECT_EQ(row(23, 3, 4), "1992");
    const double w = states().withdrawalPlanner.last[calc::FIG_PAYMENT];
    EXPECT_EQ(words(row(23, 3, 70))[4], report::moneyText(5 * w));  // February to June
    EXPECT_EQ(words(row(22, 3, 70))[4],
              report::moneyText(12 * w));  // February 1991 to January 1992
}

}  // namespace
