#include <cstring>

#include "app/shell.h"
#include "tui_fixture.h"

using namespace tui;

namespace {

class MenuTest : public TuiTest {
  protected:
    int RunMain(int flags = MF_SHADOW | MF_HOTKEYS, int initial = 0) {
        return RunMenu(app::kMainMenu, flags, 1, 0, 0x71, 0x71, 0x1F, FRAME_DOUBLE, initial);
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
    mc.key(KEY_ENTER);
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
    mc.key(KEY_ESC);
    EXPECT_EQ(RunMain(), NAV_ESC);
}

TEST_F(MenuTest, ArrowsWrapHomeEndAndUnassignedExtendedKeySelects) {
    struct Case {
        std::vector<int> keys;  // extended scan codes, then Enter
        int result;
    } cases[] = {
        {{KEY_UP}, 12},            // Up on entry 0 goes to the last entry
        {{KEY_END, KEY_DOWN}, 0},  // Down on the last goes to entry 0
        {{KEY_DOWN, KEY_DOWN}, 2},
        {{KEY_END, KEY_HOME}, 0},
        {{KEY_LEFT, KEY_RIGHT}, 0},  // nothing in a centred menu
        {{KEY_F1 + 4}, 0},           // F5 without a handler: ignored
    };
    for (const Case& c : cases) {
        mc.clearScript();
        for (int k : c.keys) mc.ext(k);
        mc.key(KEY_ENTER);
        EXPECT_EQ(RunMain(), c.result);
    }
    mc.clearScript();
    mc.ext(KEY_DOWN).ext(115);  // Ctrl+Left, unassigned: selects the highlighted entry
    EXPECT_EQ(RunMain(), 1);
    mc.clearScript();
    mc.key(KEY_ALT).key(KEY_ENTER);  // holding Alt changes nothing
    EXPECT_EQ(RunMain(), 0);
}

TEST_F(MenuTest, InitialEntryAndOutOfRangeInitial) {
    mc.key(KEY_ENTER);
    EXPECT_EQ(RunMain(MF_SHADOW | MF_HOTKEYS, 9), 9);
    mc.key(KEY_ENTER);
    EXPECT_EQ(RunMain(MF_SHADOW | MF_HOTKEYS, NAV_ESC), 0);
}

TEST_F(MenuTest, SavedMenuRestoresScreenAndCursor) {
    Pattern();
    SetCursor(3, 4);
    ShowCursor();
    std::string before = Snapshot();
    mc.ext(KEY_DOWN).key(KEY_ENTER);
    EXPECT_EQ(
        RunMenu(kThree, MF_SAVE | MF_SHADOW | MF_HOTKEYS, 1, 0, 0x71, 0x70, 0x1B, FRAME_SINGLE, 0),
        1);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(CursorRow(), 3);
    EXPECT_EQ(CursorCol(), 4);
    EXPECT_TRUE(IsCursorVisible());
    // The same with the fallback buffer.
    SetPopupAllocationFails(true);
    mc.key(KEY_ESC);
    EXPECT_EQ(RunMenu(kThree, MF_SAVE | MF_SHADOW, 1, 0, 0x71, 0x70, 0x1B, FRAME_SINGLE, 0),
              NAV_ESC);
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
        mc.ext(KEY_RIGHT);
        EXPECT_EQ(RunMenu(kThree, MF_SAVE | MF_ATCURSOR | MF_HOTKEYS, 1, 0, 0x71, 0x70, 0x1B,
                          FRAME_SINGLE, 0),
                  NAV_RIGHT);
        EXPECT_EQ(CapturedCh(cap, 10, c.left), 'A') << c.col;
        mc.setBeforeKey(nullptr, nullptr);
    }
    SetCursor(10, 40);
    mc.ext(KEY_LEFT);
    EXPECT_EQ(RunMenu(kThree, MF_SAVE | MF_ATCURSOR, 1, 0, 0x71, 0x70, 0x1B, FRAME_SINGLE, 0),
              NAV_LEFT);
    mc.ext(KEY_F1 + 4);
    EXPECT_EQ(RunMenu(kThree, MF_SAVE | MF_ATCURSOR | MF_FKEYSEXIT, 1, 0, 0x71, 0x70, 0x1B,
                      FRAME_SINGLE, 0),
              2008);
    mc.ext(KEY_INS).key('m');  // Ins resumes the bar; "m" is Gamma's hot key
    EXPECT_EQ(RunMenu(kThree, MF_SAVE | MF_ATCURSOR | MF_HOTKEYS, 1, 0, 0x71, 0x70, 0x1B,
                      FRAME_SINGLE, 0),
              2);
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
        {3, KEY_RIGHT, 13}, {13, KEY_RIGHT, 23}, {23, KEY_RIGHT, 3}, {3, KEY_LEFT, 13},
        {13, KEY_LEFT, 3},  {10, KEY_UP, 19},    {19, KEY_DOWN, 10}, {0, KEY_UP, 9},
        {12, KEY_HOME, 10}, {12, KEY_END, 19},   {21, KEY_END, 24},  {24, KEY_DOWN, 20},
    };
    for (const Case& c : cases) {
        mc.clearScript();
        mc.ext(c.key).key(KEY_ENTER);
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
        {0, KEY_UP, GM_EDGEEXIT, NAV_UP},
        {4, KEY_DOWN, GM_EDGEEXIT, NAV_DOWN},
        {2, KEY_PGUP, 0, NAV_PGUP},
        {2, KEY_PGDN, 0, NAV_PGDN},
        {2, KEY_INS, 0, NAV_INS},
        {2, KEY_DEL, 0, NAV_DEL},
        {2, KEY_LEFT, GM_ARROWEXIT, NAV_LEFT},
        {2, KEY_RIGHT, GM_ARROWEXIT, NAV_RIGHT},
        {2, KEY_F1 + 9, 0, NAV_F1 + 9},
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

TEST_F(MenuTest, RememberedPositionResumesForNavCodes) {
    mc.ext(KEY_DOWN).ext(KEY_DOWN).ext(KEY_PGDN);
    int pos = 0;
    EXPECT_EQ(SelectGrid(0, 5, 5, 10, 2, 4, pos, 0x70, nullptr, 0), NAV_PGDN);
    mc.key(KEY_ENTER);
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
}  // namespace

TEST_F(MenuTest, MenuBarOpensNeighboursAndWrapsAround) {
    Pattern();
    std::string before = Snapshot();
    // Open the last title's pop-up, press Right: the first title's pop-up opens; Down, Enter.
    int current = 3;
    mc.ext(KEY_RIGHT).ext(KEY_DOWN).key(KEY_ENTER);
    int r = RunMenuBar(" Bar", 0x70, 15, 16, 4, kBarMenus, 0x4F, 0x0E, 0x07, 0x4F, current, 0, 24);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(current, 0);
    // Everything but the bar row is as before.
    std::string after = Snapshot();
    EXPECT_EQ(after.substr(0, 24 * 160), before.substr(0, 24 * 160));
    // Left from the first wraps to the last; Esc ends the bar.
    current = 0;
    mc.ext(KEY_LEFT).key('i');
    EXPECT_EQ(
        RunMenuBar(" Bar", 0x70, 15, 16, 4, kBarMenus, 0x4F, 0x0E, 0x07, 0x4F, current, 0, 24), 1);
    EXPECT_EQ(current, 3);
    mc.key(KEY_ESC);
    EXPECT_EQ(
        RunMenuBar(" Bar", 0x70, 15, 16, 4, kBarMenus, 0x4F, 0x0E, 0x07, 0x4F, current, 0, 24),
        NAV_ESC);
    EXPECT_EQ(HighlightLevel(), 0);
}

namespace {
SelectionState g_saved;
int g_helpResult = 0;
void HelpLikeHandler() {
    SaveSelectionState(g_saved);
    g_helpResult = RunMenu(kThree, MF_SAVE | MF_SHADOW, 1, 0, 0x71, 0x70, 0x1B, FRAME_SINGLE, 2);
    RestoreSelectionState(g_saved);
}
}  // namespace

TEST_F(MenuTest, HandlerMenusInsideAMenuLeaveItIntact) {
    SetFunctionKeyHandler(HelpLikeHandler, 0);
    FillRect(0, 0, 24, 79, 0x17);
    // Main menu: Down twice, F1 (the handler's menu: Enter), then Enter on the main menu.
    mc.ext(KEY_DOWN).ext(KEY_DOWN).ext(KEY_F1).key(KEY_ENTER).key(KEY_ENTER);
    EXPECT_EQ(RunMain(), 2);
    EXPECT_EQ(g_helpResult, 2);
    EXPECT_EQ(HighlightLevel(), 0);
    // The main menu is drawn without any leftover highlight.
    for (int r = 6; r <= 18; ++r) EXPECT_NE(Attr(r, 20), 0x1B) << r;
}
