#include "calc/loan_compare.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/frequency_menus.h"
#include "catalog/fields.h"
#include "config/color_scheme.h"
#include "config/config.h"
#include "model/compare.h"
#include "report/numtext.h"
#include "report/row_sink.h"
#include "report/sink.h"
#include "tui/editors.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/value_text.h"

namespace calc {

namespace {

using config::color;
using finance::Money;

constexpr tui::MenuEntry kItemEntries[] = {
    {0, "Duration of Loan: increment the duration of the loan"},
    {9, "Interest Rate   : increment the interest rate"},
    {5, "Loan Amount     : increment the amount of the loan"},
    {0, "*"},
};

constexpr tui::MenuEntry kMenuEntries[] = {
    {9, "Screen : Display Comparison Chart"},
    {17, "         Display Another 12 Increments"},
    {0, "Printer: Print Comparison Chart"},
    {0, "Input  : Change Input Values"},
    {11, "<Return to Main Menu>"},
    {0, "*"},
};

// What the output menu's entries do, in entry order.
enum MenuAction : int {
    ACT_DISPLAY = 0,
    ACT_ANOTHER = 1,
    ACT_PRINT = 2,
    ACT_CHANGE = 3,
    ACT_RETURN = 4,
};

constexpr tui::FormField kFields[kCompareFieldCount] = {
    {6, 8, catalog::kYearsField.digits, catalog::kYearsField.decimals, tui::FT_UNSIGNED},
    {6, 30, catalog::kRateField.digits, catalog::kRateField.decimals, tui::FT_PERCENT},
    {6, 45, catalog::kCompareAmountField.digits, catalog::kCompareAmountField.decimals,
     tui::FT_AMOUNT},
    {6, 66, 13, 0, tui::FT_PICK},
};
constexpr tui::FieldExtra kExtras[kCompareFieldCount] = {
    {}, {}, {}, {.list = &kSelectFrequencyMenu}};

constexpr const char* kIntroLines[] = {
    "You must select which variable in a loan computation to compare, the",
    "increment value, and payment frequency.   Screens of 12 increments",
    "will be computed and displayed.",
    "*",
};
constexpr const char* kFieldLabels[] = {
    "Years of Loan          Interest Rate        Loan Amount         Payments",
    "*",
};

constexpr const char* kTitle = "[ Loan Comparison ]";
constexpr const char* kBanner =
    "-----------------------------[ Loan Comparison ]-------------------------------\n";
constexpr const char* kChartPause = "Press any key to continue ...                     ";
constexpr const char* kCountPrompt = " Number of increments to print: ";

// The divider sits one row lower than on the other calculators: row 7 holds the increment.
constexpr int kDividerRow = 8;
constexpr int kIncrementRow = 7;
constexpr int kIncrementCol = 2;
constexpr int kIncrementCells = 20;
constexpr const char* kIncrementNames[] = {"the loan duration", "the interest rate",
                                           "the  loan  amount"};

constexpr int kChartCol = 2;
constexpr int kRowsPerScreen = 12;
constexpr int kRowLastPos = 75;  // a row holds 76 characters
constexpr int kAmountEnd = 36;
constexpr int kPaymentEnd = 53;
constexpr int kInterestEnd = 74;

constexpr int kMenuFlags = tui::MF_SAVE | tui::MF_SHADOW | tui::MF_HOTKEYS;

int comparedItemOf(const LoanComparisonState& state) {
    const int item = state.item;
    return item >= CMP_DURATION && item <= CMP_AMOUNT ? item : CMP_DURATION;
}

int runSubmenu(const tui::MenuDef& menu, int initial) {
    return tui::RunMenu(menu, kMenuFlags, 1, config::submenuStyle(), initial);
}

// "Enter Increment for ... : " on row 7; returns the column where the value goes.
int writeIncrementPrompt(const LoanComparisonState& cmp) {
    char text[64];
    std::snprintf(text, sizeof text,
                  "Enter Increment for %s : ", kIncrementNames[comparedItemOf(cmp)]);
    tui::PutText(kIncrementRow, kIncrementCol, color(config::CLR_OUTPUT_TEXT), text);
    return kIncrementCol + static_cast<int>(std::strlen(text));
}

// An increment text from col on row 7 (cut at the screen's edge), in place of the one shown
// before, however wide that was.
void putIncrementText(int col, std::string text) {
    tui::ClearValueCells(kIncrementRow, col, kIncrementCells, color(config::CLR_OUTPUT_BACKGROUND));
    text.resize(std::min(text.size(), static_cast<size_t>(tui::kCols - col)));
    if (text.empty()) return;
    tui::PutValueEndingAt(kIncrementRow, col + static_cast<int>(text.size()) - 1,
                          color(config::CLR_OUTPUT_VALUES), text);
}

// The increment after its prompt: the duration as a whole number, rate and amount with
// two decimals. Returns the column where the value stands.
int showIncrement(const LoanComparisonState& cmp) {
    const int col = writeIncrementPrompt(cmp);
    char text[48];
    if (comparedItemOf(cmp) == CMP_DURATION)
        std::snprintf(text, sizeof text, "%-15u",
                      static_cast<unsigned>(static_cast<long>(cmp.increment)));
    else
        std::snprintf(text, sizeof text, "%-12.2lf", cmp.increment);
    putIncrementText(col, text);
    return col;
}

// Blanks rows first to 23, columns 1 to 78.
void blankRowsFrom(int first) {
    tui::FillRect(first, 1, 23 - first, 77, color(config::CLR_OUTPUT_BACKGROUND));
}

// The box that asks how many increments to print; the count becomes the row count.
// Returns −1 when ESC ends the entry.
// The box is taken away again before anything else is asked.
int askPrintCount(LoanComparisonState& cmp) {
    constexpr int kStart = 15 * tui::kCols + 20, kEnd = 18 * tui::kCols + 61;
    std::vector<uint8_t> under(tui::RectBytes(kStart, kEnd));
    tui::SaveRect(under.data(), kStart, kEnd);
    const uint8_t boxAttr = color(config::CLR_SUBMENU_TEXT);
    tui::DrawBox(15, 20, 2, 40, boxAttr, tui::FRAME_SINGLE);
    tui::PutText(16, 22, boxAttr, kCountPrompt);
    tui::SetCursor(16, 22 + static_cast<int>(std::strlen(kCountPrompt)));
    int exit = 0;
    const long count = tui::EditUnsigned(catalog::kCompareCountField.digits,
                                         color(config::CLR_VALUE_INPUT), true, exit);
    tui::RestoreRect(under.data(), kStart, kEnd);
    if (exit & tui::EX_ESC) return -1;
    cmp.rowCount = static_cast<uint16_t>(count);
    return 0;
}

// "Press any key to continue ..." after a screen chart, then the bottom prompt again.
void pauseAfterChart() {
    tui::PutText(24, 28, color(config::CLR_BOTTOM_PROMPT), kChartPause);
    tui::WaitKey();
    showCalculatorPrompt();
}

// A chart of twelve rows on the screen from the inputs (extend 0) or further on.
void screenChart(LoanComparisonState& cmp, int extend) {
    cmp.rowCount = kRowsPerScreen;
    LoanComparisonChart(cmp, {.extend = extend});
    pauseAfterChart();
}

// A chart printed for the number of increments asked, then shown on the screen again
// from the inputs.
void printedChart(LoanComparisonState& cmp) {
    cmp.screen = 0;
    LoanComparisonChart(cmp, {.printing = true});
    cmp.screen = 0;
    screenChart(cmp, 0);
}

// The chart on the screen: the heading and its underline on rows 9 and 10, the rows from
// row 11, twelve to a screen, the rows below the first blanked before each twelve.
class ChartScreenSink final : public report::LineSink {
  public:
    void heading(const std::string& text) override {
        const int colour = color(config::CLR_OUTPUT_TITLE);
        putLine(kHeadingRow, text.c_str(), colour);
        putLine(kHeadingRow + 1, report::headingUnderline(text.c_str()).c_str(), colour);
    }
    bool line(const model::Row& row, const report::TableLine& text) override {
        const int index = static_cast<int>(row.count) - 1;
        if (index % kRowsPerScreen == 0) blankRowsFrom(kFirstChartRow + 1);
        putLine(kFirstChartRow + index % kRowsPerScreen, text.data(),
                color(config::CLR_OUTPUT_TEXT));
        return true;
    }

