#include "calc/savings_common.h"

#include <cstring>

#include "config/color_scheme.h"
#include "report/numtext.h"
#include "report/sink.h"
#include "tui/screen.h"

namespace calc {

namespace {

using finance::Money;
using setup::color;

constexpr tui::MenuEntry kSavingsMenuEntries[] = {
    {15, " Screen:  Show Every Deposit"},
    {15, "          Show Yearly Totals"},
    {1, " Printer: Show Every Deposit"},
    {22, "          Show Yearly Totals"},
    {1, " Input:   Change Input Values"},
    {12, " <Return to Main Menu>"},
    {0, "*"},
};

// The result lines: labels on row 5 from column 1, amounts on row 6.
constexpr int kLabelRow = 5;
constexpr int kAmountRow = 6;
// The frequency's name replaces the first words of the deposits label.
constexpr int kNameColumn = 2;
constexpr int kNameCells = 24;
// The interest amount that a level table's total replaces.
constexpr int kInterestFirst = 56;
constexpr int kInterestLast = 70;

}  // namespace

const tui::MenuDef kSavingsMenu = {"[ Savings Menu ]", kSavingsMenuEntries};

PlanPeriods planPeriods(double years, double months, double rate) {
    return termPeriods(finance::compoundingFrequency(), years, months, rate);
}

bool acceptPlan(model::Rejection why, const model::Periods& periods) {
    finance::setTableFrequency(periods.frequency);
    showComputing();
    if (why == model::REJ_NONE) return true;
    rejectInputs(model::rejectionLines(why));
    return false;
}

DepositPlan depositPlanOf(const model::Periods& periods, Money deposit, double grade,
                          const finance::PlanDate& start) {
    return DepositPlan{.deposit = deposit,
                       .rate = periods.i,
                       .grade = grade,
                       .n = periods.n,
                       .frequency = periods.frequency,
                       .start = start};
}

void showResultLabels(const char* labels) {
    tui::PutText(kLabelRow, 1, color(setup::CLR_OUTPUT_TEXT), labels);
}

void showDepositsLabel(int frequency) {
    const uint8_t text = color(setup::CLR_OUTPUT_TEXT);
    tui::PutRun(kLabelRow, kNameColumn, ' ', text, kNameCells);
    const char* name = finance::frequencyName(frequency);
    tui::PutText(kLabelRow, kNameColumn, text, name);
    const int firstBlank = kNameColumn + static_cast<int>(std::strcspn(name, " "));
    tui::PutText(kLabelRow, firstBlank, text, " Deposits ");
}

void blankResultRow() {
    tui::PutRun(kAmountRow, 1, ' ', color(setup::CLR_OUTPUT_BACKGROUND), 77);
}

void blankResultLines() {
    const uint8_t background = color(setup::CLR_OUTPUT_BACKGROUND);
    tui::PutRun(4, 1, ' ', background, 78);
    tui::PutRun(5, 1, ' ', background, 78);
}

void showResultAmount(Money x, int lastColumn) {
    moneyEndingAt(kAmountRow, lastColumn, x, color(setup::CLR_OUTPUT_VALUES));
}

void replaceInterestResult(Money x) {
    tui::PutRun(kAmountRow, kInterestFirst, ' ', color(setup::CLR_OUTPUT_BACKGROUND),
                kInterestLast - kInterestFirst + 1);
    showResultAmount(x, kInterestLast);
}

void startDateToday(finance::PlanDate& date) {
    finance::todayDate(date);
}

void printDepositsLine(const char* label, Money deposit, int frequency) {
    printSummaryMoney(label, deposit, 5);
    report::reportText(kSummaryIndent);
    report::reportText(finance::frequencyName(frequency));
    report::reportNewline();
}

void printRateLine(double percent) {
    report::reportText(kSummaryIndent);
    report::reportText("Interest Rate : ");
    if (percent < 10) report::reportText(" ");
    report::reportPrintf("%2.2f", percent);
    report::reportText("%%");
    report::reportNewline();
}

void printPlanTermLine(const char* format, double years, double months) {
    report::reportText(kSummaryIndent);
    report::reportPrintf(format, static_cast<unsigned>(static_cast<long>(years)),
                         static_cast<unsigned>(static_cast<long>(months)));
    report::reportNewline();
}

}  // namespace calc
