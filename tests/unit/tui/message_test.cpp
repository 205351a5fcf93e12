/*
 * Drives MessageBox through the memory console fixture. Each test scripts the key that will close
 * the box and installs a before-key callback that copies the screen while the box waits. It then
 * checks that copy, the return value and the bell and tick counters, and that the screen and
 * cursor come back afterwards. The box is on screen only during its key wait, so the callback is
 * the one place where its frame, title, text and prompt can be read. Tone and Beep are checked
 * through the same counters.
 */
#include "tui/message.h"

#include <cstdio>
#include <cstring>

#include "tui_fixture.h"

using namespace tui;

namespace {

// Runs every message test with the colour switch on, so colour attributes are expected unless a
// test turns the switch off.
class MessageTest : public TuiTest {
  protected:
    void SetUp() override {
        TuiTest::SetUp();
        SetColorSwitch(true);
    }
};

// Holds one copy of the whole screen, two bytes per cell (character, then attribute), taken at the
// first key wait; taken stops any later wait from overwriting it.
struct Seen {
    std::string cells;
    int presentRow = -1;
    bool taken = false;
};
// Called by the console just before it hands out a key; reads all 25 by 80 cells through GetCell,
// whose value keeps the character in the low byte and the attribute in the high byte.
void Look(platform::MemoryConsole&, void* ctx) {
    auto* s = static_cast<Seen*>(ctx);
    if (s->taken) return;
    s->taken = true;
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            int v = GetCell(r, c);
            s->cells += static_cast<char>(v & 0xFF);
            s->cells += static_cast<char>(v >> 8);
        }
}
int SeenCh(const Seen& s, int r, int c) {
    // Cell (13, 28) sits at offset (13 * 80 + 28) * 2 = 2136, and its attribute is the byte after
    // it.
    return static_cast<uint8_t>(s.cells[(r * 80 + c) * 2]);
}
int SeenAttr(const Seen& s, int r, int c) {
    return static_cast<uint8_t>(s.cells[(r * 80 + c) * 2 + 1]);
}
std::string SeenText(const Seen& s, int r, int c, int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += static_cast<char>(SeenCh(s, r, c + i));
    return t;
}

}  // namespace

TEST_F(MessageTest, ErrorBoxGeometryTitleBeepsAndRestore) {
    Pattern();
    SetCursor(2, 9);
    // Taken before the box opens, to prove the box puts every covered cell back.
    std::string before = Snapshot();
    const char* lines[] = {"Out of System Memory ", "*"};
    Seen seen;
    mc.setBeforeKey(Look, &seen);
    // The closing key; 'x' is neither Esc nor a function key, so the box returns -1.
    mc.key('x');
    EXPECT_EQ(MessageBox(lines, MSG_ERROR), -1);
    EXPECT_EQ(mc.bells(), 2);
    EXPECT_EQ(mc.ticksWaited(), 8);  // two beeps of two ticks, each followed by two silent ones
    // Box rows 12 to 14, columns 26 to 53, solid red border on colour.
    EXPECT_EQ(SeenAttr(seen, 12, 26), 0x4F);
    EXPECT_EQ(SeenAttr(seen, 14, 53), 0x4F);
    // One column past the right edge and one row above the top must lie outside the border.
    EXPECT_NE(SeenAttr(seen, 14, 54), 0x4F);
    EXPECT_NE(SeenAttr(seen, 11, 26), 0x4F);
    EXPECT_EQ(SeenText(seen, 13, 28, 20), "Out of System Memory");
    EXPECT_EQ(SeenAttr(seen, 13, 28), 0x74);
    EXPECT_EQ(SeenText(seen, 12, 36, 7), " ERROR ");
    // The title keeps the border attribute with the 0x80 bit added.
    EXPECT_EQ(SeenAttr(seen, 12, 36), 0x4F | 0x80);
    EXPECT_EQ(SeenText(seen, 14, 27, 25), " press a key to continue ");
    EXPECT_EQ(SeenAttr(seen, 14, 27), 0x4F);
    // Once the box closes, the screen and the cursor set to (2, 9) must match their state before
    // it opened.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(CursorRow(), 2);
    EXPECT_EQ(CursorCol(), 9);
}

