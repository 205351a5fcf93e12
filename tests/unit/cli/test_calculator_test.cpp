// A calculator that exists only here, described once as a catalog entry with its evaluate:
// the command line's options, limits, messages, --help, its run and its text, CSV and JSON
// all follow from that entry, with no other table to edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/evaluate.h"
#include "cli/document.h"
#include "cli/options.h"

using namespace cli;

namespace {

// The choice's words in order: --speed fast parses to choice 1.
constexpr const char* kSpeeds[] = {"slow", "fast"};

// Each input gives its id, label and kind, its digit and decimal limits, whether it is required,
// its default and its help, and then any choices, as the tests below bear out. The required text
// input is taken as a bare word, and its label FILE.DAT names it in the usage line.
constexpr catalog::Input kInputs[] = {
    {"file", "FILE.DAT", catalog::IN_TEXT, {}, true, 0, "the data file"},
    {"price", "Price", catalog::IN_MONEY, {4, 2}, true, 0, "the price"},
    {"copies", "Copies", catalog::IN_COUNT, {3, 0}, false, 7, "copies (default 7)"},
    {"speed", "Speed", catalog::IN_CHOICE, {}, false, 0, "how fast", kSpeeds},
    {"shift", "Shift", catalog::IN_REAL, {}, false, 0, "any shift"},
    {"loud", "Loud", catalog::IN_FLAG, {}, false, 0, "make noise"},
    {"when", "When", catalog::IN_DATE, {}, false, 0, "the day"},
};
// The cost is worded with the frequency after it. The text output shows Monthly though this
// calculator takes no --frequency option.
constexpr catalog::Result kResults[] = {
    {"cost", "Cost", catalog::RESULT_MONEY, catalog::WORDS_FREQUENCY_AFTER},
    {"copies", "Copies made", catalog::RESULT_COUNT},
};
constexpr catalog::Column kColumns[] = {{"cost", "Cost"}};

// The cost of the copies; nothing to copy is refused.
catalog::Evaluation evaluateTest(const catalog::Request& r) {
    // copies is 7 unless given, so only an explicit 0 reaches this refusal. Otherwise the cost is
    // price times copies: 2.5 x 3 = 7.50.
    catalog::Evaluation e;
    if (r.number("copies") == 0) {
        e.rejection = catalog::Rejection{catalog::REJECT_INPUTS, "Nothing to copy."};
        return e;
    }
    e.figures.push_back({&kResults[0], r.number("price") * r.number("copies")});
    e.figures.push_back({&kResults[1], r.number("copies")});
    return e;
}

// The table has one column and nothing else.
constexpr catalog::Table kTable = {kColumns, {}, {}};
// TABLE_ASKED gives the command a --table option taking none, every or yearly, and the help lists
// it.
constexpr catalog::Calculator kTest = {.name = "test",
                                       .title = "Test Calculator",
                                       .summary = "a test's figures",
                                       .when = "never",
                                       .rate = "no rate",
                                       .inputs = kInputs,
                                       .results = kResults,
                                       .notes = {},
                                       .tableUse = catalog::TABLE_ASKED,
                                       .table = &kTable,
                                       .evaluate = evaluateTest};

ParseOutcome parse(std::vector<std::string_view> words) {
    return parseCommand(kTest, words);
}

// Each kind of input parses its own way. The word fills the text input, copies takes its default,
// the choice gives an index, the real keeps its sign, the flag is just present, and the date sets
// start.
TEST(CliTestCalculator, OptionsTakeTheEntrysLimitsAndDefaults) {
    const ParseOutcome r = parse({"F.DAT", "--price", "9999.99", "--speed=fast", "--shift", "-2.5",
                                  "--loud", "--when", "2024-02-29", "--table", "yearly"});
    ASSERT_TRUE(r.command) << r.error;
    const ParsedCommand& c = *r.command;
    EXPECT_EQ(c.text("file"), "F.DAT");
    EXPECT_EQ(c.number("price"), 9999.99);
    EXPECT_EQ(c.number("copies"), 7);  // the entry's default
    EXPECT_EQ(c.value("speed").choice, 1);
    EXPECT_EQ(c.number("shift"), -2.5);
    EXPECT_TRUE(c.given("loud"));
    ASSERT_TRUE(c.start);  // the date input dates the rows
    EXPECT_EQ(c.start->dayOfYear, 60);
    EXPECT_EQ(c.table, TABLE_YEARLY);
}

// The entry's digit and decimal limits appear in the messages. --frequency is unknown because the
// entry has no such input, and --file because the text input is a bare word.
TEST(CliTestCalculator, MessagesNameTheEntrysOptions) {
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
        {{"F.DAT"},
         "valmor test: --price is missing: it takes a number of at most 4 digits and 2 decimals, "
         "without a sign"},
        {{"--price", "1"}, "valmor test: the data file is missing"},
        {{"F.DAT", "--price", "10000"},
         "valmor test: --price takes a number of at most 4 digits and 2 decimals, without a "
         "sign, not \"10000\""},
        {{"F.DAT", "--price", "1", "--copies", "1000"},
         "valmor test: --copies takes a whole number of at most 3 digits, not \"1000\""},
        {{"F.DAT", "--price", "1", "--speed", "warp"},
         "valmor test: --speed takes one of slow, fast, not \"warp\""},
        {{"F.DAT", "--price", "1", "--frequency", "weekly"},
         "valmor test: unknown option --frequency (valmor test --help lists its options)"},
        {{"F.DAT", "--file", "G.DAT"},
         "valmor test: unknown option --file (valmor test --help lists its options)"},
        {{"F.DAT", "G.DAT"},
         "valmor test: unexpected word \"G.DAT\" (valmor test --help lists its options)"},
    };
    for (const auto& [words, message] : cases) {
        const ParseOutcome r = parse(words);
        EXPECT_FALSE(r.command) << message;
        EXPECT_EQ(r.error, message);
    }
}

