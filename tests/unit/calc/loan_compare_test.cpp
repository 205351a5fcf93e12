// The loan comparison on the memory console: the chart's figures for each compared input,
// the rows further on, the rate column, a zero rate, rejected inputs, the chart in the
// editor, the compared input always put back, the increment entry and the menu flow, and
// the printed chart (a golden file).
//
// Set VALMOR_UPDATE_GOLDEN=1 to write the golden file afresh from the program's output
// (then read it through before committing it).
#include "calc/loan_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "calc/calc_fixture.h"

namespace {

using calc::CF_AMOUNT;
using calc::CF_PAYMENTS;
using calc::CF_RATE;
using calc::CF_YEARS;
using calc::CMP_AMOUNT;
using calc::CMP_DURATION;
using calc::CMP_RATE;

const std::string kGolden = std::string(VALMOR_TEST_DATA) + "/compare_duration_30.prn";
constexpr const char* kPause = "Press any key to continue ...";

class Compare : public calctest::CalcTest {
  protected:
    void SetUp() override {
        CalcTest::SetUp();
        calc::drawLoanComparisonScreen();
    }

    calc::LoanComparisonState cmp;  // the record every step is handed
    calc::LoanComparisonState& state() { return cmp; }
    void setInputs(int item, double years, double rate, double amount, int frequency,
                   double increment) {
        calc::LoanComparisonState& s = state();
        s.input.values = {years, rate, amount, static_cast<double>(frequency)};
        s.item = item;
        s.increment = increment;
    }
    // The words of chart row r (0 to 11) on the screen, from column 2.
    static std::vector<std::string> chartRow(int r) {
        return words(row(calc::kFirstChartRow + r, 2, 76));
    }
    static std::vector<std::string> chartRow(const std::string& screen, int r) {
        return words(screenRow(screen, calc::kFirstChartRow + r).substr(2, 76));
    }
    std::vector<std::string> screensWith(const std::string& text) const {
        std::vector<std::string> out;
        for (const std::string& s : shown.screens)
            if (s.find(text) != std::string::npos) out.push_back(s);
        return out;
    }
    // The rows of a printed chart: the lines that hold a rate with its percent sign.
    static std::vector<std::string> printedRows(const std::vector<std::string>& lines) {
        static const std::regex rowPattern(R"(^ +\d+ +\d+\.\d\d % )");
        std::vector<std::string> rows;
        for (const std::string& l : lines)
            if (std::regex_search(l, rowPattern)) rows.push_back(l);
        return rows;
    }
    // A chart printed for count increments: the count, then the paper prompt.
    int printChart(const char* count) {
        mc.text(count).key('\r').key('\r');
        return calc::LoanComparisonChart(cmp, {.printing = true});
    }
};

// ---- The chart's figures ----------------------------------------------------------------

struct ChartRow {
    int index;
    std::vector<std::string> words;
};
struct ChartCase {
    const char* name;
    int item;
    double years, rate, amount;
    int frequency;
    double increment;
    uint16_t screen;  // with extend, the chart starts screen × 12 increments on
    std::vector<ChartRow> rows;
};
// Test names in listings show the case's name, not the bytes of the case.
void PrintTo(const ChartCase& c, std::ostream* os) {
    *os << c.name;
}

class CompareChart : public Compare, public ::testing::WithParamInterface<ChartCase> {};

TEST_P(CompareChart, RowsAndTheInputsLeftAsTheyWere) {
    const ChartCase& c = GetParam();
    setInputs(c.item, c.years, c.rate, c.amount, c.frequency, c.increment);
    state().screen = c.screen;
    const auto before = state().input.values;
    ASSERT_EQ(calc::LoanComparisonChart(cmp, {.extend = c.screen}), 0);
    EXPECT_EQ(row(calc::kHeadingRow, 2, 75), calc::kComparisonHeading);
    EXPECT_EQ(trim(row(calc::kHeadingRow + 1, 2, 76)),
              "-----       ----          -----------          -------       --------------");
    // A case gives the first words of a row, or all of them.
    for (const ChartRow& r : c.rows) {
        std::vector<std::string> shownWords = chartRow(r.index);
        if (shownWords.size() > r.words.size()) shownWords.resize(r.words.size());
        EXPECT_EQ(shownWords, r.words) << "row " << r.index;
    }
    EXPECT_EQ(trim(row(23, 1, 78)), "") << "nothing below the twelfth row";
    EXPECT_EQ(state().input.values, before);
}

const ChartCase kChartCases[] = {
    {"DurationInStepsOf5",
     CMP_DURATION,
     5,
     10.5,
     50000,
     finance::FREQ_MONTHLY,
     5,
     0,
     {{0, {"5", "10.50", "%", "$50,000.00", "$1,074.70", "$14,481.70"}},
      {1, {"10", "10.50", "%", "$50,000.00", "$674.67", "$30,961.00"}},
      {2, {"15", "10.50", "%", "$50,000.00", "$552.70", "$49,485.90"}},
      {11, {"60", "10.50", "%", "$50,000.00", "$438.33", "$265,595.63"}}}},
    {"AnotherTwelveStartAt65",
     CMP_DURATION,
     5,
     10.5,
     50000,
     finance::FREQ_MONTHLY,
     5,
     1,
     {{0, {"65", "10.50", "%", "$50,000.00", "$437.99", "$291,632.29"}},
      {11, {"120", "10.50", "%", "$50,000.00", "$437.50", "$580,002.24"}}}},
    {"AndThenAt125",
     CMP_DURATION,
     5,
     10.5,
     50000,
     finance::FREQ_MONTHLY,
     5,
     2,
     {{0, {"125", "10.50", "%", "$50,000.00", "$437.50", "$606,251.39"}}}},
    {"RateInStepsOfAHalf",
     CMP_RATE,
     3,
     9,
     10000,
     finance::FREQ_MONTHLY,
     0.5,
     0,
     {{0, {"3", "9.00", "%", "$10,000.00", "$318.00", "$1,447.90"}},
      {1, {"3", "9.50", "%", "$10,000.00", "$320.33", "$1,531.86"}},
      {2, {"3", "10.00", "%", "$10,000.00", "$322.67", "$1,616.19"}},
      {11, {"3", "14.50", "%"}}}},
    {"AmountInStepsOf1000",
     CMP_AMOUNT,
     2,
     8,
     1000,
     finance::FREQ_MONTHLY,
     1000,
     0,
     {{0, {"2", "8.00", "%", "$1,000.00", "$45.23", "$85.45"}},
      {1, {"2", "8.00", "%", "$2,000.00", "$90.45", "$170.91"}},
      {11, {"2", "8.00", "%", "$12,000.00"}}}},
    {"BiWeeklyPayments",
     CMP_AMOUNT,
     2,
     7,
     20000,
     finance::FREQ_BI_WEEKLY,
     0,
     0,
     {{0, {"2", "7.00", "%", "$20,000.00", "$412.68", "$1,459.52"}}}},
    // Without interest the amount is shared by the payments: 24 of $500.00, no interest.
    {"ZeroRateSharesTheAmount",
     CMP_RATE,
     2,
     0,
     12000,
     finance::FREQ_MONTHLY,
     1,
     0,
     {{0, {"2", "0.00", "%", "$12,000.00", "$500.00", "$0.00"}},
      {1, {"2", "1.00", "%", "$12,000.00", "$505.22", "$125.40"}}}},
    {"IncrementZeroGivesTwelveEqualRows",
     CMP_DURATION,
     5,
     10.5,
     50000,
     finance::FREQ_MONTHLY,
     0,
     3,
     {{0, {"5", "10.50", "%", "$50,000.00", "$1,074.70", "$14,481.70"}},
      {11, {"5", "10.50", "%", "$50,000.00", "$1,074.70", "$14,481.70"}}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CompareChart, ::testing::ValuesIn(kChartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A rate below 10 starts one position to the right so that the decimal points line up; a
// rate that shows as 10.00 counts as 10.
TEST_F(Compare, RateColumnKeepsThePointsInLine) {
    struct Case {
        double rate;
        const char* text;  // positions 10 to 17
    } cases[] = {
        {9.5, "  9.50 %"}, {10.5, " 10.50 %"}, {9.999, " 10.00 %"},
        {0, "  0.00 %"},   {99, " 99.00 %"},
    };
    for (const Case& c : cases) {
        report::TableLine line;
        calc::comparisonLine(
            {.years = 5, .rate = c.rate, .amount = 1000, .payment = 20, .totalInterest = 200},
            line);
        const std::string text(line.data());
        ASSERT_EQ(text.size(), 76u);
        EXPECT_EQ(text.substr(10, 8), c.text) << c.rate;
    }
    report::TableLine line;
    calc::comparisonLine({.years = 5,
                          .rate = 10.5,
                          .amount = 50000,
                          .payment = 1074.6950189,
                          .totalInterest = 14481.701134},
                         line);
    EXPECT_EQ(std::string(line.data()),
              "  5        10.50 %         $50,000.00        $1,074.70           $14,481.70 ");
}

TEST_F(Compare, ZeroRatePaymentIsTheAmountOverTheCount) {
    EXPECT_EQ(model::comparisonPayment(12000, 0, 2, finance::FREQ_MONTHLY), 500.0);
    EXPECT_EQ(model::comparisonPayment(5200, 0, 1, finance::FREQ_WEEKLY), 100.0);
    EXPECT_FALSE(std::isnan(model::comparisonPayment(1, 0, 1, finance::FREQ_ANNUAL)));
}

// ---- Rejected inputs --------------------------------------------------------------------

TEST_F(Compare, RejectsZeroDurationOrAmountAndRatesAbove99) {
    struct Case {
        double years, rate, amount;
        bool rejected;
    } cases[] = {
        {0, 10, 1000, true},  {5, 10, 0, true},    {5, 99.5, 1000, true},
        {5, 99, 1000, false}, {5, 0, 1000, false},
    };
    for (const Case& c : cases) {
        shown.screens.clear();
        setInputs(CMP_DURATION, 5, 10, 1000, finance::FREQ_MONTHLY, 1);
        ASSERT_EQ(calc::LoanComparisonChart(cmp, {}), 0);  // a chart that a rejection blanks
        if (c.rejected) mc.key('x');
        setInputs(CMP_DURATION, c.years, c.rate, c.amount, finance::FREQ_MONTHLY, 1);
        EXPECT_EQ(calc::LoanComparisonChart(cmp, {}), c.rejected ? -1 : 0)
            << c.years << " " << c.rate;
        EXPECT_EQ(mc.keysLeft(), 0u);
        EXPECT_EQ(shown.showed("Input values not appropriate!"), c.rejected);
        EXPECT_EQ(trim(row(calc::kFirstChartRow, 1, 78)).empty(), c.rejected);
        EXPECT_EQ(state().input.values[CF_YEARS], c.years);
    }
}

// ---- The chart in the editor ------------------------------------------------------------

TEST_F(Compare, InTheEditorTheChartShowsItsFirstRowOnly) {
    setInputs(CMP_DURATION, 5, 10.5, 50000, finance::FREQ_MONTHLY, 5);
    ASSERT_EQ(calc::LoanComparisonChart(cmp, {}), 0);  // a full chart first
    state().chartInEditor = true;
    state().input.values[CF_YEARS] = 7;
    ASSERT_EQ(calc::LoanComparisonChart(cmp, {}), 0);
    EXPECT_EQ(chartRow(0)[0], "7");
    EXPECT_EQ(row(calc::kHeadingRow, 2, 5), "Years");
    for (int r = calc::kFirstChartRow + 1; r <= 23; ++r) EXPECT_EQ(trim(row(r, 1, 78)), "") << r;
    EXPECT_EQ(state().input.values[CF_YEARS], 7);
    EXPECT_NEAR(state().input.payment, 843.03, 0.005);  // the payment of the row shown
}

// ---- The increment entry and the menu ---------------------------------------------------

class CompareFlow : public Compare {
  protected:
    // Keys that fill the form: years, rate, amount, then Monthly in the list.
    void typeForm(const char* years, const char* rate, const char* amount) {
        mc.text(years).key('\r').text(rate).key('\r').text(amount).key('\r').key('\r');
    }
};

TEST_F(CompareFlow, AnotherTwelveIncrementsAndBackToTheStart) {
    typeForm("5", "10.5", "50000");
    mc.key('d').text("5").key('\r');  // duration, in steps of 5
    mc.key('x');                      // the pause after the chart
    mc.key('a').key('x');             // another 12
    mc.key('a').key('x');             // and another
    mc.key('d').key('x');             // the chart from the start
    mc.key('m');
    calc::runLoanComparison(cmp);
    EXPECT_EQ(mc.keysLeft(), 0u);

    const std::vector<std::string> charts = screensWith(kPause);
    ASSERT_EQ(charts.size(), 4u);
    EXPECT_EQ(chartRow(charts[0], 0)[0], "5");
    EXPECT_EQ(chartRow(charts[0], 2)[4], "$552.70");
    EXPECT_EQ(chartRow(charts[1], 0)[0], "65");
    EXPECT_EQ(chartRow(charts[2], 0)[0], "125");
    EXPECT_EQ(chartRow(charts[3], 0)[0], "5");
    EXPECT_EQ(screenRow(charts[0], 24).substr(28, 29), "Press any key to continue ...");
    EXPECT_EQ(screenRow(charts[0], 7).substr(2, 40), "Enter Increment for the loan duration : ");
    // The screen: the title, the explanation, the labels, the divider on row 8.
    const std::string& first = charts[0];
    EXPECT_EQ(screenRow(first, 0).substr(30, 19), "[ Loan Comparison ]");
    EXPECT_EQ(screenRow(first, 1).substr(2, 12), "You must sel");
    EXPECT_EQ(screenRow(first, 5).substr(2, 13), "Years of Loan");
    EXPECT_EQ(tui::GetCell(8, 0) & 0xFF, 0xC6);
    EXPECT_EQ(tui::GetCell(7, 0) & 0xFF, 0xB3);
    // The menu came back after every chart with the bottom prompt; the inputs stayed.
    EXPECT_EQ(screensWith("[ Loan Comparison Menu ]").size(), 4u);
    EXPECT_EQ(screenRow(shown.screens.back(), 24).substr(0, 9), " F1:Help ");
    EXPECT_EQ(state().input.values[CF_YEARS], 5);
}

TEST_F(CompareFlow, EmptyEntryKeepsTheIncrementAndAnotherItemResetsIt) {
    setInputs(CMP_DURATION, 0, 0, 0, finance::FREQ_WEEKLY, 5);
    typeForm("5", "10.5", "50000");
    mc.key('d').key('\r').key('x');  // the same item; nothing typed keeps 5
    mc.key('i').key(tui::KC_ESC);    // "Change Input Values", left at once
    mc.key('r').key('\r').key('x');  // the rate: the increment becomes 0
    mc.key(tui::KC_ESC);
    calc::runLoanComparison(cmp);
    EXPECT_EQ(mc.keysLeft(), 0u);

    EXPECT_EQ(state().input.values[CF_PAYMENTS], finance::FREQ_MONTHLY);  // set at entry
    const std::vector<std::string> charts = screensWith(kPause);
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(chartRow(charts[0], 1)[0], "10");
    EXPECT_EQ(screenRow(charts[0], 7).substr(2, 55),
              "Enter Increment for the loan duration : 5              ");
    EXPECT_EQ(state().item, CMP_RATE);
    EXPECT_EQ(state().increment, 0);
    EXPECT_EQ(chartRow(charts[1], 0), chartRow(charts[1], 11));
    EXPECT_EQ(chartRow(charts[1], 11)[1], "10.50");
    EXPECT_EQ(screenRow(charts[1], 7).substr(2, 52),
              "Enter Increment for the interest rate : 0.00        ");
    // While the new item's increment is typed it stands as a plain 0, as the change of
    // item wrote it.
    const std::vector<std::string> typing = screensWith("Enter Increment for the interest rate");
    ASSERT_FALSE(typing.empty());
    EXPECT_EQ(screenRow(typing.front(), 7).substr(42, 20), "0" + std::string(19, ' '));
}

TEST_F(CompareFlow, TypedIncrementsOfEachItem) {
    struct Case {
        char hotKey;
        const char* typed;
        int item;
        double increment;
        const char* shownText;
    } cases[] = {
        {'d', "12", CMP_DURATION, 12, "Enter Increment for the loan duration : 12    "},
        {'r', "0.25", CMP_RATE, 0.25, "Enter Increment for the interest rate : 0.25  "},
        {'a', "12345.67", CMP_AMOUNT, 12345.67, "Enter Increment for the  loan  amount : 12345.67"},
    };
    for (const Case& c : cases) {
        shown.screens.clear();
        typeForm("5", "10.5", "50000");
        mc.key(c.hotKey).text(c.typed).key('\r').key('x').key('m');
        calc::runLoanComparison(cmp);
        EXPECT_EQ(mc.keysLeft(), 0u);
        EXPECT_EQ(state().item, c.item);
        EXPECT_DOUBLE_EQ(state().increment, c.increment);
        const std::vector<std::string> charts = screensWith(kPause);
        ASSERT_EQ(charts.size(), 1u);
        EXPECT_EQ(screenRow(charts[0], 7).substr(2, std::string(c.shownText).size()), c.shownText);
    }
}

// An increment wider than its twenty cells (from no entry of today's, but the state allows
// it) is followed by a narrow one without leaving any of its characters behind.
TEST_F(CompareFlow, ANarrowIncrementAfterAWideOneLeavesNoStaleCharacters) {
    setInputs(CMP_AMOUNT, 0, 0, 0, finance::FREQ_MONTHLY, 1e25);
    typeForm("5", "10.5", "50000");
    mc.key('a').text("5").key('\r').key('x').key('m');
    calc::runLoanComparison(cmp);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_TRUE(shown.showed("amount : 10000000000000000905969664.00"));
    const std::vector<std::string> charts = screensWith(kPause);
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(screenRow(charts[0], 7).substr(2, 77),
              "Enter Increment for the  loan  amount : 5.00" + std::string(33, ' '));
}

TEST_F(CompareFlow, EscAtTheIncrementReturnsToTheMainMenu) {
    setInputs(CMP_DURATION, 0, 0, 0, finance::FREQ_MONTHLY, 5);
    typeForm("5", "10.5", "50000");
    mc.key('d').text("7").key(tui::KC_ESC);
    calc::runLoanComparison(cmp);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_FALSE(shown.showed("[ Loan Comparison Menu ]"));
    EXPECT_FALSE(shown.showed(kPause));
    EXPECT_EQ(state().increment, 5);
}

TEST_F(CompareFlow, EscInTheFormReturnsToTheMainMenu) {
    mc.text("5").key('\r').key(tui::KC_ESC);
    calc::runLoanComparison(cmp);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_FALSE(shown.showed("< Select the item to be compared >"));
}

// "Change Input Values": after each key the heading and the first row are drawn for the
// inputs as they stand; then the item and the increment are asked again.
TEST_F(CompareFlow, ChangeInputValuesRedrawsTheFirstRowAsTheUserTypes) {
    typeForm("5", "10.5", "50000");
    mc.key('d').text("5").key('\r').key('x');
    mc.key('i').text("7").key('\r').key(tui::KC_ESC);  // years 7
    mc.key('\r').key('\r').key('x');                   // same item, same increment
    mc.key('m');
    calc::runLoanComparison(cmp);
    EXPECT_EQ(mc.keysLeft(), 0u);

    const std::vector<std::string> editing = screensWith("Use cursor keys to select a value");
    ASSERT_FALSE(editing.empty());
    const std::string& last = editing.back();  // waiting for the ESC
    EXPECT_EQ(chartRow(last, 0)[0], "7");
    EXPECT_EQ(chartRow(last, 0)[4], "$843.03");
    EXPECT_TRUE(chartRow(last, 1).empty()) << "a second row";
    const std::vector<std::string> charts = screensWith(kPause);
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(chartRow(charts[1], 1)[0], "12");
    EXPECT_FALSE(state().chartInEditor);
    EXPECT_EQ(state().input.values[CF_YEARS], 7);
    EXPECT_EQ(state().screen, 0);
}

// ---- Printing ---------------------------------------------------------------------------

TEST_F(Compare, PrintedChartMatchesTheGoldenFile) {
    setInputs(CMP_DURATION, 5, 10.5, 50000, finance::FREQ_MONTHLY, 5);
    ASSERT_EQ(printChart("30"), 0);
    EXPECT_EQ(mc.keysLeft(), 0u);
    const std::string bytes = printed();
    if (const char* update = std::getenv("VALMOR_UPDATE_GOLDEN"); update && *update == '1')
        testfiles::writeFile(kGolden, bytes);
    const std::string golden = testfiles::readFile(kGolden);
    ASSERT_FALSE(golden.empty()) << "missing " << kGolden;
    EXPECT_EQ(bytes, golden);
}

// The same report line by line, so that a golden file written from a faulty program would
// not pass unnoticed.
TEST_F(Compare, PrintedChartHasTheSummaryAndTheChosenNumberOfRows) {
    setInputs(CMP_DURATION, 5, 10.5, 50000, finance::FREQ_MONTHLY, 5);
    ASSERT_EQ(printChart("30"), 0);
    const std::vector<std::string> lines = printedLines();
    ASSERT_EQ(lines.size(), 66u);
    const std::vector<std::string> head(lines.begin() + 3, lines.begin() + 16);
    const std::vector<std::string> expected = {
        "",
        "-----------------------------[ Loan Comparison ]-------------------------------",
        "",
        "     Loan Amount        :   $50,000.00",
        "     Term of Loan       :   5 Years,  0 Months",
        "     Interest Rate (APR):  10.500 %",
        "     Payments are       : Monthly      ",
        "     Comparison varying : Duration of Loan: increment the duration of the loan",
        "       in increments of : 5              ",
        "",
        "  Years       Rate          Loan Amount          Payment       Total Interest",
        "  -----       ----          -----------          -------       --------------",
        "    5        10.50 %         $50,000.00        $1,074.70           $14,481.70 ",
    };
    EXPECT_EQ(head, expected);
    const std::vector<std::string> rows = printedRows(lines);
    ASSERT_EQ(rows.size(), 30u);
    for (size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(lines[15 + k], rows[k]) << k;
    EXPECT_EQ(words(rows[29])[0], "150");
    // The screen shows the last screenful: rows 25 to 30, the rest blank.
    EXPECT_EQ(chartRow(0)[0], "125");
    EXPECT_EQ(chartRow(5)[0], "150");
    EXPECT_EQ(trim(row(calc::kFirstChartRow + 6, 1, 78)), "");
    EXPECT_EQ(state().input.values[CF_YEARS], 5);
    EXPECT_EQ(state().rowCount, 30);
}

// The summary's lines for the other items: a weekly term counts weeks, the rate increment
// has two decimals, the amount increment is money ending in column 37.
TEST_F(Compare, PrintedSummaryOfEachItem) {
    struct Case {
        int item;
        int frequency;
        double increment;
        const char* term;
        const char* varying;
        const char* increments;
    } cases[] = {
        {CMP_RATE, finance::FREQ_BI_WEEKLY, 0.25, "     Term of Loan       :   2 Years,  0 Weeks",
         "     Comparison varying : Interest Rate   : increment the interest rate",
         "       in increments of : 0.25        "},
        {CMP_AMOUNT, finance::FREQ_WEEKLY, 2500, "     Term of Loan       :   2 Years,  0 Weeks",
         "     Comparison varying : Loan Amount     : increment the amount of the loan",
         "       in increments of :    $2,500.00"},
        {CMP_DURATION, finance::FREQ_QUARTERLY, 1, "     Term of Loan       :   2 Years,  0 Months",
         "     Comparison varying : Duration of Loan: increment the duration of the loan",
         "       in increments of : 1              "},
    };
    for (const Case& c : cases) {
        report::resetReportSink();
        setInputs(c.item, 2, 7, 20000, c.frequency, c.increment);
        ASSERT_EQ(printChart("1"), 0);
        const std::vector<std::string> lines = printedLines();
        ASSERT_GT(lines.size(), 17u);
        EXPECT_EQ(lines[7], c.term);
        EXPECT_EQ(lines[10], c.varying);
        EXPECT_EQ(lines[11], c.increments);
        EXPECT_EQ(printedRows(lines).size(), 1u);
    }
}

TEST_F(Compare, CancelledCountOrNoPrinterPrintsNothing) {
    setInputs(CMP_DURATION, 5, 10.5, 50000, finance::FREQ_MONTHLY, 5);
    mc.text("12").key(tui::KC_ESC);
    EXPECT_EQ(calc::LoanComparisonChart(cmp, {.printing = true}), -1);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_FALSE(shown.showed("Position the paper"));
    EXPECT_TRUE(shown.showed(" Number of increments to print: "));

    // With no printer the refusal comes first: the count is never asked.
    shown.screens.clear();
    config::selectPrinter(config::PRINTER_NONE);
    mc.key('x');
    EXPECT_EQ(calc::LoanComparisonChart(cmp, {.printing = true}), -1);
    EXPECT_EQ(mc.keysLeft(), 0u);
    ASSERT_EQ(shown.screens.size(), 1u);
    EXPECT_NE(shown.screens[0].find("No printer selected"), std::string::npos);
    EXPECT_FALSE(shown.showed(" Number of increments to print: "));
    EXPECT_FALSE(report::reportStreamOpen());
    EXPECT_EQ(state().input.values[CF_YEARS], 5);
}

// The count's box is gone when the paper prompt asks for the paper, and the rows under it
// show what they held before.
TEST_F(Compare, TheCountBoxIsGoneBeforeThePaperPrompt) {
    setInputs(CMP_DURATION, 5, 10.5, 50000, finance::FREQ_MONTHLY, 5);
    tui::PutText(16, 21, 0x17, "under the box");
    const std::string before = row(16);
    ASSERT_EQ(printChart("3"), 0);
    const std::vector<std::string> count = screensWith(" Number of increments to print: ");
    const std::vector<std::string> paper = screensWith("Position the paper");
    ASSERT_FALSE(count.empty());
    ASSERT_EQ(paper.size(), 1u);
    EXPECT_EQ(paper[0].find(" Number of increments to print: "), std::string::npos);
    EXPECT_EQ(screenRow(paper[0], 16).find("under the box"), 21u);
    EXPECT_EQ(printedRows(printedLines()).size(), 3u);
}

// From the menu: the printed chart, then the chart on the screen again from the inputs;
// a print that does not start still shows the screen chart.
TEST_F(CompareFlow, PrintFromTheMenuShowsTheChartAgain) {
    typeForm("5", "10.5", "50000");
    mc.key('d').text("5").key('\r').key('x');
    mc.key('a').key('x');                        // another 12: from 65
    mc.key('p').text("14").key('\r').key('\r');  // 14 increments printed
    mc.key('x');                                 // the pause after the screen chart
    mc.key('p').key(tui::KC_ESC).key('x');       // cancelled at the count
    mc.key('m');
    calc::runLoanComparison(cmp);
    EXPECT_EQ(mc.keysLeft(), 0u);
    const std::vector<std::string> rows = printedRows(printedLines());
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(words(rows[0])[0], "5");  // printing starts from the inputs
    EXPECT_EQ(words(rows[13])[0], "70");
    const std::vector<std::string> charts = screensWith(kPause);
    ASSERT_EQ(charts.size(), 4u);
    EXPECT_EQ(chartRow(charts[2], 0)[0], "5");
    EXPECT_EQ(chartRow(charts[2], 11)[0], "60");
    EXPECT_EQ(chartRow(charts[3], 0)[0], "5");
}

}  // namespace
