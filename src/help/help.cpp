/*
 * Shows help in pop-up windows over the main screen. RunHelp saves the cursor, the selection state
 * and the whole screen, then picks what to show from the context: the setup topic, the running
 * function's topic, or a choice from the three-group menu bar. It puts everything back afterwards.
 * ShowTopic pages through a topic, drawing each page with ShowPage and using the key it returns to
 * decide whether to go back, go on or close.
 */
#include "help/help.h"

#include <cstring>

#include "config/color_scheme.h"
#include "tui/hit_map.h"
#include "tui/menu.h"
#include "tui/screen.h"

namespace help {

namespace {

// The whole 25-row screen, saved and restored around the help.
constexpr int kScreenCells = 25 * tui::kCols;

// The help menu bar: the main screen's F1 prompt line, with three 15-cell title cells from
// column 15, one per group.
constexpr const char* kBarText =
    " F1:Help Menu   General Help   Function Help  Print Manual                      ";
// Title cells span columns 15–29, 30–44 and 45–59 of the bottom row.
constexpr int kBarCellWidth = 15;
constexpr int kBarLeft = 15;
constexpr int kBarRow = 24;

constexpr tui::MenuEntry kGeneralEntries[] = {
    {0, "Navigating VALMOR"},
    {0, "Help on F2 setup screen"},
    {0, "*"},
};
// The position of an entry is the item index RunHelp hands to functionHelp; "*" ends the list.
constexpr tui::MenuEntry kFunctionEntries[] = {
    {13, " Installment Loans (payments)"},
    {20, " Installment Loans (amount)"},
    {6, " Loan Comparisons "},
    {1, " Savings Planner"},
    {17, " Regular Savings Deposits"},
    {1, " Present Value"},
    {1, " Future Value"},
    {19, " Present Value of Withdrawals"},
    {1, " Withdrawal Planner"},
    {1, " Graded Savings"},
    {10, " Graded Withdrawals"},
    {1, " Retirement Planner"},
    {0, "*"},
};
constexpr tui::MenuEntry kPrintEntries[] = {
    {0, "Print the user's guide"},
    {0, "*"},
};
const tui::MenuDef kHelpMenus[] = {
    {"<GENERAL HELP>", kGeneralEntries},
    {"<FUNCTION HELPS>", kFunctionEntries},
    {"<PRINT MANUAL>", kPrintEntries},
};
// The bar opens on this group.
constexpr int kFunctionGroup = 1;

int Length(const char* s) {
    return static_cast<int>(std::strlen(s));
}

}  // namespace

PageKey ShowPage(const HelpPage& page) {
    const uint8_t frame = config::color(config::CLR_HELP_MESSAGE_FRAME);
    const uint8_t text = config::color(config::CLR_HELP_MESSAGE_TEXT);
    // A shadow below and right of the window, then the frame and the cleared text area.
    tui::RecolorRect(3, 8, 20, 68, tui::ATTR_SHADOW);
    tui::DrawFrame(2, 6, 20, 67, frame, tui::FRAME_SINGLE);
    tui::FillRect(3, 7, 18, 65, text);
    tui::PutText(2, 39 - Length(page.title) / 2, frame, page.title);
    // A page ends after kPageLines lines or at a line starting with '*', whichever comes first.
    for (int i = 0; i < kPageLines && page.lines[i][0] != '*'; ++i)
        tui::PutText(3 + i, 8, text, page.lines[i]);
    constexpr const char* kContinue = "(press any key to continue)";
    tui::PutTextKeepAttr(22, 39 - Length(kContinue) / 2, kContinue);
    // A click on the window is a key press; the wheel turns the pages as the arrows do.
    tui::HitScope places(tui::HitScope::Modal);
    // Rows 2–21, columns 6–67 cover the frame and the text area.
    for (int r = 2; r <= 21; ++r) places.add(r, 6, 67, tui::HitKey{tui::KC_ENTER});
    // The wheel gives extended Up/Down, so ShowTopic treats it like the arrow keys.
    places.setWheel(tui::HitKey{tui::KC_UP, true}, tui::HitKey{tui::KC_DOWN, true});
    PageKey key;
    key.code = tui::ReadKey(tui::KF_ANY | tui::KF_CURSOR | tui::KF_FKEYS, &key.extended);
    return key;
}

void ShowTopic(const HelpTopic& topic) {
    int page = 0;
    for (;;) {
        const PageKey key = ShowPage(topic.pages[page]);
        // With a single page, any key closes the topic.
        if (topic.count <= 1) return;
        if (!key.extended && key.code == tui::KC_ESC) return;
        // Extended Up goes back a page but stays on page 0. On the last page, extended Down
        // redraws the same page and any other key closes. Before the last page, every other key
        // moves on. Example: count 3, page 2, Enter → return.
        const bool last = page == topic.count - 1;
        if (key.extended && key.code == tui::KC_UP) {
            if (page > 0) --page;
        } else if (last) {
            if (!(key.extended && key.code == tui::KC_DOWN)) return;
        } else {
            ++page;
        }
    }
}

int RunHelpMenuBar(int initialItem, int& group) {
    // The group is set before the bar runs and is passed on, so the caller reads the group finally
    // chosen.
    group = kFunctionGroup;
    tui::MenuBar bar;
    bar.text = kBarText;
    bar.row = kBarRow;
    bar.left = kBarLeft;
    bar.cellWidth = kBarCellWidth;
    bar.count = 3;
    bar.menus = kHelpMenus;
    tui::MenuBarStyle style;
    style.text = config::color(config::CLR_BOTTOM_PROMPT);
    style.bar = config::color(config::CLR_HELP_BAR);
    style.menu.frame = config::color(config::CLR_HELP_FRAME);
    style.menu.text = config::color(config::CLR_HELP_MENU);
    style.menu.bar = config::color(config::CLR_HELP_BAR);
    return tui::RunMenuBar(bar, style, group, initialItem);
}

void RunHelp(const HelpContext& context) {
    const bool cursorShown = tui::IsCursorVisible();
    const int row = tui::CursorRow(), col = tui::CursorCol();
    tui::HideCursor();
    tui::SelectionState selection;
    tui::SaveSelectionState(selection);
    // Without a buffer the help still runs, but the screen is then not put back.
    uint8_t* saved = tui::AllocPopupBuffer(tui::RectBytes(0, kScreenCells));
    if (saved) tui::SaveRect(saved, 0, kScreenCells);

    if (context.inSetup) {
        ShowTopic(setupHelp());
    } else if (context.runningHelp >= 0) {
        ShowTopic(functionHelp(context.runningHelp));
    } else {
        int group = kFunctionGroup;
        const int item = RunHelpMenuBar(context.menuHelp, group);
        // Only items below 2000 show anything; any other result leaves the help at once.
        if (item < 2000) {
            if (group == 0)
                ShowTopic(item == 0 ? navigationHelp() : setupHelp());
            else if (group == kFunctionGroup)
                ShowTopic(functionHelp(item));
            else
                PrintUserGuide();
        }
    }

    // Each saved part is put back: the screen, the cursor position, the selection, and then the
    // cursor's visibility.
    if (saved) tui::RestoreRect(saved, 0, kScreenCells);
    tui::FreePopupBuffer(saved);
    tui::SetCursor(row, col);
    tui::RestoreSelectionState(selection);
    if (cursorShown) tui::ShowCursor();
}

}  // namespace help
