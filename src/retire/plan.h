// The retirement plan: the record the planner's pages edit, plan files store and the
// summary prints, with its three entry lists and every computation on them. Nothing here
// draws or reads a key.
//
// The figures come from the plan's analysis (model/retirement.h), which takes the plan as a
// plain record (planRecord); the functions here run its steps on the record the pages edit
// and keep their results in it: the timeline pass keeps ages and years consistent and
// values the lists, capitalNeeded and shortfallAndSolutions give the page-2 figures.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "finance/dates.h"
#include "finance/kernel.h"
#include "model/retirement.h"
#include "tui/record_list.h"

namespace retire {

using finance::Money;
using finance::Percent;

// The fifteen reals of the plan, in slot order: the page-1 form addresses its fields by
// these positions and plan files store them in this order. Slots without a field of their
// own (the dates and the first list) stay 0.
enum PlanSlot : int {
    SLOT_CURRENT_AGE = 0,
    SLOT_TODAY = 1,
    SLOT_RETIREMENT_AGE = 2,
    SLOT_RETIREMENT_DATE = 3,
    SLOT_MONTHLY_INCOME = 4,
    SLOT_INFLATION_RATE = 5,
    SLOT_FIRST_LIST = 6,
    SLOT_INCOME_AT_RETIREMENT = 7,
    SLOT_TOTAL_NEEDED = 8,
    SLOT_ADDITIONAL_NEEDED = 9,
    SLOT_DEPOSIT_RATE = 10,
    SLOT_LUMP_SUM_SOLUTION = 11,
    SLOT_LEVEL_DEPOSIT_SOLUTION = 12,
    SLOT_GRADED_DEPOSIT_SOLUTION = 13,
    SLOT_RETIREMENT_RATE = 14,
    kPlanRealCount = 15,
};

using model::DepleteCapital;
using model::InflationFormula;
using model::kDurationCount;
using model::PreserveCapital;
using model::RetirementDuration;
using model::RetirementMethod;

// The length of a source text, and of its buffer (the text, a NUL and one spare byte, as
// the list editor's text columns expect).
inline constexpr int kSourceLength = 12;
inline constexpr int kSourceSize = kSourceLength + 2;

// A current fund or a regular deposit. frequency is 0 Annual, 1 Semi-Annual, 2 Quarterly
// or 3 Monthly: the compounding of a fund; both the deposit frequency and the compounding
// of a regular deposit.
struct FundEntry {
    tui::ListLink link;
    Money amount = 0.0;  // present balance, or the amount of each deposit
    Percent rate = 0.0;  // percent per year
    char source[kSourceSize] = {};
    int16_t frequency = 0;
    Money retirementValue = 0.0;  // computed; never stored in a plan file
};

// Cash that will be available at retirement; it earns nothing.
struct LumpSumEntry {
    tui::ListLink link;
    Money amount = 0.0;
    char source[kSourceSize] = {};
};

// The entry a chain link belongs to (null for null): an entry starts with its link.
inline FundEntry* asFund(tui::ListLink* link) {
    return reinterpret_cast<FundEntry*>(link);
}
inline LumpSumEntry* asLumpSum(tui::ListLink* link) {
    return reinterpret_cast<LumpSumEntry*>(link);
}
// The next entry of a list (null after the last).
inline FundEntry* nextEntry(const FundEntry* e) {
    return asFund(e->link.next);
}
inline LumpSumEntry* nextEntry(const LumpSumEntry* e) {
    return asLumpSum(e->link.next);
}

// The plan. One instance lives for the whole run (retirementPlan()); tests make their own.
struct RetirementPlan {
    std::array<double, kPlanRealCount> reals{};

    RetirementMethod method = InflationFormula;
    RetirementDuration duration = 0;
    // What the timeline rule saw last; -1 while unset.
    int16_t rememberedTodayYear = -1;
    int16_t rememberedRetirementYear = -1;
    int16_t rememberedCurrentAge = -1;
    int16_t rememberedRetirementAge = -1;
    // 1 once the page-2 options dialogue has been completed for this plan.
    int16_t optionsChosen = 0;
    finance::PlanDate today{};
    finance::PlanDate retirementDate{};

