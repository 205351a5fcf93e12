// Printed amortization tables: the plan summary, the table and the trailer in VALMOR.PRN,
// kept on pages of 66 lines with margins of 3 (a golden file), and the summary's variants.
//
// Set VALMOR_UPDATE_GOLDEN=1 to write the golden file afresh from the program's output
// (then read it through before committing it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calc/calc_fixture.h"
#include "calc/loans.h"

namespace {

using calctest::LOAN_COMPUTE_AMOUNT;
using calctest::LOAN_COMPUTE_PAYMENT;

const std::string kGolden = std::string(VALMOR_TEST_DATA) + "/loans_every_payment.prn";

class LoanPrint : public calctest::LoanScreenTest {
  protected:
    // A printed table as the output menu runs it; the paper prompt is answered with Enter.
    void print(bool yearly) {
        mc.key(tui::KC_ENTER);
        ASSERT_EQ(loan().output(yearly, true), 0);
        EXPECT_EQ(mc.keysLeft(), 0u);
    }
    // A printed subtotal from report column 1: the amounts end at line positions 32 and 65.
    static std::string subtotal(const std::string& year, const std::string& interest,
                                const std::string& principal) {
        std::string s = year + " Interest:";
        s += std::string(32 + 1 - s.size() - interest.size(), ' ') + interest;
        s += std::string(4, ' ') + "Principal:";
        s += std::string(65 + 1 - s.size() - principal.size(), ' ') + principal;
        return " " + s;
    }
    static std::vector<std::string> rowsWithNumbers(const std::vector<std::string>& lines) {
        std::vector<std::string> rows;
        for (const std::string& l : lines)
            if (l.size() > 13 && l.compare(0, 2, "  ") == 0 && l[2] >= '0' && l[2] <= '9')
                rows.push_back(l);
        return rows;
    }
};

TEST_F(LoanPrint, EveryPaymentMatchesTheGoldenFile) {
    compute(LOAN_COMPUTE_PAYMENT, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    print(false);
    const std::string bytes = printed();
    if (const char* update = std::getenv("VALMOR_UPDATE_GOLDEN"); update && *update == '1')
        testfiles::writeFile(kGolden, bytes);
    const std::string golden = testfiles::readFile(kGolden);
    ASSERT_FALSE(golden.empty()) << "missing " << kGolden;
    EXPECT_EQ(bytes, golden);
}

// The same report checked line by line, so that a golden file written from a faulty
// program would not pass unnoticed.
TEST_F(LoanPrint, SummaryTableAndTrailerOnKeptPages) {
    compute(LOAN_COMPUTE_PAYMENT, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    print(false);
    const std::string bytes = printed();
    EXPECT_EQ(bytes.find('\f'), std::string::npos);
    const std::vector<std::string> lines = printedLines();

    // Two pages of 66 lines: 3 blank lines, 60 lines of text, 3 blank lines.
    ASSERT_EQ(lines.size(), 132u);
    for (size_t page = 0; page < 2; ++page)
        for (size_t i : {0, 1, 2, 63, 64, 65}) EXPECT_EQ(lines[page * 66 + i], "") << i;

    const std::vector<std::string> head(lines.begin() + 3, lines.begin() + 16);
    const std::vector<std::string> expected = {
        "",
        "----------------------------[ Installment Loans ]------------------------------",
        "",
        "      Loan Amount        :  $12,500.00",
        "      Term of Loan       :   4 Years,  0 Months",
        "      Interest Rate (APR):  10.500 %",
        "      Payments are       :  $320.04      Monthly      ",
        "",
        "",
        "  Yr  Mo  Pmt#     Principal      Interest       Amount Owed    Total Interest",
        "  --  --  ----     ---------      --------       -----------    --------------",
        "  1   1    1         $210.66       $109.38        $12,289.34           $109.38",
        "  1   2    2         $212.51       $107.53        $12,076.83           $216.91",
    };
    EXPECT_EQ(head, expected);

    const std::vector<std::string> rows = rowsWithNumbers(lines);
    ASSERT_EQ(rows.size(), 48u);
    EXPECT_EQ(rows[11].substr(0, 14), "  1   12   12 ");
    EXPECT_EQ(rows[11].substr(51), "$9,846.75         $1,187.23");
    EXPECT_EQ(rows[47],
              "  4   12   48        $317.26         $2.78             $0.17         $2,862.09");
    // The rows fill page 1 from its 15th line to its 62nd.
    for (size_t k = 0; k < 48; ++k) EXPECT_EQ(lines[14 + k], rows[k]);

    // finishReport's line end is the last text line of page 1; page 2 holds the padding and
    // the two trailer lines on its lines 62 and 63.
    EXPECT_EQ(lines[62], "");
    for (size_t i = 66; i < 66 + 61; ++i) EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines[66 + 61], "Printed by VALMOR version 3.12, the personal finance calculator");
    EXPECT_EQ(lines[66 + 62], "Results are estimates; check them before you rely on them.");
}

TEST_F(LoanPrint, YearlySamplesPrintFourRowsAndNeverPause) {
    compute(LOAN_COMPUTE_PAYMENT, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    print(true);
    const std::vector<std::string> rows = rowsWithNumbers(printedLines());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].substr(0, 14), "  1   12   12 ");
    EXPECT_EQ(rows[3].substr(0, 14), "  4   12   48 ");
}

TEST_F(LoanPrint, ALongTableIsPrintedWithoutPauses) {
    compute(LOAN_COMPUTE_PAYMENT, 10, 0, 6, 50000, finance::FREQ_MONTHLY);
    print(false);  // a pause would read a key the script does not have
    EXPECT_EQ(rowsWithNumbers(printedLines()).size(), 120u);
    EXPECT_TRUE(shown.screens.size() == 1u);  // the paper prompt only
}

// The term line: years and months as entered for the monthly frequencies; for the weekly
// ones the payments counted in whole years and weeks (a Bi-Weekly payment is two weeks, so
// 39 of them are 1 year and 26 weeks, as the table's last label "2  26  39" says).
TEST_F(LoanPrint, TermLinesOfTheWeeklyFrequencies) {
    struct Case {
        int frequency;
        double years, months;
        const char* term;
    } cases[] = {
        {finance::FREQ_WEEKLY, 1, 6, "      Term of Loan       :   1 Years,  26 Weeks"},
        {finance::FREQ_BI_WEEKLY, 1, 6, "      Term of Loan       :   1 Years,  26 Weeks"},
        {finance::FREQ_BI_WEEKLY, 0, 7, "      Term of Loan       :   0 Years,  30 Weeks"},
        {finance::FREQ_BI_WEEKLY, 2, 0, "      Term of Loan       :   2 Years,  0 Weeks"},
        // 18 months are 78 weekly payments: a whole year and 26 weeks, not "0 Years".
        {finance::FREQ_WEEKLY, 0, 18, "      Term of Loan       :   1 Years,  26 Weeks"},
        {finance::FREQ_SEMI_MONTHLY, 1, 6, "      Term of Loan       :   1 Years,  6 Months"},
        {finance::FREQ_MONTHLY, 0, 18, "      Term of Loan       :   0 Years,  18 Months"},
    };
    for (const Case& c : cases) {
        report::resetReportSink();
        compute(LOAN_COMPUTE_PAYMENT, c.years, c.months, 9, 2000, c.frequency);
        print(true);
        const std::vector<std::string> lines = printedLines();
        ASSERT_GT(lines.size(), 10u);
        EXPECT_EQ(lines[7], c.term) << c.frequency << " " << c.years << " " << c.months;
        // 2,000.00 has the width estimate 10 and a text of 9: its column, 27, lies left of
        // the report column after the label (28), and the report file then gets 28 blanks
        // appended before the amount (a printer would go back to the line start first).
        EXPECT_EQ(lines[6], "      Loan Amount        : " + std::string(28, ' ') + "$2,000.00");
    }
}

TEST_F(LoanPrint, LoanAmountModeSummaryShowsTheRoundedAmount) {
    compute(LOAN_COMPUTE_AMOUNT, 3, 0, 11.5, 0, finance::FREQ_MONTHLY, 275);
    print(false);
    const std::vector<std::string> lines = printedLines();
    EXPECT_EQ(lines[6], "      Loan Amount        : " + std::string(28, ' ') + "$8,339.40");
    EXPECT_EQ(lines[8], "      Interest Rate (APR):  11.500 %");
    EXPECT_EQ(lines[9], "      Payments are       :  $275.00      Monthly      ");
    const std::vector<std::string> rows = rowsWithNumbers(lines);
    ASSERT_EQ(rows.size(), 36u);
    // The last balance is a fraction of a cent below zero: $0.00, without a sign.
    EXPECT_EQ(rows[35].substr(50), "     $0.00         $1,560.60");
}

// The widest loan printed: the interest too wide for its column drops its separators, the
// other amounts keep theirs, no amount touches another.
TEST_F(LoanPrint, AWideAmountNeverCoversItsNeighbour) {
    compute(LOAN_COMPUTE_PAYMENT, 30, 0, 18, 999999999.99, finance::FREQ_ANNUAL);
    print(false);
    const std::vector<std::string> rows = rowsWithNumbers(printedLines());
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0],
              "  1   12   1   $1,264,305.63 $180000000.00   $998,735,694.36   $180,000,000.00");
    EXPECT_EQ(rows[29],
              "  30  12   30  $153613818.33  $27650487.30             $0.02 $4,437,929,168.93");
}

