// The mouse on the screen: mouse records mapped to keys by MouseToKey (a table of cases over
// a map of places and a screen's bottom lines), the key hints of the bottom lines, and the
// screen layer's key wait turning records into keys for the widgets that wait.
#include "tui/hit_map.h"

#include <string>
#include <vector>

#include "tui/message.h"
#include "tui_fixture.h"

using namespace tui;
using platform::MouseReport;

namespace {

// F2, F7 and F9 are counted up from KC_F1, so F9 is KC_F1 + 8. The flag is true here for function,
// arrow and page keys and false for Enter, Esc and letters.
constexpr HitKey kEnter{KC_ENTER, false};
constexpr HitKey kF1{KC_F1, true};
constexpr HitKey kF2{KC_F1 + 1, true};
constexpr HitKey kF7{KC_F1 + 6, true};
constexpr HitKey kF9{KC_F1 + 8, true};
constexpr HitKey kEsc{KC_ESC, false};
constexpr HitKey kPgDn{KC_PGDN, true};
constexpr HitKey kUp{KC_UP, true};
constexpr HitKey kDown{KC_DOWN, true};

// A screen whose last two rows carry the key hints of the program's screens.
std::vector<Cell> HintScreen() {
    // Twenty-five rows of kCols cells, row-major, so row r, column c is cells[r * kCols + c].
    std::vector<Cell> cells(25 * kCols);
    auto put = [&](int row, const std::string& text) {
        // Text longer than a row is cut at kCols rather than running into the next row.
        for (size_t c = 0; c < text.size() && c < kCols; ++c)
            cells[row * kCols + c].ch = static_cast<uint8_t>(text[c]);
    };
    // Worked spans on this row: "F9-Retirement Report (Page 2)" runs from column 32 to 60 and
    // "ESC-Main Menu" from 65 to 77. The table's clicks at 60 and 77 hit the last cell of each.
    put(23, "  F7-Read Plan   F8-Save Plan   F9-Retirement Report (Page 2)    ESC-Main Menu  ");
    put(24, "  F1 - Help    F2 - Change Setup    select item    PgUp PgDn select region");
    // A hint-shaped text on row 10, so the table can check that it gives no key away from the
    // bottom rows.
    put(10, "  F1 - Help on a row that is no bottom line");
    return cells;
}

// A form's places (inline) under a pop-up menu's places (modal) with its wheel keys.
HitMap TwoScopes(bool withPopup) {
    HitMap map;
    // The form's scope: regions from index 0, owner 1, not modal and without wheel keys. It
    // matches the owner field of regions 0 and 1.
    map.scopes[0] = {0, 1, false, kNoKey, kNoKey};
    // A region reads row, first column, width, key, owner and place. Width 2 covers columns 12 and
    // 13, so the table's click at column 14 finds nothing.
    map.regions[0] = {3, 12, 2, kClickKey, 1, 0};
    map.regions[1] = {3, 25, 2, kClickKey, 1, 1};
    map.regionCount = 2;
    map.scopeCount = 1;
    if (withPopup) {
        // The modal pop-up's scope starts at region 2. While it is there, the form's field at (3,
        // 12) answers nothing, and the wheel gives kUp or kDown anywhere on the screen.
        map.scopes[1] = {2, 2, true, kUp, kDown};
        // A hot-key region hands back its own key with place -1. Width 20 from column 10 covers
        // columns 10 to 29, so (5, 29) still hits region 3.
        map.regions[2] = {4, 10, 20, HitKey{'A', false}, 2, -1};
        map.regions[3] = {5, 10, 20, kClickKey, 2, 1};
        map.regionCount = 4;
        map.scopeCount = 2;
    }
    return map;
}

TEST(MouseToKey, TableOfCases) {
    const std::vector<Cell> screen = HintScreen();
    struct Case {
        const char* what;
        int scopes;  // 0 none, 1 a form's, 2 a form's under a pop-up's
        MouseReport m;
        MouseKey want;
    };
    const Case cases[] = {
        {"no mouse record", 0, {MouseReport::None, 3, 12}, {}},
        {"a click on a form field: its place", 1, {MouseReport::Click, 3, 13}, {kClickKey, 1, 0}},
        {"a click on the second field", 1, {MouseReport::Click, 3, 25}, {kClickKey, 1, 1}},
        {"just right of a field: nothing", 1, {MouseReport::Click, 3, 14}, {}},
        {"a click on nothing", 1, {MouseReport::Click, 12, 40}, {}},
        {"left of the screen", 1, {MouseReport::Click, 3, -1}, {}},
        {"right of the screen", 1, {MouseReport::Click, 24, 80}, {}},
        {"above the screen", 1, {MouseReport::Click, -1, 12}, {}},
        {"below the screen", 1, {MouseReport::Click, 25, 3}, {}},
        {"F1 - Help", 1, {MouseReport::Click, 24, 5}, {kF1}},
        {"the blank inside F1 - Help", 1, {MouseReport::Click, 24, 4}, {kF1}},
        {"F2 - Change Setup, its last letter", 1, {MouseReport::Click, 24, 30}, {kF2}},
        {"between two hints", 1, {MouseReport::Click, 24, 12}, {}},
        {"F7-Read Plan on the row above", 1, {MouseReport::Click, 23, 3}, {kF7}},
        {"F9 with (Page 2)", 1, {MouseReport::Click, 23, 60}, {kF9}},
        {"ESC-Main Menu", 1, {MouseReport::Click, 23, 77}, {kEsc}},
        {"a hint away from the bottom lines", 1, {MouseReport::Click, 10, 3}, {}},
        {"the pop-up's hot key", 2, {MouseReport::Click, 4, 15}, {HitKey{'A', false}, 2, -1}},
        {"the pop-up's own place", 2, {MouseReport::Click, 5, 29}, {kClickKey, 2, 1}},
        {"the form under a pop-up is asleep", 2, {MouseReport::Click, 3, 12}, {}},
        {"hints still work under a pop-up", 2, {MouseReport::Click, 24, 3}, {kF1}},
        {"wheel down with no scope: PgDn", 0, {MouseReport::WheelDown, 12, 40}, {kPgDn}},
        {"wheel up with no scope: nothing", 0, {MouseReport::WheelUp, 12, 40}, {}},
        {"wheel in a form: nothing", 1, {MouseReport::WheelDown, 3, 12}, {}},
        {"wheel up in a menu: Up", 2, {MouseReport::WheelUp, 12, 40}, {kUp}},
        {"wheel down in a menu: Down", 2, {MouseReport::WheelDown, 4, 12}, {kDown}},
        {"wheel beside the screen", 0, {MouseReport::WheelDown, 12, 90}, {}},
    };
    // SCOPED_TRACE tags any failure with the case's text, as all cases share one EXPECT.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty HitMap stands for no scopes; wheel down then yields PgDn and wheel up nothing.
        const HitMap map = c.scopes == 0 ? HitMap{} : TwoScopes(c.scopes == 2);
        // Every case reads its hints from the same screen, so the bottom-line hints answer
        // whatever scopes the map holds.
        EXPECT_EQ(MouseToKey(c.m, map, screen.data(), 24), c.want);
    }
}

