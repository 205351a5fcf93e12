// What the three withdrawal calculators (present value of withdrawals, graded withdrawals,
// withdrawal planner) share in their descriptions: the output menus, the first withdrawal
// date's labels, the result lines and the lines of their printed plan summaries. Their
// table is the withdrawal table (withdrawalView): each period the unused balance earns its
// interest (rounded to cents) and one withdrawal is taken out of it.
#pragma once

#include "calc/driver.h"
#include "tui/menu.h"

namespace calc {

// The output menus: "[ Present Value Installments Menu ]" of the present value and graded
// withdrawals, and "[ Withdrawal Planner ]", with the same entries.
extern const tui::MenuDef kPresentValueInstallmentsMenu;
extern const tui::MenuDef kWithdrawalPlannerMenu;

// The last two label lines of the dated forms, from row 5, column 3: the first
// withdrawal date's label and its "(mm-dd-yy)".
inline constexpr const char* kWithdrawalDateLabel =
    "                                         1st Withdrawal Date: ";
inline constexpr const char* kWithdrawalDateFormatLabel =
    "                                                             (mm-dd-yy)";

// A result line (screen only) from column 3 of row: the label in Output Text colour, 20
// blank cells after it, and the amount ending in column label length + money width + 2.
constexpr Placement withdrawalResult(int row, const char* label, Figure figure) {
    return {.kind = PL_LABELLED_MONEY, .row = row, .col = 3, .text = label, .figure = figure,
            .cells = 20};
}
// Before "Change Input Values" the result lines go: without dates rows 5 and 6 are
// blanked, with dates the date's label lines are written again over them.
inline constexpr Placement kBlankWithdrawalResults[] = {
    {.kind = PL_BLANK, .row = 5, .col = 1, .cells = 78},
    {.kind = PL_BLANK, .row = 6, .col = 1, .cells = 78},
};
inline constexpr Placement kRewriteDateLabels[] = {{.kind = PL_LABELS_FROM, .cells = 3}};

// Summary lines: an amount, the term, a rate, the number of withdrawals.
constexpr SummaryLine withdrawalAmount(const char* label, Figure figure) {
    return {SUM_AMOUNT, label, figure};
}
inline constexpr SummaryLine kWithdrawalTerm = {SUM_TERM,
                                                "     Term of withdrawals             : "};
constexpr SummaryLine withdrawalRate(const char* label, Figure figure) {
    return {SUM_PERCENT, label, figure, 0, " %2.2f"};
}
inline constexpr SummaryLine kBalanceRate =
    withdrawalRate("     Interest rate on unused balance : ", FIG_RATE);
inline constexpr SummaryLine kWithdrawalCount = {
    .kind = SUM_COUNT, .format = "     Total number of withdrawals     :  %u "};

}  // namespace calc
