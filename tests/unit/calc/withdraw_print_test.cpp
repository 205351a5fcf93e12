// Printed withdrawal tables: each calculator's summary and table in VALMOR.PRN against a
// golden file and line by line, the term line of the weekly frequencies, and the year
// subtotals of a dated printed table.
//
// Set VALMOR_UPDATE_GOLDEN=1 to write the golden files afresh from the program's output
// (then read them through before committing them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calc/withdraw_fixture.h"

namespace {

using finance::FREQ_BI_WEEKLY;
using finance::FREQ_MONTHLY;
using finance::FREQ_SEMI_MONTHLY;
using finance::FREQ_WEEKLY;

std::string golden(const char* name) {
    return std::string(VALMOR_TEST_DATA) + "/" + name;
}

class WithdrawPrint : public calctest::WithdrawTest {
  protected:
    // A printed table as the output menu runs it; the paper prompt is answered with Enter.
    void print(const calctest::Bound& calculator, bool yearly) {
        mc.key(tui::KC_ENTER);
        ASSERT_EQ(calculator.output(yearly, true), 0);
        EXPECT_EQ(mc.keysLeft(), 0u);
    }
    void expectGolden(const char* name) {
        const std::string bytes = printed();
        const std::string path = golden(name);
        if (const char* update = std::getenv("VALMOR_UPDATE_GOLDEN"); update && *update == '1')
            testfiles::writeFile(path, bytes);
        const std::string want = testfiles::readFile(path);
        ASSERT_FALSE(want.empty()) << "missing " << path;
        EXPECT_EQ(bytes, want);
    }
    // The lines of the report without the blank lines of the page margins.
    std::vector<std::string> textLines() {
        std::vector<std::string> out;
        for (const std::string& l : printedLines())
            if (!l.empty()) out.push_back(l);
        return out;
    }
    static std::vector<std::string> tableRows(const std::vector<std::string>& lines) {
        std::vector<std::string> rows;
        for (const std::string& l : lines)
            if (l.size() > 13 && l.compare(0, 2, "  ") == 0 && l[2] >= '0' && l[2] <= '9')
                rows.push_back(l);
        return rows;
    }
};

TEST_F(WithdrawPrint, PresentValueEveryWithdrawal) {
    setPlan(20, 0, 8, 500, FREQ_MONTHLY);
    ASSERT_EQ(withdrawals().compute(), 0);
    print(withdrawals(), false);
    expectGolden("withdrawals_every.prn");

    const std::vector<std::string> lines = printedLines();
    // Pages of 66 lines within margins of 3.
    ASSERT_EQ(lines.size() % 66, 0u);
    const std::vector<std::string> head(lines.begin() + 3, lines.begin() + 18);
    const std::vector<std::string> expected = {
        "",
        "-------------------[ Present Value of Regular Withdrawals ]--------------------",
        "",
        "     Amount of each withdrawal       :   $500.00",
        "     Term of withdrawals             :  20 Years,  0 Months",
        "     Interest rate on unused balance :  8.00%",
        "     Total number of withdrawals     :  240 Monthly      ",
        "     Total amount withdrawn          :   $120,000.00",
        "     Present value of installments   :   $59,777.15",
        "",
        "  Yr  Mo  Pmt#   Withdrawals      Interest       Act Balance    Total Interest",
        "  --  --  ----   -----------      --------       -----------    --------------",
        "  1   1    1         $500.00       $398.51        $59,675.66           $398.51",
        "  1   2    2         $500.00       $397.84        $59,573.50           $796.35",
        "  1   3    3         $500.00       $397.16        $59,470.66         $1,193.51",
    };
    EXPECT_EQ(head, expected);
    const std::vector<std::string> rows = tableRows(lines);
    ASSERT_EQ(rows.size(), 240u);
    EXPECT_EQ(rows.back(),
              "  20  12   240       $500.00         $3.31             $0.04        $60,222.89");
    EXPECT_EQ(textLines().back(), "Results are estimates; check them before you rely on them.");
    // No total lines after the rows: the trailer follows.
    const std::vector<std::string> text = textLines();
    EXPECT_EQ(text[text.size() - 3], rows.back());
}

TEST_F(WithdrawPrint, GradedYearlyWithdrawalTotals) {
    setGraded(25, 0, 8, 5, 650, FREQ_MONTHLY);
    ASSERT_EQ(gradedWithdrawals().compute(), 0);
    print(gradedWithdrawals(), true);
    expectGolden("graded_withdrawals_yearly.prn");

    const std::vector<std::string> text = textLines();
    const std::vector<std::string> head(text.begin(), text.begin() + 10);
    const std::vector<std::string> expected = {
        "-------------------[ Present Value of Graded Withdrawals ]---------------------",
        "     Amount of each withdrawal       :   $650.00",
        "     Term of withdrawals             :  25 Years,  0 Months",
        "     Interest rate on unused balance :  8.00%",
        "     Total number of withdrawals     :  300 Monthly      ",
        "     Inflation (grading) rate        :  5.00%",
        "     Present Value of Graded Withdrawals :   $132,094.04",
        "  Yr  Mo  Pmt#   Withdrawals      Interest       Act Balance    Total Interest",
        "  --  --  ----   -----------      --------       -----------    --------------",
        "  1   12   12        $650.00       $898.11       $134,965.33        $10,671.29",
    };
    EXPECT_EQ(head, expected);
    const std::vector<std::string> rows = tableRows(text);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[1].substr(0, 28), "  2   12   24        $682.50");
    EXPECT_EQ(rows.back(),
              "  25  12   300     $2,096.32        $13.87            -$1.87       $240,176.73");
}

