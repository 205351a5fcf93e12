// Printed tables of the savings calculators: VALMOR.PRN against golden files (summary,
// heading, rows, subtotals, totals, trailer, pages of 66 lines with margins of 3), with
// dates and without, and the same reports checked line by line.
//
// Set VALMOR_UPDATE_GOLDEN=1 to write the golden files afresh from the program's output
// (then read them through before committing them).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "calc/savings_fixture.h"

namespace {

using namespace calctest;

using finance::FREQ_ANNUAL;
using finance::FREQ_MONTHLY;
using finance::FREQ_QUARTERLY;

std::string golden(const char* name) {
    return std::string(VALMOR_TEST_DATA) + "/" + name;
}

class SavingsPrint : public calctest::SavingsTest {
  protected:
    // A printed table as the output menu runs it; the paper prompt is answered with Enter.
    void print(const calctest::Bound& calculator, bool yearly) {
        mc.key(tui::KC_ENTER);
        ASSERT_EQ(calculator.output(yearly, true), 0);
        EXPECT_EQ(mc.keysLeft(), 0u);
    }
    // The lines of the report that are table rows (a label of digits after two blanks).
    static std::vector<std::string> rows(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.size() > 13 && l.compare(0, 2, "  ") == 0 && l[2] >= '0' && l[2] <= '9')
                out.push_back(l);
        return out;
    }
    static size_t indexOf(const std::vector<std::string>& lines, const std::string& prefix) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return i;
        return lines.size();
    }
};

// One printed table of each calculator, with dates and without.
struct GoldenCase {
    const char* file;
    void (*setUp)();
    bool dates;
    bool yearly;
};
// Test names in listings show the case's name, not the bytes of the case.
void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.file;
}

const GoldenCase kGoldenCases[] = {
    {"savings_every_deposit.prn",
     [] {
         calctest::SavingsTest::setSavings(10, 0, 6, 20000, FREQ_MONTHLY);
         ASSERT_EQ(calctest::SavingsTest::savings().compute(), 0);
     },
     false, false},
    {"savings_yearly_dated.prn",
     [] {
         calctest::SavingsTest::setSavings(10, 0, 6, 20000, FREQ_MONTHLY,
                                           calctest::SavingsTest::date(1989, 3, 15));
         ASSERT_EQ(calctest::SavingsTest::savings().compute(), 0);
     },
     true, true},
    {"graded_yearly.prn",
     [] {
         calctest::SavingsTest::setGraded(25, 0, 8.5, 5, 150000, FREQ_MONTHLY);
         ASSERT_EQ(calctest::SavingsTest::gradedSavings().compute(), 0);
     },
     false, true},
    {"graded_every_deposit_dated.prn",
     [] {
         calctest::SavingsTest::setGraded(3, 0, 7, 4, 10000, FREQ_QUARTERLY,
                                          calctest::SavingsTest::date(1990, 1, 31));
         ASSERT_EQ(calctest::SavingsTest::gradedSavings().compute(), 0);
     },
     true, false},
    {"regular_deposits_yearly.prn",
     [] {
         calctest::SavingsTest::setRegular(15, 0, 5.75, 100, FREQ_MONTHLY);
         ASSERT_EQ(calctest::SavingsTest::regularDeposits().compute(), 0);
     },
     false, true},
    {"regular_deposits_every_period_dated.prn",
     [] {
         calctest::SavingsTest::setRegular(2, 0, 5.75, 100, FREQ_MONTHLY,
                                           calctest::SavingsTest::date(1989, 11, 30));
         ASSERT_EQ(calctest::SavingsTest::regularDeposits().compute(), 0);
     },
     true, false},
    {"present_value_yearly.prn",
     [] {
         calctest::SavingsTest::setSingleSum(SINGLE_SUM_PRESENT_VALUE, 15, 0, 8, 32000,
                                             FREQ_MONTHLY);
         ASSERT_EQ(calctest::SavingsTest::singleSum().compute(), 0);
     },
     false, true},
    {"future_value_every_period_dated.prn",
     [] {
         calctest::SavingsTest::setSingleSum(SINGLE_SUM_FUTURE_VALUE, 2, 0, 8.25, 2000,
                                             FREQ_MONTHLY,
                                             calctest::SavingsTest::date(1992, 2, 29));
         ASSERT_EQ(calctest::SavingsTest::singleSum().compute(), 0);
     },
     true, false},
};

