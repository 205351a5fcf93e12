// tvm on the command line where the solver reaches its edges: every rate that solves in all
// three formats (and nothing added where one does), values with more digits than a double
// has shown whole, values beyond a double refused, and counts that do not solve refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/document.h"
#include "cli/options.h"

using namespace cli;

namespace {

// The command's output, or its exit code and message when it has none.
std::string tvm(std::vector<std::string_view> words) {
    const ParseOutcome parsed = parseCommand(*findCalculator("tvm"), words);
    if (!parsed.command) return parsed.error;
    const Computed c = compute(*parsed.command);
    if (!c.document) return "exit " + std::to_string(c.code) + ": " + c.message;
    switch (parsed.command->format) {
        case OUT_CSV:
            return csvOutput(*c.document);
        case OUT_JSON:
            return jsonOutput(*c.document, *parsed.command);
        default:
            return textOutput(*c.document);
    }
}

const std::vector<std::string_view> kTwoRates = {"--n", "2",    "--pv",    "-100",        "--pmt",
                                                 "230", "--fv", "-362.09", "--frequency", "annual"};

std::vector<std::string_view> with(std::vector<std::string_view> words,
                                   std::vector<std::string_view> more) {
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

TEST(CliTvm, EveryRateThatSolvesInEachFormat) {
    EXPECT_EQ(tvm(kTwoRates),
              "Periods (n): 2\n"
              "Yearly rate % (rate): 11 %  (solved)\n"
              "Yearly rates % that solve (rates): 11 %, 19 %\n"
              "Present value (pv): -100\n"
              "Payment (pmt): 230\n"
              "Future value (fv): -362.09\n");
    const std::string csv = tvm(with(kTwoRates, {"--format", "csv"}));
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "Periods (n),Yearly rate % (rate),Yearly rates % that solve (rates),Present value "
              "(pv),Payment (pmt),Future value (fv)");
    // The rates are solved to the last few bits: 10.99999999999956 and 19.00000000000032.
    EXPECT_NE(csv.find("\r\n2,10.99999"), std::string::npos) << csv;
    EXPECT_NE(csv.find(" 19.0000000000"), std::string::npos) << csv;
    const std::string json = tvm(with(kTwoRates, {"--format", "json"}));
    EXPECT_NE(json.find("\"rates\": [10.99999"), std::string::npos) << json;
    EXPECT_NE(json.find(", 19.0000000000"), std::string::npos) << json;
}

TEST(CliTvm, OneRateAddsNothing) {
    const std::vector<std::string_view> words = {"--n",   "360",      "--pv", "200000",
                                                 "--pmt", "-1264.14", "--fv", "0"};
    EXPECT_EQ(tvm(words).find("rates"), std::string::npos);
    const std::string csv = tvm(with(words, {"--format", "csv"}));
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "Periods (n),Yearly rate % (rate),Present value (pv),Payment (pmt),Future value "
              "(fv)");
    EXPECT_EQ(tvm(with(words, {"--format", "json"})).find("rates"), std::string::npos);
}

struct EdgeCase {
    std::vector<std::string_view> words;
    std::string expected;  // the output, or the exit code and message
};

TEST(CliTvm, LargeValuesWholeAndCountsThatDoNotSolveRefused) {
    const std::vector<EdgeCase> cases = {
        // 1 at 100 % a month for 2,000 months: all 70 digits of the double.
        {{"--n", "2000", "--rate", "100", "--pv", "-1", "--pmt", "0"},
         "Periods (n): 2000\n"
         "Yearly rate % (rate): 100 %\n"
         "Present value (pv): -1\n"
         "Payment (pmt): 0\n"
         "Future value (fv): "
         "3343586156323762036610838814860752979317667093019163908853673075146752  (solved)\n"},
        {{"--n", "2000", "--rate", "100", "--pv", "-1", "--pmt", "0", "--format", "csv"},
         "Periods (n),Yearly rate % (rate),Present value (pv),Payment (pmt),Future value (fv)\r\n"
         "2000,100,-1,0,3.343586156323762e+69\r\n"},
        // For 20,000 months no double holds it.
        {{"--n", "20000", "--rate", "100", "--pv", "-1", "--pmt", "0"},
         "exit 1: valmor tvm: The future value for these values is too large to compute."},
        // −100 % a period: a count of 0 would leave the 100 owed.
        {{"--rate", "-1200", "--pv", "100", "--pmt", "-1", "--fv", "0"},
         "exit 1: valmor tvm: No number of periods solves the time-value equation for these "
         "values."},
        // 1 shrinks to 0.00000025 in two years: −99.95 % a year. A value below a millionth
        // keeps the decimals that read back as it.
        {{"--n", "2", "--pv", "-1", "--pmt", "0", "--fv", "0.00000025", "--frequency", "annual"},
         "Periods (n): 2\n"
         "Yearly rate % (rate): -99.95 %  (solved)\n"
         "Present value (pv): -1\n"
         "Payment (pmt): 0\n"
         "Future value (fv): 0.00000025\n"},
    };
    for (const EdgeCase& c : cases) EXPECT_EQ(tvm(c.words), c.expected);
}

}  // namespace
