/*
 * Checks the tui screen and keyboard layer against the in-memory console from the fixture. The
 * screen tests cover frames and boxes, fills, rectangles saved and restored by linear cell
 * offsets, cell and text writers, teletype printing, scrolling, the two-level highlight stack, the
 * pop-up buffer fallback and the cursor shape. The keyboard tests script keys into the console and
 * check how ReadKey filters them, how function-key handlers are dispatched and kept from
 * re-entering, and how pushed-back keys come first. Ch, Attr, Row, Snapshot and Pattern come from
 * the fixture and read the same cells the writers change.
 */
#include <cstdint>
#include <cstring>
#include <vector>

#include "tui_fixture.h"

using namespace tui;

using ScreenTest = TuiTest;

TEST_F(ScreenTest, DrawFrameDoubleCornersLinesAndUntouchedInside) {
    FillRect(0, 0, 24, 79, 0x07);
    // A mark inside the frame shows that the inside is left alone.
    PutCell(10, 40, 0x07, 'x');
    // DrawFrame takes a top-left cell plus extra rows and columns: 5 + 14 gives bottom row 19 and
    // 12 + 56 gives right column 68.
    DrawFrame(5, 12, 14, 56, 0x1F, FRAME_DOUBLE);
    EXPECT_EQ(Ch(5, 12), 0xC9);
    EXPECT_EQ(Ch(5, 68), 0xBB);
    EXPECT_EQ(Ch(19, 12), 0xC8);
    EXPECT_EQ(Ch(19, 68), 0xBC);
    for (int c = 13; c <= 67; ++c) {
        EXPECT_EQ(Ch(5, c), 0xCD) << c;
        EXPECT_EQ(Ch(19, c), 0xCD) << c;
    }
    for (int r = 6; r <= 18; ++r) {
        EXPECT_EQ(Ch(r, 12), 0xBA) << r;
        EXPECT_EQ(Ch(r, 68), 0xBA) << r;
        EXPECT_EQ(Attr(r, 68), 0x1F);
    }
    EXPECT_EQ(Ch(10, 40), 'x');
    // The cells one past the right edge and one above the top stay blank.
    EXPECT_EQ(Ch(5, 69), ' ');
    EXPECT_EQ(Ch(4, 12), ' ');
}

