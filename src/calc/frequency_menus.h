// The two frequency pick lists of the calculator forms.
#pragma once

#include "tui/menu.h"

namespace calc {

// The payment-frequency pick list "[SELECT]": the 13-character frequency names, hot key at
// position 0 (1 for Semi-Monthly). The entry number chosen is the Frequency index.
extern const tui::MenuDef kSelectFrequencyMenu;
// The compounding pick list "[COMPOUNDING]": the same names with a leading blank (14
// characters), hot key at position 1 (2 for Semi-Monthly).
extern const tui::MenuDef kCompoundingMenu;

}  // namespace calc
