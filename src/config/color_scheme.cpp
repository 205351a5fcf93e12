/*
 * Names the 19 colour slots, holds their colour and monochrome defaults, and builds menu and form
 * styles from the shared setupConfig record. Each style function reads the slots at the moment it
 * is called, so a change to cfg.colors shows in the next menu or form built. resetColorsToDefaults
 * picks a default set from the colour flag and the display.
 */
#include "config/color_scheme.h"

#include "config/config.h"
#include "tui/screen.h"

namespace config {

// Names in ColorSlot order, so a slot indexes its own name.
const std::array<const char*, kColorSlotCount> kColorSlotNames = {
    "Main Background Color",    "Main Menu Frame Color",   "Main Menu Text Color",
    "Main Menu Bar Color",      "Submenu Frame Color",     "Submenu Text Color",
    "Submenu Bar Color",        "Value Input Color",       "Output Background Color",
    "Output Text Color",        "Output Values Color",     "Output Title Color",
    "Help Frame Color",         "Help Menu Color",         "Help Bar Color",
    "Help Message Frame Color", "Help Message Text Color", "Screen Bottom Prompt",
    "Item Select Color",
};

// Both sets list one attribute per slot in ColorSlot order.
const ColorScheme kColorDefaults = {23, 113, 113, 31, 113, 112, 27,  79,  23, 23,
                                    27, 31,  14,  7,  79,  79,  112, 112, 112};
const ColorScheme kMonochromeDefaults = {15, 112, 112, 7,   112, 112, 7,   112, 7,  7,
                                         7,  15,  112, 112, 15,  112, 112, 112, 112};

void resetColorsToDefaults() {
    SetupConfig& cfg = setupConfig();
    // A colour flag of 0 forces the monochrome set even on a colour display.
    bool mono = cfg.colorFlag == 0 || tui::IsMonochrome();
    cfg.colors = mono ? kMonochromeDefaults : kColorDefaults;
}

uint8_t color(ColorSlot slot) {
    // Narrows the stored 16-bit value to its low byte.
    return static_cast<uint8_t>(setupConfig().colors[slot]);
}

tui::MenuStyle mainMenuStyle() {
    return {.frame = color(CLR_MAIN_MENU_FRAME),
            .text = color(CLR_MAIN_MENU_TEXT),
            .bar = color(CLR_MAIN_MENU_BAR),
            .frameStyle = tui::FRAME_DOUBLE,
            .clear = 0};
}

// Unlike the main menu, whose clear is 0, other menus clear to the output background.
tui::MenuStyle submenuStyle() {
    return {.frame = color(CLR_SUBMENU_FRAME),
            .text = color(CLR_SUBMENU_TEXT),
            .bar = color(CLR_SUBMENU_BAR),
            .frameStyle = tui::FRAME_SINGLE,
            .clear = color(CLR_OUTPUT_BACKGROUND)};
}

tui::FormColors formColors() {
    tui::FormColors c;
    c.valueInput = color(CLR_VALUE_INPUT);
    c.itemSelect = color(CLR_ITEM_SELECT);
    c.outputValues = color(CLR_OUTPUT_VALUES);
    c.outputText = color(CLR_OUTPUT_TEXT);
    c.outputBackground = color(CLR_OUTPUT_BACKGROUND);
    c.submenuFrame = color(CLR_SUBMENU_FRAME);
    c.submenuText = color(CLR_SUBMENU_TEXT);
    c.submenuBar = color(CLR_SUBMENU_BAR);
    return c;
}

}  // namespace config
