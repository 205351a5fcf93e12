#include <cstring>

#include "tui_fixture.h"

using namespace tui;

namespace {

// A menu of the main menu's shape: thirteen entries of up to 53 cells with their hot keys.
constexpr MenuEntry kMainEntries[] = {
    {0, "LOANS       - Compute Loan Payments & interest tables"},
    {27, "            - Compute Loan Amount & interest tables"},
    {14, "            - Compare Loans"},
    {0, "SAVINGS     - Plan deposits to reach a future goal"},
    {38, "            - Future value of regular deposits"},
    {14, "            - Present value of future amount"},
    {14, "            - Future value of single deposit"},
    {0, "WITHDRAWALS - Present value of withdrawals"},
    {15, "            - Withdrawal planner"},
    {24, "INFLATION-BASED PLANS - Graded savings"},
    {33, "                      - Graded withdrawals"},
    {0, "RETIREMENT  - Plan accumulation & withdrawals"},
    {0, "QUIT        - exit to DOS"},
    {0, "*"},
};
constexpr MenuDef kMain = {"[ Main  Menu ]", kMainEntries};

constexpr MenuStyle kMainStyle{
    .frame = 0x71, .text = 0x71, .bar = 0x1F, .frameStyle = FRAME_DOUBLE, .clear = 0};
constexpr MenuStyle kSubStyle{
    .frame = 0x71, .text = 0x70, .bar = 0x1B, .frameStyle = FRAME_SINGLE, .clear = 0};

class MenuTest : public TuiTest {
  protected:
    int RunMain(int flags = MF_SHADOW | MF_HOTKEYS, int initial = 0) {
        return RunMenu(kMain, flags, 1, kMainStyle, initial);
    }
};

constexpr MenuEntry kThreeEntries[] = {{0, "Alpha  "}, {0, "Beta   "}, {2, "Gamma  "}, {0, "*"}};
constexpr MenuDef kThree = {"[T]", kThreeEntries};

// Records the screen at the first key read, so tests can look at a menu while it waits.
struct Capture {
    std::string cells;
    int level = -1;
    bool taken = false;
};
void CaptureOnce(platform::MemoryConsole&, void* ctx) {
    auto* c = static_cast<Capture*>(ctx);
    if (c->taken) return;
    c->taken = true;
    c->level = HighlightLevel();
    for (int r = 0; r < 25; ++r)
        for (int col = 0; col < 80; ++col) {
            int v = GetCell(r, col);
            c->cells += static_cast<char>(v & 0xFF);
            c->cells += static_cast<char>(v >> 8);
        }
}
int CapturedAttr(const Capture& c, int r, int col) {
    return static_cast<uint8_t>(c.cells[(r * 80 + col) * 2 + 1]);
}
int CapturedCh(const Capture& c, int r, int col) {
    return static_cast<uint8_t>(c.cells[(r * 80 + col) * 2]);
}

}  // namespace

TEST_F(MenuTest, MainMenuPlacementFrameAndShadow) {
    FillRect(0, 0, 24, 79, 0x17);
    Capture cap;
    mc.setBeforeKey(CaptureOnce, &cap);
    mc.key(KC_ENTER);
    EXPECT_EQ(RunMain(), 0);
    // Entries on rows 6 to 18 from column 14.
    EXPECT_EQ(CapturedCh(cap, 6, 14), 'L');
    EXPECT_EQ(CapturedCh(cap, 18, 14), 'Q');
    // Double frame rows 5 to 19, columns 12 to 68.
    EXPECT_EQ(CapturedCh(cap, 5, 12), 0xC9);
    EXPECT_EQ(CapturedCh(cap, 5, 68), 0xBB);
    EXPECT_EQ(CapturedCh(cap, 19, 12), 0xC8);
    EXPECT_EQ(CapturedCh(cap, 19, 68), 0xBC);
    // Title centred in the top line.
    const char* title = "[ Main  Menu ]";
    int tc = 14 + (53 - static_cast<int>(std::strlen(title))) / 2;
    for (int i = 0; title[i]; ++i) EXPECT_EQ(CapturedCh(cap, 5, tc + i), title[i]);
    // Shadow: column 69 of rows 6 to 19, row 20 from column 13 to 69.
    for (int r = 6; r <= 19; ++r) EXPECT_EQ(CapturedAttr(cap, r, 69), 0x08) << r;
    EXPECT_EQ(CapturedAttr(cap, 5, 69), 0x17);
    for (int c = 13; c <= 69; ++c) EXPECT_EQ(CapturedAttr(cap, 20, c), 0x08) << c;
    EXPECT_EQ(CapturedAttr(cap, 20, 12), 0x17);
    EXPECT_EQ(CapturedAttr(cap, 20, 70), 0x17);
    // The bar on the first entry, 53 cells wide; hot-key letters in white.
    EXPECT_EQ(CapturedAttr(cap, 6, 14), 0x1F);
    EXPECT_EQ(CapturedAttr(cap, 6, 66), 0x1F);
    EXPECT_EQ(CapturedAttr(cap, 7, 14 + 27), 0x7F);
    EXPECT_EQ(CapturedCh(cap, 7, 14 + 27), 'A');
    EXPECT_EQ(CapturedAttr(cap, 7, 14), 0x71);
    EXPECT_EQ(cap.level, 1);
    EXPECT_EQ(HighlightLevel(), 0);
}