TEST_F(MessageTest, GeometryFollowsTheFirstLineAndTheLineCount) {
    struct Case {
        std::vector<const char*> lines;
        int kind;
        int bells;
        int top, left, bottom, right;
    } cases[] = {
        {{"123456789012345678901234567890123456789", "second", "*"}, MSG_NOTE, 0, 11, 19, 14, 59},
        {{" File already exists, OK to replace?  ", " Press ESC to cancel, any other key",
          " to replace the file.", "*"},
         MSG_WARNING,
         1,
         11,
         20,
         15,
         59},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh screen and zeroed counters, so the bell count belongs to
        // that case alone.
        ResetScreenState();
        mc.resetCounters();
        // A uniform 0x17 background makes any cell the box draws differ from it.
        FillRect(0, 0, 24, 79, 0x17);
        Seen seen;
        mc.setBeforeKey(Look, &seen);
        mc.key(KC_ENTER);
        EXPECT_EQ(MessageBox(c.lines.data(), c.kind), -1);
        EXPECT_EQ(mc.bells(), c.bells);
        // Every row of the box has changed cells on both edge columns and untouched ones just
        // outside. The 39-character first line gives columns 19 to 59 and the 38-character one 20
        // to 59. Three text lines take one row more than two.
        for (int r = c.top; r <= c.bottom; ++r) {
            EXPECT_NE(SeenAttr(seen, r, c.left), 0x17) << r;
            EXPECT_NE(SeenAttr(seen, r, c.right), 0x17) << r;
            EXPECT_EQ(SeenAttr(seen, r, c.left - 1), 0x17) << r;
            EXPECT_EQ(SeenAttr(seen, r, c.right + 1), 0x17) << r;
        }
        EXPECT_EQ(SeenAttr(seen, c.top - 1, c.left), 0x17);
        EXPECT_EQ(SeenAttr(seen, c.bottom + 1, c.left), 0x17);
    }
}

TEST_F(MessageTest, EscReturns81AndOtherKeysMinusOne) {
    const char* lines[] = {" File already exists, OK to replace?  ",
                           " Press ESC to cancel, any other key", " to replace the file.", "*"};
    mc.key(KC_ESC);
    // Esc closes the box with 81; any other key gives -1.
    EXPECT_EQ(MessageBox(lines, MSG_WARNING), 81);
    mc.key(KC_ENTER);
    EXPECT_EQ(MessageBox(lines, MSG_WARNING), -1);
    mc.ext(KC_F1 + 2);  // a function key without a handler closes it too
    EXPECT_EQ(MessageBox(lines, MSG_WARNING), -1);
}

TEST_F(MessageTest, UntitledKindHasNoTitleNoBeepButThePrompt) {
    const char* lines[] = {"A message of some length here ", "*"};
    Seen seen;
    mc.setBeforeKey(Look, &seen);
    mc.key('a');
    // Kind 5 draws no title and rings no bell, yet still shows the prompt.
    MessageBox(lines, 5);
    EXPECT_EQ(mc.bells(), 0);
    // W = 29, B = 24: the top line is frame only.
    for (int c = 25; c < 53; ++c) EXPECT_EQ(SeenAttr(seen, 12, c) & 0x80, 0) << c;
    EXPECT_EQ(SeenText(seen, 14, 25 + 14 - 12, 25), " press a key to continue ");
}

