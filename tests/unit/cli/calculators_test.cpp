// The command-line calculators from a parsed command to their three outputs: worked
// figures of every calculator, rejections and their exit codes, and the rows of tables in
// CSV and JSON with subtotals where the printed report has them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/document.h"
#include "cli/options.h"

using namespace cli;

namespace {

// Parses the words against the named calculator's options and returns the raw outcome of compute.
// Its exit code, message and optional document are left as they are, so the rejection cases can
// check all three. A parse failure is reported through the expectation before compute is called.
Computed run(const char* calculator, std::vector<std::string_view> words) {
    const ParseOutcome parsed = parseCommand(*findCalculator(calculator), words);
    EXPECT_TRUE(parsed.command) << parsed.error;
    return compute(*parsed.command);
}

// Runs a command the same way as run, then writes its document in the format the command chose:
// CSV from the document alone, JSON also from the command (so that it can list the inputs), and
// anything else as text. With no document it returns an empty string, so the caller's comparison
// fails rather than reading a missing document.
std::string output(const char* calculator, std::vector<std::string_view> words) {
    const ParseOutcome parsed = parseCommand(*findCalculator(calculator), words);
    EXPECT_TRUE(parsed.command) << parsed.error;
    const Computed c = compute(*parsed.command);
    EXPECT_TRUE(c.document) << c.message;
    if (!c.document) return "";
    switch (parsed.command->format) {
        case OUT_CSV:
            return csvOutput(*c.document);
        case OUT_JSON:
            return jsonOutput(*c.document, *parsed.command);
        default:
            return textOutput(*c.document);
    }
}

// Splits text at each terminator and keeps the pieces between them. The default is "\r\n" because
// the CSV output ends every line with CRLF. Text after the last terminator is dropped, so "a\r\nb"
// gives {"a"}, and empty text gives no lines.
std::vector<std::string> lines(const std::string& text, const char* end = "\r\n") {
    std::vector<std::string> out;
    size_t at = 0, next = 0;
    while ((next = text.find(end, at)) != std::string::npos) {
        out.push_back(text.substr(at, next - at));
        // Skips the whole terminator, two characters for CRLF, so that the next search starts on
        // the following line.
        at = next + std::string(end).size();
    }
    return out;
}

// One calculator run with its expected text output. Each result line ends with a bare "\n", unlike
// the CSV lines.
struct WorkedCase {
    const char* calculator;
    std::vector<std::string_view> words;
    std::string text;  // the result lines
};

// Each case compares the whole text output, so a change in wording, spacing, frequency label or
// rounding of any figure fails the case. An example: the quarterly savings goal gives a deposit of
// 363.0956, shown as $363.10; 40 deposits of that amount total $14,524.00, and the goal less that
// total leaves $5,476.00 of interest.
TEST(CliCalculators, WorkedFiguresAsTheScreenWordsThem) {
    const std::vector<WorkedCase> cases = {
        {"loan",
         {"--years", "4", "--rate", "10.5", "--amount", "12500"},
         "Payments: $320.04  Monthly\nNumber of payments: 48\nTotal interest: $2,862.09\n"
         "Total paid: $15,362.09\n"},
        {"loan-amount",
         {"--years", "3", "--rate", "11.5", "--payment", "275"},
         "Loan Amount: $8,339.40\nNumber of payments: 36\nTotal interest: $1,560.60\n"
         "Total paid: $9,900.00\n"},
        // No interest: the amount is repaid as it was lent.
        {"loan",
         {"--years", "1", "--rate", "0", "--amount", "1000", "--frequency", "quarterly"},
         "Payments: $250.00  Quarterly\nNumber of payments: 4\nTotal interest: $0.00\n"
         "Total paid: $1,000.00\n"},
        {"savings",
         {"--years", "10", "--rate", "6", "--goal", "20000"},
         "Monthly Deposits: $121.43\nTotal of Deposits: $14,571.60\nInterest Earned: $5,428.40\n"},
        {"graded-savings",
         {"--years", "25", "--rate", "8.5", "--inflation", "5", "--goal", "150000"},
         "Monthly Deposits: $93.06\n"},
        {"deposits",
         {"--years", "15", "--rate", "5.75", "--deposit", "100"},
         "Future Value: $28,606.70\nTotal of Deposits: $18,000.00\nInterest Earned: $10,606.70\n"},
        {"present-value",
         {"--years", "15", "--rate", "8", "--amount", "32000"},
         "Present Value: $9,676.67\nTotal Interest: $22,323.33\n"},
        {"future-value",
         {"--years", "23", "--rate", "8.25", "--amount", "2000"},
         "Future Value: $13,252.08\nTotal Interest: $11,252.08\n"},
        {"withdrawals",
         {"--years", "20", "--rate", "8", "--withdrawal", "500"},
         "Present Value is: $59,777.15\nTotal withdrawals: $120,000.00\n"},
        {"graded-withdrawals",
         {"--years", "25", "--rate", "8", "--inflation", "5", "--withdrawal", "650"},
         "Present Value is: $132,094.04\n"},
        {"withdrawal-planner",
         {"--years", "6", "--rate", "7.5", "--balance", "20000"},
         "Withdrawal Amount: $345.80\nTotal withdrawals: $24,897.60\n"},
        {"savings",
         {"--years", "10", "--rate", "6", "--goal", "20000", "--frequency", "quarterly"},
         // 20,000 / ((b^41 − b) / r) with r = 1.5 %, b = 1 + r: 363.0956.
         "Quarterly Deposits: $363.10\nTotal of Deposits: $14,524.00\nInterest Earned: "
         "$5,476.00\n"},
    };
    // The calculator name is streamed on failure because the same calculator can appear in more
    // than one case.
    for (const WorkedCase& c : cases)
        EXPECT_EQ(output(c.calculator, c.words), c.text) << c.calculator;
}

// The expected outcome of a run. EXIT_DONE with an empty message means the input is accepted,
// while the other codes carry the full message, which starts with the program and calculator
// names.
struct RejectionCase {
    const char* calculator;
    std::vector<std::string_view> words;
    ExitCode code;
    std::string message;
};

// These cases separate values the calculators reject (EXIT_REJECTED) from option combinations that
// only fail once the command is checked as a whole (EXIT_USAGE). They also include two accepted
// inputs: half a year of annual withdrawals, and a fractional amount increment when the amount is
// the value being varied.
TEST(CliCalculators, RejectionsAndLateUsageErrors) {
    const std::vector<RejectionCase> cases = {
        {"savings",
         {"--years", "10", "--rate", "99.5", "--goal", "20000"},
         EXIT_REJECTED,
         "valmor savings: Input values not appropriate! All values must be non-zero."},
        {"loan",
         {"--years", "0", "--rate", "10", "--amount", "1000"},
         EXIT_REJECTED,
         "valmor loan: Input values not appropriate! All values must be non-zero."},
        {"withdrawals",
         {"--years", "0", "--months", "6", "--rate", "8", "--withdrawal", "500", "--frequency",
          "annual"},
         EXIT_DONE,
         ""},  // no withdrawal in half a year: a present value of 0
        {"withdrawal-planner",
         {"--years", "0", "--months", "6", "--rate", "8", "--balance", "500", "--frequency",
          "annual"},
         EXIT_REJECTED,
         "valmor withdrawal-planner: Input values not appropriate! The term is shorter than one "
         "period."},
        {"loan",
         {"--years", "10", "--rate", "10", "--amount", "1000", "--start", "9995-01-01"},
         EXIT_REJECTED,
         "valmor loan: Input values not appropriate! The table would end after the year 9999."},
        {"compare",
         {"--years", "5", "--rate", "10.5", "--amount", "50000", "--vary", "duration",
          "--increment", "2.5"},
         EXIT_USAGE,
         "valmor compare: --increment takes a whole number of at most 2 digits when --vary is "
         "duration"},
        {"compare",
         {"--years", "5", "--rate", "10.5", "--amount", "50000", "--vary", "amount", "--increment",
          "12345.5"},
         EXIT_DONE,
         ""},
        {"tvm",
         {"--n", "12", "--pv", "1000"},
         EXIT_USAGE,
         "valmor tvm: give four of --n, --rate, --pv, --pmt and --fv; the one left out is solved"},
        {"tvm",
         {"--n", "12", "--rate", "5", "--pv", "1000", "--pmt", "-10", "--fv", "0"},
         EXIT_USAGE,
         "valmor tvm: give four of --n, --rate, --pv, --pmt and --fv; the one left out is solved"},
        {"tvm",
         {"--rate", "12", "--pv", "1000", "--pmt", "-5", "--fv", "0"},
         EXIT_REJECTED,
         "valmor tvm: No number of periods solves the time-value equation for these values."},
    };
    // Each case is computed without being rendered, so rejections can be checked without a
    // document.
    for (const RejectionCase& c : cases) {
        const Computed r = run(c.calculator, c.words);
        EXPECT_EQ(r.code, c.code) << c.calculator;
        EXPECT_EQ(r.message, c.message);
        // A document must exist exactly when the run succeeded, and never alongside a rejection or
        // usage error.
        EXPECT_EQ(r.document.has_value(), c.code == EXIT_DONE);
    }
}

// There are 4 yearly periods of 12 monthly payments, so 48 rows plus the header make 49 lines. The
// amounts are plain numbers with no dollar sign or thousands separator, and period rows leave the
// Subtotal field empty.
TEST(CliCalculators, LoanTableAsCsvMatchesThePrintedRows) {
    const std::vector<std::string> csv =
        lines(output("loan", {"--years", "4", "--rate", "10.5", "--amount", "12500", "--table",
                              "every", "--format", "csv"}));
    ASSERT_EQ(csv.size(), 49u);
    EXPECT_EQ(csv[0], "Year,Period,Count,Principal,Interest,Amount Owed,Total Interest,Subtotal");
    // The printed table: "1   1    1   $210.66  $109.38  $12,289.34  $109.38" and its last row.
    EXPECT_EQ(csv[1], "1,1,1,210.66,109.38,12289.34,109.38,");
    EXPECT_EQ(csv[48], "4,12,48,317.26,2.78,0.17,2862.09,");
}

// Deposits start in March 1989, so the yearly CSV opens with the 1989 subtotal before the first
// sample row. Subtotal lines give only the year, deposits and interest, and are marked "subtotal"
// in the last field.
TEST(CliCalculators, DatedCsvHasSubtotalLinesWhereThePrintedTableHasThem) {
    const std::vector<std::string> csv =
        lines(output("savings", {"--years", "10", "--rate", "6", "--goal", "20000", "--start",
                                 "1989-03-15", "--table", "yearly", "--format", "csv"}));
    ASSERT_GE(csv.size(), 4u);
    EXPECT_EQ(csv[0], "Year,Date,Count,Deposits,Interest,Balance,Subtotal");
    // The printed yearly table opens with "1989 Interest: $27.69  Deposits: $1,214.30",
    // then the first sample "1990 MAR 15  $1,457.16  $48.24  $1,505.40".
    EXPECT_EQ(csv[1], "1989,,,1214.30,27.69,,subtotal");
    EXPECT_EQ(csv[2], "1990,1990-03-15,12,1457.16,48.24,1505.40,");
    EXPECT_EQ(csv[3], "1990,,,1457.16,117.35,,subtotal");
}

// The totals line leaves the year, date, count and balance fields empty and is marked "total".
TEST(CliCalculators, TotalsOfDepositTablesAreMarked) {
    const std::vector<std::string> csv =
        lines(output("deposits", {"--years", "15", "--rate", "5.75", "--deposit", "100", "--table",
                                  "yearly", "--format", "csv"}));
    // The printed table ends "Total Deposits: $18,000.00" and "Total Interest: $10,606.70".
    ASSERT_FALSE(csv.empty());
    EXPECT_EQ(csv.back(), ",,,18000.00,10606.70,,total");
}

// With no table, the CSV holds a header of result names and a single line of values, each line
// ending in CRLF.
TEST(CliCalculators, ResultsOnlyCsvIsOneLine) {
    EXPECT_EQ(
        output("savings", {"--years", "10", "--rate", "6", "--goal", "20000", "--format", "csv"}),
        "Monthly Deposits,Total of Deposits,Interest Earned\r\n121.43,14571.60,5428.40\r\n");
}

// The JSON is checked by substrings, so the exact indentation of the results block and the key
// order inside each row are part of what is tested.
TEST(CliCalculators, JsonCarriesInputsResultsRowsAndSubtotals) {
    const std::string json =
        output("loan", {"--years", "4", "--rate", "10.5", "--amount", "12500", "--start",
                        "2024-03-15", "--table", "every", "--format", "json"});
    for (const char* part :
         {"\"calculator\": \"loan\"", "\"amount\": 12500", "\"frequency\": \"monthly\"",
          "\"start\": \"2024-03-15\"",
          "\"results\": {\n    \"payment\": 320.04,\n    \"payments\": 48,\n    "
          "\"total_interest\": 2862.09,\n    \"total_paid\": 15362.09\n  }",
          "{\"date\": \"2024-03-15\", \"count\": 1, \"principal\": 210.66, \"interest\": 109.38, "
          "\"amount_owed\": 12289.34, \"total_interest\": 109.38}",
          "{\"kind\": \"subtotal\", \"year\": 2024, \"interest\":"})
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
}

// A loan's totals are those of its every-payment table whatever table is asked for: the
// last row's total interest, and the amount plus that interest.
TEST(CliCalculators, LoanTotalsAreTheEveryPaymentTables) {
    // Bi-weekly payments for 30 years make 26 × 30 = 780 payments, so the every-payment CSV has
    // 781 lines.
    const std::vector<std::string_view> loan = {"--years",  "30",     "--rate",      "7.25",
                                                "--amount", "250000", "--frequency", "bi-weekly"};
    auto with = [&](std::vector<std::string_view> more) {
        std::vector<std::string_view> words = loan;
        words.insert(words.end(), more.begin(), more.end());
        return words;
    };
    const std::vector<std::string> every =
        lines(output("loan", with({"--table", "every", "--format", "csv"})));
    ASSERT_EQ(every.size(), 1u + 780u);
    // Year,Period,Count,Principal,Interest,Amount Owed,Total Interest,Subtotal
    std::vector<std::string> fields;
    // Splits the last row at its commas. The Subtotal field after the final comma is empty but
    // still counted, which gives 8 fields.
    for (size_t at = 0, comma = 0; comma != std::string::npos; at = comma + 1) {
        comma = every.back().find(',', at);
        fields.push_back(every.back().substr(at, comma - at));
    }
    ASSERT_EQ(fields.size(), 8u);
    const std::string interest = fields[6];
    // The total paid is the amount plus the last row's total interest, formatted to two decimals
    // the same way the CSV writes money.
    const double paid = 250000 + std::strtod(interest.c_str(), nullptr);
    char paidText[32];
    std::snprintf(paidText, sizeof paidText, "%.2f", paid);
    // This is the expected results line from the payment count onward; the payment itself comes
    // before the first comma and is not compared.
    const std::string results = std::string("780,") + interest + "," + paidText;
    // The results must not depend on the table that was asked for. The CSV results line is checked
    // only when no table is asked for, and the JSON results are checked for both choices.
    for (std::string_view table : {"none", "yearly"}) {
        const std::vector<std::string> csv =
            lines(output("loan", with({"--table", table, "--format", "csv"})));
        ASSERT_FALSE(csv.empty());
        if (table == "none") {
            EXPECT_EQ(csv[0], "Payments,Number of payments,Total interest,Total paid");
            EXPECT_EQ(csv[1].substr(csv[1].find(',') + 1), results);
        }
        const std::string json = output("loan", with({"--table", table, "--format", "json"}));
        EXPECT_NE(json.find("\"payments\": 780,\n    \"total_interest\": " + interest +
                            ",\n    \"total_paid\": " + paidText),
                  std::string::npos)
            << json.substr(0, 400);
    }
}

// The extra $50 shortens the loan to 41 payments, the last one $80.87. The interest saved is the
// plain loan's $2,862.09 less $2,382.47, which is $479.62.
TEST(CliCalculators, ExtraPaymentsAddTheirResults) {
    EXPECT_EQ(
        output("loan", {"--years", "4", "--rate", "10.5", "--amount", "12500", "--extra", "50"}),
        "Payments: $320.04  Monthly\n"
        "Number of payments: 41\n"
        "Last payment: $80.87\n"
        "Total interest: $2,382.47\n"
        "Interest saved: $479.62\n");
}

// Varying the duration by 5 from 5 years with a count of 3 gives rows for 5, 10 and 15 years at
// the same rate and amount.
TEST(CliCalculators, CompareChartRows) {
    // The chart is always written: --table does not apply to it.
    const std::vector<std::string> csv = lines(output(
        "compare", {"--years", "5", "--rate", "10.5", "--amount", "50000", "--vary", "duration",
                    "--increment", "5", "--count", "3", "--format", "csv", "--table", "every"}));
    const std::vector<std::string> expected = {
        "Years,Rate,Loan Amount,Payment,Total Interest", "5,10.50,50000.00,1074.70,14481.70",
        "10,10.50,50000.00,674.67,30961.00", "15,10.50,50000.00,552.70,49485.90"};
    EXPECT_EQ(csv, expected);
}

// The solved payment is negative while the present value is positive, since the two flow in
// opposite directions in the time-value equation.
TEST(CliCalculators, TvmSolvesTheMissingQuantity) {
    EXPECT_EQ(output("tvm", {"--n", "360", "--rate", "6.5", "--pv", "200000", "--fv", "0"}),
              "Periods (n): 360\n"
              "Yearly rate % (rate): 6.5 %\n"
              "Present value (pv): 200000\n"
              "Payment (pmt): -1264.136047  (solved)\n"
              "Future value (fv): 0\n");
    const std::string json =
        output("tvm", {"--n", "12", "--pv", "1000", "--pmt", "-87.96909770132834", "--fv", "0",
                       "--due", "--format", "json"});
    EXPECT_NE(json.find("\"due\": true"), std::string::npos) << json;
    // The solved rate is 12 % a year to the solver's tolerance (1e-10 a month).
    const size_t results = json.find("\"results\"");
    const size_t rate = json.find("\"rate\": ", results);
    ASSERT_NE(rate, std::string::npos) << json;
    // The offset of 8 skips the `"rate": ` key text. A tolerance of 1e-10 a month becomes 1e-10 ×
    // 12 × 100 = 1.2e-7 percent a year.
    EXPECT_NEAR(std::strtod(json.c_str() + rate + 8, nullptr), 12, 1.2e-7);
}

}  // namespace
