/*
 * Defines the two frequency pick lists as menu data: each entry pairs a hot-key position with its
 * text, and a "*" entry ends each list.
 */
#include "calc/frequency_menus.h"

#include "finance/frequency.h"

namespace calc {

namespace {

using finance::kFrequencyNames;

// The entries follow the name table's order, so an entry's position is its frequency.
constexpr tui::MenuEntry kSelectEntries[] = {
    {0, kFrequencyNames[0]}, {0, kFrequencyNames[1]},
    {0, kFrequencyNames[2]}, {0, kFrequencyNames[3]},
    {1, kFrequencyNames[4]}, {0, kFrequencyNames[5]},
    {0, kFrequencyNames[6]}, {0, "*"},
};

// Each text is padded to one width so the entries line up.
constexpr tui::MenuEntry kCompoundingEntries[] = {
    {1, " Annual       "}, {1, " Semi-Annual  "}, {1, " Quarterly    "}, {1, " Monthly      "},
    {2, " Semi-Monthly "}, {1, " Bi-Weekly    "}, {1, " Weekly       "}, {0, "*"},
};

}  // namespace

const tui::MenuDef kSelectFrequencyMenu{"[SELECT]", kSelectEntries};
const tui::MenuDef kCompoundingMenu{"[COMPOUNDING]", kCompoundingEntries};

}  // namespace calc