    // The three lists, chains of FundEntry, LumpSumEntry and FundEntry records (asFund,
    // asLumpSum); while the planner runs each holds at least one entry.
    tui::ListLink* currentFunds = nullptr;
    tui::ListLink* lumpSums = nullptr;
    tui::ListLink* regularDeposits = nullptr;

    FundEntry* firstFund() const { return asFund(currentFunds); }
    LumpSumEntry* firstLumpSum() const { return asLumpSum(lumpSums); }
    FundEntry* firstDeposit() const { return asFund(regularDeposits); }

    // The reals by name.
    double& currentAge() { return reals[SLOT_CURRENT_AGE]; }
    double& retirementAge() { return reals[SLOT_RETIREMENT_AGE]; }
    double& monthlyIncome() { return reals[SLOT_MONTHLY_INCOME]; }
    double& inflationRate() { return reals[SLOT_INFLATION_RATE]; }
    double& incomeAtRetirement() { return reals[SLOT_INCOME_AT_RETIREMENT]; }
    double& totalNeeded() { return reals[SLOT_TOTAL_NEEDED]; }
    double& additionalNeeded() { return reals[SLOT_ADDITIONAL_NEEDED]; }
    double& depositRate() { return reals[SLOT_DEPOSIT_RATE]; }
    double& lumpSumSolution() { return reals[SLOT_LUMP_SUM_SOLUTION]; }
    double& levelDepositSolution() { return reals[SLOT_LEVEL_DEPOSIT_SOLUTION]; }
    double& gradedDepositSolution() { return reals[SLOT_GRADED_DEPOSIT_SOLUTION]; }
    double& retirementRate() { return reals[SLOT_RETIREMENT_RATE]; }
    double currentAge() const { return reals[SLOT_CURRENT_AGE]; }
    double retirementAge() const { return reals[SLOT_RETIREMENT_AGE]; }
    double monthlyIncome() const { return reals[SLOT_MONTHLY_INCOME]; }
    double inflationRate() const { return reals[SLOT_INFLATION_RATE]; }
    double incomeAtRetirement() const { return reals[SLOT_INCOME_AT_RETIREMENT]; }
    double totalNeeded() const { return reals[SLOT_TOTAL_NEEDED]; }
    double additionalNeeded() const { return reals[SLOT_ADDITIONAL_NEEDED]; }
    double depositRate() const { return reals[SLOT_DEPOSIT_RATE]; }
    double lumpSumSolution() const { return reals[SLOT_LUMP_SUM_SOLUTION]; }
    double levelDepositSolution() const { return reals[SLOT_LEVEL_DEPOSIT_SOLUTION]; }
    double gradedDepositSolution() const { return reals[SLOT_GRADED_DEPOSIT_SOLUTION]; }
    double retirementRate() const { return reals[SLOT_RETIREMENT_RATE]; }
};

// What the computations derive from the plan; recomputed on demand, never stored in a
// plan file.
using model::PlanTotals;

// The planner's state for the whole run.
struct PlannerState {
    RetirementPlan plan;
    PlanTotals totals;
    // Set until the first timeline pass of the run; plan files leave it alone.
    bool firstPass = true;
    // The plan-file key (F7 or F8, as 7 or 8) pressed inside a list: the list ends first,
    // then the key's operation runs. 0 when none is waiting.
    int listFileKey = 0;
};

PlannerState& plannerState();
RetirementPlan& retirementPlan();
PlanTotals& planTotals();
// Back to the program-start state: the lists released, every value zero, the method the
// inflation formula, the timeline memory unset, the first-pass flag set.
void resetPlannerState();

// ---- Lists ------------------------------------------------------------------------------

// Gives each empty list its first, empty entry. Returns 0, or -1 when memory for one could
// not be had (the lists that got theirs keep them).
int ensureListEntries(RetirementPlan& plan);
// Releases every entry of the three lists.
void releaseLists(RetirementPlan& plan);
// Appends a new, cleared entry at the end of a list; null when memory cannot be had.
FundEntry* appendFund(tui::ListLink*& first);
LumpSumEntry* appendLumpSum(tui::ListLink*& first);

using model::entryPeriodsPerYear;

// The plan as its analysis takes it (model/retirement.h): the lists up to their ends.
model::PlanRecord planRecord(const RetirementPlan& plan);

// ---- Computations -----------------------------------------------------------------------

// On each entry into the planner. A retirement age of 0 (the first entry of the run, or a
// plan read without one) sets today and the retirement date to systemToday, the
// retirement age to 65 and both page-2 rates to 8.00. Then the retirement year follows
// today's year and the ages.
void enterPlannerDefaults(RetirementPlan& plan, const finance::PlanDate& systemToday);
// The same with today's date from the system clock.
void enterPlannerDefaults(RetirementPlan& plan);

// The timeline pass after every change on page 1: the timeline rule keeps today's year,
// the retirement year and the two ages consistent (remembering what it saw, so that it
// can tell which the user changed), then the months to retirement, the income at
// retirement and the three list totals. Returns false, with the derived values left as
// they were, when the retirement year lies before today's year.
bool timelinePass(PlannerState& state);

// Retirement values of the current funds, their total and average rate. A list ends at
// its first entry whose amount is 0.
void valueCurrentFunds(RetirementPlan& plan, PlanTotals& totals);
// Retirement values of the regular deposits (deposits at the start of each period), their
// total and average rate.
void valueRegularDeposits(RetirementPlan& plan, PlanTotals& totals);
// The lump sums at face value.
void totalLumpSums(RetirementPlan& plan, PlanTotals& totals);

// One entry of a plan's lists as the summary lists it, with its value at retirement as the
// valuation above left it (a lump sum's value is its amount; it earns no rate).
enum ListKind : int {
    LIST_CURRENT_FUNDS = 0,
    LIST_LUMP_SUMS = 1,
    LIST_REGULAR_DEPOSITS = 2,
};
struct ListRow {
    ListKind list = LIST_CURRENT_FUNDS;
    std::string source;  // the fund's name as entered
    Money amount = 0.0;  // the balance, the lump sum or each deposit
    Percent rate = 0.0;
    int frequency = 0;  // compounding (and deposit frequency): 0 Annual .. 3 Monthly
    Money retirementValue = 0.0;
};

// Every entry of a list, in list order.
std::vector<ListRow> listRows(const FundEntry* first, ListKind list);
std::vector<ListRow> listRows(const LumpSumEntry* first);

// The page-2 rates a plan starts with: the mean of the two average rates (or the one that
// is not 0, or 8.00) for new deposits, and the same for the retirement rate.
void initialPage2Rates(RetirementPlan& plan, const PlanTotals& totals);

// True when the options can be computed: preserving capital needs a retirement rate
// above 0 (the capital is the income divided by that rate).
bool retirementRateUsable(const RetirementPlan& plan);

// The capital needed on the retirement date by the plan's method, into totalNeeded.
// Returns 0, or -1 (totalNeeded unchanged) when the retirement rate is not usable.
int capitalNeeded(RetirementPlan& plan);

// The shortfall (totalNeeded minus what the plans provide) and the three ways to save it:
// a lump sum today, level monthly deposits, and monthly deposits raised each year by the
// inflation rate. With a negative shortfall the three are 0. With no months left before
// retirement the lump sum is the shortfall itself and the two deposits are 0.
void shortfallAndSolutions(RetirementPlan& plan, const PlanTotals& totals);

// Page 2's figures into the plan (model::pageTwo on the plan's income at retirement and the
// lists' totals): the capital needed, the shortfall and the three solutions. Returns 0, or -1
// (the figures unchanged) when the retirement rate is not usable.
int computePageTwo(RetirementPlan& plan, const PlanTotals& totals);

// Years of retirement income: 100 minus the retirement age (whole years, never below 0)
// for "To age 100", else 10, 15, 20, 25, 30 or 35.
int durationYears(const RetirementPlan& plan);

// ---- Texts ------------------------------------------------------------------------------

using model::kDurationTexts;
using model::kMethodNames;
using model::kPerpetualText;
// The duration text of the plan: "Perpetual " when capital is preserved.
const char* durationText(const RetirementPlan& plan);
// The two explanation lines of a method: the first a printf format taking durationYears
// (%u) and the inflation rate (%2.2f); the second may be empty.
extern const char* const kMethodExplanations[3][2];

}  // namespace retire
