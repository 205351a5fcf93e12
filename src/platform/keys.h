// The key codes of the system, in one place: what the keyboard delivers and what every
// screen, menu, form and editor compares keys with. An ordinary key is its character code
// (1 to 255); an extended key is its scan code with the extended flag set. The names carry
// the KC_ prefix so that they never meet the curses macros of the same meaning.
#pragma once

namespace platform::keys {

// Extended keys.
inline constexpr int KC_F1 = 59;  // F1 to F10 are 59 to 68
inline constexpr int KC_F10 = 68;
inline constexpr int KC_F11 = 133;
inline constexpr int KC_F12 = 134;
inline constexpr int KC_HOME = 71;
inline constexpr int KC_UP = 72;
inline constexpr int KC_PGUP = 73;
inline constexpr int KC_LEFT = 75;
inline constexpr int KC_KEYPAD5 = 76;
inline constexpr int KC_RIGHT = 77;
inline constexpr int KC_END = 79;
inline constexpr int KC_DOWN = 80;
inline constexpr int KC_PGDN = 81;
inline constexpr int KC_INS = 82;
inline constexpr int KC_DEL = 83;
inline constexpr int KC_SHIFT_TAB = 15;
// Extended keys that the key table does not name (Ctrl+Left, Shift+Home, F13 and the
// like). It is none of the codes a menu, form or filter tests.
inline constexpr int KC_OTHER_EXTENDED = 115;
// A mouse click on a place a waiting widget registered (an entry, a field, a list row):
// the widget asks the screen layer which of its places was clicked. No keyboard sends it.
inline constexpr int KC_CLICK = 250;

// Ordinary keys with a role.
inline constexpr int KC_CTRL_C = 3;
inline constexpr int KC_BACKSPACE = 8;
inline constexpr int KC_TAB = 9;
inline constexpr int KC_ENTER = 13;
inline constexpr int KC_ESC = 27;

// Reported while the Alt key is held and no key is waiting (not a keyboard code).
inline constexpr int KEY_ALT = 2023;

// The function keys that the handler table and the navigation codes know: F1 to F10.
inline constexpr int kFunctionKeyCount = KC_F10 - KC_F1 + 1;
constexpr bool isFunctionKey(int scanCode) {
    return scanCode >= KC_F1 && scanCode <= KC_F10;
}

}  // namespace platform::keys
