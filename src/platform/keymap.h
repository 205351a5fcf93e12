// Decoding of terminal keys: what ncurses reports for one key press (a character, or a
// KEY_ code for a function key) becomes the PC keyboard's code.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/console.h"

namespace platform {

enum class KeyAction {
    Key,        // deliver `key`
    Ignore,     // nothing to deliver (an unknown character, a mouse event)
    Resize,     // the terminal changed size
    Interrupt,  // Ctrl-C: end the program
    Mouse,      // the start of an SGR mouse report ("ESC [ <"); its bytes follow
};

// The key code the terminal console gives the start of an SGR mouse report, "ESC [ <"
// (above every curses key code).
inline constexpr uint32_t kSgrMouseKeyCode = 0x2000;

struct MappedKey {
    KeyAction action = KeyAction::Ignore;
    KeyEvent key{};
    bool operator==(const MappedKey&) const = default;
};

// Maps one result of wget_wch: `isKeyCode` is true when it returned KEY_CODE_YES (value
// is a KEY_ code), false for a character (value is its Unicode code point).
MappedKey mapTerminalKey(bool isKeyCode, uint32_t value);

// One SGR mouse report: `report` is what follows "ESC [ <", up to and including its final
// byte: "b;x;y" then M (a button went down, or the wheel turned) or m (a button went up),
// with x the column and y the row counted from 1 on the terminal. The program's screen
// stands at (top, left) of the terminal; the report comes back in the screen's cells. A
// press of the left button and a turn of the wheel, without Shift, Alt or Ctrl, become a
// mouse record; releases, drags, other buttons and malformed reports are ignored.
MappedKey mapSgrMouse(std::string_view report, int top, int left);

}  // namespace platform