TEST_F(MenuTest, HotKeysChooseAtOnceAndOtherKeysDoNothing) {
    struct Case {
        int key;
        int result;
    } cases[] = {{'t', 10}, {'T', 10}, {'d', 4}, {'i', 8}, {'q', 12}, {'l', 0}};
    for (const Case& c : cases) {
        mc.clearScript();
        mc.key('1').key(c.key);  // "1" does nothing
        EXPECT_EQ(RunMain(), c.result) << static_cast<char>(c.key);
    }
    mc.clearScript();
    mc.key(KC_ESC);
    EXPECT_EQ(RunMain(), NAV_ESC);
}

TEST_F(MenuTest, ArrowsWrapHomeEndAndUnassignedExtendedKeySelects) {
    struct Case {
        std::vector<int> keys;  // extended scan codes, then Enter
        int result;
    } cases[] = {
        {{KC_UP}, 12},           // Up on entry 0 goes to the last entry
        {{KC_END, KC_DOWN}, 0},  // Down on the last goes to entry 0
        {{KC_DOWN, KC_DOWN}, 2},
        {{KC_END, KC_HOME}, 0},
        {{KC_LEFT, KC_RIGHT}, 0},  // nothing in a centred menu
        {{KC_F1 + 4}, 0},          // F5 without a handler: ignored
    };
    for (const Case& c : cases) {
        mc.clearScript();
        for (int k : c.keys) mc.ext(k);
        mc.key(KC_ENTER);
        EXPECT_EQ(RunMain(), c.result);
    }
    mc.clearScript();
    mc.ext(KC_DOWN).ext(KC_OTHER_EXTENDED);  // Ctrl+Left, unassigned: selects the highlighted entry
    EXPECT_EQ(RunMain(), 1);
    mc.clearScript();
    mc.key(KEY_ALT).key(KC_ENTER);  // holding Alt changes nothing
    EXPECT_EQ(RunMain(), 0);
}

TEST_F(MenuTest, InitialEntryAndOutOfRangeInitial) {
    mc.key(KC_ENTER);
    EXPECT_EQ(RunMain(MF_SHADOW | MF_HOTKEYS, 9), 9);
    mc.key(KC_ENTER);
    EXPECT_EQ(RunMain(MF_SHADOW | MF_HOTKEYS, NAV_ESC), 0);
}

