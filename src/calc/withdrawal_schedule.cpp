#include "calc/withdrawal_schedule.h"

#include <cstring>

#include "calc/schedule.h"
#include "config/color_scheme.h"
#include "report/numtext.h"
#include "report/sink.h"
#include "tui/screen.h"
#include "tui/value_text.h"

namespace calc {

namespace {

using finance::Money;
using finance::PeriodCount;
using setup::color;

constexpr tui::MenuEntry kWithdrawalOutputEntries[] = {
    {15, " Screen:  Show Every Withdrawal"},
    {15, "          Show Yearly Withdrawal Totals"},
    {1, " Printer: Show Every Withdrawal"},
    {33, "          Show Yearly Withdrawal Totals"},
    {1, " Input:   Change Input Values"},
    {12, " <Return to Main Menu>"},
    {0, "*"},
};

// Result lines: the label from column 3, then blank cells for the amount.
constexpr int kResultCol = 3;
constexpr int kResultCells = 20;

// The table: a withdrawal's quantities in the order of the columns, whose amounts end at
// line positions 26, 40, 58 and 76. In the year subtotal the interest of the period that
// reaches a new year counts for the new year (it was earned there), its withdrawal for the
// old one; the subtotals are written on the screen and in the report to end at 33 and 68.
enum WithdrawalQuantity : int { Q_WITHDRAWAL, Q_INTEREST, Q_BALANCE, Q_TOTAL_INTEREST };
constexpr ScheduleDef kWithdrawalTable = [] {
    ScheduleDef d;
    d.heading = kWithdrawalHeading;
    d.columns = {{{Q_WITHDRAWAL, COL_PERIOD, 26},
                  {Q_INTEREST, COL_PERIOD, 40},
                  {Q_BALANCE, COL_PERIOD, 58},
                  {Q_TOTAL_INTEREST, COL_PERIOD, 76}}};
    d.columnCount = 4;
    d.subtotal.templateText = kWithdrawalSubtotalTemplate;
    d.subtotal.count = 2;
    d.subtotal.amounts = {{{Q_INTEREST, SUB_CLOSING_IN_NEW_YEAR, 33, 33},
                           {Q_WITHDRAWAL, SUB_CLOSING_IN_OLD_YEAR, 68, 68}}};
    d.subtotal.newlines = 1;
    return d;
}();

}  // namespace

const char* const kWithdrawalRejectedLines[] = {"Input values not appropriate!          ",
                                                "Duration of withdrawals and/or amount",
                                                "of withdrawals may not be zero.", "*"};

const tui::MenuDef kPresentValueInstallmentsMenu = {"[ Present Value Installments Menu ]",
                                                    kWithdrawalOutputEntries};
const tui::MenuDef kWithdrawalPlannerMenu = {"[ Withdrawal Planner ]", kWithdrawalOutputEntries};

WithdrawalTerms beginWithdrawalCompute(double years, double months, double rate,
                                       double frequencyValue) {
    const PlanPeriods p = termPeriods(static_cast<int>(frequencyValue), years, months, rate);
    showComputing();
    return WithdrawalTerms{.frequency = p.frequency,
                           .periodsPerYear = p.perYear,
                           .n = p.n,
                           .i = p.i,
                           .years = years,
                           .months = months};
}

bool withdrawalDatesTooLate(const WithdrawalTerms& t, const finance::PlanDate& first) {
    return tableDatesTooLate(kWithdrawalTable, t.frequency, first, t.n);
}

void showWithdrawalResult(int row, const char* label, Money amount) {
    const uint8_t values = color(setup::CLR_OUTPUT_VALUES);
    const int length = static_cast<int>(std::strlen(label));
    tui::PutText(row, kResultCol, color(setup::CLR_OUTPUT_TEXT), label);
    tui::ClearValueCells(row, kResultCol + length, kResultCells, values);
    moneyEndingAt(row, length + report::moneyWidth(amount) + 2, amount, values);
}

void clearWithdrawalResults() {
    if (report::showsDates()) {
        constexpr const char* kDateLabels[] = {kWithdrawalDateLabel, kWithdrawalDateFormatLabel,
                                               "*"};
        writeLabels(5, kResultCol, kDateLabels);
    } else {
        const uint8_t background = color(setup::CLR_OUTPUT_BACKGROUND);
        tui::PutRun(5, 1, ' ', background, 78);
        tui::PutRun(6, 1, ' ', background, 78);
    }
}

void printWithdrawalTerm(const WithdrawalTerms& t) {
    report::reportText(kSummaryIndent);
    printTermLine("Term of withdrawals             : ", t.frequency, t.years, t.months, t.n);
}

void printSummaryRate(const char* label, double percent) {
    report::reportText(kSummaryIndent);
    report::reportText(label);
    report::reportPrintf(" %2.2f", percent);
    report::reportText("%%");
    report::reportNewline();
}

void printWithdrawalCount(const WithdrawalTerms& t) {
    report::reportText(kSummaryIndent);
    report::reportPrintf("Total number of withdrawals     :  %u ", static_cast<unsigned>(t.n));
    report::reportText(finance::frequencyName(t.frequency));
    report::reportNewline();
}

WithdrawalPeriod withdrawalPeriod(Money balance, finance::Rate i, Money withdrawal) {
    WithdrawalPeriod p;
    const Money interest = i * balance;
    p.interest = interest < 0.005 ? 0.0 : finance::roundToCents(interest);
    p.balance = balance + p.interest - withdrawal;
    return p;
}

TableEnd WithdrawalSchedule(const report::TableContext& ctx, Money withdrawal, finance::Rate i,
                            double grade, PeriodCount n, PeriodCount group, Money startingBalance) {
    const unsigned perYear = static_cast<unsigned>(finance::periodsPerYear(ctx.frequency));
    Money balance = startingBalance;
    Money totalInterest = 0;
    return runSchedule(kWithdrawalTable, ctx, n, group, [&](unsigned k, SchedulePeriod& out) {
        const WithdrawalPeriod p = withdrawalPeriod(balance, i, withdrawal);
        balance = p.balance;
        totalInterest += p.interest;
        out.values = {withdrawal, p.interest, balance, totalInterest};
        // A graded withdrawal grows after every P-th one; the row shows the one in force.
        if (grade > 0 && k > 1 && k % perYear == 0)
            withdrawal = finance::roundToCents(withdrawal + withdrawal * grade);
    });
}

}  // namespace calc
