#include "help/help.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/color_scheme.h"
#include "config/config.h"
#include "help/help_bar_probe.h"
#include "platform/memory_console.h"
#include "platform/printer.h"
#include "report/sink.h"
#include "tui/menu.h"
#include "tui/screen.h"

namespace {

namespace fs = std::filesystem;

std::string Row(int row, int col = 0, int n = 80) {
    std::string s;
    for (int c = col; c < col + n; ++c) s += static_cast<char>(tui::GetCell(row, c) & 0xFF);
    return s;
}

// The help page title on row 2, from its opening to its closing bracket.
std::string PageTitle() {
    std::string row = Row(2);
    size_t open = row.find('['), close = row.find(']');
    if (open == std::string::npos || close == std::string::npos) return "";
    return row.substr(open, close - open + 1);
}

// Records the page title shown at every key wait.
void RecordTitle(platform::MemoryConsole&, void* ctx) {
    static_cast<std::vector<std::string>*>(ctx)->push_back(PageTitle());
}

class HelpTest : public ::testing::Test {
  protected:
    platform::MemoryConsole mc;
    void SetUp() override {
        tui::ResetScreenState();
        tui::ResetSelectionState();
        platform::setConsole(&mc);
        config::setConfigDefaults();
        tui::ClearScreen(0x17);
    }
    void TearDown() override { platform::setConsole(nullptr); }
};

std::string LoanTitle(int page) {
    return "[ Help on Loans (page " + std::to_string(page) + " of 2) ]";
}
std::string RetirementTitle(int page) {
    return "[ Help on Retirement Planning (page " + std::to_string(page) + " of 6) ]";
}

}  // namespace