  private:
    // A line from the chart's column, the cursor then at the start of the next row.
    static void putLine(int row, const char* text, int colour) {
        tui::SetCursor(row, kChartCol);
        report::screenLiteral(text, colour);
        tui::SetCursor(row + 1, 0);
    }
};

// The chart in the printed report: heading and rows from the chart's column.
const report::TableLayout kPrintedChart = [] {
    report::TableLayout l;
    l.headingColumn = kChartCol;
    l.rowColumn = kChartCol;
    return l;
}();

enum ComparisonMenuExit : int { LEAVE = 0, CHOOSE_AGAIN = 1 };

ComparisonMenuExit runComparisonMenu(LoanComparisonState& cmp, int& entry) {
    const int count = tui::MenuEntryCount(kLoanComparisonMenu);
    for (;;) {
        const int chosen = runSubmenu(kLoanComparisonMenu, entry);
        if (chosen < 0 || chosen >= count) return LEAVE;
        entry = chosen;
        switch (chosen) {
            case ACT_DISPLAY:
                cmp.screen = 0;
                screenChart(cmp, 0);
                break;
            case ACT_ANOTHER:
                ++cmp.screen;
                screenChart(cmp, 1);
                break;
            case ACT_PRINT:
                printedChart(cmp);
                break;
            case ACT_CHANGE:
                editComparisonInputs(cmp);
                return CHOOSE_AGAIN;
            default:
                return LEAVE;
        }
    }
}

}  // namespace

const tui::MenuDef kComparedItemMenu = {"< Select the item to be compared >", kItemEntries};
const tui::MenuDef kLoanComparisonMenu = {"[ Loan Comparison Menu ]", kMenuEntries};

void resetLoanComparison(LoanComparisonState& cmp) {
    cmp = LoanComparisonState{};
}

void drawLoanComparisonScreen() {
    drawCalculatorScreen(kTitle, kDividerRow);
    writeLabels(1, 2, kIntroLines);
    writeLabels(5, 2, kFieldLabels);
}

tui::Form loanComparisonForm(LoanComparisonState& cmp) {
    // The recompute action: the chart from the inputs.
    return makeForm(kFields, kCompareFieldCount, cmp.input.values.data(), kExtras,
                    [&cmp](int) { return LoanComparisonChart(cmp, {}); });
}

bool chooseComparedItem(LoanComparisonState& cmp) {
    const int before = comparedItemOf(cmp);
    const int chosen = runSubmenu(kComparedItemMenu, before);
    if (chosen < CMP_DURATION || chosen > CMP_AMOUNT) return false;  // left without a choice
    cmp.item = chosen;
    if (chosen == before) return false;
    cmp.increment = 0;
    const int col = writeIncrementPrompt(cmp);
    char zero[24];
    std::snprintf(zero, sizeof zero, "%-20u", 0u);
    putIncrementText(col, zero);
    return true;
}

int enterIncrement(LoanComparisonState& cmp, bool itemChanged) {
    // The increment in force stands in the field, so that an entry left empty shows what
    // it keeps; after a change of item the plain 0 written then stays until the entry ends.
    tui::SetCursor(kIncrementRow, itemChanged ? writeIncrementPrompt(cmp) : showIncrement(cmp));
    const uint8_t input = color(config::CLR_VALUE_INPUT);
    int exit = 0;
    double typed = 0;
    bool empty = false;
    // The increment field of what varies: whole years, a rate or an amount.
    const catalog::FieldSize increment = catalog::kCompareIncrementFields[comparedItemOf(cmp)];
    switch (comparedItemOf(cmp)) {
        case CMP_DURATION:
            typed = static_cast<double>(tui::EditUnsigned(increment.digits, input, true, exit));
            empty = exit & tui::EX_UNSIGNED_EMPTY;
            break;
        case CMP_RATE:
            typed = tui::EditNumber(increment.digits, input, true, exit, increment.decimals);
            empty = exit & tui::EX_NUMBER_EMPTY;
            break;
        default:
            typed = tui::EditNumber(increment.digits, input, true, exit, increment.decimals);
            empty = exit & tui::EX_NUMBER_EMPTY;
            break;
    }
    const bool escaped = exit & tui::EX_ESC;
    if (!escaped && !empty) cmp.increment = typed;
    showIncrement(cmp);
    return escaped ? -1 : 0;
}

void editComparisonInputs(LoanComparisonState& cmp) {
    cmp.rowCount = kRowsPerScreen;
    cmp.screen = 0;
    showEditPrompt();
    cmp.chartInEditor = true;
    const tui::Form form = loanComparisonForm(cmp);
    // A function key without a handler ends the editor with its NavCode; editing goes on
    // until ESC (or Enter on the last field) ends it.
    while (tui::EditForm(form, color(config::CLR_OUTPUT_VALUES)) != 0) {
    }
    cmp.chartInEditor = false;
    showCalculatorPrompt();
}

void comparisonLine(const model::ComparisonRow& r, report::TableLine& line) {
    report::clearTableLine(line);
    const std::span<char> text(line.data(), report::kTableLineSize);
    report::labelNumber(r.years, text, 2, 3, 0);
    // A rate below 10 starts one position further right so that the points line up; the
    // 0.009 keeps a rate such as 9.999, shown as 10.00, with the rates of 10 and more.
    const bool twoDigits = static_cast<long>(r.rate + 0.009) >= 10;
    report::labelNumber(r.rate, text, twoDigits ? 11 : 12, 0, 2);
    text[17] = '%';
    report::moneyIntoColumn(r.amount, text, kAmountEnd + 1);
    report::moneyIntoColumn(r.payment, text, kPaymentEnd + 1);
    report::moneyIntoColumn(r.totalInterest, text, kInterestEnd + 1);
    report::cutTableLine(line, kRowLastPos);
}

void printComparisonSummary(const LoanComparisonState& cmp) {
    const auto& v = cmp.input.values;
    const int frequency = validFrequency(v[CF_PAYMENTS]);
    const int perYear = finance::periodsPerYear(frequency);
    printBanner(kBanner);

    printSummaryAmount("Loan Amount        : ", v[CF_AMOUNT]);

    const finance::Term term{v[CF_YEARS], 0.0};
    printTermLine("     Term of Loan       : ", frequency, v[CF_YEARS], 0.0,
                  finance::periodCount(term, perYear));

    printPercentLine("     Interest Rate (APR):  ", v[CF_RATE], "%2.3f ");
    report::reportText("     Payments are       : ");
    report::reportText(finance::frequencyName(frequency));
    report::reportNewline();
    report::reportPrintf("     Comparison varying : %s", kItemEntries[comparedItemOf(cmp)].text);
    report::reportNewline();

    constexpr const char* kIncrementLabel = "  in increments of : ";
    report::reportText("     ");
    report::reportText(kIncrementLabel);
    switch (comparedItemOf(cmp)) {
        case CMP_DURATION:
            report::reportPrintf("%-15u", static_cast<unsigned>(static_cast<long>(cmp.increment)));
            break;
        case CMP_RATE:
            report::reportPrintf("%-12.2lf", cmp.increment);
            break;
        default:
            report::moneyToReport(cmp.increment,
                                  static_cast<int>(std::strlen(kIncrementLabel)) + 17);
            break;
    }
    report::reportNewline();
    report::reportNewline();
}

model::ComparisonInput comparisonInputOf(const LoanComparisonState& state) {
    const auto& v = state.input.values;
    return model::ComparisonInput{
        .years = v[CF_YEARS],
        .rate = v[CF_RATE],
        .amount = v[CF_AMOUNT],
        .frequency = validFrequency(v[CF_PAYMENTS]),
        .varying = static_cast<model::ComparedInput>(comparedItemOf(state)),
        .increment = state.increment};
}

int LoanComparisonChart(LoanComparisonState& cmp, ChartRun run) {
    auto& v = cmp.input.values;
    // 1. A zero duration or amount, or a rate above 99, is rejected; a rate of 0 passes.
    if (termAmountRateRejected(v[CF_YEARS], 0.0, v[CF_RATE], v[CF_AMOUNT])) return rejectInputs();

    // 2. Printing: with no printer selected the job start says so at once. Otherwise the
    // number of increments first, so that a cancelled count leaves nothing half-started at
    // the printer; then the job (the paper prompt) and the summary.
    const bool printing = run.printing;
    if (printing) {
        if (config::setupConfig().printerIndex > config::PRINTER_FILE)
            return report::startPrintJob();
        if (askPrintCount(cmp) != 0) return -1;
        if (report::startPrintJob() != 0) return -1;
        printComparisonSummary(cmp);
    }

    // 3. The rows, from the inputs or `screen` screens further on; the inputs stay as they
    // are. In the editor the chart is its first row.
    const unsigned count = cmp.chartInEditor ? std::min<unsigned>(cmp.rowCount, 1) : cmp.rowCount;
    const std::vector<model::ComparisonRow> rows =
        model::comparisonChart(comparisonInputOf(cmp), run.extend != 0 ? cmp.screen : 0, count);
    if (!rows.empty()) cmp.input.payment = rows.back().payment;

    // 4. The chart area, then the rows on the screen and, when printing, in the report.
    blankRowsFrom(10);
    ChartScreenSink screen;
    report::ReportOut out;
    report::PrintedTableSink printed(kPrintedChart, out);
    report::LineSink* const both[] = {&screen, &printed};
    report::LaidOutRecords<model::ComparisonRow> sink(
        kComparisonHeading, comparisonLine,
        std::span<report::LineSink* const>(both, printing ? 2 : 1));
    report::writeRecords<model::ComparisonRow>(rows, sink);

    // 5. The end of the printed report.
    if (printing) {
        report::finishReport();
        report::flushReport();
    }
    return 0;
}

void runLoanComparison(LoanComparisonState& cmp) {
    cmp.chartInEditor = false;
    drawLoanComparisonScreen();
    cmp.input.values[CF_PAYMENTS] = finance::FREQ_MONTHLY;
    if (tui::FillForm(loanComparisonForm(cmp), color(config::CLR_VALUE_INPUT)) >= 0) {
        int entry = 0;
        for (;;) {
            if (enterIncrement(cmp, chooseComparedItem(cmp)) != 0) break;
            cmp.screen = 0;
            screenChart(cmp, 0);
            if (runComparisonMenu(cmp, entry) == LEAVE) break;
        }
    }
}

}  // namespace calc
