/*
 * Runs the two-page retirement planner. Page 1 is a form of ages, dates, income and inflation plus
 * three scrolled lists (current funds, lump sums, regular deposits). Page 2 shows the computed
 * analysis and an options dialogue for method, duration and two rates. runRetirementPlanner
 * switches between the pages until the form ends with anything but F9; it installs the F7 and F8
 * plan-file handlers for the whole run and removes them at the end. Drawing reads the shared plan,
 * its totals and the one planner session, and page1Changed reruns the timeline pass and redraws
 * page 1 after each field change. Inside a list, F7 and F8 wait until the list editor has
 * returned.
 */
#include "retire/planner.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "calc/calc_pattern.h"
#include "config/color_scheme.h"
#include "report/numtext.h"
#include "report/tables.h"
#include "retire/plan.h"
#include "retire/plan_files.h"
#include "retire/summary.h"
#include "tui/editors.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/value_text.h"

namespace retire {

namespace {

using config::color;

// Function keys are counted from 0 for F1, so index 6 is F7 and 7 is F8; handlers are installed
// and looked up by these indexes.
constexpr int kFnRead = 6;  // F7
constexpr int kFnSave = 7;  // F8
// Each list shows three entries at a time; drawList and the record-list editor both use this
// count, and the scroll markers and blanked rows under a list follow from it.
constexpr int kListRows = 3;
constexpr int kPickFlags = tui::MF_SAVE | tui::MF_SHADOW | tui::MF_HOTKEYS | tui::MF_ATCURSOR;
// Bits OR'ed into a configured colour attribute: 0x08 brightens titles, labels and row markers,
// and 0x80 makes the rate being typed blink.
constexpr uint8_t kBright = 0x08;
constexpr uint8_t kBlink = 0x80;
// Character codes drawn as the scroll and row-marker arrows; the page-1 key line shows the same
// two codes.
constexpr char kUpArrow = 24;
constexpr char kDownArrow = 25;

// ---- Texts ------------------------------------------------------------------------------

constexpr const char* kPage1Title = "[ Retirement Plan (page 1 of 2)]";
constexpr const char* kPage2Title = "[ Retirement Analysis (page 2 of 2)";
constexpr const char* kPage1Labels[] = {
    "  Current Age:       Date:                 Retirement Age:                    ",
    "  Monthly Retirement Income:               Inflation Rate:                    ",
    "*",
};
constexpr const char* kPage1Prompt =
    "  F7-Read Plan   F8-Save Plan   F9-Retirement Report (Page 2)    ESC-Main Menu  ";
constexpr const char* kPage1Keys =
    "  F1 - Help    F2 - Change Setup    \x18\x19\x1a\x1b select item    "
    "PgUp PgDn select region ";
constexpr const char* kPage2Prompt =
    "  F7 - Read Plan   F8 - Save Plan            F9 - Retirement Plan   (Page 1)    ";
constexpr const char* kPage2Keys =
    "  F1 - Help    F2 - Change Setup          Use function keys to select options   ";
constexpr const char* kPage2Options =
    " F3 - Print plan summary (page 1 & 2)     F10 - Change Report Page options    ";
constexpr const char* kContextHelpMark = " Context Help ";
constexpr const char* kOptionsMark = "    Options   ";

// Page-1 help lines, by form field.
constexpr const char* kHelpAge[] = {
    "Type in your current age.  If desired, you may use your age as of the",
    "start of your retirement plan.  Time/Money calculations will be based",
    "on the time between current age and retirement age.", "*"};
constexpr const char* kHelpToday[] = {"Enter today's date (or date to start plan)", "*"};
constexpr const char* kHelpRetirementAge[] = {"Type in your projected retirement age.", "*"};
constexpr const char* kHelpRetirementDate[] = {"Enter date your retirement will start.", "*"};
constexpr const char* kHelpIncome[] = {
    "Enter monthly retirement income amount you would need if you were to",
    "retire today.  The report screen will compute your actual monthly ",
    "retirement income considering inflation.", "*"};
constexpr const char* kHelpInflation[] = {
    "Enter inflation rate (up to 2 decimal places accepted).  This rate will",
    "be applied to your monthly income to determine the actual income you will",
    "need at retirement.", "*"};
constexpr const char* kHelpFunds[] = {
    "Input the current value of interest bearing retirement funds.  For example,",
    "input the current balance of each IRA account on a separate line.  The ",
    "display will scroll allowing additional accounts to be added.", "*"};
constexpr const char* kHelpLumpSums[] = {
    "Input fixed cash amounts that you will have available at retirement.",
    "These are assumed to be fixed amounts that are not subject to change",
    "(for example, life insurance cash values).", "*"};
constexpr const char* kHelpDeposits[] = {
    "Enter regular amounts added to a retirement fund(s).  For example: If you",
    "deposit money into a retirement fund each month, enter this amount here.",
    "Note that the frequency of deposits and compounding are assumed the same.", "*"};
constexpr const char* const* kPage1Help[] = {
    kHelpAge,       kHelpToday, kHelpRetirementAge, kHelpRetirementDate, kHelpIncome,
    kHelpInflation, kHelpFunds, kHelpLumpSums,      kHelpDeposits,
};

// Page 2.
constexpr const char* kPage2Labels[] = {
    " Monthly Computation Method:                                          ",
    " Duration of Retirement Income:                                       ",
    " Interest rate on unused balance of funds during retirement:          ",
    " Interest rate used to  compute additional funds needed:              ",
    "",
    " Considering your inflation factor, by the time you retire you will",
    " need a monthly retirement income of: ",
    " To realize your retirement plan, you will need: ",
    "",
    "",
    " Your current plans will provide:",
    " You need a plan to accumulate an additional:",
    "",
    " You could provide the additional funds in ONE of the following ways:",
    "   1) Deposit a single lump sum of: ",
    "   2) Make level monthly deposits of: ",
    "   3) Make monthly deposits of: ",
    "      and increase the monthly amount by:      %  each year.",
    "*",
};
constexpr const char* kAdequateLines[] = {
    "",
    " Your current funds and planned funds (as specified on the previous page)     ",
    " will be adequate to provide the amount of monthly retirement income you      ",
    " specified.                                                                   ",
    "",
    " Note that these computations were based on the funds, planned deposits,      ",
    " interest rates, and assumed rate of inflation you specified.                  ",
};
constexpr int kMoneyEnd = 69;

constexpr const char* kHelpMethod[] = {
    "Select how you intend to use the retirement funds.  Fixed selections assume",
    "that you will always withdraw the same amount from your retirement funds.",
    "Inflation Formula allows you to withdraw more each year of retirement.", "*"};
constexpr const char* kHelpDuration[] = {
    "Select the duration of your retirement funds.  Your plan will be computed",
    "so you may withdraw your selected amount from your retirement funds for",
    "the selected duration before the funds are depleted.", "*"};
constexpr const char* kHelpRetirementRate[] = {
    "Input the rate that is expected on your retirement account after you are",
    "retired.  This is the rate that will be assumed on the funds that you",
    "have not withdrawn yet.", "*"};
constexpr const char* kHelpDepositRate[] = {
    "If you have not adequately funded your retirement goals yet, a suggested",
    "plan will be computed.  This is the rate that will be used to compute",
    "suggested methods of accumulating any additional funds needed.", "*"};

// Entry order is the FundEntry frequency index, 0 to 3, the range the plan file reader accepts.
constexpr tui::MenuEntry kListCompoundingEntries[] = {
    {1, " Annual       "},
    {1, " Semi-Annual  "},
    {1, " Quarterly    "},
    {1, " Monthly      "},
    {0, "*"},
};
// Entry order is the value stored in plan.method, which the plan file reader limits to 0 to 2.
constexpr tui::MenuEntry kMethodEntries[] = {
    {26, "Fixed Retirement Income - Preserve capital"},
    {26, "Fixed Retirement Income - Deplete capital "},
    {31, "Retirement Inflation Formula - Recommended method"},
    {0, "*"},
};
// Hot keys are letters: only "To age 100" has one; the years are chosen with the bar.
constexpr tui::MenuEntry kDurationEntries[] = {
    {0, "To age 100"}, {0, "10 Years  "}, {0, "15 Years  "}, {0, "20 Years  "},
    {0, "25 Years  "}, {0, "30 Years  "}, {0, "35 Years  "}, {0, "*"},
};

// ---- The page-1 form --------------------------------------------------------------------

enum Page1Field : int {
    // Indexes into kPage1Fields, the session's extras and kPage1Help. The lists come last so that
    // drawPage1 can draw every field before F_FUNDS as a plain value.
    F_CURRENT_AGE = 0,
    F_TODAY = 1,
    F_RETIREMENT_AGE = 2,
    F_RETIREMENT_DATE = 3,
    F_INCOME = 4,
    F_INFLATION = 5,
    F_FUNDS = 6,
    F_LUMP_SUMS = 7,
    F_DEPOSITS = 8,
    kPage1FieldCount = 9,
};

// Each entry gives the row and column drawPage1 draws the field at, and its type; the three custom
// fields are the lists, handed to their editors through the session's extras.
constexpr tui::FormField kPage1Fields[kPage1FieldCount] = {
    {2, 17, 2, 0, tui::FT_UNSIGNED}, {2, 29, 10, 0, tui::FT_DATE},
    {2, 61, 2, 0, tui::FT_UNSIGNED}, {2, 65, 10, 0, tui::FT_DATE},
    {3, 31, 7, 2, tui::FT_AMOUNT},   {3, 62, 2, 2, tui::FT_PERCENT},
    {8, 7, 12, 0, tui::FT_CUSTOM},   {13, 7, 12, 0, tui::FT_CUSTOM},
    {18, 7, 12, 0, tui::FT_CUSTOM},
};

// The program's form services with the four-entry compounding list of the fund lists.
const tui::FormHooks& listHooks() {
    // Built once, on the first call: a copy of the program's hooks with only the compounding pick
    // list replaced, so the Compounding and Frequency columns offer the four entries above.
    static const tui::FormHooks hooks = [] {
        tui::FormHooks h = calc::formHooks();
        h.compounding = {&kListCompoundingMenu, nullptr, nullptr};
        return h;
    }();
    return hooks;
}

// ---- Lists ------------------------------------------------------------------------------

// What a list is drawn with besides its columns.
struct ListLayout {
    // Column table ended by a row of -1, as drawList's loop expects; its first column's row and
    // column place the entry numbers and scroll markers.
    const tui::ListColumn* columns;
    // How many leading columns can be edited: 4 of 5 for funds and deposits, so the retirement
    // value is shown but never typed.
    int editable;
    size_t entrySize;
    int dividerRow;
    const char* title;
    int headingRow;
    const char* heading;
    // Member pointer to the chain head, so a layout follows whichever lists retirementPlan()
    // holds, including lists a file read has just put there.
    tui::ListLink* RetirementPlan::*chain;
    // Recomputes the list's values and totals before anything is drawn.
    void (*value)(RetirementPlan&, PlanTotals&);
    // The form field whose help is shown again after a file key has ended the list.
    Page1Field field;
};

void drawFunds(tui::ListLink* top);
void drawLumpSums(tui::ListLink* top);
void drawDeposits(tui::ListLink* top);

const ListLayout kFundsLayout = {
    kFundColumns,
    4,
    sizeof(FundEntry),
    4,
    "[ Current Funds ]",
    5,
    " #      Amount        Rate      Source   Compounding     Retirement Value  ",
    &RetirementPlan::currentFunds,
    valueCurrentFunds,
    F_FUNDS,
};
const ListLayout kLumpSumsLayout = {
    kLumpSumColumns,
    2,
    sizeof(LumpSumEntry),
    9,
    "[ Future Lump Sums at Retirement ]",
    10,
    " #   Future Lump Funds        Source     ",
    &RetirementPlan::lumpSums,
    totalLumpSums,
    F_LUMP_SUMS,
};
const ListLayout kDepositsLayout = {
    kDepositColumns,
    4,
    sizeof(FundEntry),
    14,
    "[ Current Regular Deposits ]",
    15,
    " #   Deposit Amounts  Rate      Source    Frequency      Retirement Value  ",
    &RetirementPlan::regularDeposits,
    valueRegularDeposits,
    F_DEPOSITS,
};

// The settings shared by drawing and editing a list; runList adds the chain, direction, redraw
// routine and end request.
tui::RecordListCall listCall(const ListLayout& l) {
    tui::RecordListCall call;
    call.columns = l.columns;
    call.visibleRows = kListRows;
    call.entrySize = l.entrySize;
    call.editableColumns = l.editable;
    call.colors = config::formColors();
    call.hooks = &listHooks();
    return call;
}

// Cells a column's value covers on the screen (a percentage's "%" included).
int shownWidth(const tui::ListColumn& c) {
    // For a rate column the extra cell is the "%", so clearing with this width also removes an old
    // percent sign.
    return tui::ListColumnWidth(c) + (c.kind == tui::FT_PERCENT ? 1 : 0);
}

// The list's values, divider, heading, visible rows and scroll markers from its top entry.
void drawList(const ListLayout& l, tui::ListLink* top) {
    RetirementPlan& plan = retirementPlan();
    // Values are recomputed first, so the retirement-value column matches the entries drawn.
    l.value(plan, planTotals());
    const uint8_t title = color(config::CLR_OUTPUT_TITLE);
    const uint8_t values = color(config::CLR_OUTPUT_VALUES);
    report::drawDivider(l.dividerRow, 0, 79, 1);
    const int length = static_cast<int>(std::strlen(l.title));
    // Centred on column 39: "[ Current Funds ]" is 17 characters and starts at column 31.
    tui::PutText(l.dividerRow, 39 - length / 2, title, l.title);
    tui::PutText(l.headingRow, 3, title, l.heading);

    const tui::ListColumn* columns = l.columns;
    const int firstCol = columns[0].col;
    const int firstRow = columns[0].row;
    const tui::RecordListCall call = listCall(l);
    int number = 1;
    // Numbering counts from the chain head: when top is the third entry, the first visible row is
    // numbered 3.
    for (tui::ListLink* e = plan.*l.chain; e && e != top; e = e->next) ++number;
    tui::ListLink* e = top;
    int row = firstRow;
    for (; e && row < firstRow + kListRows; e = e->next, ++row, ++number) {
        char text[16];
        // The number is kept to four digits because it is drawn in the four cells left of the
        // first value column.
        std::snprintf(text, sizeof text, "%-4d", number % 10000);
        tui::PutText(row, firstCol - 4, values, text);
        // Each value's cells are blanked first, so a shorter value leaves no digits of the one
        // before.
        for (int i = 0; columns[i].row != -1; ++i) {
            tui::ClearValueCells(row, columns[i].col, shownWidth(columns[i]), values);
            tui::ShowListValue(e, columns[i], row, call);
        }
    }
    // The up arrow shows when entries lie above the top row. The down arrow shows when the loop
    // stopped with an entry left over, that is one below the last visible row.
    const char up = top && top->prev ? kUpArrow : ' ';
    const char down = e ? kDownArrow : ' ';
    tui::PutCell(l.headingRow, firstCol - 2, title, static_cast<uint8_t>(up));
    tui::PutCell(l.headingRow, firstCol - 1, title, static_cast<uint8_t>(down));
    // Rows below the last entry: cleared up to the frame, so that no value of a deleted
    // entry (a retirement value far right included) stays behind.
    for (; row < firstRow + kListRows; ++row)
        tui::ClearValueCells(row, firstCol - 4, 79 - (firstCol - 4), values);
}

void drawFunds(tui::ListLink* top) {
    drawList(kFundsLayout, top);
}
void drawLumpSums(tui::ListLink* top) {
    drawList(kLumpSumsLayout, top);
}
void drawDeposits(tui::ListLink* top) {
    drawList(kDepositsLayout, top);
}

void showHelpLines(const char* const* lines);
const char* const* page1Help(int field);

// F7 or F8 inside a list: the chain being edited must stay in place, so the key only asks
// the list to end; Enter pushed back ends an edit under way as Enter would.
void deferFileKey(int fn) {
    // Stored as fn + 1 so that 0 still means no request: F7 becomes 7. The record list watches
    // this value through call.endRequest.
    plannerState().listFileKey = fn + 1;
    tui::PushBackKey(tui::KC_ENTER);
}
void deferRead() {
    deferFileKey(kFnRead);
}
void deferSave() {
    deferFileKey(kFnSave);
}

// Runs a plan-file handler outside any key read, its own key ignored meanwhile (as a
// handler is never re-entered by its own key).
void runFileHandler(int fn, tui::FunctionKeyHandler handler) {
    // With its own handler removed, the same key pressed in the picker starts no second run; the
    // other file key is refused by the handlers' busy flag.
    tui::SetFunctionKeyHandler(nullptr, fn);
    handler();
    tui::SetFunctionKeyHandler(handler, fn);
}

// A list field of the form: the list editor on the plan's chain. F7 and F8 end the list
// first, then read or save the plan, and the list is edited again from its first entry.
int runList(const ListLayout& l, tui::ListRedraw redraw, int direction) {
    RetirementPlan& plan = retirementPlan();
    PlannerState& state = plannerState();
    for (;;) {
        // readPlanFrom and runRetirementPlanner call ensureListEntries before a plan is used, but
        // an empty chain is passed over to the right rather than edited.
        if (!(plan.*l.chain)) return tui::NAV_RIGHT;
        tui::RecordListCall call = listCall(l);
        // The head is taken again on each round because a file read in the round before releases
        // the plan's lists and assigns new ones.
        call.first = &(plan.*l.chain);
        call.direction = direction;
        call.redraw = redraw;
        call.endRequest = &state.listFileKey;
        // The plan-file handlers in place now are kept, to be restored after the list and to run
        // for a deferred key.
        const tui::FunctionKeyHandler read = tui::GetFunctionKeyHandler(kFnRead);
        const tui::FunctionKeyHandler save = tui::GetFunctionKeyHandler(kFnSave);
        tui::SetFunctionKeyHandler(deferRead, kFnRead);
        tui::SetFunctionKeyHandler(deferSave, kFnSave);
        state.listFileKey = 0;
        const int key = tui::RecordList(call);
        // Restored before the deferred handler runs, so the file handler sees the same key table
        // as outside a list.
        tui::SetFunctionKeyHandler(read, kFnRead);
        tui::SetFunctionKeyHandler(save, kFnSave);
        const int fileKey = state.listFileKey;
        state.listFileKey = 0;
        if (fileKey == 0) return key;
        const int fn = fileKey - 1;
        // Only deferRead and deferSave set the request in this file, so fn is the F7 or F8 index
        // here.
        runFileHandler(fn, fn == kFnRead ? read : save);
        // redrawCurrentPage leaves the current-age help on the help rows; the list's own help
        // replaces it before editing resumes.
        showHelpLines(page1Help(l.field));
        direction = tui::LIST_FORWARD;
    }
}

int editFunds(int direction) {
    return runList(kFundsLayout, drawFunds, direction);
}
int editLumpSums(int direction) {
    return runList(kLumpSumsLayout, drawLumpSums, direction);
}
int editDeposits(int direction) {
    return runList(kDepositsLayout, drawDeposits, direction);
}

// ---- Page 1 -----------------------------------------------------------------------------

uint8_t brightText() {
    return static_cast<uint8_t>(color(config::CLR_OUTPUT_TEXT) | kBright);
}

// A marker such as " Context Help " between two down arrows on row 19, centred.
void showRowMarker(const char* text) {
    // The arrows frame the text with a blank on each side: " Context Help " (14 characters)
    // becomes 18 and starts at column 30.
    std::string mark = " ";
    mark += kDownArrow;
    mark += text;
    mark += kDownArrow;
    mark += ' ';
    const int length = static_cast<int>(mark.size());
    tui::PutText(19, 39 - length / 2,
                 static_cast<uint8_t>(color(config::CLR_OUTPUT_TITLE) | kBright), mark.c_str());
}

void clearHelpRows() {
    tui::FillRect(20, 0, 2, 79, color(config::CLR_OUTPUT_BACKGROUND));
}

void showHelpLines(const char* const* lines) {
    // The help rows are blanked first, so a shorter help text leaves nothing of a longer one.
    clearHelpRows();
    tui::SetCursor(20, 3);
    tui::WriteLines(lines, color(config::CLR_OUTPUT_BACKGROUND));
}

void showPrompts(const char* first, const char* second) {
    const uint8_t prompt = color(config::CLR_BOTTOM_PROMPT);
    tui::PutText(23, 0, prompt, first);
    tui::PutText(24, 0, prompt, second);
}

void drawTitle(const char* title, int row = 0) {
    const int length = static_cast<int>(std::strlen(title));
    // The page-1 title has 32 characters, so it starts at column 39 - 16 = 23.
    tui::PutText(row, 39 - length / 2, brightText(), title);
}

void drawPage1(int field) {
    RetirementPlan& plan = retirementPlan();
    PlanTotals& totals = planTotals();
    // Fund and lump-sum values are brought up to date before any field or list is drawn.
    valueCurrentFunds(plan, totals);
    totalLumpSums(plan, totals);

    tui::SetCursor(2, 2);
    tui::WriteLines(kPage1Labels, brightText());
    tui::DrawFrame(0, 0, 19, 79, color(config::CLR_OUTPUT_BACKGROUND), tui::FRAME_DOUBLE);
    drawTitle(kPage1Title);

    // Drawn from the form's change routine, which takes no session: the program's own.
    const tui::Form form = page1Form(plannerSession());
    const uint8_t values = color(config::CLR_OUTPUT_VALUES);
    // Only fields before F_FUNDS are plain values; each of the three lists is drawn from its chain
    // head by its own routine below.
    for (int i = 0; i < F_FUNDS; ++i) {
        const tui::FormField& f = kPage1Fields[i];
        tui::ClearValueCells(
            f.row, f.col, tui::FieldDisplayWidth(f) + (f.type == tui::FT_PERCENT ? 1 : 0), values);
        tui::ShowFieldValue(form, i, values);
    }
    drawFunds(plan.currentFunds);
    drawLumpSums(plan.lumpSums);
    drawDeposits(plan.regularDeposits);

    showRowMarker(kContextHelpMark);
    showHelpLines(page1Help(field));
    showPrompts(kPage1Prompt, kPage1Keys);
}

const char* const* page1Help(int field) {
    // A field outside the table, such as -1, gets the current-age help.
    return kPage1Help[field >= 0 && field < kPage1FieldCount ? field : 0];
}

// The session keeps one FieldExtra per page-1 field, and page1Form fills them by field index.
static_assert(std::tuple_size_v<decltype(PlannerSession::extras)> == kPage1FieldCount);

// ---- Page 2 -----------------------------------------------------------------------------

void showRate(int row, double rate) {
    const uint8_t values = color(config::CLR_OUTPUT_VALUES);
    // Five cells from column 63 hold a two-digit, two-decimal rate ending at column 67; the "%"
    // goes at column 69.
    tui::ClearValueCells(row, 63, 5, values);
    tui::PutValueEndingAt(row, 67, values, report::fixedText(rate, 2));
    tui::PutText(row, 69, values, "%");
}

void showMethod() {
    const RetirementPlan& plan = retirementPlan();
    // Blanks 49 cells from column 30 so that a shorter method name leaves nothing of a longer one.
    tui::PutRun(1, 30, ' ', color(config::CLR_OUTPUT_TEXT), 49);
    tui::PutText(1, 30, color(config::CLR_OUTPUT_VALUES), kMethodNames[plan.method]);
}

void showDuration() {
    tui::PutText(2, 33, color(config::CLR_OUTPUT_VALUES), durationText(retirementPlan()));
}

void moneyAt(int row, double x) {
    // Amounts are right-aligned to end at column 69.
    calc::moneyEndingAt(row, kMoneyEnd, x, color(config::CLR_OUTPUT_VALUES));
}

// Runs a page-2 pick list on row, centred on col; the chosen entry or -1.
int pickOption(const tui::MenuDef& menu, int row, int col, int current) {
    tui::SetCursor(row, col);
    const int r = tui::RunMenu(menu, kPickFlags, 1, config::submenuStyle(), current);
    // A result outside the menu's entries becomes -1, and callers keep the current value for it.
    return r >= 0 && r < tui::MenuEntryCount(menu) ? r : -1;
}

// A page-2 rate: two digits and two decimals at (row, 63). A value typed and ended with
// Enter, Left or Right replaces the rate; an empty entry or Esc keeps it.
void editRate(int row, double& rate) {
    showRate(row, rate);
    tui::SetCursor(row, 63);
    int exit = 0;
    const double v = tui::EditNumber(
        2, static_cast<uint8_t>(color(config::CLR_VALUE_INPUT) | kBlink), true, exit, 2);
    tui::HideCursor();
    // The input cells are cleared before the kept or new rate is shown again.
    tui::ClearValueCells(row, 63, 5, color(config::CLR_OUTPUT_VALUES));
    if (!(exit & (tui::EX_ESC | tui::EX_NUMBER_EMPTY))) rate = v;
    showRate(row, rate);
}

void showPage2Options() {
    showRowMarker(kOptionsMark);
    const uint8_t background = color(config::CLR_OUTPUT_BACKGROUND);
    // Rows 20 and 22 are blanked so the options line on row 21 replaces the help text there.
    tui::PutRun(20, 1, ' ', background, 78);
    tui::PutText(21, 1, background, kPage2Options);
    tui::PutRun(22, 1, ' ', background, 78);
}

}  // namespace

// Visible to other files: listHooks uses the compounding menu, and the options dialogue uses the
// other two.
const tui::MenuDef kListCompoundingMenu = {"[COMPOUNDING]", kListCompoundingEntries};
const tui::MenuDef kMethodMenu = {"[ Computation Method ]", kMethodEntries};
const tui::MenuDef kDurationMenu = {"[ Duration ]", kDurationEntries};

// offsetof ties each column to a FundEntry member, so the generic list code reaches the member by
// its byte offset.
const tui::ListColumn kFundColumns[] = {
    {6, 10, 8, 2, tui::FT_AMOUNT, offsetof(FundEntry, amount)},
    {6, 23, 2, 2, tui::FT_PERCENT, offsetof(FundEntry, rate)},
    {6, 32, kSourceLength, 0, tui::FT_TEXT, offsetof(FundEntry, source)},
    {6, 44, 14, 0, tui::FT_PICK, offsetof(FundEntry, frequency)},
    {6, 59, 15, 2, tui::FT_AMOUNT, offsetof(FundEntry, retirementValue)},
    {-1, 0, 0, 0, 0, 0},
};
// Both lump-sum columns can be edited, since the layout's editable count is 2.
const tui::ListColumn kLumpSumColumns[] = {
    {11, 7, 11, 2, tui::FT_AMOUNT, offsetof(LumpSumEntry, amount)},
    {11, 27, kSourceLength, 0, tui::FT_TEXT, offsetof(LumpSumEntry, source)},
    {-1, 0, 0, 0, 0, 0},
};
// The same FundEntry members as the funds, drawn on row 16 with a narrower amount column.
const tui::ListColumn kDepositColumns[] = {
    {16, 7, 10, 2, tui::FT_AMOUNT, offsetof(FundEntry, amount)},
    {16, 23, 2, 2, tui::FT_PERCENT, offsetof(FundEntry, rate)},
    {16, 32, kSourceLength, 0, tui::FT_TEXT, offsetof(FundEntry, source)},
    {16, 44, 14, 0, tui::FT_PICK, offsetof(FundEntry, frequency)},
    {16, 59, 15, 2, tui::FT_AMOUNT, offsetof(FundEntry, retirementValue)},
    {-1, 0, 0, 0, 0, 0},
};

PlannerSession& plannerSession() {
    // One session for the whole program, made on first use.
    static PlannerSession session;
    return session;
}

PlannerPage currentPage() {
    return plannerSession().page;
}

tui::Form page1Form(PlannerSession& session) {
    RetirementPlan& plan = retirementPlan();
    // The extras are kept in the session rather than in this call, so the pointer the returned
    // form carries still points to live storage after the call returns.
    std::array<tui::FieldExtra, kPage1FieldCount>& extras = session.extras;
    extras[F_TODAY] = tui::FieldExtra{.date = &plan.today};
    extras[F_RETIREMENT_DATE] = tui::FieldExtra{.date = &plan.retirementDate};
    extras[F_FUNDS] = tui::FieldExtra{.editor = editFunds};
    extras[F_LUMP_SUMS] = tui::FieldExtra{.editor = editLumpSums};
    extras[F_DEPOSITS] = tui::FieldExtra{.editor = editDeposits};
    // The plain fields are bound to plan.reals, and page1Changed is called back after a field
    // changes.
    tui::Form form = calc::makeForm(kPage1Fields, kPage1FieldCount, plan.reals.data(),
                                    extras.data(), page1Changed);
    form.stride = kPage1FieldCount;
    form.hooks = &listHooks();
    return form;
}

int page1Changed(int field) {
    PlannerState& state = plannerState();
    const RetirementPlan& plan = state.plan;
    // firstPass and the four remembered values are taken before timelinePass, so the comparison
    // below sees what the pass changed.
    const bool firstPass = state.firstPass;
    const int marks[] = {plan.rememberedCurrentAge, plan.rememberedRetirementAge,
                         plan.rememberedTodayYear, plan.rememberedRetirementYear};
    // A rejected pass (a retirement before this year) keeps the figures of the last
    // accepted one; the page still shows what the plan holds, and a change that brought
    // the rejection beeps.
    if (!timelinePass(state)) {
        const int after[] = {plan.rememberedCurrentAge, plan.rememberedRetirementAge,
                             plan.rememberedTodayYear, plan.rememberedRetirementYear};
        // A beep only when the rejected pass still moved one of the four remembered values and
        // this is not the first pass.
        if (!firstPass && !std::equal(std::begin(marks), std::end(marks), after)) tui::Beep();
    }
    drawPage1(field);
    // Always 0, whatever the pass decided.
    return 0;
}

void drawPage2() {
    RetirementPlan& plan = retirementPlan();
    const PlanTotals& totals = planTotals();
    const uint8_t text = color(config::CLR_OUTPUT_TEXT);
    const uint8_t background = color(config::CLR_OUTPUT_BACKGROUND);
    tui::FillRect(6, 1, 12, 77, text);
    tui::SetCursor(1, 1);
    tui::WriteLines(kPage2Labels, text);
    tui::DrawFrame(0, 0, 19, 79, background, tui::FRAME_DOUBLE);
    drawTitle(kPage2Title);

    // Labels start on row 1, so label 6, the monthly income needed at retirement, is on row 7; the
    // amounts end at column 69 on those rows.
    moneyAt(7, plan.incomeAtRetirement());
    moneyAt(8, plan.totalNeeded());
    moneyAt(11, totals.provided());
    char line[96];
    // The duration in years and the inflation rate are the two arguments of each explanation
    // format.
    const auto years = static_cast<unsigned>(durationYears(plan));
    for (int i = 0; i < 2; ++i) {
        const char* format = kMethodExplanations[plan.method][i];
        // An empty format line of a method is skipped, leaving its row blank.
        if (!*format) continue;
        std::snprintf(line, sizeof line, format, years, plan.inflationRate());
        tui::PutText(9 + i, 4, background, line);
    }
    // Solutions appear only when more funds are needed; otherwise the seven adequacy lines fill
    // rows 12 to 18, where the solution labels were.
    if (plan.additionalNeeded() > 0) {
        moneyAt(12, plan.additionalNeeded());
        moneyAt(15, plan.lumpSumSolution());
        moneyAt(16, plan.levelDepositSolution());
        moneyAt(17, plan.gradedDepositSolution());
        // The inflation rate goes into the gap of the last solution label on row 18.
        std::snprintf(line, sizeof line, "%2.2f", plan.inflationRate());
        tui::PutText(18, 43, color(config::CLR_OUTPUT_VALUES), line);
    } else {
        for (int i = 0; i < 7; ++i) {
            // Cut at column 78: the last line is one blank longer and would cover the frame.
            char cut[79];
            std::snprintf(cut, sizeof cut, "%-78s", kAdequateLines[i]);
            tui::PutText(12 + i, 1, text, cut);
        }
    }
    showMethod();
    showDuration();
    showRate(3, plan.retirementRate());
    showRate(4, plan.depositRate());

    showRowMarker(kContextHelpMark);
    clearHelpRows();
    showPrompts(kPage2Prompt, kPage2Keys);
}

void runOptionsDialogue() {
    RetirementPlan& plan = retirementPlan();
    showHelpLines(kHelpMethod);
    // A method is picked at row 3, centred on column 39; a result of -1 keeps the method as it
    // was.
    const int method = pickOption(kMethodMenu, 3, 39, plan.method);
    if (method >= 0) plan.method = static_cast<RetirementMethod>(method);
    showMethod();
    // Preserving capital has no duration, so the duration list is offered only for the other
    // methods.
    if (plan.method != PreserveCapital) {
        showHelpLines(kHelpDuration);
        const int duration = pickOption(kDurationMenu, 4, 37, plan.duration);
        if (duration >= 0) plan.duration = static_cast<RetirementDuration>(duration);
    }
    // Clears the ten cells of the longest duration text before the current one is shown.
    tui::PutRun(2, 33, ' ', color(config::CLR_OUTPUT_TEXT), 10);
    showDuration();
    showHelpLines(kHelpRetirementRate);
    for (;;) {
        // Kept so that a rejected rate can be put back.
        const double before = plan.retirementRate();
        editRate(3, plan.retirementRate());
        if (retirementRateUsable(plan)) break;
        // Preserving capital divides the income by this rate: 0 cannot stand. The rate held
        // before comes back, so that Esc at the next entry keeps it.
        tui::MessageBox(kZeroRateLines, tui::MSG_ERROR);
        plan.retirementRate() = before;
        showRate(3, before);
    }
    showHelpLines(kHelpDepositRate);
    editRate(4, plan.depositRate());
    clearHelpRows();
}

void runPage2() {
    RetirementPlan& plan = retirementPlan();
    // Starting rates are set only while the options have never been chosen.
    if (plan.optionsChosen == 0) initialPage2Rates(plan, planTotals());
    drawPage2();
    // A plan whose options cannot be computed (a zero rate with preserved capital, as a
    // plan file may bring) asks for them again.
    if (plan.optionsChosen == 0 || !retirementRateUsable(plan)) {
        // optionsChosen is set only after the dialogue, so later visits skip it unless the
        // retirement rate is unusable.
        runOptionsDialogue();
        plan.optionsChosen = 1;
    }
    for (;;) {
        // The computing notice is centred on row 22 and stays until drawPage2 and the options line
        // replace it.
        const int length = static_cast<int>(std::strlen(calc::kComputingText));
        tui::PutTextKeepAttr(22, 39 - length / 2, calc::kComputingText);
        computePageTwo(plan, planTotals());
        drawPage2();
        showPage2Options();
        for (;;) {
            bool extended = false;
            const int key = tui::ReadKey(tui::KF_FKEYS, &extended);
            // Esc, F9 and F3 all return, and runRetirementPlanner then goes back to page 1
            // whichever key it was.
            if (!extended && key == tui::KC_ESC) return;
            // Other plain keys are ignored; only function keys act.
            if (!extended) continue;
            if (key == tui::KC_F1 + 8) return;  // F9
            if (key == tui::KC_F1 + 2) {        // F3
                printPlanSummary();
                return;
            }
            if (key == tui::KC_F1 + 9) {  // F10
                runOptionsDialogue();
                // Leaving the key loop recomputes and redraws with the new options.
                break;
            }
        }
    }
}

void redrawCurrentPage() {
    // The file box's remnants go with the cleared page, on either page.
    tui::FillRect(1, 1, 17, 77, color(config::CLR_OUTPUT_TEXT));
    const PlannerPage page = plannerSession().page;
    if (page == PAGE_1) {
        // The cleared page shows the plan even when its timeline pass is rejected (a plan
        // file may hold a retirement before today); the figures then keep their state.
        timelinePass(plannerState());
        drawPage1(F_CURRENT_AGE);
    } else if (page == PAGE_2) {
        drawPage2();
        showPage2Options();
    }
}

void runRetirementPlanner() {
    RetirementPlan& plan = retirementPlan();
    PlannerSession& session = plannerSession();
    session.page = PAGE_1;
    // Runs before the screen is cleared, so an allocation failure leaves only the message box.
    if (ensureListEntries(plan) != 0) {
        // Without all three lists the plan can be neither shown nor computed.
        tui::MessageBox(tui::kOutOfMemoryLines, tui::MSG_ERROR);
        session.page = PAGE_LEAVING;
        return;
    }
    tui::ClearScreen(color(config::CLR_OUTPUT_BACKGROUND));
    enterPlannerDefaults(plan);
    // Installed for both pages; the list editor swaps them out for the deferring pair while a list
    // runs.
    tui::SetFunctionKeyHandler(savePlanFile, kFnSave);
    tui::SetFunctionKeyHandler(readPlanFile, kFnRead);
    while (session.page != PAGE_LEAVING) {
        // The area inside the frame is filled before each page is drawn.
        tui::FillRect(0, 0, 19, 79, color(config::CLR_OUTPUT_TITLE));
        if (session.page == PAGE_1) {
            // Runs the timeline pass and draws page 1 before the form takes keys.
            page1Changed(F_CURRENT_AGE);
            const int end = tui::EditForm(page1Form(session), color(config::CLR_OUTPUT_VALUES));
            // Only F9 ending the form leads to page 2; any other ending leaves the planner.
            session.page = end == tui::NAV_F1 + 8 ? PAGE_2 : PAGE_LEAVING;
        } else {
            runPage2();
            session.page = PAGE_1;
        }
    }
    // Removed on the way out so that F7 and F8 do nothing outside the planner.
    tui::SetFunctionKeyHandler(nullptr, kFnSave);
    tui::SetFunctionKeyHandler(nullptr, kFnRead);
}

}  // namespace retire
