// The field editors driven by scripted keys through the memory console.
#include "tui/editors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/memory_console.h"
#include "tui/menu.h"
#include "tui/screen.h"
#include "tui_fixture.h"

namespace {

// Keys as text: plain characters, "\r" Enter, "\x1b" Esc, "\b" Backspace, and
// <L> <R> <U> <D> <DEL> <INS> <HOME> <F1> <F5> <ALT> for the extended keys and Alt.
void Script(platform::MemoryConsole& mc, std::string_view keys) {
    // Each '<' followed by a capital letter, with a '>' somewhere later, starts a key name and
    // sends one extended key; anything else, including a '<' before a lowercase letter, is queued
    // as one plain character.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == '<' && keys.find('>', i) != std::string_view::npos && i + 1 < keys.size() &&
            keys[i + 1] >= 'A' && keys[i + 1] <= 'Z') {
            const size_t end = keys.find('>', i);
            // The name is the text between the brackets: for "<DEL>" starting at i, end is i + 4
            // and the name is the three letters DEL.
            const std::string_view name = keys.substr(i + 1, end - i - 1);
            // F5 is sent as KC_F1 plus 4. An unknown name records a test failure but still skips
            // past its closing bracket, so the rest of the script is still queued.
            if (name == "L")
                mc.ext(tui::KC_LEFT);
            else if (name == "R")
                mc.ext(tui::KC_RIGHT);
            else if (name == "U")
                mc.ext(tui::KC_UP);
            else if (name == "D")
                mc.ext(tui::KC_DOWN);
            else if (name == "DEL")
                mc.ext(tui::KC_DEL);
            else if (name == "INS")
                mc.ext(tui::KC_INS);
            else if (name == "HOME")
                mc.ext(tui::KC_HOME);
            else if (name == "F1")
                mc.ext(tui::KC_F1);
            else if (name == "F5")
                mc.ext(tui::KC_F1 + 4);
            else if (name == "ALT")
                mc.key(tui::KEY_ALT);
            else
                ADD_FAILURE() << "unknown key name " << name;
            // Jumping to the '>' lets the loop's ++i step past it, so the bracket is never queued
            // as a key.
            i = end;
        } else {
            // The cast keeps characters above 0x7F from turning into negative key codes.
            mc.key(static_cast<unsigned char>(keys[i]));
        }
    }
}

// Every editor works at the cursor, so tests read the field at this row and column.
constexpr int kRow = 6;
constexpr int kCol = 20;
// Editors colour their field with kAttr while the rest of the screen keeps 0x07, so tests can tell
// which cells an editor touched.
constexpr uint8_t kAttr = 0x1E;

// Each test starts with a cleared screen and the cursor on the field. TearDown puts the default
// function-key handler back, so a handler a test installs cannot reach later tests.
class FieldEditorTest : public TuiTest {
  protected:
    void SetUp() override {
        TuiTest::SetUp();
        // Clearing with 0x07 is what the checks for 0x07 on either side of a field rely on.
        tui::ClearScreen(0x07);
        tui::SetCursor(kRow, kCol);
    }
    void TearDown() override {
        tui::SetFunctionKeyHandler(tui::DefaultFunctionKeyHandler, 0);
        TuiTest::TearDown();
    }
};

// ---- EditNumber ----------------------------------------------------------------------

struct NumberCase {
    const char* name;
    // Most digits accepted before the point; the next one beeps and is dropped.
    int intDigits;
    // Most digits after the point; zero means a point is refused with a beep.
    int decimals;
    const char* keys;
    double value;
    // The exit code EditNumber writes back, compared as a whole number.
    int exit;
    // Number of beeps the memory console counted while the keys were read.
    int bells;
};
// Test names in listings show the case name, not the bytes of the case.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

class EditNumberCases : public FieldEditorTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(EditNumberCases, ReturnsValueExitAndBeeps) {
    const NumberCase& c = GetParam();
    Script(mc, c.keys);
    // Starting from -1 means a case that expects 0 proves the editor wrote the exit code.
    int exit = -1;
    const double v = tui::EditNumber(c.intDigits, kAttr, true, exit, c.decimals);
    EXPECT_DOUBLE_EQ(v, c.value);
    EXPECT_EQ(exit, c.exit);
    EXPECT_EQ(mc.bells(), c.bells);
    // No keys left shows the editor read every scripted key and stopped on the last one, not
    // earlier.
    EXPECT_EQ(mc.keysLeft(), 0u);
}