class SavingsGolden : public SavingsPrint, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(SavingsGolden, MatchesTheGoldenFile) {
    const GoldenCase& c = GetParam();
    setFormat(c.dates ? 1 : 0);
    c.setUp();
    const std::string file(c.file);
    const calctest::Bound calculator = file.rfind("savings", 0) == 0   ? savings()
                                       : file.rfind("graded", 0) == 0  ? gradedSavings()
                                       : file.rfind("regular", 0) == 0 ? regularDeposits()
                                                                       : singleSum();
    print(calculator, c.yearly);
    const std::string bytes = printed();
    if (const char* update = std::getenv("VALMOR_UPDATE_GOLDEN"); update && *update == '1')
        testfiles::writeFile(golden(c.file), bytes);
    const std::string expected = testfiles::readFile(golden(c.file));
    ASSERT_FALSE(expected.empty()) << "missing " << golden(c.file);
    EXPECT_EQ(bytes, expected);
    // Pages of 66 lines, never a form feed.
    EXPECT_EQ(bytes.find('\f'), std::string::npos);
    EXPECT_EQ(printedLines().size() % 66, 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, SavingsGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             std::string name(info.param.file);
                             name = name.substr(0, name.find('.'));
                             for (char& ch : name)
                                 if (ch == '_') ch = 'X';
                             return name;
                         });

}  // namespace

