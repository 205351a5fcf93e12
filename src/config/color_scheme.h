// The 19 named colour slots of the program and their two default sets.
#pragma once

#include <array>
#include <cstdint>

#include "tui/forms.h"
#include "tui/menu.h"

namespace config {

enum ColorSlot : int {
    CLR_MAIN_BACKGROUND = 0,
    CLR_MAIN_MENU_FRAME = 1,
    CLR_MAIN_MENU_TEXT = 2,
    CLR_MAIN_MENU_BAR = 3,
    CLR_SUBMENU_FRAME = 4,
    CLR_SUBMENU_TEXT = 5,
    CLR_SUBMENU_BAR = 6,
    CLR_VALUE_INPUT = 7,
    CLR_OUTPUT_BACKGROUND = 8,
    CLR_OUTPUT_TEXT = 9,
    CLR_OUTPUT_VALUES = 10,
    CLR_OUTPUT_TITLE = 11,
    CLR_HELP_FRAME = 12,
    CLR_HELP_MENU = 13,
    CLR_HELP_BAR = 14,
    CLR_HELP_MESSAGE_FRAME = 15,
    CLR_HELP_MESSAGE_TEXT = 16,
    CLR_BOTTOM_PROMPT = 17,
    CLR_ITEM_SELECT = 18,
    kColorSlotCount = 19,
};

// One PC text attribute per slot.
using ColorScheme = std::array<uint16_t, kColorSlotCount>;

extern const std::array<const char*, kColorSlotCount> kColorSlotNames;
extern const ColorScheme kColorDefaults;
extern const ColorScheme kMonochromeDefaults;

// Sets every slot from the default set that applies: the monochrome set when the colour
// flag is 0 or the display is monochrome, the colour set otherwise.
void resetColorsToDefaults();

// The attribute of a slot, as a byte for the screen layer.
uint8_t color(ColorSlot slot);

// The main menu's look: its three slots and a double frame.
tui::MenuStyle mainMenuStyle();
// The look of the other menus (output menus, pick lists): the submenu slots, a single
// frame, over the output background.
tui::MenuStyle submenuStyle();
// The colours of the input forms and record lists.
tui::FormColors formColors();

}  // namespace config