TEST(KeyHintAt, HintsOfTheProgramsBottomLines) {
    struct Case {
        const char* row;
        int col;
        HitKey want;
    };
    // In these cases a hint starts a word with a key name, then ':' or '-', then a label. It runs
    // through the label until a run of blanks or the next hint. " F1:Help Menu" covers columns 1
    // to 12, so column 13 and "General Help" give nothing.
    const Case cases[] = {
        {" F1:Help Menu   General Help   Function Help  Print Manual", 1, kF1},
        {" F1:Help Menu   General Help   Function Help  Print Manual", 12, kF1},
        {" F1:Help Menu   General Help   Function Help  Print Manual", 13, kNoKey},
        {" F1:Help Menu   General Help   Function Help  Print Manual", 20, kNoKey},
        {" F2:Change Setup - Screen Colors, Printer Setup, Display Format etc.", 40, kF2},
        {" F1:Help  F2:Change Setup   Select Function: Position bar", 6, kF1},
        {" F1:Help  F2:Change Setup   Select Function: Position bar", 10, kF2},
        {" F1:Help  F2:Change Setup   Select Function: Position bar", 40, kNoKey},
        {"F10-Quit", 0, HitKey{KC_F10, true}},
        {"  F1 - Help", 0, kNoKey},
        {"(Press any key to continue, ESC for menu)", 29, kNoKey},  // no ":" or "-"
        {"XF1-Help", 2, kNoKey},                                    // not at the start of a word
        {"F1 -", 1, kNoKey},                                        // no label
        {"F1-Help F2-Setup", 9, kF2},
        {"F1-Help F2-Setup", 3, kF1},
        {"Esc-Back", 7, kEsc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " @" << c.col);
        EXPECT_EQ(KeyHintAt(c.row, c.col), c.want);
    }
}

