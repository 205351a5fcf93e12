#include "platform/keymap.h"

#include <curses.h>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace platform {

namespace {

using namespace keys;

MappedKey ordinary(int code) {
    return {KeyAction::Key, {code, false}};
}
MappedKey extended(int code) {
    return {KeyAction::Key, {code, true}};
}

MappedKey mapKeyCode(uint32_t value) {
    const int k = static_cast<int>(value);
    if (k >= KEY_F(1) && k <= KEY_F(10)) return extended(KC_F1 + (k - KEY_F(1)));
    if (k == KEY_F(11)) return extended(KC_F11);
    if (k == KEY_F(12)) return extended(KC_F12);
    switch (k) {
        case KEY_HOME:
        case KEY_A1:    // keypad 7
        case KEY_FIND:  // Home on terminals of the VT220 family
            return extended(KC_HOME);
        case KEY_UP:
            return extended(KC_UP);
        case KEY_PPAGE:
        case KEY_A3:  // keypad 9
            return extended(KC_PGUP);
        case KEY_LEFT:
            return extended(KC_LEFT);
        case KEY_B2:
            return extended(KC_KEYPAD5);  // keypad 5
        case KEY_RIGHT:
            return extended(KC_RIGHT);
        case KEY_END:
        case KEY_C1:      // keypad 1
        case KEY_SELECT:  // End on terminals of the VT220 family
            return extended(KC_END);
        case KEY_DOWN:
            return extended(KC_DOWN);
        case KEY_NPAGE:
        case KEY_C3:  // keypad 3
            return extended(KC_PGDN);
        case KEY_IC:
            return extended(KC_INS);
        case KEY_DC:
            return extended(KC_DEL);
        case KEY_BTAB:
            return extended(KC_SHIFT_TAB);
        case KEY_ENTER:
            return ordinary(KC_ENTER);
        case KEY_BACKSPACE:
            return ordinary(KC_BACKSPACE);
        case KEY_RESIZE:
            return {KeyAction::Resize, {}};
        case KEY_MOUSE:
            return {KeyAction::Ignore, {}};
        default:
            if (value == kSgrMouseKeyCode) return {KeyAction::Mouse, {}};
            return extended(KC_OTHER_EXTENDED);
    }
}

MappedKey mapCharacter(uint32_t ch) {
    switch (ch) {
        case KC_CTRL_C:
            return {KeyAction::Interrupt, {}};
        case '\r':
        case '\n':
            return ordinary(KC_ENTER);
        case KC_BACKSPACE:
        case 127:  // Delete, as most terminals send Backspace
            return ordinary(KC_BACKSPACE);
        default:
            break;
    }
    // Other control bytes (Tab, Esc, Ctrl+letters) are the keyboard's own codes.
    if (ch >= 1 && ch < 0x20) return ordinary(static_cast<int>(ch));
    if (ch < 0x7F) return ch == 0 ? MappedKey{} : ordinary(static_cast<int>(ch));
    // A typed character from the upper half of the code page. Characters whose glyph
    // sits on a control byte (a typed heart would be Ctrl-C) or on 0x7F are not taken.
    const int b = unicodeToCp437(static_cast<char32_t>(ch));
    if (b >= 0x80) return ordinary(b);
    return {KeyAction::Ignore, {}};
}

// The next number of a report and the byte after it; false when there is no number.
bool readNumber(std::string_view& s, int& out) {
    size_t n = 0;
    long v = 0;
    while (n < s.size() && n < 6 && s[n] >= '0' && s[n] <= '9') v = v * 10 + (s[n++] - '0');
    if (n == 0 || n == s.size()) return false;
    out = static_cast<int>(v);
    s.remove_prefix(n);
    return true;
}

}  // namespace

MappedKey mapSgrMouse(std::string_view report, int top, int left) {
    int b = 0, x = 0, y = 0;
    std::string_view s = report;
    if (!readNumber(s, b) || s[0] != ';') return {};
    s.remove_prefix(1);
    if (!readNumber(s, x) || s[0] != ';') return {};
    s.remove_prefix(1);
    if (!readNumber(s, y) || s.size() != 1 || (s[0] != 'M' && s[0] != 'm')) return {};
    constexpr int kModifiers = 4 | 8 | 16, kMotion = 32, kWheel = 64;
    if (s[0] == 'm' || (b & (kModifiers | kMotion)) || x < 1 || y < 1) return {};
    MouseReport m;
    if (b & kWheel) {
        if (b & ~(kWheel | 1)) return {};  // the sideways wheel, extra buttons
        m.kind = (b & 1) ? MouseReport::WheelDown : MouseReport::WheelUp;
    } else if (b == 0) {
        m.kind = MouseReport::Click;  // the left button
    } else {
        return {};
    }
    m.row = y - 1 - top;
    m.col = x - 1 - left;
    return {KeyAction::Key, {0, false, m}};
}

MappedKey mapTerminalKey(bool isKeyCode, uint32_t value) {
    return isKeyCode ? mapKeyCode(value) : mapCharacter(value);
}

}  // namespace platform
