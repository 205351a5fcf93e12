// valmor cashflow on the command line: flows from a list and from standard input, faults by
// line, the help's word on the first flow, and the table's rows as ordinary catalog rows
// (entry rows whose columns a chart can find by id) in text, CSV and JSON.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "catalog/tables.h"
#include "cli/command_line.h"
#include "cli/document.h"
#include "cli/flow_input.h"
#include "cli/options.h"

using namespace cli;

namespace {

// The exit code and everything the command wrote to its output and error streams in one run.
struct Outcome {
    int code = 0;
    std::string out, err;
};

// valmor cashflow WORDS with standard input from text, as the program runs it (the flows'
// reader takes the process's standard input).
Outcome run(std::vector<const char*> words, const std::string& input = "") {
    // argv is built as a shell would pass it: the program's name and the calculator's word come
    // ahead of the words under test.
    std::vector<const char*> argv = {"valmor", "cashflow"};
    argv.insert(argv.end(), words.begin(), words.end());
    char *out = nullptr, *err = nullptr;
    size_t outSize = 0, errSize = 0;
    // Both memory streams grow as the command writes. out and outSize hold the text only once the
    // stream is flushed or closed.
    std::FILE* o = open_memstream(&out, &outSize);
    std::FILE* e = open_memstream(&err, &errSize);
    std::FILE* saved = stdin;
    // fmemopen needs a writable buffer that lasts until the stream is closed, so the const input
    // is copied here.
    std::string bytes = input;
    // Empty input opens /dev/null, so the flows' reader meets end of file at once instead of
    // reading a zero-length memory stream.
    stdin =
        bytes.empty() ? std::fopen("/dev/null", "r") : fmemopen(bytes.data(), bytes.size(), "r");
    Outcome r;
    r.code = runCalculatorCommand(static_cast<int>(argv.size()), argv.data(), o, e);
    // The real standard input is put back before returning, so later tests read it and not this
    // stream.
    std::fclose(stdin);
    stdin = saved;
    // Closing the memory streams is what sets out and outSize. Reading them before this could miss
    // buffered text.
    std::fclose(o);
    std::fclose(e);
    r.out.assign(out, outSize);
    r.err.assign(err, errSize);
    // open_memstream allocates these buffers with malloc. They are freed here once copied into the
    // outcome.
    std::free(out);
    std::free(err);
    return r;
}

// Five dated flows, not in date order. Money in is 2750 + 2750 + 4250 + 3250 = 13000, money out is
// 10000, and the net is 3000, as the CSV row below expects.
constexpr const char* kDated =
    "Date,Amount\n2009-04-01,2750\n2008-01-01,-10000\n2008-03-01,2750\n"
    "2008-10-30,4250\n2009-02-15,3250\n";

TEST(CliCashFlow, TheHelpSaysTheFirstFlowIsNotDiscounted) {
    const std::string help = calculatorHelp(*findCalculator("cashflow"));
    EXPECT_NE(help.find("the first flow is not discounted"), std::string::npos) << help;
    EXPECT_NE(help.find("--flows A,B,..."), std::string::npos);
    EXPECT_NE(help.find("--file PATH"), std::string::npos);
    EXPECT_NE(help.find("--reinvest-rate X"), std::string::npos);
}

TEST(CliCashFlow, DatedFlowsFromStandardInput) {
    // --file - reads the flows from standard input. CSV ends the header and the row with \r\n.
    const Outcome r = run({"--file", "-", "--rate", "9", "--format", "csv"}, kDated);
    EXPECT_EQ(r.code, 0) << r.err;
    // The output is pinned exactly up to the end of the rate's 15 characters. The rest is taken
    // from the output itself, so further digits and any later columns are not compared.
    EXPECT_EQ(r.out,
              "Flows,Total in,Total out,Net,Net present value (dated),Rate of return % a year\r\n"
              "5,13000.00,-10000.00,3000.00,2086.65,37.336253351883" +
                  r.out.substr(r.out.find("37.336253351883") + 15));
    EXPECT_TRUE(r.err.empty());
}

// Each fault exits with a code and one line on standard error, and writes nothing to standard
// output. The code is 2 for bad input or usage, and 1 when the flows are read but no rate can
// exist.
TEST(CliCashFlow, FaultsNameTheLineAndWriteNothing) {
    struct Case {
        std::vector<const char*> words;
        std::string input;
        int code;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"--file", "-"},
         "Date,Amount\n2008-01-01,-5\n\n2008-13-01,7\n",
         2,
         "valmor cashflow: standard input line 4: the date \"2008-13-01\" is no calendar date\n"},
        {{"--flows", "-100,2.345"},
         "",
         2,
         "valmor cashflow: --flows amount 2: the amount \"2.345\" has more than 2 decimals\n"},
        {{"--flows", "5,6"},
         "",
         1,
         "valmor cashflow: no rate of return: every flow is received (none is negative)\n"},
        {{"--flows", "-100,230,-132", "--file", "-"},
         "2020-01-01,5\n",
         2,
         "valmor cashflow: give either --flows (periodic) or --file (dated flows)\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.words, c.input);
        EXPECT_EQ(r.code, c.code) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(CliCashFlow, SeveralRatesInEveryFormat) {
    // -100, 230, -132 has two roots. At 10 %, 230/1.1 = 209.09 less 132/1.21 = 109.09 cancels the
    // 100; at 20 %, 191.67 less 91.67 does. The cumulative sum -100, 130, -2 ends below zero.
    const Outcome text = run({"--flows", "-100,230,-132"});
    EXPECT_NE(text.out.find("Rate of return % a period: 10 %\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Several rates of return %: 10 %, 20 %\n"), std::string::npos);
    EXPECT_NE(text.out.find("Payback in periods: never\n"), std::string::npos);
    const Outcome json = run({"--flows", "-100,230,-132", "--format", "json"});
    EXPECT_NE(json.out.find("\"flows\": [-100.00, 230.00, -132.00]"), std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"payback\": null"), std::string::npos);
    // Only the first rate and the separator after it are pinned in the JSON array.
    EXPECT_NE(json.out.find("\"rates\": [10, "), std::string::npos);
}

// The rows a chart of cash flows reads: entry rows with the cumulative columns by id.
TEST(CliCashFlow, TableRowsAreCatalogRowsWithTheCumulativeColumns) {
    const std::vector<std::string_view> words = {"--flows", "-1000,300,400,500", "--rate",
                                                 "10",      "--table",           "every"};
    const ParseOutcome parsed = parseCommand(*findCalculator("cashflow"), words);
    ASSERT_TRUE(parsed.command) << parsed.error;
    const Computed c = compute(*parsed.command);
    ASSERT_TRUE(c.document) << c.message;
    const TableOutput& table = *c.document->table;
    ASSERT_EQ(table.columns, &catalog::kCashFlowTable);
    ASSERT_EQ(table.rows.size(), 4u);
    const catalog::Table& columns = *table.columns;
    int net = -1, pv = -1;
    // A row's values are indexed by row kind, so valueColumn maps each index to its catalog
    // column, and the ids pick out the two cumulative values. A value whose column is absent
    // leaves its index at -1.
    for (int v = 0; v < table.rows[0].valueCount; ++v) {
        const int col = catalog::valueColumn(columns, table.rows[0].kind, v);
        if (columns.columns[static_cast<size_t>(col)].id == "cumulative_net") net = v;
        if (columns.columns[static_cast<size_t>(col)].id == "cumulative_pv") pv = v;
    }
    ASSERT_GE(net, 0);
    ASSERT_GE(pv, 0);
    // Periods count from 0, so four flows end at period 3. The net is -1000 + 300 + 400 + 500 =
    // 200, and the present value is -1000 + 272.73 + 330.58 + 375.66 = -21.04.
    const model::Row& last = table.rows.back();
    EXPECT_EQ(last.kind, model::ROW_ENTRY);
    EXPECT_EQ(last.period, 3);
    EXPECT_DOUBLE_EQ(last.values[static_cast<size_t>(net)], 200);
    EXPECT_NEAR(last.values[static_cast<size_t>(pv)], -21.04, 0.005);

    // Text rows are fixed-width columns. Period 0 has factor 1, so its present value equals its
    // amount.
    const Outcome text = run({"--flows", "-1000,300,400,500", "--rate", "10", "--table", "every"});
    EXPECT_NE(text.out.find("Period          Amount  Discount Factor   Present Value  "
                            "Cumulative Net   Cumulative PV\n"
                            "     0        -1000.00     1.0000000000        -1000.00        "
                            "-1000.00        -1000.00\n"),
              std::string::npos)
        << text.out;
    // Dated rows carry the year, the date and a running count. The earliest date comes first
    // though the input lists it second. The last flow lies 456 days after the first: at 37.336 %
    // for 456/365 years the factor is 0.67276, and 2750 x 0.67276 = 1850.10.
    const Outcome csv = run({"--file", "-", "--table", "every", "--format", "csv"}, kDated);
    EXPECT_NE(csv.out.find("Year,Date,Count,Amount,Discount Factor,Present Value,"
                           "Cumulative Net,Cumulative PV,Subtotal\r\n"
                           "2008,2008-01-01,1,-10000.00,1.0000000000,-10000.00,-10000.00,"
                           "-10000.00,\r\n"),
              std::string::npos)
        << csv.out;
    // Without --rate the table discounts at the rate of return: it ends at zero.
    EXPECT_NE(csv.out.find("2009,2009-04-01,5,2750.00,0.6727642095,1850.10,3000.00,0.00,\r\n"),
              std::string::npos);
}

}  // namespace