TEST_F(WithdrawPrint, PlannerEveryWithdrawal) {
    setPlanner(6, 0, 7.5, 20000, FREQ_MONTHLY);
    ASSERT_EQ(withdrawalPlanner().compute(), 0);
    print(withdrawalPlanner(), false);
    expectGolden("withdrawal_planner_every.prn");

    const std::vector<std::string> text = textLines();
    const std::vector<std::string> head(text.begin(), text.begin() + 10);
    const std::vector<std::string> expected = {
        "----------------------------[ Withdrawal Planner ]-----------------------------",
        "     Beginning account balance       :   $20,000.00",
        "     Term of withdrawals             :   6 Years,  0 Months",
        "     Total number of withdrawals     :  72 Monthly      ",
        "     Interest rate on unused balance :  7.50%",
        "     Total of withdrawals            :   $24,897.60",
        "     Amount of each withdrawal       :   $345.80",
        "  Yr  Mo  Pmt#   Withdrawals      Interest       Act Balance    Total Interest",
        "  --  --  ----   -----------      --------       -----------    --------------",
        "  1   1    1         $345.80       $125.00        $19,779.20           $125.00",
    };
    EXPECT_EQ(head, expected);
    const std::vector<std::string> rows = tableRows(text);
    ASSERT_EQ(rows.size(), 72u);
    EXPECT_EQ(rows.back(),
              "  6   12   72        $345.80         $2.15             $0.28         $4,897.88");
    // Printing never pauses: the paper prompt was the only key wait.
    EXPECT_EQ(shown.screens.size(), 1u);
}

// The term line: years and months as entered for the monthly frequencies; for the weekly
// ones the withdrawals counted in whole years and weeks (39 Bi-Weekly withdrawals are 1
// year and 26 weeks, as the table's last label "2  26  39" says).
TEST_F(WithdrawPrint, TermLinesOfTheWeeklyFrequencies) {
    struct Case {
        int frequency;
        double years, months;
        const char* term;
    } cases[] = {
        {FREQ_BI_WEEKLY, 1, 6, "     Term of withdrawals             :   1 Years,  26 Weeks"},
        {FREQ_WEEKLY, 1, 6, "     Term of withdrawals             :   1 Years,  26 Weeks"},
        {FREQ_WEEKLY, 0, 18, "     Term of withdrawals             :   1 Years,  26 Weeks"},
        {FREQ_BI_WEEKLY, 2, 0, "     Term of withdrawals             :   2 Years,  0 Weeks"},
        {FREQ_SEMI_MONTHLY, 1, 6, "     Term of withdrawals             :   1 Years,  6 Months"},
        {FREQ_MONTHLY, 0, 18, "     Term of withdrawals             :   0 Years,  18 Months"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        report::resetReportSink();
        setPlanner(c.years, c.months, 6, 3000, c.frequency);
        ASSERT_EQ(withdrawalPlanner().compute(), 0);
        print(withdrawalPlanner(), true);
        const std::vector<std::string> text = textLines();
        ASSERT_GT(text.size(), 3u);
        EXPECT_EQ(text[2], c.term);
    }
}

// A dated printed table: every year subtotal followed by one newline, the first one, for
// the year before a January start, right after the first row.
TEST_F(WithdrawPrint, DatedTablePrintsEveryYearSubtotal) {
    setFormat(1);
    setPlan(3, 0, 8, 500, FREQ_MONTHLY);
    setDate(states().withdrawals.date, 1989, 1, 15);
    ASSERT_EQ(withdrawals().compute(), 0);
    print(withdrawals(), false);
    const std::vector<std::string> lines = printedLines();
    std::vector<size_t> at;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(" Interest: ") != std::string::npos) at.push_back(i);
    ASSERT_EQ(at.size(), 4u);  // 1988 to 1991
    EXPECT_EQ(lines[at[0] - 1].substr(0, 14), "  1989 JAN 15 ");
    // From report column 1, the amounts ending at line positions 33 and 68.
    EXPECT_EQ(lines[at[0]],
              " 1988 Interest:               $0.00   Withdrawals:             $500.00");
    EXPECT_EQ(lines[at[0] + 1].substr(0, 14), "  1989 FEB 15 ");  // one newline only
    EXPECT_EQ(lines[at[1] - 1].substr(0, 14), "  1990 JAN 15 ");
    EXPECT_EQ(lines[at[1]].substr(0, 15), " 1989 Interest:");
    EXPECT_EQ(lines[at[1]].substr(38), "Withdrawals:           $6,000.00");
    // The last subtotal: February to December 1991 after the last row.
    EXPECT_EQ(lines[at[3] - 1].substr(0, 14), "  1991 DEC 15 ");
    EXPECT_EQ(lines[at[3]].substr(38), "Withdrawals:           $5,500.00");
}

}  // namespace
