/*
 * Holds the "[ Savings Menu ]" entries, six lines and the closing "*", in a constexpr array that
 * the MenuDef points into.
 */
#include "calc/savings_common.h"

namespace calc {

namespace {

constexpr tui::MenuEntry kSavingsMenuEntries[] = {
    {15, " Screen:  Show Every Deposit"},
    {15, "          Show Yearly Totals"},
    {1, " Printer: Show Every Deposit"},
    {22, "          Show Yearly Totals"},
    {1, " Input:   Change Input Values"},
    {12, " <Return to Main Menu>"},
    {0, "*"},
};

}  // namespace

const tui::MenuDef kSavingsMenu = {"[ Savings Menu ]", kSavingsMenuEntries};

}  // namespace calc