// In this table Enter with nothing typed gives 0x08, Esc alone gives 0x09 against 0x01 after
// digits, and Left alone gives 0x0A against 0x02 after digits. Worked example: "123\r" with two
// integer digits takes 1 and 2, beeps on 3 and returns 12. Esc after digits returns 0, not the
// typed value.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditNumberCases,
    ::testing::Values(NumberCase{"IntegerAndDecimals", 2, 3, "10.5\r", 10.5, 0, 0},
                      NumberCase{"ThirdIntegerDigitBeeps", 2, 3, "123\r", 12, 0, 1},
                      NumberCase{"SecondPointBeeps", 2, 3, "1..5\r", 1.5, 0, 1},
                      NumberCase{"PointWithoutDecimalsBeeps", 2, 0, "1.\r", 1, 0, 1},
                      NumberCase{"DecimalsFullBeeps", 2, 2, ".123\r", 0.12, 0, 1},
                      // Backspace right after the point removes it: digits go to the integer part
                      // again, and that part is full after two.
                      NumberCase{"BackspaceRemovesPoint", 2, 3, "1.\b57\r", 15, 0, 1},
                      NumberCase{"BackspaceInDecimals", 2, 3, "1.25\b\b7\r", 1.7, 0, 0},
                      NumberCase{"BackspaceAtStartBeeps", 2, 0, "\b3\r", 3, 0, 1},
                      NumberCase{"LeftWithNothingTyped", 2, 3, "<L>", 0, 0x0A, 0},
                      NumberCase{"RightAfterDigit", 2, 3, "7<R>", 7, 0x04, 0},
                      NumberCase{"LeftAfterDigits", 9, 2, "1250.5<L>", 1250.5, 0x02, 0},
                      NumberCase{"EnterWithNothingTyped", 2, 3, "\r", 0, 0x08, 0},
                      NumberCase{"DigitTypedAndRemoved", 2, 3, "1\b\r", 0, 0, 0},
                      NumberCase{"EscAfterDigitsGivesZero", 2, 3, "12\x1b", 0, 0x01, 0},
                      NumberCase{"EscWithNothingTyped", 2, 3, "\x1b", 0, 0x09, 0},
                      NumberCase{"LettersAndOtherExtendedKeysBeep", 2, 3, "a<U>4<HOME>\r", 4, 0, 3},
                      NumberCase{"FunctionKeyWithoutHandlerBeeps", 2, 3, "<F5>4\r", 4, 0, 1},
                      NumberCase{"AltIsNoKey", 2, 3, "<ALT>4<ALT>\r", 4, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With 2 integer digits and 3 decimals the field is 6 cells wide (2 + point + 3), which is why the
// brackets sit at kCol - 1 and kCol + 6.
TEST_F(FieldEditorTest, EditNumberReplacesTheOldValueOnTheFirstCharacter) {
    tui::PutText(kRow, kCol - 1, 0x07, "[99.999]");
    tui::SetCursor(kRow, kCol);
    // The callback runs before each key is read. The script "5\r" holds two keys, so keysLeft() ==
    // 2 only before the first key, while the old value is still shown.
    mc.setBeforeKey(
        [](platform::MemoryConsole& m, void*) {
            // Before the first key the field is recoloured but still shows the old value.
            if (m.keysLeft() == 2) {
                EXPECT_EQ(Row(kRow, kCol, 6), "99.999");
                EXPECT_EQ(Attr(kRow, kCol), kAttr);
                EXPECT_TRUE(tui::IsCursorVisible());
            }
        },
        nullptr);
    Script(mc, "5\r");
    int exit = 0;
    EXPECT_DOUBLE_EQ(tui::EditNumber(2, kAttr, true, exit, 3), 5);
    // The first character blanks the whole 6-cell field, so only the 5 is left inside the
    // brackets.
    EXPECT_EQ(Row(kRow, kCol - 1, 8), "[5     ]");
    for (int c = kCol; c < kCol + 6; ++c) EXPECT_EQ(Attr(kRow, c), kAttr) << c;
    EXPECT_EQ(Attr(kRow, kCol - 1), 0x07);
    EXPECT_EQ(Attr(kRow, kCol + 6), 0x07);
    EXPECT_FALSE(tui::IsCursorVisible());
    // The cursor ends one cell past the single typed digit and is hidden again.
    EXPECT_EQ(tui::CursorCol(), kCol + 1);
}

TEST_F(FieldEditorTest, EditNumberWithoutShowCursorLeavesItHidden) {
    tui::HideCursor();
    // With showCursor false the cursor must stay hidden before every key, not just at the end.
    mc.setBeforeKey([](platform::MemoryConsole&, void*) { EXPECT_FALSE(tui::IsCursorVisible()); },
                    nullptr);
    Script(mc, "4\r");
    int exit = 0;
    EXPECT_DOUBLE_EQ(tui::EditNumber(2, kAttr, false, exit, 0), 4);
}

TEST_F(FieldEditorTest, EditNumberBackspaceBlanksTheCell) {
    // "12.3" then two Backspaces removes the 3 and the point, leaving 12 in a field 2 + 1 + 2 = 5
    // cells wide.
    Script(mc, "12.3\b\b\r");
    int exit = 0;
    EXPECT_DOUBLE_EQ(tui::EditNumber(2, kAttr, true, exit, 2), 12);
    EXPECT_EQ(Row(kRow, kCol, 5), "12   ");
}

// ---- EditUnsigned --------------------------------------------------------------------

struct UnsignedCase {
    const char* name;
    const char* keys;
    // Expected return value; EditUnsigned is called with a width of 3 digits.
    long value;
    int exit;
    int bells;
};
void PrintTo(const UnsignedCase& c, std::ostream* os) {
    *os << c.name;
}

class EditUnsignedCases : public FieldEditorTest,
                          public ::testing::WithParamInterface<UnsignedCase> {};

TEST_P(EditUnsignedCases, ReturnsValueExitAndBeeps) {
    const UnsignedCase& c = GetParam();
    Script(mc, c.keys);
    int exit = -1;
    EXPECT_EQ(tui::EditUnsigned(3, kAttr, true, exit), c.value);
    EXPECT_EQ(exit, c.exit);
    EXPECT_EQ(mc.bells(), c.bells);
    EXPECT_EQ(mc.keysLeft(), 0u);
}

// Right, Left and Down give 0x04, 0x02 and 0x10. Unlike EditNumber, Esc after a digit returns the
// digit. "2569\r" keeps 256 and beeps once for the 9.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditUnsignedCases,
    ::testing::Values(UnsignedCase{"RightEnds", "256<R>", 256, 0x04, 0},
                      UnsignedCase{"EscKeepsTheDigits", "2\x1b", 2, 0x01, 0},
                      UnsignedCase{"FourthDigitBeeps", "2569\r", 256, 0, 1},
                      UnsignedCase{"UpWithNothingTyped", "<U>", 0, 0x28, 0},
                      UnsignedCase{"DownEnds", "7<D>", 7, 0x10, 0},
                      UnsignedCase{"LeftEnds", "7<L>", 7, 0x02, 0},
                      UnsignedCase{"PointAndLettersBeep", ".x5\r", 5, 0, 2},
                      UnsignedCase{"BackspaceAtStartBeeps", "\b\r", 0, 0x20, 1},
                      UnsignedCase{"BackspaceRemovesADigit", "12\b3\r", 13, 0, 0},
                      // A digit typed and removed again still counts as typed, as in
                      // EditNumber: the entry is not empty.
                      UnsignedCase{"DigitTypedAndRemoved", "1\b\r", 0, 0, 0},
                      UnsignedCase{"DigitRemovedThenUp", "1\b<U>", 0, 0x08, 0},
                      UnsignedCase{"AltIsNoKey", "<ALT>8\r", 8, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- EditText ------------------------------------------------------------------------

struct TextCase {
    const char* name;
    // Bit flags from the ET_ options, or 0 for none.
    int options;
    const char* keys;
    // Expected return value: the length of the buffer afterwards, or -1 when Esc ended the edit.
    int result;
    const char* buffer;
    int exitCode;
    int bells;
};
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class EditTextCases : public FieldEditorTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(EditTextCases, EditsTheBufferInPlace) {
    const TextCase& c = GetParam();
    // Nine bytes hold the 8-character field plus its terminator. The old text is drawn at the
    // field as well, so Enter at once can keep it.
    char buffer[9] = "PLAN";
    tui::PutText(kRow, kCol, 0x07, buffer);
    Script(mc, c.keys);
    int exitCode = -1;
    EXPECT_EQ(tui::EditText(buffer, 8, kAttr, c.options, exitCode), c.result);
    EXPECT_STREQ(buffer, c.buffer);
    EXPECT_EQ(exitCode, c.exitCode);
    EXPECT_EQ(mc.bells(), c.bells);
    EXPECT_EQ(mc.keysLeft(), 0u);
    // Whatever key ends the edit, the cursor is hidden afterwards.
    EXPECT_FALSE(tui::IsCursorVisible());
}

// Worked example: the ninth letter of "ABCDEFGHI\r" beeps and is dropped, leaving 8 characters.
// With ET_CHARCODE, Ins followed by hex 41 and Enter enters that code as a character, then B is
// typed normally, giving "AB". Arrows end the edit only with ET_ARROWS and keep the buffer as it
// stands.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditTextCases,
    ::testing::Values(
        TextCase{"EnterAtOnceKeepsTheText", 0, "\r", 4, "PLAN", 0, 0},
        TextCase{"TypingReplacesTheText", 0, "A\r", 1, "A", 0, 0},
        TextCase{"EscEmptiesTheBuffer", 0, "\x1b", -1, "", 0, 0},
        TextCase{"EscAfterTypingEmptiesTheBuffer", 0, "AB\x1b", -1, "", 0, 0},
        TextCase{"EscKeepsWhatWasTyped", tui::ET_KEEP_ON_ESC, "AB\x1b", -1, "AB", 0, 0},
        TextCase{"EscWithNothingTypedKeepsTheOldText", tui::ET_KEEP_ON_ESC, "\x1b", -1, "PLAN", 0,
                 0},
        TextCase{"FullFieldBeeps", 0, "ABCDEFGHI\r", 8, "ABCDEFGH", 0, 1},
        TextCase{"BackspaceRemovesTheLastCharacter", 0, "AB\bC\r", 2, "AC", 0, 0},
        TextCase{"BackspaceAtTheStartBeeps", 0, "\bZ\r", 1, "Z", 0, 1},
        TextCase{"BackspaceWorksOnAFullField", 0, "ABCDEFGH\bX\r", 8, "ABCDEFGX", 0, 0},
        TextCase{"DownEndsWithNavDown", tui::ET_ARROWS, "<D>", 4, "PLAN", tui::NAV_DOWN, 0},
        TextCase{"UpEndsWithNavUp", tui::ET_ARROWS, "XY<U>", 2, "XY", tui::NAV_UP, 0},
        TextCase{"LeftEndsWithNavLeft", tui::ET_ARROWS, "X<L>", 1, "X", tui::NAV_LEFT, 0},
        TextCase{"RightEndsWithNavRight", tui::ET_ARROWS, "<R>", 4, "PLAN", tui::NAV_RIGHT, 0},
        TextCase{"ArrowsAreIgnoredWithoutTheOption", 0, "<D><L><DEL>\r", 4, "PLAN", 0, 0},
        TextCase{"OtherExtendedKeysAreIgnored", tui::ET_ARROWS, "<HOME><F5>Q\r", 1, "Q", 0, 0},
        TextCase{"DelClearsWhatWasTyped", tui::ET_ARROWS, "AB<DEL>C\r", 1, "C", 0, 0},
        TextCase{"DelWithNothingTypedEmptiesTheBuffer", tui::ET_ARROWS, "<DEL>\r", 0, "", 0, 0},
        TextCase{"InsWithoutTheOptionIsIgnored", 0, "<INS>\r", 4, "PLAN", 0, 0},
        TextCase{"InsEntersACharacterByCode", tui::ET_CHARCODE, "<INS>41\rB\r", 2, "AB", 0, 0},
        TextCase{"InsWithNoCodeBeeps", tui::ET_CHARCODE, "<INS>\r\r", 4, "PLAN", 0, 1},
        TextCase{"InsWithCodeZeroBeeps", tui::ET_CHARCODE, "<INS>0\rK\r", 1, "K", 0, 1},
        TextCase{"AltIsNoKey", 0, "<ALT>W\r", 1, "W", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The '|' at kCol + 8 sits just outside the 8-cell field. The first key blanks and recolours all 8
// cells but leaves that cell and its attribute alone.
TEST_F(FieldEditorTest, EditTextBlanksTheFieldOnTheFirstCharacter) {
    tui::PutText(kRow, kCol, 0x07, "PLANNING|");
    Script(mc, "AB\r");
    char buffer[9] = "PLANNING";
    int exitCode = 0;
    EXPECT_EQ(tui::EditText(buffer, 8, kAttr, 0, exitCode), 2);
    EXPECT_EQ(Row(kRow, kCol, 9), "AB      |");
    EXPECT_EQ(Attr(kRow, kCol + 7), kAttr);
    EXPECT_EQ(Attr(kRow, kCol + 8), 0x07);
}

TEST_F(FieldEditorTest, EditTextDelBlanksTheTypedCharacters) {
    tui::PutText(kRow, kCol, 0x07, "PLAN");
    Script(mc, "ABC<DEL>");
    // The callback runs before each read. After the four scripted keys keysLeft() is 0, so it
    // checks the screen after Del and then feeds Enter itself, so the editor has a key to end on.
    mc.setBeforeKey(
        [](platform::MemoryConsole& m, void*) {
            if (m.keysLeft() == 0) {
                // After Del the typed characters are gone and the cursor is at the start.
                EXPECT_EQ(Row(kRow, kCol, 8), std::string(8, ' '));
                EXPECT_EQ(tui::CursorCol(), kCol);
                m.key(tui::KC_ENTER);
            }
        },
        nullptr);
    char buffer[9] = "PLAN";
    int exitCode = 0;
    // Del cleared the typed ABC and Enter came with nothing typed, so the buffer is emptied and 0
    // is returned.
    EXPECT_EQ(tui::EditText(buffer, 8, kAttr, tui::ET_ARROWS, exitCode), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(FieldEditorTest, EditTextShowsTheCodePromptAndClearsIt) {
    Script(mc, "X<INS>");
    mc.setBeforeKey(
        [](platform::MemoryConsole& m, void*) {
            // After Ins the queue is empty. The code keys are fed only once the yellow prompt is
            // on screen; the cell's high byte is its attribute.
            if (m.keysLeft() == 0 && tui::GetCell(kRow, kCol + 2) >> 8 == tui::ATTR_YELLOW) {
                // The prompt takes the three cells right after the typed X.
                EXPECT_EQ(Row(kRow, kCol + 1, 3), "xxH");
                // Hex 7A and Enter finish the code; the second Enter ends the text edit.
                m.text("7A\r\r");
            }
        },
        nullptr);
    char buffer[9] = "";
    int exitCode = 0;
    EXPECT_EQ(tui::EditText(buffer, 8, kAttr, tui::ET_CHARCODE, exitCode), 2);
    EXPECT_STREQ(buffer, "Xz");
    EXPECT_EQ(Row(kRow, kCol, 5), "Xz   ");
    // Once the code is entered the prompt cells are blanked and take the field colour kAttr again.
    EXPECT_EQ(Attr(kRow, kCol + 3), kAttr);
}

// ---- EditCharCode --------------------------------------------------------------------

struct CharCodeCase {
    const char* name;
    const char* keys;
    // Expected return value; -1 when no code was entered.
    int code;
    // Expected direction: the table uses 1 Up, 2 Down, 3 Left and 4 Right, and 0 for the other
    // keys that end the entry.
    int direction;
    int bells;
};
void PrintTo(const CharCodeCase& c, std::ostream* os) {
    *os << c.name;
}

class EditCharCodeCases : public FieldEditorTest,
                          public ::testing::WithParamInterface<CharCodeCase> {};

TEST_P(EditCharCodeCases, ReturnsTheCode) {
    const CharCodeCase& c = GetParam();
    Script(mc, c.keys);
    int direction = -1;
    EXPECT_EQ(tui::EditCharCode(kAttr, 2, tui::EC_SHOW_CURSOR, direction), c.code);
    EXPECT_EQ(direction, c.direction);
    EXPECT_EQ(mc.bells(), c.bells);
    EXPECT_EQ(mc.keysLeft(), 0u);
    // The cursor goes back to the field start and is hidden, whichever key ended the entry.
    EXPECT_EQ(tui::CursorCol(), kCol);
    EXPECT_FALSE(tui::IsCursorVisible());
}

// Hex is the default: "1B" gives 27. An apostrophe switches to decimal, and after "'300" beeps the
// next entry "65" returns 65, not 0x65, so it is read as decimal too. A quote takes the next key's
// code at once. Backspace after a quote cancels it, so "A" is read as hex and gives 10. A third
// digit or a non-hex key beeps.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditCharCodeCases,
    ::testing::Values(CharCodeCase{"HexDigits", "1B\r", 27, 0, 0},
                      CharCodeCase{"LowerCaseHex", "1b\r", 27, 0, 0},
                      CharCodeCase{"Decimal", "'27\r", 27, 0, 0},
                      CharCodeCase{"DecimalAbove255AsksAgain", "'300\r65\r", 65, 0, 1},
                      CharCodeCase{"DecimalEndedByEsc", "'12\x1b", -1, 0, 0},
                      CharCodeCase{"ApostropheAndNothing", "'\r", -1, 0, 0},
                      CharCodeCase{"ApostropheDigitRemoved", "'1\b\r", -1, 0, 0},
                      CharCodeCase{"DecimalEndedByRight", "'9<R>", 9, 4, 0},
                      CharCodeCase{"Character", "\"A", 65, 0, 0},
                      CharCodeCase{"EscAsCharacter", "\"\x1b", 27, 0, 0},
                      CharCodeCase{"BackspaceAfterQuoteStartsAfresh", "\"\bA\r", 10, 0, 0},
                      CharCodeCase{"EnterAlone", "\r", -1, 0, 0},
                      CharCodeCase{"EscAfterDigits", "4\x1b", -1, 0, 0},
                      CharCodeCase{"ThirdDigitBeeps", "1B2\r", 27, 0, 1},
                      CharCodeCase{"NonHexBeeps", "G1\r", 1, 0, 1},
                      CharCodeCase{"BackspaceRemovesADigit", "12\b3\r", 0x13, 0, 0},
                      CharCodeCase{"BackspaceWithoutDigitBeeps", "\b5\r", 5, 0, 1},
                      CharCodeCase{"ApostropheAfterADigitBeeps", "1'\r", 1, 0, 1},
                      CharCodeCase{"LeftWithNothingTyped", "<L>", -1, 3, 0},
                      CharCodeCase{"UpAfterADigit", "4<U>", 4, 1, 0},
                      CharCodeCase{"DownAfterADigit", "4<D>", 4, 2, 0},
                      CharCodeCase{"RightAfterADigit", "4<R>", 4, 4, 0},
                      CharCodeCase{"OtherExtendedKeyEndsLikeEnter", "7<HOME>", 7, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first digit blanks the old "FF" but leaves the '|' after the two cells.
TEST_F(FieldEditorTest, EditCharCodeClearsItsDigitsOnTheFirstOne) {
    tui::PutText(kRow, kCol, 0x07, "FF|");
    Script(mc, "3\r");
    int direction = 0;
    EXPECT_EQ(tui::EditCharCode(kAttr, 2, 0, direction), 3);
    EXPECT_EQ(Row(kRow, kCol, 3), "3 |");
}

// ---- Function keys inside every editor -------------------------------------------------

int g_handlerCalls = 0;
// Counts its calls and draws at the screen corner, away from the field, to show that drawing from
// inside an editor does not upset the edit.
void CountingHandler() {
    ++g_handlerCalls;
    // A handler may draw (help, setup); what it draws is its own business.
    tui::PutText(0, 0, 0x07, "HELP");
}

// The handler is installed once and must run inside all four editors. Each F1 is handled without a
// beep and leaves the digits or letters around it in place, so "1<F1>2" still gives 12.
TEST_F(FieldEditorTest, FunctionKeyHandlersRunInsideEveryEditor) {
    tui::SetFunctionKeyHandler(CountingHandler, 0);
    g_handlerCalls = 0;
    int exit = 0;

    Script(mc, "1<F1>2\r");
    EXPECT_DOUBLE_EQ(tui::EditNumber(2, kAttr, true, exit, 0), 12);

    // Each editor leaves the cursor where it ended, so it is put back on the field before the next
    // one.
    tui::SetCursor(kRow, kCol);
    Script(mc, "<F1>3<F1>\r");
    EXPECT_EQ(tui::EditUnsigned(3, kAttr, true, exit), 3);

    tui::SetCursor(kRow, kCol);
    char buffer[9] = "";
    Script(mc, "A<F1>B\r");
    EXPECT_EQ(tui::EditText(buffer, 8, kAttr, 0, exit), 2);
    EXPECT_STREQ(buffer, "AB");

    tui::SetCursor(kRow, kCol);
    int direction = 0;
    Script(mc, "<F1>1<F1>F\r");
    // Hex 1 then F gives 0x1F; the two F1 presses around the 1 do not count as digits.
    EXPECT_EQ(tui::EditCharCode(kAttr, 2, 0, direction), 0x1F);

    // Six calls: one in EditNumber, two in EditUnsigned, one in EditText and two in EditCharCode.
    EXPECT_EQ(g_handlerCalls, 6);
    EXPECT_EQ(mc.bells(), 0);
}

}  // namespace