TEST_F(MessageTest, TypeAheadIsDiscardedAndNoWaitReturnsAsEsc) {
    const char* lines[] = {"Note this                  ", "*"};
    // Two keys are already waiting when the box opens; the box throws both away, so only the
    // scripted Esc can close it.
    mc.typeAhead({'x', false}).typeAhead({KC_ENTER, false});
    mc.key(KC_ESC);
    EXPECT_EQ(MessageBox(lines, MSG_NOTE), 81);  // closed by Esc, not by the type-ahead
    EXPECT_EQ(mc.discards(), 2);
    EXPECT_EQ(mc.keysLeft(), 0u);
    // With MSG_NOWAIT and no key left, the box returns at once with Esc's 81.
    EXPECT_EQ(MessageBox(lines, MSG_NOTE | MSG_NOWAIT), 81);
}

TEST_F(MessageTest, MonochromeAndColourSwitchedOffUseInverseSingleFrame) {
    // Monochrome hardware, and colour switched off on colour hardware, must give the same inverse
    // attributes and single-line corner.
    for (int variant = 0; variant < 2; ++variant) {
        ResetScreenState();
        if (variant == 0) {
            mc.setMonochrome(true);
            SetColorSwitch(true);
        } else {
            mc.setMonochrome(false);
            SetColorSwitch(false);
        }
        const char* lines[] = {"Out of System Memory ", "*"};
        Seen seen;
        mc.setBeforeKey(Look, &seen);
        mc.key('x');
        MessageBox(lines, MSG_ERROR);
        EXPECT_EQ(SeenCh(seen, 12, 26), 0xDA) << variant;
        EXPECT_EQ(SeenAttr(seen, 12, 26), 0x70);
        EXPECT_EQ(SeenAttr(seen, 13, 28), 0x70);
        EXPECT_EQ(SeenAttr(seen, 12, 36), 0xF0);
    }
    // Leaves the console in colour for whatever runs after the loop.
    mc.setMonochrome(false);
}

TEST_F(MessageTest, InsertWidensTheBoxAndTheLogGetsTheText) {
    const char* lines[] = {"Cannot read %s ", "*"};
    char logBuf[512] = {};
    // fmemopen writes the log into logBuf; fclose flushes it so the compare sees the whole text.
    std::FILE* log = fmemopen(logBuf, sizeof logBuf, "w");
    ASSERT_NE(log, nullptr);
    Seen seen;
    mc.setBeforeKey(Look, &seen);
    mc.key('x');
    // The name replaces %s both on screen and in the log, and its 20 characters widen the box so
    // the 32-character line fits.
    MessageBox(lines, MSG_NOTE, 0, 0, "A-VERY-LONG-NAME.RPF", log);
    std::fclose(log);
    // W = 15 - 1 + 20 = 34, B = 21.
    EXPECT_EQ(SeenText(seen, 13, 23, 32), "Cannot read A-VERY-LONG-NAME.RPF");
    // The log gets a header line naming the kind, then the line with the insert, its trailing
    // blank kept.
    EXPECT_STREQ(logBuf, "----------  NOTE  ----------\nCannot read A-VERY-LONG-NAME.RPF \n");
}

namespace {
int g_handled = 0;
void CountingHandler() {
    ++g_handled;
}
}  // namespace

TEST_F(MessageTest, FunctionKeyHandlersRunWhileTheBoxWaits) {
    g_handled = 0;
    // Slot 1 gets the counting handler, so F1 + 1 runs it while the box waits, and 'k' then closes
    // the box.
    SetFunctionKeyHandler(CountingHandler, 1);
    const char* lines[] = {"Waiting                    ", "*"};
    mc.ext(KC_F1 + 1).key('k');
    EXPECT_EQ(MessageBox(lines, MSG_NOTE), -1);
    EXPECT_EQ(g_handled, 1);
}

TEST_F(MessageTest, ToneRingsOnlyForAPositiveFrequency) {
    // A zero frequency still waits its 3 ticks but rings nothing; Beep then adds one bell and two
    // ticks.
    Tone(0, 3);
    EXPECT_EQ(mc.bells(), 0);
    EXPECT_EQ(mc.ticksWaited(), 3);
    Beep();
    EXPECT_EQ(mc.bells(), 1);
    EXPECT_EQ(mc.ticksWaited(), 5);
}