class MouseTest : public TuiTest {};

TEST_F(MouseTest, ScopesStackAndGoWithTheWidget) {
    {
        // Each HitScope joins the current map when built and leaves it, with its places, when it
        // goes out of scope.
        HitScope form(HitScope::Inline);
        form.addPlace(3, 12, 2, 0);
        {
            HitScope list(HitScope::Inline);
            list.addPlace(6, 10, 8, 4);
            // The form's call adds no region here: the count stays at 2, one for each scope.
            form.addPlace(9, 9, 9, 9);  // only the newest scope takes places
            EXPECT_EQ(CurrentHitMap().regionCount, 2);
            const MouseKey onForm =
                MouseToKey({MouseReport::Click, 3, 12}, CurrentHitMap(), Cells(), 24);
            EXPECT_EQ(onForm, (MouseKey{kClickKey, form.id(), 0}));
            // NoteClick hands the place to the scope whose id the key carries, so only the form
            // sees place 0.
            NoteClick(onForm);
            EXPECT_EQ(form.clicked(), 0);
            EXPECT_EQ(list.clicked(), -1) << "the click was not for the list";
        }
        // Leaving the inner block removed the list's scope and its region, and the form's remain.
        EXPECT_EQ(CurrentHitMap().regionCount, 1);
        EXPECT_EQ(CurrentHitMap().scopeCount, 1);
    }
    EXPECT_EQ(CurrentHitMap().scopeCount, 0);
    EXPECT_EQ(CurrentHitMap().regionCount, 0);
}

TEST_F(MouseTest, UnusedMouseRecordsAreDroppedAndNoKeyIsSeenWaiting) {
    // A wheel record with no key in the type-ahead makes KeyWaiting false.
    mc.typeAhead({0, false, {MouseReport::WheelUp, 3, 3}});
    EXPECT_FALSE(KeyWaiting()) << "a mouse record alone is no key";
    // With no scopes, the click and wheel-up map to nothing and are thrown away. keysLeft of 0
    // shows WaitKey consumed them on its way to 'x'.
    mc.click(12, 40).wheelUp().key('x');
    EXPECT_EQ(WaitKey(), 'x');
    EXPECT_EQ(mc.keysLeft(), 0u);
}

TEST_F(MouseTest, AClickOnAMessageBoxIsAKeyPressAndOutsideItIsNothing) {
    static const char* const kLines[] = {"Out of System Memory ", "*"};
    mc.click(2, 2).click(13, 30);  // the box covers rows 12 to 14, columns 26 to 53
    // Only the click at (13, 30), inside the box, ends it. The one at (2, 2) is dropped, and
    // keysLeft of 0 shows both were read.
    EXPECT_EQ(MessageBox(kLines, MSG_NOTE), -1);
    EXPECT_EQ(mc.keysLeft(), 0u);
}

TEST_F(MouseTest, AClickOnTheF1HintRunsItsHandlerWhosePagesHideTheWidgetBelow) {
    // Static because the handler lambda captures nothing and so can only reach statics.
    static int calls = 0;
    static int handlerKey = 0;
    calls = 0;
    SetFunctionKeyHandler(
        [] {
            ++calls;
            // This waits inside the handler. The click on (3, 12) is dropped here, and 'k' is the
            // key returned.
            handlerKey = WaitKey();  // a click on the form's place is nothing here
        },
        0);
    // MouseToKey reads hints from the screen, so drawing this row makes column 3 part of
    // "F1:Help".
    PutText(24, 0, 0x70, " F1:Help  F2:Change Setup");
    HitScope form(HitScope::Inline);
    form.addPlace(3, 12, 2, 0);
    mc.click(24, 3).click(3, 12).key('k').click(3, 12);
    bool extended = false;
    // The script's last click, after the handler returned, reaches the form as KC_CLICK with the
    // extended flag set.
    EXPECT_EQ(ReadKey(KF_ALL, &extended), KC_CLICK);
    EXPECT_TRUE(extended);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handlerKey, 'k');
    EXPECT_EQ(form.clicked(), 0);
    // Putting the default handler back keeps this handler out of later tests.
    SetFunctionKeyHandler(DefaultFunctionKeyHandler, 0);
}

}  // namespace