TEST(CliTestCalculator, HelpIsWrittenFromTheEntry) {
    // The usage line names the word input by its label. Options follow in the entry's order, each
    // with its help text and a line saying what it takes, and the optional ones say so. --table
    // and --format come last.
    EXPECT_EQ(calculatorHelp(kTest),
              "Usage: valmor test FILE.DAT [OPTIONS]\n"
              "Computes a test's figures.\n"
              "When: never.\n"
              "Rate: no rate.\n"
              "\n"
              "Options:\n"
              "  --price X           the price\n"
              "                      a number of at most 4 digits and 2 decimals, without a sign\n"
              "  --copies X          copies (default 7) (optional)\n"
              "                      a whole number of at most 3 digits\n"
              "  --speed X           how fast (optional)\n"
              "                      one of slow, fast\n"
              "  --shift X           any shift (optional)\n"
              "                      a number, with a sign where it is negative\n"
              "  --loud              make noise (optional)\n"
              "                      no value\n"
              "  --when YYYY-MM-DD   the day (optional)\n"
              "                      a date as YYYY-MM-DD\n"
              "  --table X           the table: every period, yearly samples (optional)\n"
              "                      one of none, every, yearly\n"
              "  --format X          how results go out (default text) (optional)\n"
              "                      one of text, csv, json\n");
}

TEST(CliTestCalculator, JsonInputsFollowTheEntry) {
    const ParseOutcome r = parse({"F.DAT", "--price", "12.5", "--speed", "slow"});
    ASSERT_TRUE(r.command) << r.error;
    // The inputs come from the parsed command, and the results and rows from the document, which
    // holds only its name here. shift and when are left out, being neither given nor defaulted,
    // while the unset flag is written as false.
    Document doc;
    doc.calculator = kTest.name;
    EXPECT_EQ(jsonOutput(doc, *r.command),
              "{\n"
              "  \"calculator\": \"test\",\n"
              "  \"inputs\": {\n"
              "    \"file\": \"F.DAT\",\n"
              "    \"price\": 12.5,\n"
              "    \"copies\": 7,\n"
              "    \"speed\": \"slow\",\n"
              "    \"loud\": false,\n"
              "    \"table\": \"none\"\n"
              "  },\n"
              "  \"results\": {},\n"
              "  \"rows\": [],\n"
              "  \"subtotals\": []\n"
              "}\n");
}

// Its figures in the three formats, worded by the entry (the frequency after the cost, as
// for a loan's payment); its rejection as one line with exit code 1.
TEST(CliTestCalculator, RunsAndIsWrittenFromTheEntry) {
    // 2.5 x 3 = 7.50 in all three formats, and CSV ends its lines with \r\n.
    const ParseOutcome r = parse({"F.DAT", "--price", "2.5", "--copies", "3"});
    ASSERT_TRUE(r.command) << r.error;
    const Computed c = compute(*r.command);
    ASSERT_TRUE(c.document) << c.message;
    EXPECT_EQ(textOutput(*c.document), "Cost: $7.50  Monthly\nCopies made: 3\n");
    EXPECT_EQ(csvOutput(*c.document), "Cost,Copies made\r\n7.50,3\r\n");
    const std::string json = jsonOutput(*c.document, *r.command);
    EXPECT_NE(json.find("  \"results\": {\n    \"cost\": 7.50,\n    \"copies\": 3\n  },\n"),
              std::string::npos)
        << json;

    // Zero copies parses fine. The evaluate's rejection gives no document, EXIT_REJECTED, and its
    // text after the valmor test: prefix.
    const ParseOutcome none = parse({"F.DAT", "--price", "2.5", "--copies", "0"});
    ASSERT_TRUE(none.command) << none.error;
    const Computed refused = compute(*none.command);
    EXPECT_FALSE(refused.document);
    EXPECT_EQ(refused.code, EXIT_REJECTED);
    EXPECT_EQ(refused.message, "valmor test: Nothing to copy.");
}

}  // namespace
