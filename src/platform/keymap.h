// Decoding of terminal keys: what ncurses reports for one key press (a character, or a
// KEY_ code for a function key) becomes the PC keyboard's code.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace platform {

enum class KeyAction {
    Key,        // deliver `key`
    Ignore,     // nothing to deliver (an unknown character, a mouse event)
    Resize,     // the terminal changed size
    Interrupt,  // Ctrl-C: end the program
};

struct MappedKey {
    KeyAction action = KeyAction::Ignore;
    KeyEvent key{};
    bool operator==(const MappedKey&) const = default;
};

// Maps one result of wget_wch: `isKeyCode` is true when it returned KEY_CODE_YES (value
// is a KEY_ code), false for a character (value is its Unicode code point).
MappedKey mapTerminalKey(bool isKeyCode, uint32_t value);

}  // namespace platform