TEST_F(MenuTest, SavedMenuRestoresScreenAndCursor) {
    Pattern();
    SetCursor(3, 4);
    ShowCursor();
    std::string before = Snapshot();
    mc.ext(KC_DOWN).key(KC_ENTER);
    EXPECT_EQ(RunMenu(kThree, MF_SAVE | MF_SHADOW | MF_HOTKEYS, 1, kSubStyle, 0), 1);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(CursorRow(), 3);
    EXPECT_EQ(CursorCol(), 4);
    EXPECT_TRUE(IsCursorVisible());
    // The same with the fallback buffer.
    SetPopupAllocationFails(true);
    mc.key(KC_ESC);
    EXPECT_EQ(RunMenu(kThree, MF_SAVE | MF_SHADOW, 1, kSubStyle, 0), NAV_ESC);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(MenuTest, PopupMenuPlacementAndArrowExits) {
    struct Case {
        int col;
        int left;  // first entry column
    } cases[] = {{40, 40 - 3}, {2, 2}, {78, 78 - 7}};
    for (const Case& c : cases) {
        mc.clearScript();
        Capture cap;
        mc.setBeforeKey(CaptureOnce, &cap);
        SetCursor(10, c.col);
        mc.ext(KC_RIGHT);
        EXPECT_EQ(RunMenu(kThree, MF_SAVE | MF_ATCURSOR | MF_HOTKEYS, 1, kSubStyle, 0), NAV_RIGHT);
        EXPECT_EQ(CapturedCh(cap, 10, c.left), 'A') << c.col;
        mc.setBeforeKey(nullptr, nullptr);
    }
    SetCursor(10, 40);
    mc.ext(KC_LEFT);
    EXPECT_EQ(RunMenu(kThree, MF_SAVE | MF_ATCURSOR, 1, kSubStyle, 0), NAV_LEFT);
    mc.ext(KC_F1 + 4);
    EXPECT_EQ(RunMenu(kThree, MF_SAVE | MF_ATCURSOR | MF_FKEYSEXIT, 1, kSubStyle, 0), 2008);
    mc.ext(KC_INS).key('m');  // Ins resumes the bar; "m" is Gamma's hot key
    EXPECT_EQ(RunMenu(kThree, MF_SAVE | MF_ATCURSOR | MF_HOTKEYS, 1, kSubStyle, 0), 2);
}

TEST_F(MenuTest, HotKeyTableAllocationFailureReturnsMinusOne) {
    SetMenuAllocationFails(true);
    std::string before = Snapshot();
    EXPECT_EQ(RunMain(), -1);
    EXPECT_EQ(Snapshot(), before);
    SetMenuAllocationFails(false);
}

TEST_F(MenuTest, GridMovesBetweenColumns) {
    // rows 10, count 25: three columns, the last one short.
    struct Case {
        int from;
        int key;
        int to;
    } cases[] = {
        {3, KC_RIGHT, 13}, {13, KC_RIGHT, 23}, {23, KC_RIGHT, 3}, {3, KC_LEFT, 13},
        {13, KC_LEFT, 3},  {10, KC_UP, 19},    {19, KC_DOWN, 10}, {0, KC_UP, 9},
        {12, KC_HOME, 10}, {12, KC_END, 19},   {21, KC_END, 24},  {24, KC_DOWN, 20},
    };
    for (const Case& c : cases) {
        mc.clearScript();
        mc.ext(c.key).key(KC_ENTER);
        int pos = c.from;
        int r = SelectGrid(GM_GRID, 10, 25, 12, 2, 4, pos, 0x70, nullptr, 0);
        HighlightPop();
        EXPECT_EQ(r, c.to) << "from " << c.from << " key " << c.key;
        EXPECT_EQ(pos, c.to);
        EXPECT_EQ(RememberedPosition(), c.to);
    }
}

TEST_F(MenuTest, GridEdgeExitsAndNavCodes) {
    struct Case {
        int from;
        int key;
        int mode;
        int result;
    } cases[] = {
        {0, KC_UP, GM_EDGEEXIT, NAV_UP},
        {4, KC_DOWN, GM_EDGEEXIT, NAV_DOWN},
        {2, KC_PGUP, 0, NAV_PGUP},
        {2, KC_PGDN, 0, NAV_PGDN},
        {2, KC_INS, 0, NAV_INS},
        {2, KC_DEL, 0, NAV_DEL},
        {2, KC_LEFT, GM_ARROWEXIT, NAV_LEFT},
        {2, KC_RIGHT, GM_ARROWEXIT, NAV_RIGHT},
        {2, KC_F1 + 9, 0, NAV_F1 + 9},
    };
    for (const Case& c : cases) {
        mc.clearScript();
        mc.ext(c.key);
        int pos = c.from;
        int r = SelectGrid(c.mode, 5, 5, 10, 2, 4, pos, 0x70, nullptr, 0);
        HighlightPop();
        EXPECT_EQ(r, c.result) << c.key;
        EXPECT_EQ(HighlightLevel(), 0);
    }
}

// F10 is the top of the function-key range that ends a pop-up with MF_FKEYSEXIT; F11 above
// it is an unassigned extended key and selects the entry, as Enter does; a centred menu
// ignores F10 like any function key without a handler.
TEST_F(MenuTest, FunctionKeyAtTheTopOfThePopupRange) {
    struct Case {
        const char* name;
        int flags;
        std::vector<int> keys;  // extended, then Enter
        int result;
    } cases[] = {
        {"F10 ends the pop-up", MF_SAVE | MF_ATCURSOR | MF_FKEYSEXIT, {KC_DOWN, KC_F10}, NAV_F10},
        {"F11 selects", MF_SAVE | MF_ATCURSOR | MF_FKEYSEXIT, {KC_DOWN, KC_F11}, 1},
        {"F10 without MF_FKEYSEXIT", MF_SAVE | MF_ATCURSOR, {KC_DOWN, KC_F10}, 1},
        {"F10 in a centred menu", MF_SAVE, {KC_F10, KC_DOWN, KC_DOWN}, 2},
    };
    for (const Case& c : cases) {
        mc.clearScript();
        for (int k : c.keys) mc.ext(k);
        mc.key(KC_ENTER);
        SetCursor(10, 40);
        EXPECT_EQ(RunMenu(kThree, c.flags, 1, kSubStyle, 0), c.result) << c.name;
        EXPECT_EQ(HighlightLevel(), 0) << c.name;
    }
}

TEST_F(MenuTest, RememberedPositionResumesForNavCodes) {
    mc.ext(KC_DOWN).ext(KC_DOWN).ext(KC_PGDN);
    int pos = 0;
    EXPECT_EQ(SelectGrid(0, 5, 5, 10, 2, 4, pos, 0x70, nullptr, 0), NAV_PGDN);
    mc.key(KC_ENTER);
    pos = NAV_PGDN;  // passing the code back resumes where the bar was
    EXPECT_EQ(SelectGrid(0, 5, 5, 10, 2, 4, pos, 0x70, nullptr, 0), 2);
    HighlightPop();
}

namespace {
constexpr MenuEntry kP0[] = {{0, "One  "}, {0, "Two  "}, {0, "*"}};
constexpr MenuEntry kP1[] = {{0, "Three"}, {0, "*"}};
constexpr MenuEntry kP2[] = {{0, "Four "}, {0, "*"}};
constexpr MenuEntry kP3[] = {{0, "Five "}, {1, "Six  "}, {0, "*"}};
constexpr MenuDef kBarMenus[] = {{"", kP0}, {"", kP1}, {"", kP2}, {"", kP3}};
constexpr MenuBar kBar{
    .text = " Bar", .row = 24, .left = 16, .cellWidth = 15, .count = 4, .menus = kBarMenus};
constexpr MenuBarStyle kBarStyle{.text = 0x70,
                                 .bar = 0x4F,
                                 .menu = {.frame = 0x0E,
                                          .text = 0x07,
                                          .bar = 0x4F,
                                          .frameStyle = FRAME_SINGLE,
                                          .clear = ATTR_NORMAL}};
}  // namespace

TEST_F(MenuTest, MenuBarOpensNeighboursAndWrapsAround) {
    Pattern();
    std::string before = Snapshot();
    // Open the last title's pop-up, press Right: the first title's pop-up opens; Down, Enter.
    int current = 3;
    mc.ext(KC_RIGHT).ext(KC_DOWN).key(KC_ENTER);
    int r = RunMenuBar(kBar, kBarStyle, current, 0);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(current, 0);
    // Everything but the bar row is as before.
    std::string after = Snapshot();
    EXPECT_EQ(after.substr(0, 24 * 160), before.substr(0, 24 * 160));
    // Left from the first wraps to the last; Esc ends the bar.
    current = 0;
    mc.ext(KC_LEFT).key('i');
    EXPECT_EQ(RunMenuBar(kBar, kBarStyle, current, 0), 1);
    EXPECT_EQ(current, 3);
    mc.key(KC_ESC);
    EXPECT_EQ(RunMenuBar(kBar, kBarStyle, current, 0), NAV_ESC);
    EXPECT_EQ(HighlightLevel(), 0);
}

namespace {
SelectionState g_saved;
int g_helpResult = 0;
void HelpLikeHandler() {
    SaveSelectionState(g_saved);
    g_helpResult = RunMenu(kThree, MF_SAVE | MF_SHADOW, 1, kSubStyle, 2);
    RestoreSelectionState(g_saved);
}
}  // namespace

TEST_F(MenuTest, HandlerMenusInsideAMenuLeaveItIntact) {
    SetFunctionKeyHandler(HelpLikeHandler, 0);
    FillRect(0, 0, 24, 79, 0x17);
    // Main menu: Down twice, F1 (the handler's menu: Enter), then Enter on the main menu.
    mc.ext(KC_DOWN).ext(KC_DOWN).ext(KC_F1).key(KC_ENTER).key(KC_ENTER);
    EXPECT_EQ(RunMain(), 2);
    EXPECT_EQ(g_helpResult, 2);
    EXPECT_EQ(HighlightLevel(), 0);
    // The main menu is drawn without any leftover highlight.
    for (int r = 6; r <= 18; ++r) EXPECT_NE(Attr(r, 20), 0x1B) << r;
}

namespace {

TEST_F(MenuTest, AClickOnAnEntryChoosesItAsItsHotKeyWould) {
    // SAVINGS on row 9; the frame, a blank row and the wheel first.
    mc.click(5, 12).click(2, 40).click(9, 30);
    EXPECT_EQ(RunMain(), 3);
    EXPECT_EQ(mc.keysLeft(), 0u);
    // The blank beside an entry belongs to it; an entry without a letter of its own too.
    mc.click(18, 13);
    EXPECT_EQ(RunMain(), 12);
    mc.click(7, 66);
    EXPECT_EQ(RunMain(), 1);
}

TEST_F(MenuTest, TheWheelMovesTheBar) {
    mc.wheelDown().wheelDown().wheelUp().key(KC_ENTER);
    EXPECT_EQ(RunMain(), 1);
}

}  // namespace
