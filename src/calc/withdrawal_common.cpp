/*
 * Defines the two withdrawal output menus. Both point at one shared entry list, so the present
 * value, graded and planner screens offer the same Screen, Printer and Input choices under their
 * own titles.
 */
#include "calc/withdrawal_common.h"

namespace calc {

namespace {

constexpr tui::MenuEntry kWithdrawalOutputEntries[] = {
    {15, " Screen:  Show Every Withdrawal"},
    {15, "          Show Yearly Withdrawal Totals"},
    {1, " Printer: Show Every Withdrawal"},
    {33, "          Show Yearly Withdrawal Totals"},
    {1, " Input:   Change Input Values"},
    {12, " <Return to Main Menu>"},
    {0, "*"},
};

}  // namespace

const tui::MenuDef kPresentValueInstallmentsMenu = {"[ Present Value Installments Menu ]",
                                                    kWithdrawalOutputEntries};
const tui::MenuDef kWithdrawalPlannerMenu = {"[ Withdrawal Planner ]", kWithdrawalOutputEntries};

}  // namespace calc
