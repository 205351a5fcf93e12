// What the deposit calculators (savings planner, graded savings, regular deposits, single
// sums) share in their descriptions: the output menu of the savings planners, the result
// row, and the lines of their printed plan summaries.
#pragma once

#include "calc/driver.h"
#include "tui/menu.h"

namespace calc {

// "[ Savings Menu ]": the output menu of the savings planner and the graded savings planner.
extern const tui::MenuDef kSavingsMenu;

// Row 6, columns 1 to 77, blanked before the amounts are written on it.
inline constexpr Placement kBlankResultRow = {.kind = PL_BLANK, .row = 6, .col = 1, .cells = 77};
// Rows 4 and 5, columns 1 to 78: the undated forms' result lines go before their inputs are
// changed.
inline constexpr Placement kBlankResultLines[] = {
    {.kind = PL_BLANK, .row = 4, .col = 1, .cells = 78},
    {.kind = PL_BLANK, .row = 5, .col = 1, .cells = 78},
};

// "Interest Rate : " and the annual rate with two decimals and "%", one more blank before
// rates below 10.
inline constexpr SummaryLine kRateLine = {SUM_PERCENT, "     Interest Rate : ", FIG_RATE, 1,
                                          "%2.2f"};
// The frequency's name after the summary indent, then the line end.
inline constexpr SummaryLine kFrequencyAfterIndent = {SUM_FREQUENCY, "     "};

}  // namespace calc
