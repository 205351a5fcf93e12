// The dialogs of the setup menu: each one changes one part of SetupConfig in place and
// draws over the setup screen, which the menu redraws after every item.
#pragma once

#include <cstdint>

#include "tui/forms.h"
#include "tui/menu.h"

namespace setup {

// ---- Colour editor ----------------------------------------------------------------------

// The palette of the attributes 0 to 127 on rows 1 to 8, the 19 slot names each in its own
// colour with its value beside it, and a form over the 19 slots (3 digits each; bit 7, the
// blink bit, through the form's blink keys). Every change redraws the names and values, so
// a name shows its new colour at once. Esc ends the editor.
void EditScreenColors();

// The 19 value fields of the colour editor: slots 0 to 11 in column 34 of rows 10 to 21,
// slots 12 to 18 in column 66 of rows 10 to 16.
extern const tui::FormField kColorFields[];

// ---- Colour resets ----------------------------------------------------------------------

// Sets the colour flag (1 colour, 0 monochrome) and every slot from the default set that
// applies now.
void ResetColors(int colorFlag);

// ---- Choices ----------------------------------------------------------------------------

extern const tui::MenuDef kPaymentDisplayMenu;  // "[Select Payment Display Option]"
extern const tui::MenuDef kPrinterMenu;         // "[ Menu ]"

// The pick list of the two output formats on the current one; a choice sets it, Esc keeps
// it. A table that is running stops at its next row when the format changed.
void ChooseOutputFormat();
// The printer list on the current printer; a choice closes an open report stream and
// selects the printer, so the next print job opens the new device. Esc keeps both.
void ChoosePrinter();

// ---- Number dialogs ---------------------------------------------------------------------

// The margin (2 digits) and the lines per page (3 digits). Esc or an empty entry keeps the
// value; any typed number replaces it, 0 included.
void EditMargin();
void EditLinesPerPage();

// ---- Setup string -----------------------------------------------------------------------

// The 16 codes as two hexadecimal digits each, edited in place, then the number of codes
// to send: an empty entry or Esc gives 0; a number above 16 is refused.
void EditSetupString();

// ---- Header and footer file names -------------------------------------------------------

// At most 12 characters, edited in place; an empty name means no file. Esc empties the
// name.
void EditHeaderName();
void EditFooterName();

}  // namespace setup
