// The command-line parser: field limits by table, defaults, the common options and the
// one-line messages of usage errors.
#include "cli/options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"

using namespace cli;

namespace {

// Looks the calculator up by name and parses the words against its entry. An unknown name is
// reported with that name.
ParseOutcome parse(const char* calculator, std::vector<std::string_view> words) {
    const Calculator* def = findCalculator(calculator);
    EXPECT_NE(def, nullptr) << calculator;
    return parseCommand(*def, words);
}

// The three inputs a loan requires, so a test can add one option and still get a command.
const std::vector<std::string_view> kLoanWords = {"--years", "4",        "--rate",
                                                  "10.5",    "--amount", "12500"};

// Options left out take the entry's defaults: zero months, no extra payment, no start date, no
// table and text output.
TEST(CliOptions, LoanWithDefaults) {
    const ParseOutcome r = parse("loan", kLoanWords);
    ASSERT_TRUE(r.command) << r.error;
    const ParsedCommand& c = *r.command;
    EXPECT_EQ(c.number("years"), 4);
    EXPECT_EQ(c.number("months"), 0);
    EXPECT_EQ(c.number("rate"), 10.5);
    EXPECT_EQ(c.number("amount"), 12500);
    EXPECT_FALSE(c.given("extra"));
    EXPECT_EQ(c.frequency, 3);  // monthly
    EXPECT_FALSE(c.start);
    EXPECT_EQ(c.table, TABLE_NONE);
    EXPECT_EQ(c.format, OUT_TEXT);
}

// Options are given both as --name=value and as --name value, mixed in one command.
TEST(CliOptions, CommonOptionsInBothSpellings) {
    std::vector<std::string_view> words = kLoanWords;
    for (std::string_view w : {"--frequency=bi-weekly", "--start", "2024-02-29", "--table=yearly",
                               "--format", "json", "--months=6"})
        words.push_back(w);
    const ParseOutcome r = parse("loan", words);
    ASSERT_TRUE(r.command) << r.error;
    // bi-weekly parses to frequency index 5, as monthly parses to 3 in the test above.
    EXPECT_EQ(r.command->frequency, 5);
    ASSERT_TRUE(r.command->start);
    EXPECT_EQ(r.command->start->year, 2024);
    EXPECT_EQ(r.command->start->month, 2);
    EXPECT_EQ(r.command->start->day, 29);
    // 2024 is a leap year, so 29 February is day 31 + 29 = 60.
    EXPECT_EQ(r.command->start->dayOfYear, 60);
    EXPECT_EQ(r.command->table, TABLE_YEARLY);
    EXPECT_EQ(r.command->format, OUT_JSON);
    EXPECT_EQ(r.command->number("months"), 6);
}

// One value for one option of one calculator, and whether parsing takes it.
struct LimitCase {
    const char* calculator;
    const char* option;
    const char* text;
    bool accepted;
};

// Limits come from each calculator's form fields, so the same text can pass one calculator and
// fail another. 10.125 has 3 decimals: the loan's rate takes them and the savings rate does not.
TEST(CliOptions, ValuesHeldByTheFormFieldsOnly) {
    const std::vector<LimitCase> cases = {
        {"loan", "--rate", "10.125", true},      // the loan's rate takes 3 decimals
        {"savings", "--rate", "10.125", false},  // the savings rate only 2
        {"loan", "--rate", "99.999", true},
        {"loan", "--rate", "100", false},    // 2 integer digits
        {"loan", "--rate", "010.50", true},  // leading and trailing zeros are no digits
        {"loan", "--amount", "999999999.99", true},
        {"loan", "--amount", "1000000000", false},
        {"loan-amount", "--payment", "99999999.99", true},
        {"loan-amount", "--payment", "100000000", false},
        {"savings", "--goal", "9999999999", true},
        {"deposits", "--deposit", "9999999999", false},
        {"withdrawals", "--withdrawal", "12345678.9", true},
        {"graded-withdrawals", "--withdrawal", "12345678", false},
        {"loan", "--years", "99", true},
        {"loan", "--years", "2.5", false},  // whole years
        {"loan", "--years", "100", false},
        {"loan", "--amount", "-5", false},  // no field takes a sign
        {"loan", "--amount", "+5", false},
        {"loan", "--amount", "1e5", false},
        {"loan", "--amount", ".", false},
        {"loan", "--amount", "", false},
        {"loan", "--amount", ".5", true},
        {"loan", "--amount", "12,500", false},
        {"loan", "--frequency", "weekly", true},
        {"loan", "--frequency", "Weekly", false},
        {"loan", "--frequency", "daily", false},
        {"loan", "--start", "2023-02-29", false},  // no such day
        {"loan", "--start", "2024-13-01", false},
        {"loan", "--start", "24-01-01", false},
        {"loan", "--table", "monthly", false},
        {"loan", "--format", "xml", false},
        {"compare", "--count", "999", true},
        {"compare", "--count", "1000", false},
    };
    for (const LimitCase& c : cases) {
        // Names the case in any failure inside this pass of the loop.
        SCOPED_TRACE(std::string(c.calculator) + " " + c.option + " " + c.text);
        // Valid option and value pairs covering the required inputs of every calculator in the
        // cases.
        std::vector<std::string_view> words = {
            "--years",      "4", "--rate", "8",    "--amount",    "1",
            "--payment",    "1", "--goal", "1",    "--deposit",   "1",
            "--withdrawal", "1", "--vary", "rate", "--increment", "1"};
        const Calculator* def = findCalculator(c.calculator);
        ASSERT_NE(def, nullptr);
        // Keep only the options this calculator has, then the one under test.
        std::vector<std::string_view> own;
        // Steps over the pairs. substr(2) drops the two dashes so the word can be matched against
        // each input's id.
        for (size_t i = 0; i + 1 < words.size(); i += 2)
            for (const Input& o : def->inputs)
                if (words[i].substr(2) == o.id) own.insert(own.end(), {words[i], words[i + 1]});
        // The option under test goes last and may repeat one already kept, such as --rate. The
        // accepted cases show that a repeat is not refused in itself. The refused ones show that
        // the later value is the one checked.
        own.insert(own.end(), {c.option, c.text});
        const ParseOutcome r = parseCommand(*def, own);
        EXPECT_EQ(r.command.has_value(), c.accepted) << r.error;
        // A refusal must name the option and fit on one line.
        if (!c.accepted) {
            EXPECT_NE(r.error.find(c.option), std::string::npos) << r.error;
            EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
        }
    }
}

// The words given to one calculator and the exact message its parse must return.
struct MessageCase {
    const char* calculator;
    std::vector<std::string_view> words;
    std::string message;
};

// The wording depends on the fault. A missing option says what it takes; a bad value adds not
// "text"; a value missing after its option says needs. Unknown options and stray words point to
// --help. For retirement, the plan file is a word, and a lone - is an unknown option rather than
// standard input.
TEST(CliOptions, UsageErrorsNameTheOptionAndWhatItAccepts) {
    const std::vector<MessageCase> cases = {
        {"loan",
         {"--years", "4", "--rate", "10.5"},
         "valmor loan: --amount is missing: it takes a number of at most 9 digits and 2 "
         "decimals, without a sign"},
        {"loan",
         {"--years", "4", "--rate", "10.5", "--amount", "1", "--colour", "red"},
         "valmor loan: unknown option --colour (valmor loan --help lists its options)"},
        {"savings",
         {"--years", "4", "--rate", "1.234", "--goal", "1"},
         "valmor savings: --rate takes a number of at most 2 digits and 2 decimals, without a "
         "sign, not \"1.234\""},
        {"loan",
         {"--years", "4", "--rate", "10.5", "--amount"},
         "valmor loan: --amount needs a number of at most 9 digits and 2 decimals, without a "
         "sign"},
        {"loan",
         {"--years", "x", "--rate", "10.5", "--amount", "1"},
         "valmor loan: --years takes a whole number of at most 2 digits, not \"x\""},
        {"loan",
         {"4"},
         "valmor loan: unexpected word \"4\" (valmor loan --help lists its options)"},
        {"compare",
         {"--years", "4", "--rate", "8", "--amount", "1", "--increment", "1", "--vary", "term"},
         "valmor compare: --vary takes one of duration, rate, amount, not \"term\""},
        {"compare",
         {"--years", "4", "--rate", "8", "--amount", "1", "--vary", "rate", "--increment", "1",
          "--start", "2024-01-01"},
         "valmor compare: unknown option --start (valmor compare --help lists its options)"},
        {"tvm", {"--due=yes"}, "valmor tvm: --due takes no value"},
        {"tvm",
         {"--pv", "1e3"},
         "valmor tvm: --pv takes a number, with a sign where it is "
         "negative, not \"1e3\""},
        {"loan",
         {"--years", "4", "-x", "--rate", "10.5", "--amount", "1"},
         "valmor loan: unknown option -x (valmor loan --help lists its options)"},
        {"retirement",
         {"-", "A.RPF"},
         "valmor retirement: unknown option - (valmor retirement --help lists its options)"},
        {"retirement", {}, "valmor retirement: the plan file is missing"},
        {"retirement",
         {"A.RPF", "B.RPF"},
         "valmor retirement: unexpected word \"B.RPF\" (valmor retirement --help lists its "
         "options)"},
    };
    for (const MessageCase& c : cases) {
        const ParseOutcome r = parse(c.calculator, c.words);
        EXPECT_FALSE(r.command);
        EXPECT_EQ(r.error, c.message);
    }
}

// The full-screen program's command line: a word starting with "-" that is none of its
// options is refused with one line naming it; slash options and other words pass.
TEST(CliOptions, UnknownProgramOptionsAreRefused) {
    struct Case {
        std::vector<const char*> words;
        int code;
        std::string message;
    };
    // Only words starting with - are checked. Slash words such as /B and plain words pass, and -h,
    // --help and --version are the program's own. In each refused case one line names the unknown
    // word, and -x is refused even with --help after it.
    const std::vector<Case> cases = {
        {{"--hlep"}, 2, "valmor: unknown option --hlep (valmor --help lists the options)\n"},
        {{"/B", "--versoin"},
         2,
         "valmor: unknown option --versoin (valmor --help lists the options)\n"},
        {{"-x", "--help"}, 2, "valmor: unknown option -x (valmor --help lists the options)\n"},
        {{"-"}, 2, "valmor: unknown option - (valmor --help lists the options)\n"},
        {{"/B", "/p", "word", "-h", "--help", "--version"}, 0, ""},
        {{}, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"valmor"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        // A temporary file collects the error stream and is rewound before reading.
        std::FILE* err = std::tmpfile();
        ASSERT_NE(err, nullptr);
        EXPECT_EQ(refuseUnknownOptions(static_cast<int>(argv.size()), argv.data(), err), c.code);
        std::rewind(err);
        // The buffer is zeroed and at most 199 bytes are read. n, not the zero, bounds the string.
        char text[200] = {};
        const size_t n = std::fread(text, 1, sizeof text - 1, err);
        std::fclose(err);
        EXPECT_EQ(std::string(text, n), c.message);
    }
}

// tvm's fields take a sign and a fraction, unlike the loan's amount. In --pv=-1000.25 the = keeps
// the negative value from being read as an option. --due is a flag with no value.
TEST(CliOptions, TvmTakesSignedRealsAndTheDueFlag) {
    const ParseOutcome r = parse("tvm", {"--n", "10.5", "--pv=-1000.25", "--fv", "+3", "--due"});
    ASSERT_TRUE(r.command) << r.error;
    EXPECT_EQ(r.command->number("n"), 10.5);
    EXPECT_EQ(r.command->number("pv"), -1000.25);
    EXPECT_EQ(r.command->number("fv"), 3);
    EXPECT_TRUE(r.command->given("due"));
    EXPECT_FALSE(r.command->given("pmt"));
}

// --help or -h anywhere ends the check. The unknown --bogus and -x before it are not refused, and
// the command comes back with help set.
TEST(CliOptions, HelpStopsTheCheckAndListsEveryOption) {
    for (std::string_view help : {"--help", "-h"}) {
        const ParseOutcome r = parse("graded-savings", {"--bogus", "-x", help});
        ASSERT_TRUE(r.command) << help;
        EXPECT_TRUE(r.command->help) << help;
    }
    const std::string help = calculatorHelp(*findCalculator("graded-savings"));
    for (const char* o : {"--years", "--months", "--rate", "--inflation", "--goal", "--frequency",
                          "--start", "--table", "--format"})
        EXPECT_NE(help.find(o), std::string::npos) << o;
    // compare has no start date, so its help does not list --start.
    EXPECT_EQ(calculatorHelp(*findCalculator("compare")).find("--start"), std::string::npos);
}

// Every calculator's help says, one line each, when its money moves and how its rate is
// applied, as its model does it.
TEST(CliOptions, HelpSaysWhenMoneyMovesAndHowTheRateIsApplied) {
    const std::vector<std::pair<const char*, const char*>> when = {
        {"loan", "When: payments at the end of each period."},
        {"loan-amount", "When: payments at the end of each period."},
        {"compare", "When: payments at the end of each period."},
        {"savings", "When: deposits at the start of each period."},
        {"graded-savings", "When: deposits at the start of each period, raised yearly"},
        {"deposits", "When: deposits at the start of each period."},
        {"present-value", "When: the sum today grows to --amount at the end of the term"},
        {"future-value", "When: --amount is deposited at the start of the term"},
        {"withdrawals", "When: withdrawals at the end of each period."},
        {"graded-withdrawals", "When: withdrawals at the end of each period, raised yearly"},
        {"withdrawal-planner", "When: withdrawals at the end of each period."},
        {"retirement", "When: deposits at the start of each period;"},
        {"tvm", "When: payments at the end of each period, or at the start with --due."},
        {"cashflow",
         "When: the first flow is not discounted; the rest one period apart, or dated."},
    };
    // The list must be as long as the catalog, so every calculator's help is checked.
    ASSERT_EQ(when.size(), catalog::calculators().size());
    for (const auto& [name, line] : when) {
        const Calculator* def = findCalculator(name);
        ASSERT_NE(def, nullptr) << name;
        const std::string help = calculatorHelp(*def);
        // The two lines follow the summary, each within 79 columns.
        const size_t at = help.find("\nWhen: ");
        ASSERT_NE(at, std::string::npos) << help;
        EXPECT_EQ(help.compare(at + 1, std::strlen(line), line), 0) << help;
        // rate is the start of the line after When:. That line must begin with Rate: and say
        // divided by.
        const size_t rate = help.find('\n', at + 1) + 1;
        ASSERT_EQ(help.compare(rate, 6, "Rate: "), 0) << help;
        EXPECT_NE(help.find("divided by", rate), std::string::npos);
        // Each line's length runs from its start to its newline. at + 1 skips the newline found
        // before When:.
        EXPECT_LE(help.find('\n', at + 1) - at - 1, 79u) << name;
        EXPECT_LE(help.find('\n', rate) - rate, 79u) << name;
        // A second When: line anywhere after the first fails the test.
        EXPECT_EQ(help.find("\nWhen: ", at + 1), std::string::npos) << "one line: " << name;
    }
}

}  // namespace