TEST_F(LoanPrint, DatedTablePrintsEveryYearSubtotal) {
    setFormat(1);
    setFirstDate(1989, 1, 15);
    compute(LOAN_COMPUTE_PAYMENT, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    print(true);
    const std::vector<std::string> lines = printedLines();
    std::vector<size_t> at;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(" Interest: ") != std::string::npos) at.push_back(i);
    ASSERT_EQ(at.size(), 5u);  // 1988 (after payment 1, whose row is not printed) to 1992
    EXPECT_EQ(lines[at[0] - 1].substr(0, 6), "  ----");  // right under the heading
    EXPECT_EQ(lines[at[0]], subtotal("1988", "$0.00", "$0.00"));
    EXPECT_EQ(lines[at[1]], subtotal("1989", "$1,187.23", "$2,653.25"));
    EXPECT_EQ(lines[at[1] - 1].substr(0, 14), "  1989 DEC 15 ");
    EXPECT_EQ(lines[at[1] - 1].substr(51), "$9,846.75         $1,187.23");
    // Two newlines after every subtotal in the table; the last one is followed by the
    // report's end.
    for (size_t k = 0; k + 1 < at.size(); ++k) {
        EXPECT_EQ(lines[at[k] + 1], "") << k;
        EXPECT_EQ(lines[at[k] + 2].substr(2, 4), std::to_string(1989 + k)) << k;
    }
    EXPECT_EQ(lines[at[4]].substr(0, 5), " 1992");
    EXPECT_EQ(lines[at[4] - 1].substr(0, 14), "  1992 DEC 15 ");
    // The screen shows the four rows, 1991's subtotal moved up to row 22 and 1992's below.
    EXPECT_EQ(row(10, 1, 14), " 1989 DEC 15  ");
    EXPECT_EQ(row(13, 1, 14), " 1992 DEC 15  ");
    EXPECT_EQ(row(22, 3, 4), "1991");
    EXPECT_EQ(row(23, 3, 4), "1992");
}

