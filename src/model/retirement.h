// A retirement plan analysed: how much money must be in hand on the retirement date to pay
// a chosen monthly income for a chosen time, how much of it present savings will provide,
// and how the rest could be saved. The plan is a plain record (its lists are vectors); the
// planner's pages, its printed summary and the command line all take their figures from
// here. Nothing here draws, reads a key or a clock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "finance/dates.h"
#include "finance/kernel.h"

namespace model {

using finance::Money;
using finance::Percent;

// How the capital needed at retirement is computed.
enum RetirementMethod : int16_t {
    PreserveCapital = 0,   // the income is paid from the interest alone, for ever
    DepleteCapital = 1,    // a level income until the capital is used up
    InflationFormula = 2,  // an income raised each year by the inflation rate
};

// An index into the duration choices: 0 "To age 100", 1 to 6 for 10 to 35 years.
using RetirementDuration = int16_t;
inline constexpr int kDurationCount = 7;

// A current fund or a regular deposit. frequency is 0 Annual, 1 Semi-Annual, 2 Quarterly
// or 3 Monthly: the compounding of a fund; both the deposit frequency and the compounding
// of a regular deposit.
struct PlanFund {
    Money amount = 0.0;  // present balance, or the amount of each deposit
    Percent rate = 0.0;  // percent per year
    int frequency = 0;
};

// The plan as its analysis takes it. Each list counts up to its first entry whose amount
// is 0.
struct PlanRecord {
    finance::PlanDate today{};
    finance::PlanDate retirementDate{};
    double currentAge = 0.0;
    double retirementAge = 0.0;
    Money monthlyIncome = 0.0;  // in today's money
    Percent inflationRate = 0.0;
    Percent depositRate = 0.0;     // on the new deposits that complete the plan
    Percent retirementRate = 0.0;  // on the unused capital during retirement
    RetirementMethod method = InflationFormula;
    RetirementDuration duration = 0;
    // False until the page-2 options have been chosen: the rates are then the ones the
    // plan's funds and deposits suggest (initialDepositRate).
    bool optionsChosen = false;
    std::vector<PlanFund> funds;
    std::vector<Money> lumpSums;
    std::vector<PlanFund> deposits;
};

// The plan's dates and ages as the timeline rule keeps them consistent, with what the rule
// saw last (-1 while unset).
struct PlanTimeline {
    finance::PlanDate today{};
    finance::PlanDate retirementDate{};
    double currentAge = 0.0;
    double retirementAge = 0.0;
    int16_t rememberedTodayYear = -1;
    int16_t rememberedRetirementYear = -1;
    int16_t rememberedCurrentAge = -1;
    int16_t rememberedRetirementAge = -1;
};

// The timeline rule after a change: today's year, the retirement year and the two ages are
// kept consistent; the rule tells which of them the user changed by what it remembered.
// A first pass only remembers.
void followTimeline(PlanTimeline& t, bool firstPass);

// The plan on another day: the retirement year follows that day's year with the ages kept.
PlanRecord planOnDate(const PlanRecord& plan, const finance::PlanDate& today);

// Periods per year of a list entry's frequency index: 1, 2, 4 or 12 (anything else, which
// only a damaged file could hold, counts as Monthly).
int entryPeriodsPerYear(int frequency);

// What the plan's lists provide at retirement, month count included.
struct PlanTotals {
    int16_t monthsToRetirement = 0;
    Money fundsTotal = 0.0;
    Money depositsTotal = 0.0;
    Money lumpSumsTotal = 0.0;
    Percent averageFundRate = 0.0;
    Percent averageDepositRate = 0.0;
    // What the current plans provide: funds + deposits + lump sums.
    Money provided() const { return fundsTotal + depositsTotal + lumpSumsTotal; }
};

// Months from today to the retirement date (negative for a retirement earlier in today's
// year); none when the retirement year lies before today's year.
std::optional<int> monthsToRetirement(const finance::PlanDate& today,
                                      const finance::PlanDate& retirementDate);
// The monthly income in the money of the retirement year: raised by inflation each year.
Money incomeAtRetirement(const PlanRecord& plan);

// Each entry's value at retirement (entries after the list's end get none), the list's
// total and its average rate.
struct ListValuation {
    std::vector<Money> values;
    Money total = 0.0;
    Percent averageRate = 0.0;
};
// Current funds compound for the months left (a real count of periods).
ListValuation valueFunds(const std::vector<PlanFund>& funds, int months);
// Regular deposits are made at the start of each whole period left.
ListValuation valueDeposits(const std::vector<PlanFund>& deposits, int months);
// The lump sums at face value: they earn nothing.
Money totalLumpSums(const std::vector<Money>& lumpSums);

// The rate the page-2 options start with: the mean of the two average rates (or the one
// that is not 0, or 8.00); it serves for both new deposits and retirement.
Percent initialDepositRate(const PlanTotals& totals);

// True when the options can be computed: preserving capital needs a retirement rate above
// 0 (the capital is the income divided by that rate).
bool retirementRateUsable(RetirementMethod method, Percent retirementRate);

// Years of retirement income: 100 minus the retirement age (whole years, never below 0)
// for "To age 100", else 10, 15, 20, 25, 30 or 35.
int durationYears(RetirementDuration duration, double retirementAge);

// The capital needed on the retirement date to pay that income by the plan's method (with
// a usable retirement rate).
Money capitalNeeded(const PlanRecord& plan, Money incomeAtRetirement);

// Page 2's figures below the capital: the shortfall and the three ways to save it.
struct PlanSolutions {
    Money additionalNeeded = 0.0;  // the capital minus what the plans provide
    Money lumpSum = 0.0;           // deposited today
    Money levelDeposits = 0.0;     // every month until retirement
    Money gradedDeposits = 0.0;    // every month, raised each year by the inflation rate
};
// With a negative shortfall the three are 0; with no months left before retirement the
// lump sum is the shortfall itself and the two deposits are 0.
PlanSolutions shortfallAndSolutions(const PlanRecord& plan, Money totalNeeded,
                                    const PlanTotals& totals);

// Page 2's figures on the lists' totals and the income at retirement as given: the capital
// needed and the ways to save the shortfall. None when the retirement rate is not usable.
struct PageTwo {
    Money totalNeeded = 0.0;
    PlanSolutions solutions;
};
std::optional<PageTwo> pageTwo(const PlanRecord& plan, Money incomeAtRetirement,
                               const PlanTotals& totals);

// Why a plan has no page 2.
enum PlanOutcome : int {
    PLAN_ANALYSED = 0,
    PLAN_RETIRES_BEFORE_TODAY,  // nothing is computed
    PLAN_RATE_UNUSABLE,         // the lists are valued, the capital is not computed
};

// Everything page 2 shows of a plan, and the lists' values at retirement.
struct PlanAnalysis {
    PlanOutcome outcome = PLAN_ANALYSED;
    PlanTotals totals;
    ListValuation funds;
    ListValuation deposits;
    Money incomeAtRetirement = 0.0;
    Percent depositRate = 0.0;  // the rates analysed with: the plan's, or the suggested ones
    Percent retirementRate = 0.0;
    Money totalNeeded = 0.0;
    PlanSolutions solutions;
};

// The plan's page 2, from its record alone: the lists valued, the rates the options start
// with when none were chosen, then pageTwo.
PlanAnalysis analysePlan(const PlanRecord& plan);

// ---- Texts ------------------------------------------------------------------------------

// The method names of the page-2 list and the summary, by RetirementMethod.
extern const char* const kMethodNames[3];
// The duration choices ("To age 100", "10 Years  " ... "35 Years  ").
extern const char* const kDurationTexts[kDurationCount];
inline constexpr const char* kPerpetualText = "Perpetual ";
// The duration text of a plan: "Perpetual " when capital is preserved.
const char* durationText(RetirementMethod method, RetirementDuration duration);
// The lines of the message refusing a zero retirement rate with preserved capital, ended
// by "*" (message lines are formats: no "%" in them).
extern const char* const kZeroRateLines[];

}  // namespace model
