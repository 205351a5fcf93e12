// The setup menu: every field of SetupConfig changed through one menu, reached with F2 from
// any key wait. The interrupted screen is saved whole and given back unchanged, cursor
// included, so the page under it carries on as if nothing happened.
#pragma once

#include "tui/menu.h"

namespace setup {

// The items of the setup menu, in menu order.
enum SetupItem : int {
    SI_SELECT_COLORS = 0,
    SI_COLOR_DEFAULTS = 1,
    SI_MONOCHROME_DEFAULTS = 2,
    SI_OUTPUT_FORMAT = 3,
    SI_PRINTER_PORT = 4,
    SI_MARGIN = 5,
    SI_LINES_PER_PAGE = 6,
    SI_SETUP_STRING = 7,
    SI_HEADER_NAME = 8,
    SI_FOOTER_NAME = 9,
    SI_SAVE = 10,
    SI_LOAD = 11,
    SI_DONE = 12,
};

extern const tui::MenuDef kSetupMenu;  // "[ VALMOR Setup Menu ]"

// True while the setup menu runs; the help key shows the setup help then.
bool InSetupMenu();

// The F2 handler: remembers the cursor and all the screen's cells, runs the setup menu,
// and puts the cells and the cursor back.
void SetupKeyHandler();

// The setup menu until Done or Esc. The selection state of a menu under it is kept.
void RunSetupMenu();

// Draws the setup screen: cleared and framed in Output Background colour, the title on
// row 0 and the help note on row 24.
void DrawSetupScreen();

// Carries out one item of the menu (not Done).
void RunSetupItem(int item);

// The menu's state back to its start (tests).
void ResetSetupMenuState();

}  // namespace setup
