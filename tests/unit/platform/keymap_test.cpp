#include "platform/keymap.h"

#include <curses.h>
#include <gtest/gtest.h>

#include "platform/keys.h"

namespace platform {
namespace {

struct KeyCase {
    const char* name;
    bool isKeyCode;
    uint32_t value;
    MappedKey expected;
};

constexpr MappedKey ord(int code) {
    return {KeyAction::Key, {code, false}};
}
constexpr MappedKey ext(int code) {
    return {KeyAction::Key, {code, true}};
}
constexpr MappedKey kIgnore{KeyAction::Ignore, {}};

const KeyCase kKeys[] = {
    // Function keys and the cursor block.
    {"F1", true, KEY_F(1), ext(59)},
    {"F2", true, KEY_F(2), ext(60)},
    {"F7", true, KEY_F(7), ext(65)},
    {"F10", true, KEY_F(10), ext(68)},
    {"Home", true, KEY_HOME, ext(71)},
    {"Up", true, KEY_UP, ext(72)},
    {"PgUp", true, KEY_PPAGE, ext(73)},
    {"Left", true, KEY_LEFT, ext(75)},
    {"Right", true, KEY_RIGHT, ext(77)},
    {"End", true, KEY_END, ext(79)},
    {"Down", true, KEY_DOWN, ext(80)},
    {"PgDn", true, KEY_NPAGE, ext(81)},
    {"Ins", true, KEY_IC, ext(82)},
    {"Del", true, KEY_DC, ext(83)},
    {"Shift+Tab", true, KEY_BTAB, ext(15)},
    // The keypad and the VT220 names of Home and End.
    {"keypad 7", true, KEY_A1, ext(71)},
    {"keypad 9", true, KEY_A3, ext(73)},
    {"keypad 5", true, KEY_B2, ext(76)},
    {"keypad 1", true, KEY_C1, ext(79)},
    {"keypad 3", true, KEY_C3, ext(81)},
    {"Find", true, KEY_FIND, ext(71)},
    {"Select", true, KEY_SELECT, ext(79)},
    // Enter and Backspace in every form.
    {"CR", false, '\r', ord(13)},
    {"LF", false, '\n', ord(13)},
    {"KEY_ENTER", true, KEY_ENTER, ord(13)},
    {"KEY_BACKSPACE", true, KEY_BACKSPACE, ord(8)},
    {"DEL byte", false, 127, ord(8)},
    {"BS byte", false, 8, ord(8)},
    {"Tab", false, '\t', ord(9)},
    {"Esc", false, 27, ord(27)},
    {"Ctrl+A", false, 1, ord(1)},
    // Printable characters, and typed characters of the upper half.
    {"a", false, 'a', ord('a')},
    {"space", false, ' ', ord(' ')},
    {"tilde", false, '~', ord('~')},
    {"e acute", false, 0x00E9, ord(0x82)},
    {"pound", false, 0x00A3, ord(0x9C)},
    {"shade", false, 0x2591, ord(0xB0)},
    {"euro", false, 0x20AC, kIgnore},
    {"CJK", false, 0x4E00, kIgnore},
    // Glyphs that sit on control bytes are never taken for those keys.
    {"heart (Ctrl-C glyph)", false, 0x2665, kIgnore},
    {"smiley", false, 0x263A, kIgnore},
    {"house (0x7F glyph)", false, 0x2302, kIgnore},
    {"NUL", false, 0, kIgnore},
    // Keys without a PC code of their own.
    {"F11", true, KEY_F(11), ext(133)},
    {"F12", true, KEY_F(12), ext(134)},
    {"Shift+Home", true, KEY_SHOME, ext(keys::KC_OTHER_EXTENDED)},
    {"Ctrl+Left (user-defined)", true, KEY_MAX + 17, ext(keys::KC_OTHER_EXTENDED)},
    {"F20", true, KEY_F(20), ext(keys::KC_OTHER_EXTENDED)},
    {"mouse", true, KEY_MOUSE, kIgnore},
    // Handled by the console itself.
    {"resize", true, KEY_RESIZE, {KeyAction::Resize, {}}},
    {"Ctrl-C", false, 3, {KeyAction::Interrupt, {}}},
};

TEST(KeyMap, TerminalKeysBecomePcKeyCodes) {
    for (const KeyCase& c : kKeys) {
        const MappedKey got = mapTerminalKey(c.isKeyCode, c.value);
        EXPECT_EQ(got.action, c.expected.action) << c.name;
        EXPECT_EQ(got.key.code, c.expected.key.code) << c.name;
        EXPECT_EQ(got.key.extended, c.expected.key.extended) << c.name;
    }
}

TEST(KeyMap, NoKeyBecomesAlt) {
    for (uint32_t v = 0; v < 0x3000; ++v) {
        EXPECT_NE(mapTerminalKey(false, v).key.code, keys::KEY_ALT);
        if (v <= KEY_MAX + 200) {
            EXPECT_NE(mapTerminalKey(true, v).key.code, keys::KEY_ALT);
        }
    }
}

TEST(KeyMap, OtherExtendedCodeIsNoneTheProgramTestsFor) {
    // Cursor keys, function keys, Shift+Tab and the operator codes a filter passes.
    for (int used : {15, 42, 43, 45, 47, 61, 59, 60, 61, 62, 63, 64, 65,
                     66, 67, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83})
        EXPECT_NE(keys::KC_OTHER_EXTENDED, used);
}

TEST(KeyMap, SgrMouseReportsBecomeMouseRecordsInTheScreensCells) {
    using M = MouseReport;
    struct Case {
        const char* report;
        int top, left;
        MappedKey want;
    };
    auto mouse = [](M::Kind kind, int row, int col) {
        return MappedKey{KeyAction::Key, {0, false, {kind, row, col}}};
    };
    const Case cases[] = {
        {"0;1;1M", 0, 0, mouse(M::Click, 0, 0)},
        {"0;21;8M", 7, 20, mouse(M::Click, 0, 0)},      // the corner of a centred screen
        {"0;100;32M", 7, 20, mouse(M::Click, 24, 79)},  // its last cell
        {"0;5;3M", 7, 20, mouse(M::Click, -5, -16)},    // beside it: outside the screen
        {"64;41;13M", 0, 0, mouse(M::WheelUp, 12, 40)},
        {"65;41;13M", 2, 10, mouse(M::WheelDown, 10, 30)},
        {"0;300;200M", 0, 0, mouse(M::Click, 199, 299)},  // no limit of 223 columns
        {"0;21;8m", 0, 0, {}},                            // a release
        {"1;21;8M", 0, 0, {}},                            // the middle button
        {"2;21;8M", 0, 0, {}},                            // the right button
        {"4;21;8M", 0, 0, {}},                            // Shift: the terminal's own
        {"16;21;8M", 0, 0, {}},                           // Ctrl
        {"32;21;8M", 0, 0, {}},                           // a drag
        {"66;21;8M", 0, 0, {}},                           // the wheel sideways
        {"128;21;8M", 0, 0, {}},                          // an extra button
        {"0;21M", 0, 0, {}},
        {"0;21;8", 0, 0, {}},
        {"0;;8M", 0, 0, {}},
        {"0;0;8M", 0, 0, {}},
        {"a;1;1M", 0, 0, {}},
        {"0;1;1MM", 0, 0, {}},
        {"", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        EXPECT_EQ(mapSgrMouse(c.report, c.top, c.left), c.want);
    }
}

TEST(KeyMap, TheStartOfAMouseReportIsAKeyOfItsOwn) {
    EXPECT_EQ(mapTerminalKey(true, kSgrMouseKeyCode), (MappedKey{KeyAction::Mouse, {}}));
}

}  // namespace
}  // namespace platform