TEST_F(LoanPrint, APrintedDatedTableEndsWithTheScreenOfAShownOne) {
    setFormat(1);
    setFirstDate(1989, 7, 31);
    compute(LOAN_COMPUTE_PAYMENT, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    mc.key('x').key('x').key('x');
    ASSERT_EQ(loan().table({}), calc::TABLE_COMPLETE);
    std::vector<std::string> shownRows;
    for (int r = 8; r <= 23; ++r) shownRows.push_back(row(r));
    tui::ClearScreen(config::color(config::CLR_OUTPUT_BACKGROUND));
    print(false);
    std::vector<std::string> printedRows;
    for (int r = 8; r <= 23; ++r) printedRows.push_back(row(r));
    EXPECT_EQ(printedRows, shownRows);
    EXPECT_EQ(row(22, 3, 4), "1992");
    EXPECT_EQ(row(23, 3, 4), "1993");
}

TEST_F(LoanPrint, NoPrinterSelectedPrintsNothing) {
    config::selectPrinter(config::PRINTER_NONE);
    compute(LOAN_COMPUTE_PAYMENT, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    mc.key(tui::KC_ENTER);  // closes the error box
    EXPECT_EQ(loan().output(false, true), -1);
    EXPECT_TRUE(shown.showed("No printer selected"));
    EXPECT_EQ(testfiles::readFile(cwd + "VALMOR.PRN"), "");
    EXPECT_EQ(trim(row(10, 1, 78)), "");  // no table either
}

TEST_F(LoanPrint, EscAtThePaperPromptPrintsNothing) {
    compute(LOAN_COMPUTE_PAYMENT, 4, 0, 10.5, 12500, finance::FREQ_MONTHLY);
    mc.key(tui::KC_ESC);
    EXPECT_EQ(loan().output(false, true), -1);
    EXPECT_FALSE(report::reportStreamOpen());
}

}  // namespace