namespace {

// The reports line by line, so that a golden file written from a faulty program would not
// pass unnoticed: each calculator's summary, heading and first lines, its last row and
// totals, and the trailer on the last page.
TEST_F(SavingsPrint, SummaryLastRowAndTotalsOfEachCalculator) {
    struct Case {
        const char* name;
        void (*setUp)();
        calctest::Bound (*def)();
        std::vector<std::string> head;  // from the report's 4th line (after the top margin)
        std::string lastRow;
        std::vector<std::string> totals;
    } cases[] = {
        {"savings",
         [] {
             setSavings(10, 0, 6, 20000, FREQ_MONTHLY);
             ASSERT_EQ(savings().compute(), 0);
         },
         savings,
         {"", "---------------------------------[ Savings Plan ]------------------------------", "",
          "     Savings Goal  :    $20,000.00", "     Term of Plan  : 10   Years &  0 Months",
          "     Interest Rate :  6.00%", "     Deposits are  :   $121.43     Monthly      ", "",
          "  Yr  Mo  Dep#          Deposits            Interest              Balance",
          "  --  --  ----          --------            --------              -------",
          "  1   12   12          $1,457.16              $48.24            $1,505.40     "},
         "  10  12   120         $1,457.16           $1,122.64           $19,999.37     ",
         {"", " Total Deposits:       $14,571.60", " Total Interest:        $5,427.77"}},
        {"graded",
         [] {
             setGraded(25, 0, 8.5, 5, 150000, FREQ_MONTHLY);
             ASSERT_EQ(gradedSavings().compute(), 0);
         },
         gradedSavings,
         {"", "------------------------------[ Graded Savings Plan ]--------------------------", "",
          "     Savings Goal  :    $150,000.00", "     Term of Plan  : 25   Years &  0 Months",
          "     Interest Rate :  8.50%", "     Begin Deposits:   $93.06     Monthly      ",
          "     Deposits will increase annually by : 5.00%", "",
          "  Yr  Mo  Dep#          Deposits            Interest              Balance",
          "  --  --  ----          --------            --------              -------",
          "  1   12   12             $93.06              $52.77            $1,169.49     ",
          "  2   12   24             $97.71             $158.78            $2,500.80     "},
         "  25  12   300           $300.19          $12,047.32          $150,019.52     ",
         {"", " Total Deposits:       $53,306.88", " Total Interest:       $96,712.64"}},
        {"regular deposits",
         [] {
             setRegular(15, 0, 5.75, 100, FREQ_MONTHLY);
             ASSERT_EQ(regularDeposits().compute(), 0);
         },
         regularDeposits,
         {"", "---------------------[ Future Value of Regular Deposits ]----------------------", "",
          "     Future Balance:    $28,606.70", "     Term of Plan  : 15   Years  &  0 Months",
          "     Interest Rate :  5.75%", "     Deposits are  :  $100.00     Monthly      ", ""},
         "  15  12   180         $1,200.00           $1,563.80           $28,606.70     ",
         {"", " Total Deposits:       $18,000.00", " Total Interest:       $10,606.70"}},
        {"present value",
         [] {
             setSingleSum(SINGLE_SUM_PRESENT_VALUE, 15, 0, 8, 32000, FREQ_MONTHLY);
             ASSERT_EQ(singleSum().compute(), 0);
         },
         singleSum,
         {"", "---------------------------------[ Present Value ]-----------------------------", "",
          "     Present Value :   $9,676.67", "     Future Value  :    $32,000.00",
          "     Term of Plan  : 15  Years  &  0 Months", "     Interest Rate :  8.00%",
          "     Compounding is: Monthly      ", "",
          "  Yr  Mo  Dep#          Interest             Balance       Total Interest",
          "  --  --  ----          --------             -------       --------------",
          "  1   12   12            $803.16          $10,479.83              $803.16     "},
         "  15  12   180         $2,452.43          $32,000.00           $22,323.33     ",
         {"", " Total Interest:       $22,323.33"}},
        {"future value",
         [] {
             setSingleSum(SINGLE_SUM_FUTURE_VALUE, 23, 0, 8.25, 2000, FREQ_MONTHLY);
             ASSERT_EQ(singleSum().compute(), 0);
         },
         singleSum,
         {"", "---------------------------------[ Future Value ]------------------------------", "",
          "     Present Value :   $2,000.00", "     Future Value  :    $13,252.08",
          "     Term of Plan  : 23  Years  &  0 Months", "     Interest Rate :  8.25%"},
         "  23  12   276         $1,045.97          $13,252.08           $11,252.08     ",
         {"", " Total Interest:       $11,252.08"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report::resetReportSink();
        std::remove((cwd + "VALMOR.PRN").c_str());
        c.setUp();
        print(c.def(), true);
        const std::vector<std::string> lines = printedLines();
        ASSERT_GT(lines.size(), 3 + c.head.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 3 + c.head.size()),
                  c.head);
        const std::vector<std::string> table = rows(lines);
        ASSERT_FALSE(table.empty());
        EXPECT_EQ(table.back(), c.lastRow);
        const size_t last = indexOf(lines, c.lastRow);
        ASSERT_LT(last + c.totals.size(), lines.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin() + last + 1,
                                           lines.begin() + last + 1 + c.totals.size()),
                  c.totals);
        // The trailer on the last page's lines 62 and 63.
        ASSERT_EQ(lines.size() % 66, 0u);
        const size_t lastPage = lines.size() - 66;
        EXPECT_EQ(lines[lastPage + 61],
                  "Printed by VALMOR version 3.12, the personal finance calculator");
        EXPECT_EQ(lines[lastPage + 62],
                  "Results are estimates; check them before you rely on them.");
    }
}

// 120 rows on two pages of 60 text lines; a printed table never pauses.
TEST_F(SavingsPrint, EveryDepositRunsOnKeptPagesWithoutPauses) {
    setSavings(10, 0, 6, 20000, FREQ_MONTHLY);
    ASSERT_EQ(savings().compute(), 0);
    print(savings(), false);  // a pause would read a key the script lacks
    const std::vector<std::string> lines = printedLines();
    ASSERT_EQ(lines.size(), 198u);
    for (size_t page = 0; page < 3; ++page)
        for (size_t i : {0, 1, 2, 63, 64, 65}) EXPECT_EQ(lines[page * 66 + i], "") << page << i;
    const std::vector<std::string> table = rows(lines);
    ASSERT_EQ(table.size(), 120u);
    // Page 1 holds rows 1 to 50 after the summary, page 2 rows 51 to 110.
    EXPECT_EQ(lines[62].substr(0, 14), "  5   2    50 ");
    EXPECT_EQ(lines[66 + 3].substr(0, 14), "  5   3    51 ");
    EXPECT_EQ(lines[66 + 62].substr(0, 14), "  10  2    110");
    // The screen: the result row shows the table's interest, the last row at row 21.
    EXPECT_EQ(row(6, 62, 9), "$5,427.77");
    EXPECT_EQ(tableRow(screenNow(), 21)[2], "120");
}

// Dated deposit tables: subtotals from the start date's year, each year's deposits with
// the deposit that reached the new year, two newlines after each subtotal in the table
// and one after the last.
TEST_F(SavingsPrint, DatedSubtotalsStartInTheStartYear) {
    setFormat(1);
    setSavings(1, 0, 0, 1200, FREQ_MONTHLY, date(1989, 1, 15));
    ASSERT_EQ(savings().compute(), 0);
    print(savings(), false);
    const std::vector<std::string> lines = printedLines();
    const size_t first = indexOf(lines, " 1989 Interest:");
    ASSERT_LT(first + 4, lines.size());
    EXPECT_EQ(indexOf(lines, " 1988"), lines.size()) << "a January start closes no empty year";
    // Deposits 1 to 12 were made in 1989; the twelfth period ends in January 1990.
    EXPECT_EQ(lines[first - 1].substr(0, 14), "  1990 JAN 15 ");
    EXPECT_EQ(lines[first],
              " 1989 Interest:               $0.00   Deposits:             $1,200.00");
    EXPECT_EQ(lines[first + 1], "");
    EXPECT_EQ(lines[first + 2],
              " 1990 Interest:               $0.00   Deposits:                 $0.00");
    EXPECT_EQ(lines[first + 3], "");
    EXPECT_EQ(lines[first + 4], " Total Deposits:        $1,200.00");
}

}  // namespace
