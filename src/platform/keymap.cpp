#include "platform/keymap.h"

#include <curses.h>

#include "platform/cp437.h"

namespace platform {

namespace {

MappedKey ordinary(int code) {
    return {KeyAction::Key, {code, false}};
}
MappedKey extended(int code) {
    return {KeyAction::Key, {code, true}};
}

MappedKey mapKeyCode(uint32_t value) {
    const int k = static_cast<int>(value);
    if (k >= KEY_F(1) && k <= KEY_F(10)) return extended(59 + (k - KEY_F(1)));
    if (k == KEY_F(11)) return extended(133);
    if (k == KEY_F(12)) return extended(134);
    switch (k) {
        case KEY_HOME:
        case KEY_A1:    // keypad 7
        case KEY_FIND:  // Home on terminals of the VT220 family
            return extended(71);
        case KEY_UP:
            return extended(72);
        case KEY_PPAGE:
        case KEY_A3:  // keypad 9
            return extended(73);
        case KEY_LEFT:
            return extended(75);
        case KEY_B2:
            return extended(76);  // keypad 5
        case KEY_RIGHT:
            return extended(77);
        case KEY_END:
        case KEY_C1:      // keypad 1
        case KEY_SELECT:  // End on terminals of the VT220 family
            return extended(79);
        case KEY_DOWN:
            return extended(80);
        case KEY_NPAGE:
        case KEY_C3:  // keypad 3
            return extended(81);
        case KEY_IC:
            return extended(82);
        case KEY_DC:
            return extended(83);
        case KEY_BTAB:
            return extended(15);
        case KEY_ENTER:
            return ordinary(13);
        case KEY_BACKSPACE:
            return ordinary(8);
        case KEY_RESIZE:
            return {KeyAction::Resize, {}};
        case KEY_MOUSE:
            return {KeyAction::Ignore, {}};
        default:
            return extended(kOtherExtendedCode);
    }
}

MappedKey mapCharacter(uint32_t ch) {
    switch (ch) {
        case 3:
            return {KeyAction::Interrupt, {}};
        case '\r':
        case '\n':
            return ordinary(13);
        case 8:
        case 127:
            return ordinary(8);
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

}  // namespace

MappedKey mapTerminalKey(bool isKeyCode, uint32_t value) {
    return isKeyCode ? mapKeyCode(value) : mapCharacter(value);
}

}  // namespace platform
