// The help pages and the user's guide show the figures the calculators compute.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "help/help.h"

namespace {

// Flattens a topic into one string, each page's title and then its kPageLines lines, every one
// followed by a newline. A figure is then found on any page, and a heading searched as
// "\nHEADING\n" matches only a line that holds nothing else.
std::string TopicText(const help::HelpTopic& topic) {
    std::string text;
    for (int p = 0; p < topic.count; ++p) {
        text += topic.pages[p].title;
        text += '\n';
        for (int i = 0; i < help::kPageLines; ++i)
            text += std::string(topic.pages[p].lines[i]) + "\n";
    }
    return text;
}

// Read in binary mode so that form feeds and line ends reach the tests unchanged. A file that
// cannot be opened gives an empty string, which the page test stops on.
std::string Guide() {
    std::ifstream in(VALMOR_TEST_DATA "/../../doc/VALMOR.DOC", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The main figure of each function's worked example, as its calculator shows it.
struct Example {
    int function;
    const char* figure;
};
// A function may appear more than once: function 0 must show both "$320.04" and "$2,862.09", and
// each figure is checked on its own.
constexpr Example kExamples[] = {
    {0, "$320.04"},    {0, "$2,862.09"},  {1, "$8,339.40"},  {2, "$1,074.70"},
    {3, "$121.43"},    {3, "$14,571.60"}, {4, "$28,606.70"}, {4, "$10,606.70"},
    {5, "$9,676.67"},  {6, "$13,252.08"}, {7, "$59,777.15"}, {8, "$345.80"},
    {8, "$24,897.60"}, {9, "$93.06"},     {9, "$97.71"},     {10, "$132,094.04"},
};
// Figures quoted elsewhere that the calculators do not produce.
constexpr const char* kWrongFigures[] = {"59,777.14", "2,862.12", "28,606.71", "10,606.71"};

}  // namespace

TEST(HelpText, FunctionHelpsShowTheCalculatorsFigures) {
    for (const Example& e : kExamples)
        EXPECT_NE(TopicText(help::functionHelp(e.function)).find(e.figure), std::string::npos)
            << e.function << " " << e.figure;
    // Every function help, not only those with an example, must be free of every wrong figure. The
    // wrong figures carry no "$", so they are caught with or without one.
    for (int f = 0; f < help::kFunctionHelps; ++f)
        for (const char* wrong : kWrongFigures)
            EXPECT_EQ(TopicText(help::functionHelp(f)).find(wrong), std::string::npos) << f;
}

TEST(HelpText, SetupHelpHasEveryHeading) {
    const std::string text = TopicText(help::setupHelp());
    for (const char* heading :
         {"SCREEN COLORS:", "OUTPUT FORMAT:", "PRINTER PORT:", "SET TOP/BOTTOM MARGIN:",
          "SET LINES PER PAGE:", "PRINTER SETUP STRING:", "HEADER FILE NAME:", "FOOTER FILE NAME:",
          "SAVE:", "LOAD:"})
        EXPECT_NE(text.find(std::string("\n") + heading + "\n"), std::string::npos) << heading;
}

TEST(UserGuide, PlainTextPagesOfAtMost66Lines) {
    const std::string guide = Guide();
    ASSERT_FALSE(guide.empty());
    std::vector<std::string> pages;
    size_t start = 0;
    // Splits at each form feed; the text after the last one, possibly empty, is the last page, so
    // N form feeds give N + 1 pages.
    for (size_t ff; (ff = guide.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(guide.substr(start, ff - start));
    pages.push_back(guide.substr(start));
    EXPECT_GE(pages.size(), 10u);
    for (size_t p = 0; p < pages.size(); ++p) {
        int lines = 0;
        size_t lineStart = 0;
        // Runs one index past the end so that i == size closes a last line that has no LF. Any
        // byte below 0x20 or from 0x7F up, CR and tab included, is reported.
        for (size_t i = 0; i <= pages[p].size(); ++i) {
            if (i < pages[p].size() && pages[p][i] != '\n') {
                const unsigned char c = pages[p][i];
                EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "page " << p + 1 << " byte " << int(c);
                continue;
            }
            // "A\nB\n" counts 2 lines and stops here; "A\nB" also counts 2, the second closed by
            // the end of the page.
            if (i == pages[p].size() && lineStart == i) break;  // nothing after the last LF
            ++lines;
            // i - lineStart is the line's length without its LF.
            EXPECT_LE(i - lineStart, 80u) << "page " << p + 1 << " line " << lines;
            lineStart = i + 1;
        }
        EXPECT_LE(lines, 66) << "page " << p + 1;
    }
}

TEST(UserGuide, WorkedExamplesShowTheCalculatorsFigures) {
    const std::string guide = Guide();
    for (const Example& e : kExamples)
        EXPECT_NE(guide.find(e.figure), std::string::npos) << e.figure;
    for (const char* wrong : kWrongFigures)
        EXPECT_EQ(guide.find(wrong), std::string::npos) << wrong;
    // Each topic must appear somewhere in the guide, with the letter case given, as find compares
    // bytes exactly.
    for (const char* topic :
         {"Compute Loan Payments", "Compute Loan Amount", "LOAN COMPARISON", "Savings Planner",
          "Future value of regular deposits", "Present value of future amount",
          "Future value of single deposit", "Present value of withdrawals", "Withdrawal planner",
          "Graded savings", "Graded withdrawals", "RETIREMENT PLANNER", "PLAN FILES",
          "Command-line options", "VALINST", "SETUP SCREEN", "OUTPUT TABLES AND PRINTING"})
        EXPECT_NE(guide.find(topic), std::string::npos) << topic;
}
