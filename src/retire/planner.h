// The retirement planner's two pages: page 1 collects the base data and the three fund
// lists and shows their values at retirement as they are typed; page 2 asks for the
// method, the duration and two rates, and shows the capital needed, the shortfall and
// three ways to save it. F9 goes from page 1 to page 2 and back, F3 on page 2 prints the
// plan summary, F7 and F8 read and save plan files on both pages, Esc on page 1 returns
// to the main menu.
#pragma once

#include <array>

#include "model/retirement.h"
#include "tui/forms.h"
#include "tui/menu.h"
#include "tui/record_list.h"

namespace retire {

enum PlannerPage : int { PAGE_1 = 1, PAGE_2 = 2, PAGE_LEAVING = 0 };

// The planner's screen session for the run: the page shown and the extras of the page-1
// form (its two dates and three list editors), which the form reads while it is edited.
struct PlannerSession {
    PlannerPage page = PAGE_LEAVING;
    std::array<tui::FieldExtra, 9> extras{};  // one per page-1 field
};
// The program's session record.
PlannerSession& plannerSession();

// Main-menu entry 11.
void runRetirementPlanner();

// The page being shown.
PlannerPage currentPage();
// Draws the current page again after the plan changed under it (plan files): page 1 from
// a cleared area, page 2 with its F3/F10 lines.
void redrawCurrentPage();

// ---- Pieces, for tests ------------------------------------------------------------------

// The page-1 form over the plan's reals, with its extras in the session.
tui::Form page1Form(PlannerSession& session);
// The page-1 change routine: the timeline pass and, when it is accepted, the whole page
// drawn again with the help lines of field.
int page1Changed(int field);
// Draws page 2 from the plan as it stands.
void drawPage2();
// The options dialogue of page 2: method, duration, the two rates.
void runOptionsDialogue();
// Page 2 from its opening to the key that leaves it.
void runPage2();

// The pick list of a list's compounding or frequency column (four entries).
extern const tui::MenuDef kListCompoundingMenu;
extern const tui::MenuDef kMethodMenu;
extern const tui::MenuDef kDurationMenu;

// The column tables of the three lists.
extern const tui::ListColumn kFundColumns[];
extern const tui::ListColumn kLumpSumColumns[];
extern const tui::ListColumn kDepositColumns[];

// The message of a zero retirement rate with the preserve-capital method.
using model::kZeroRateLines;

}  // namespace retire