TEST_F(ScreenTest, FrameStylesUseTheirCharacters) {
    // Two extra rows and five extra columns from (0, 0) give rows 0 to 2 and six columns, 0 to 5.
    DrawFrame(0, 0, 2, 5, 0x70, FRAME_SINGLE);
    EXPECT_EQ(Row(0, 0, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(Row(1, 0, 6), "\xB3    \xB3");
    EXPECT_EQ(Row(2, 0, 6), "\xC0\xC4\xC4\xC4\xC4\xD9");
    // FRAME_BLANK draws no lines: all 3 by 5 cells become blanks with the box attribute.
    DrawBox(10, 10, 2, 4, 0x4F, FRAME_BLANK);
    for (int r = 10; r <= 12; ++r)
        for (int c = 10; c <= 14; ++c) {
            EXPECT_EQ(Ch(r, c), ' ');
            EXPECT_EQ(Attr(r, c), 0x4F);
        }
}

TEST_F(ScreenTest, FillRectBoundsAreInclusiveAndNegativeWidthFillsNothing) {
    Pattern();
    std::string before = Snapshot();
    // Row, column, extra rows, extra columns: a width of -1 writes nothing at all.
    FillRect(3, 3, 4, -1, 0x11);
    EXPECT_EQ(Snapshot(), before);
    // dh = 0 and dw = 2 cover one row and columns 3 to 5, so column 6 and row 4 keep their
    // pattern.
    FillRect(3, 3, 0, 2, 0x22);  // dh = 0: one row
    EXPECT_EQ(Attr(3, 3), 0x22);
    EXPECT_EQ(Attr(3, 5), 0x22);
    EXPECT_NE(Attr(3, 6), 0x22);
    EXPECT_NE(Attr(4, 3), 0x22);
}

TEST_F(ScreenTest, SaveRectGeometry) {
    struct Case {
        int start, end, rows, cols;
    } cases[] = {
        {12 * 80 + 30, 12 * 80 + 40, 1, 10},  // one row of 10 cells
        {12 * 80 + 30, 15 * 80 + 40, 3, 10},  // rows 12 to 14, columns 30 to 39
        {12 * 80 + 30, 15 * 80, 3, 50},       // column 0 of the end means up to column 79
    };
    // Start and end are row * 80 + column, and the end row and end column are both excluded. So
    // 12*80+30 to 15*80+40 covers rows 12 to 14 and columns 30 to 39. An end column of 0 runs the
    // width to the screen edge: 80 - 30 = 50.
    for (const Case& c : cases) {
        EXPECT_EQ(RectRows(c.start, c.end), c.rows);
        EXPECT_EQ(RectCols(c.start, c.end), c.cols);
        EXPECT_EQ(RectBytes(c.start, c.end), static_cast<size_t>(c.rows * c.cols * 2));
    }
    Pattern();
    std::vector<uint8_t> buf(RectBytes(12 * 80 + 30, 15 * 80 + 40));
    SaveRect(buf.data(), 12 * 80 + 30, 15 * 80 + 40);
    // Row by row, character then attribute.
    EXPECT_EQ(buf[0], Ch(12, 30));
    EXPECT_EQ(buf[1], Attr(12, 30));
    // Each saved row takes 10 cells of 2 bytes, so byte 20 opens row 13, and byte 59, the last of
    // 3 * 10 * 2, is the attribute of (14, 39).
    EXPECT_EQ(buf[20], Ch(13, 30));
    EXPECT_EQ(buf[59], Attr(14, 39));
}

TEST_F(ScreenTest, RestoreRectPutsBackExactlyWithEitherOutputPath) {
    for (bool service : {false, true}) {
        // Both output paths are tried; service output moves the cursor when it writes, so
        // restoring must still leave the cursor at (2, 3).
        SetServiceOutput(service);
        Pattern();
        SetCursor(2, 3);
        std::string before = Snapshot();
        // Rows 5 to 14 and columns 10 to 69, exactly the cells DrawBox(5, 10, 9, 59) covers.
        const int start = 5 * 80 + 10, end = 15 * 80 + 70;
        std::vector<uint8_t> buf(RectBytes(start, end));
        SaveRect(buf.data(), start, end);
        DrawBox(5, 10, 9, 59, 0x4F, FRAME_DOUBLE);
        RestoreRect(buf.data(), start, end);
        EXPECT_EQ(Snapshot(), before) << "service output " << service;
        EXPECT_EQ(CursorRow(), 2);
        EXPECT_EQ(CursorCol(), 3);
    }
}

TEST_F(ScreenTest, CellWritersKeepOrReplaceAttributes) {
    PutCell(4, 4, 0x4F, 'a');
    // PutChar changes only the character; GetCell packs the attribute above the character, giving
    // 0x4F * 256 + 'b'.
    PutChar(4, 4, 'b');
    EXPECT_EQ(GetCell(4, 4), 0x4F * 256 + 'b');
    PutText(6, 2, 0x1E, "Hello");
    PutTextKeepAttr(6, 2, "J");
    EXPECT_EQ(Row(6, 2, 5), "Jello");
    EXPECT_EQ(Attr(6, 2), 0x1E);
    char buf[6];
    ReadText(6, 2, 5, buf);
    EXPECT_STREQ(buf, "Jello");
    // The count comes first: three cells from (6, 3), columns 3 to 5, get 0x70 and keep their
    // characters.
    Recolor(3, 0x70, 6, 3);
    EXPECT_EQ(Attr(6, 2), 0x1E);
    EXPECT_EQ(Attr(6, 3), 0x70);
    EXPECT_EQ(Attr(6, 5), 0x70);
    EXPECT_EQ(Attr(6, 6), 0x1E);
    EXPECT_EQ(Row(6, 2, 5), "Jello");
    // Ten cells from column 75 stop at column 79, and row 9 is not touched.
    PutRun(8, 75, '#', 0x07, 10);  // a run never leaves its row
    EXPECT_EQ(Row(8, 75, 5), "#####");
    EXPECT_EQ(Ch(9, 0), ' ');
}

TEST_F(ScreenTest, ServiceOutputMovesTheCursorToTheTextStart) {
    SetCursor(0, 0);
    // Without service output, writing leaves the cursor at (0, 0).
    PutText(7, 9, 0x07, "abc");
    EXPECT_EQ(CursorRow(), 0);
    SetServiceOutput(true);
    PutText(7, 9, 0x07, "abc");
    EXPECT_EQ(CursorRow(), 7);
    EXPECT_EQ(CursorCol(), 9);
    EXPECT_EQ(Row(7, 9, 3), "abc");
}

TEST_F(ScreenTest, CursorVisibilityAndShape) {
    HideCursor();
    EXPECT_FALSE(IsCursorVisible());
    ShowCursor();
    EXPECT_TRUE(IsCursorVisible());
    EXPECT_EQ(CursorStartLine(), 6);
    EXPECT_EQ(CursorEndLine(), 7);
    ResetScreenState();
    mc.setMonochrome(true);
    ShowCursor();
    EXPECT_EQ(CursorStartLine(), 12);
    EXPECT_EQ(CursorEndLine(), 13);
}

TEST_F(ScreenTest, PrintWrapsLikeATeletype) {
    FillRect(0, 0, 24, 79, 0x1F);
    SetCursor(3, 70);
    // The newline sends the rest to column 0 of the next row, and the cursor ends after the last
    // character printed.
    Print("ab\ncd");
    EXPECT_EQ(Row(3, 70, 2), "ab");
    EXPECT_EQ(Row(4, 0, 2), "cd");
    EXPECT_EQ(Attr(4, 0), 0x1F);  // the cells keep their attributes
    EXPECT_EQ(CursorRow(), 4);
    EXPECT_EQ(CursorCol(), 2);
    // After the last cell of the last row writing goes on at the top-left cell.
    SetCursor(24, 79);
    Print("xy");
    EXPECT_EQ(Ch(24, 79), 'x');
    EXPECT_EQ(Ch(0, 0), 'y');
    EXPECT_EQ(CursorRow(), 0);
    EXPECT_EQ(CursorCol(), 1);
    // A tab writes seven blanks; a newline on the last row goes to row 0.
    SetCursor(24, 0);
    // From (24, 0) the tab fills columns 0 to 6, q lands in column 7, and the newline wraps to row
    // 0.
    Print("\tq\nz");
    EXPECT_EQ(Row(24, 0, 8), "       q");
    EXPECT_EQ(Ch(0, 0), 'z');
}

TEST_F(ScreenTest, PrintAtWritesFromTheCursorAndLeavesItThere) {
    SetCursor(10, 5);
    // 42 formats to "42%" at the cursor. The newline returns to column 0 rather than to the start
    // column 5, and the cursor is put back afterwards.
    PrintAt("%d%%\nnext", 0x2E, 42);
    EXPECT_EQ(Row(10, 5, 3), "42%");
    EXPECT_EQ(Row(11, 0, 4), "next");
    EXPECT_EQ(Attr(11, 0), 0x2E);
    EXPECT_EQ(CursorRow(), 10);
    EXPECT_EQ(CursorCol(), 5);
}

TEST_F(ScreenTest, WriteLinesStopsAtStarAndMovesCursorBelow) {
    const char* lines[] = {"one", "two", "three", "*"};
    SetCursor(2, 4);
    // Each line goes on the next row at the start column until the "*" entry, which is not
    // written; the cursor ends one row below the last line.
    WriteLines(lines, 0x70);
    EXPECT_EQ(Row(2, 4, 3), "one");
    EXPECT_EQ(Row(4, 4, 5), "three");
    EXPECT_EQ(Ch(5, 4), ' ');
    EXPECT_EQ(CursorRow(), 5);
    EXPECT_EQ(CursorCol(), 4);
}

TEST_F(ScreenTest, ScrollUpMovesRowsAndBlanksTheBottom) {
    Pattern();
    int below = GetCell(6, 20);
    int outside = GetCell(5, 31);
    // Top, left, bottom and right are inclusive: row 6 moves up to row 5 within columns 10 to 30,
    // column 31 lies outside, and the freed bottom row 8 is blanked with 0x17.
    ScrollUp(5, 10, 8, 30, 0x17);
    EXPECT_EQ(GetCell(5, 20), below);
    EXPECT_EQ(GetCell(5, 31), outside);
    EXPECT_EQ(GetCell(8, 10), 0x17 * 256 + ' ');
    EXPECT_EQ(GetCell(8, 30), 0x17 * 256 + ' ');
}

TEST_F(ScreenTest, HighlightStackHasTwoLevels) {
    Pattern();
    std::string before = Snapshot();
    // Each push recolours 5 cells from the cursor with 0x70: (3, 3) covers columns 3 to 7 and (4,
    // 4) covers columns 4 to 8, the cells checked below.
    SetHighlight(5, 0x70);
    SetCursor(3, 3);
    HighlightPush();
    SetCursor(4, 4);
    HighlightPush();
    EXPECT_EQ(HighlightLevel(), 2);
    std::string two = Snapshot();
    SetCursor(5, 5);
    HighlightPush();  // a third level changes nothing
    EXPECT_EQ(Snapshot(), two);
    EXPECT_EQ(Attr(3, 7), 0x70);
    EXPECT_EQ(Attr(4, 8), 0x70);
    // The pops undo the pushes and put back the saved cells; an extra pop with nothing pushed does
    // nothing.
    HighlightPop();
    HighlightPop();
    EXPECT_EQ(Snapshot(), before);
    HighlightPop();  // nothing in use: nothing happens
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(HighlightLevel(), 0);
}

TEST_F(ScreenTest, PopupBufferFallsBackToTheStaticArea) {
    // While allocation fails, the first request gets the static area and a second one gets null
    // while the first is held. Freeing hands the area back for reuse. Once allocation works again,
    // a different buffer comes back.
    SetPopupAllocationFails(true);
    uint8_t* a = AllocPopupBuffer(4000);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(AllocPopupBuffer(100), nullptr);  // the fallback serves one pop-up at a time
    FreePopupBuffer(a);
    uint8_t* b = AllocPopupBuffer(100);
    EXPECT_EQ(b, a);
    FreePopupBuffer(b);
    SetPopupAllocationFails(false);
    uint8_t* c = AllocPopupBuffer(100);
    EXPECT_NE(c, a);
    FreePopupBuffer(c);
}

TEST_F(ScreenTest, PresentHandsTheCellsToTheConsoleAtKeyWaits) {
    // Writes land in the fixture cells; the console only sees them once a key wait presents the
    // screen.
    PutText(0, 0, 0x07, "shown");
    mc.key('x');
    EXPECT_EQ(WaitKeyRaw(), 'x');
    EXPECT_EQ(mc.presentedRow(0).substr(0, 5), "shown");
}

// ---- Keyboard ---------------------------------------------------------------------------

TEST_F(ScreenTest, WaitKeyRawDeliversExtendedKeysAsZeroThenScanCode) {
    // An extended key arrives as two raw reads: 0, then its code.
    mc.ext(KC_LEFT).key('a');
    EXPECT_EQ(WaitKeyRaw(), 0);
    EXPECT_EQ(WaitKeyRaw(), KC_LEFT);
    EXPECT_EQ(WaitKeyRaw(), 'a');
}

TEST_F(ScreenTest, ReadKeyFilters) {
    struct Case {
        int filter;
        platform::KeyEvent key;
        bool returned;
    } cases[] = {
        {KF_CURSOR, {'a', false}, false},
        {KF_CURSOR, {KC_LEFT, true}, true},
        {KF_CURSOR, {74, true}, false},  // not a cursor key
        {KF_CURSOR, {KC_ENTER, false}, true},
        {KF_CURSOR, {KC_ESC, false}, true},
        {0, {KC_ENTER, false}, true},
        {0, {KEY_ALT, false}, true},
        {KF_OPERATORS, {'+', false}, true},
        {KF_OPERATORS, {'a', false}, false},
        {KF_OPERATORS, {'=', true}, true},
        {KF_INSDEL, {KC_DEL, true}, true},
        {KF_INSDEL, {KC_UP, true}, false},
        {KF_FKEYS, {KC_F1 + 4, true}, true},
        {KF_CURSOR, {KC_F1 + 4, true}, false},
        {KF_ANY, {'a', false}, true},
        {KF_ANY, {KC_OTHER_EXTENDED, true}, true},
    };
    // Each case pushes the key under test followed by Enter; a key the filter rejects is dropped,
    // and the read returns the Enter, not extended.
    for (const Case& c : cases) {
        mc.clearScript();
        mc.push(c.key).key(KC_ENTER);  // Enter ends the read when the key is discarded
        bool ext = false;
        int got = ReadKey(c.filter, &ext);
        if (c.returned) {
            EXPECT_EQ(got, c.key.code) << "filter " << c.filter << " key " << c.key.code;
            EXPECT_EQ(ext, c.key.extended);
        } else {
            EXPECT_EQ(got, KC_ENTER) << "filter " << c.filter << " key " << c.key.code;
            EXPECT_FALSE(ext);
        }
    }
}

namespace {
int g_f1Calls = 0;
int g_innerKey = 0;
bool g_innerExtended = false;
// Counts its calls and reads one key from inside the handler, which shows whether a second F1
// re-enters it or arrives as a key.
void F1Handler() {
    ++g_f1Calls;
    // F1 pressed inside its own handler reaches the handler's reads as a key.
    g_innerKey = ReadKey(KF_FKEYS, &g_innerExtended);
}
}  // namespace

TEST_F(ScreenTest, FunctionKeyHandlerRunsInsideAnyReadAndIsNotReentered) {
    g_f1Calls = 0;
    SetFunctionKeyHandler(F1Handler, 0);
    // The first F1 runs the handler, whose read takes the second F1 as a plain key; 'z' then ends
    // the outer read.
    mc.ext(KC_F1).ext(KC_F1).key('z');
    int got = ReadKey(KF_ANY);
    EXPECT_EQ(got, 'z');  // the read went on as if F1 had not been pressed
    EXPECT_EQ(g_f1Calls, 1);
    EXPECT_EQ(g_innerKey, KC_F1);
    EXPECT_TRUE(g_innerExtended);
    // No handler is still marked active once it has returned.
    EXPECT_EQ(FunctionKeyActivityMask(), 0u);
    // Installing the default handler removes it: F1 is then an ordinary function key.
    SetFunctionKeyHandler(DefaultFunctionKeyHandler, 0);
    mc.ext(KC_F1);
    EXPECT_EQ(ReadKey(KF_FKEYS), KC_F1);
    SetFunctionKeyHandler(F1Handler, 10);  // out of range: ignored
    // Slot 9 keeps the default handler after the rejected install.
    EXPECT_EQ(GetFunctionKeyHandler(9), &DefaultFunctionKeyHandler);
}

TEST_F(ScreenTest, PushedBackKeyComesBeforeTypedKeys) {
    mc.key('a');
    // A pushed-back key is served before the keys typed into the console, and KeyWaiting counts
    // it.
    PushBackKey('b');
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(WaitKeyRaw(), 'b');
    EXPECT_EQ(WaitKeyRaw(), 'a');
    // The extended flag comes back with the key, so a cursor filter accepts it.
    PushBackKey(KC_DOWN, true);
    bool ext = false;
    EXPECT_EQ(ReadKey(KF_CURSOR, &ext), KC_DOWN);
    EXPECT_TRUE(ext);
}

TEST_F(ScreenTest, WaitKeyReturnsAnyKey) {
    mc.ext(KC_F1 + 9).key('q');
    // Unlike WaitKeyRaw, WaitKey returns an extended key as a single value, its code.
    EXPECT_EQ(WaitKey(), KC_F1 + 9);
    EXPECT_EQ(WaitKey(), 'q');
}

namespace {
int g_f10Calls = 0;
void F10Handler() {
    ++g_f10Calls;
}
}  // namespace

// The handler table ends at F10 (index 9): F10 runs its handler; F11, the next key up, is
// no function key of the table and is never dispatched to a handler.
TEST_F(ScreenTest, FunctionKeyAtTheTopOfTheHandlerRange) {
    g_f10Calls = 0;
    // kFunctionKeyCount - 1 is index 9, the last slot; kFunctionKeyCount itself lies past the end.
    SetFunctionKeyHandler(F10Handler, kFunctionKeyCount - 1);
    EXPECT_EQ(GetFunctionKeyHandler(9), &F10Handler);
    SetFunctionKeyHandler(F10Handler, kFunctionKeyCount);  // one past the table: ignored
    mc.ext(KC_F10).key('z');
    EXPECT_EQ(ReadKey(KF_FKEYS | KF_ANY), 'z');  // F10 was used up by its handler
    EXPECT_EQ(g_f10Calls, 1);

    struct Case {
        const char* name;
        int filter;
        bool returned;
    } cases[] = {{"F11 with KF_FKEYS", KF_FKEYS, false}, {"F11 with KF_ANY", KF_ANY, true}};
    // F11 has no handler slot: KF_FKEYS drops it and returns the Enter, while KF_ANY returns it as
    // an extended key.
    for (const Case& c : cases) {
        mc.clearScript();
        mc.ext(KC_F11).key(KC_ENTER);
        bool ext = false;
        EXPECT_EQ(ReadKey(c.filter, &ext), c.returned ? KC_F11 : KC_ENTER) << c.name;
        EXPECT_EQ(ext, c.returned) << c.name;
    }
    EXPECT_EQ(g_f10Calls, 1);
    EXPECT_EQ(FunctionKeyActivityMask(), 0u);
}

TEST_F(ScreenTest, PutTextEndingAtRightAlignsAndCutsAtTheLeftEdge) {
    struct Case {
        const char* name;
        int end;
        const char* text;
        int start;            // first cell written, -1 for none
        const char* written;  // what stands from start
    } cases[] = {
        {"inside the row", 20, "$1,234.56", 12, "$1,234.56"},
        {"ending in the last column", 79, "abc", 77, "abc"},
        {"cut at column 0", 2, "abcdef", 0, "def"},
        {"wholly left of the screen", -1, "abc", -1, ""},
        {"end off the screen", 80, "abc", -1, ""},
    };
    for (const Case& c : cases) {
        FillRect(3, 0, 0, 79, 0x07);
        // The text ends at column end, so 9 characters ending at 20 start at 12. "abcdef" ending
        // at 2 would start at -3, so only its last three characters land, in columns 0 to 2. An
        // end of -1 or 80 writes nothing.
        PutTextEndingAt(3, c.end, 0x1E, c.text);
        if (c.start < 0) {
            EXPECT_EQ(Row(3), std::string(80, ' ')) << c.name;
            continue;
        }
        const int n = static_cast<int>(std::strlen(c.written));
        EXPECT_EQ(Row(3, c.start, n), c.written) << c.name;
        EXPECT_EQ(Attr(3, c.start), 0x1E) << c.name;
        // The cell before the text and the one after it keep the fill, so nothing outside the text
        // was written.
        if (c.start > 0) {
            EXPECT_EQ(Attr(3, c.start - 1), 0x07) << c.name;
        }
        if (c.start + n < kCols) {
            EXPECT_EQ(Ch(3, c.start + n), ' ') << c.name;
        }
    }
}