// Which pages a key sequence shows, and that the topic ends exactly after the last key.
TEST_F(HelpTest, PagingRules) {
    struct Key {
        int code;
        bool extended;
    };
    const Key up{tui::KC_UP, true}, down{tui::KC_DOWN, true}, esc{tui::KC_ESC, false},
        enter{tui::KC_ENTER, false}, letter{'x', false}, letterH{'H', false},
        f5{tui::KC_F1 + 4, true};
    struct Case {
        const char* name;
        int topic;  // function index
        std::vector<Key> keys;
        std::vector<std::string> shown;
    } cases[] = {
        {"a letter goes on, Enter ends the last page",
         0,
         {letter, enter},
         {LoanTitle(1), LoanTitle(2)}},
        {"Down goes on, Down keeps the last page, Esc ends",
         0,
         {down, down, esc},
         {LoanTitle(1), LoanTitle(2), LoanTitle(2)}},
        {"Up on page 1 shows page 1 again",
         0,
         {up, letter, up, esc},
         {LoanTitle(1), LoanTitle(1), LoanTitle(2), LoanTitle(1)}},
        {"H typed is a letter, not the Up key", 0, {letter, letterH}, {LoanTitle(1), LoanTitle(2)}},
        {"an unused function key goes on", 0, {f5, esc}, {LoanTitle(1), LoanTitle(2)}},
        {"Esc on page 1 ends at once", 11, {esc}, {RetirementTitle(1)}},
        {"back and forth in six pages",
         11,
         {letter, enter, up, esc},
         {RetirementTitle(1), RetirementTitle(2), RetirementTitle(3), RetirementTitle(2)}},
        {"to the last page, Down stays, a letter ends",
         11,
         {enter, enter, enter, enter, enter, down, letter},
         {RetirementTitle(1), RetirementTitle(2), RetirementTitle(3), RetirementTitle(4),
          RetirementTitle(5), RetirementTitle(6), RetirementTitle(6)}},
        {"a one-page topic ends with Up", 7, {up}, {"[ Present Value of Withdrawals Help ]"}},
        {"a one-page topic ends with Down", 1, {down}, {"[ Help on Compute Loan Amount ]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mc.clearScript();
        for (const Key& k : c.keys) mc.push({k.code, k.extended});
        std::vector<std::string> shown;
        mc.setBeforeKey(RecordTitle, &shown);
        help::ShowTopic(help::functionHelp(c.topic));
        mc.setBeforeKey(nullptr, nullptr);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(mc.keysLeft(), 0u) << "the topic ended before its last key";
    }
}

// The mouse on a help page: a click on the window is a key press, a click beside it
// nothing; the wheel turns the pages as Up and Down do.
TEST_F(HelpTest, ClicksAndTheWheelTurnThePages) {
    std::vector<std::string> shown;
    mc.clearScript();
    mc.click(10, 40)      // on the window: page 2
        .click(10, 2)     // beside it: nothing
        .wheelUp(10, 40)  // back to page 1
        .wheelDown(10, 40)
        .wheelDown(10, 40)  // pages 2 and 3
        .key(tui::KC_ESC);
    mc.setBeforeKey(RecordTitle, &shown);
    help::ShowTopic(help::functionHelp(11));
    mc.setBeforeKey(nullptr, nullptr);
    // Page 2 is still there when the record after the click beside the window is read.
    EXPECT_EQ(shown, (std::vector<std::string>{RetirementTitle(1), RetirementTitle(2),
                                               RetirementTitle(2), RetirementTitle(1),
                                               RetirementTitle(2), RetirementTitle(3)}));
    EXPECT_EQ(mc.keysLeft(), 0u);
}

TEST_F(HelpTest, PageLayout) {
    const int frame = config::kColorDefaults[config::CLR_HELP_MESSAGE_FRAME];
    const int text = config::kColorDefaults[config::CLR_HELP_MESSAGE_TEXT];
    tui::PutText(22, 20, 0x1E, "0123456789012345678901234567890123456789");
    mc.key('x');
    const help::HelpPage& page = help::setupHelp().pages[0];
    help::PageKey key = help::ShowPage(page);
    EXPECT_EQ(key.code, 'x');
    EXPECT_FALSE(key.extended);

    // Title centred on the top frame line, from column 39 - length / 2.
    EXPECT_EQ(Row(2, 25, 29), "[ Setup Help  (page 1 of 4) ]");
    EXPECT_EQ(tui::GetCell(2, 25) >> 8, frame);
    // Frame rows 2 to 22, columns 6 to 73.
    EXPECT_EQ(tui::GetCell(2, 6), frame * 256 + 0xDA);
    EXPECT_EQ(tui::GetCell(22, 73), frame * 256 + 0xD9);
    EXPECT_EQ(tui::GetCell(12, 6), frame * 256 + 0xB3);
    // The 19 lines from row 3, column 8, in the text colour; column 7 is cleared.
    for (int i = 0; i < help::kPageLines; ++i) {
        std::string line = page.lines[i];
        EXPECT_EQ(Row(3 + i, 8, static_cast<int>(line.size())), line) << i;
        EXPECT_EQ(tui::GetCell(3 + i, 7), text * 256 + ' ') << i;
        EXPECT_EQ(tui::GetCell(3 + i, 72), text * 256 + ' ') << i;
    }
    EXPECT_EQ(Row(21, 8, 9), " more ...");
    // The shadow keeps the characters below and right of the window.
    EXPECT_EQ(tui::GetCell(23, 8), tui::ATTR_SHADOW * 256 + ' ');
    EXPECT_EQ(tui::GetCell(3, 75), tui::ATTR_SHADOW * 256 + ' ');
    EXPECT_EQ(tui::GetCell(3, 76) >> 8, 0x17);
    // The continue line sits on the bottom frame line, in the frame's colours.
    EXPECT_EQ(Row(22, 26, 27), "(press any key to continue)");
    EXPECT_EQ(tui::GetCell(22, 26) >> 8, frame);
}

TEST_F(HelpTest, ContextChoosesTheTopicAndTheScreenComesBack) {
    struct Case {
        help::HelpContext context;
        std::string title;
    } cases[] = {
        {{0, 0, false}, LoanTitle(1)},
        {{11, 3, false}, RetirementTitle(1)},
        {{4, 0, true}, "[ Setup Help  (page 1 of 4) ]"},
        {{-1, 0, true}, "[ Setup Help  (page 1 of 4) ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        tui::ClearScreen(0x17);
        tui::PutText(5, 3, 0x1B, "a calculator page");
        tui::SetCursor(5, 20);
        tui::ShowCursor();
        std::vector<platform::Cell> before(tui::Cells(), tui::Cells() + 2000);
        std::vector<std::string> shown;
        mc.clearScript();
        mc.key(tui::KC_ESC);
        mc.setBeforeKey(RecordTitle, &shown);
        help::RunHelp(c.context);
        mc.setBeforeKey(nullptr, nullptr);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], c.title);
        EXPECT_FALSE(mc.presentedCursorVisible()) << "the cursor is hidden during the help";
        EXPECT_EQ(std::vector<platform::Cell>(tui::Cells(), tui::Cells() + 2000), before);
        EXPECT_EQ(tui::CursorRow(), 5);
        EXPECT_EQ(tui::CursorCol(), 20);
        EXPECT_TRUE(tui::IsCursorVisible());
    }
}

TEST_F(HelpTest, HelpBarOpensOnTheRememberedEntry) {
    struct Case {
        int remembered;
        int row;  // the function list's items stand on rows 11 to 22
    } cases[] = {{7, 18}, {0, 11}, {11, 22}, {tui::NAV_ESC, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remembered);
        BarProbe probe;
        mc.clearScript();
        mc.key(tui::KC_ESC);
        mc.setBeforeKey(FindHelpBar, &probe);
        int group = -1;
        EXPECT_EQ(help::RunHelpMenuBar(c.remembered, group), tui::NAV_ESC);
        mc.setBeforeKey(nullptr, nullptr);
        EXPECT_EQ(probe.itemRow, c.row);
        EXPECT_EQ(probe.barTitle, " Function Help ");
    }
    // The bar text is the main screen's F1 prompt line.
    EXPECT_EQ(Row(24), std::string(" F1:Help Menu   General Help   Function Help  Print Manual") +
                           std::string(22, ' '));
}

TEST_F(HelpTest, HelpBarChoices) {
    int group = -1;
    // Enter on the opening item.
    mc.key(tui::KC_ENTER);
    EXPECT_EQ(help::RunHelpMenuBar(9, group), 9);
    EXPECT_EQ(group, 1);
    // Left opens the general help list on its first item; H is its second item's letter.
    mc.ext(tui::KC_LEFT).key('h');
    EXPECT_EQ(help::RunHelpMenuBar(9, group), 1);
    EXPECT_EQ(group, 0);
    // Right opens the print list; t is "Graded Withdrawals" only in the function list.
    mc.ext(tui::KC_RIGHT).key(tui::KC_ENTER);
    EXPECT_EQ(help::RunHelpMenuBar(9, group), 0);
    EXPECT_EQ(group, 2);
    mc.key('t');
    EXPECT_EQ(help::RunHelpMenuBar(0, group), 10);
    EXPECT_EQ(group, 1);
}

// Every function help's hot letter picks its own item, in either case, wherever the list
// opened; "L" is the payments loan help and "i" the withdrawals help, not the other way.
TEST_F(HelpTest, FunctionHelpHotLetters) {
    const char letters[] = "LACSDPFIWGTR";
    for (int item = 0; item < 12; ++item) {
        for (char key : {letters[item], static_cast<char>(letters[item] + ('a' - 'A'))}) {
            SCOPED_TRACE(std::string(1, key));
            int group = -1;
            mc.key(key);
            EXPECT_EQ(help::RunHelpMenuBar(11 - item, group), item);
            EXPECT_EQ(group, 1);
        }
    }
}
