/*
 * Holds the run's single planner state and the operations on the plan that the pages edit. Each
 * computation copies the plan into a plain record (planRecord, or fundsOf for one list), runs the
 * model step, and writes the results back into the plan's reals, the entries' retirementValue or
 * the totals. The timeline pass fixes the order of these steps: the timeline rule runs first, then
 * the months to retirement, which the list valuations read from the totals. The computations walk
 * a list only up to its first entry whose amount is 0; listRows takes every entry.
 */
#include "retire/plan.h"

#include <cstring>

namespace retire {

namespace {

// The one planner state of the run, reached through plannerState, retirementPlan and planTotals.
PlannerState g_planner;

// Conversion of a real to an integer toward zero, on 16 bits as the plan keeps it.
int16_t trunc16(double x) {
    // Values outside the 16-bit range, and NaN (which fails both comparisons), give 0. Values
    // inside it are truncated, so 65.9 gives 65.
    if (!(x > -32768.0 && x < 32768.0)) return 0;
    return static_cast<int16_t>(x);
}

// The dates and ages of the plan as the timeline rule takes them.
model::PlanTimeline timelineOf(const RetirementPlan& plan) {
    // Takes the same eight values that keepTimeline writes back after the rule has run.
    return {plan.today,
            plan.retirementDate,
            plan.currentAge(),
            plan.retirementAge(),
            plan.rememberedTodayYear,
            plan.rememberedRetirementYear,
            plan.rememberedCurrentAge,
            plan.rememberedRetirementAge};
}

// Writes back the rule's adjusted dates and ages together with its memory of what it saw. On the
// next pass, that memory lets the rule tell which value the user changed.
void keepTimeline(RetirementPlan& plan, const model::PlanTimeline& t) {
    plan.today = t.today;
    plan.retirementDate = t.retirementDate;
    plan.currentAge() = t.currentAge;
    plan.retirementAge() = t.retirementAge;
    plan.rememberedTodayYear = t.rememberedTodayYear;
    plan.rememberedRetirementYear = t.rememberedRetirementYear;
    plan.rememberedCurrentAge = t.rememberedCurrentAge;
    plan.rememberedRetirementAge = t.rememberedRetirementAge;
}

// An entry with amount 0 ends the list, even when entries follow it.
std::vector<model::PlanFund> fundsOf(const FundEntry* first) {
    std::vector<model::PlanFund> funds;
    for (const FundEntry* e = first; e && e->amount != 0.0; e = nextEntry(e))
        funds.push_back({e->amount, e->rate, e->frequency});
    return funds;
}

// Each valued entry keeps its value at retirement for the pages and the summary.
void keepValues(FundEntry* first, const model::ListValuation& v) {
    FundEntry* e = first;
    // Values are paired with entries by position from the first entry. Entries past the end of
    // v.values keep their earlier retirementValue.
    for (size_t i = 0; e && i < v.values.size(); ++i, e = nextEntry(e))
        e->retirementValue = v.values[i];
}

}  // namespace

// Three rows of two lines each. The first line of the second row takes %u for the years; the first
// line of the third row takes %u and %2.2f.
const char* const kMethodExplanations[3][2] = {
    {"when you begin your retirement.  This amount will support your monthly",
     "income indefinitely without depleting the account."},
    {"when you retire.  This amount will support your monthly income for %u",
     "years before the account is depleted."},
    {"at retirement to support your income for %u years with a %2.2f %%",
     "annual increase in the monthly income."},
};

PlannerState& plannerState() {
    return g_planner;
}
RetirementPlan& retirementPlan() {
    return g_planner.plan;
}
PlanTotals& planTotals() {
    return g_planner.totals;
}

// The lists are freed first, because assigning a fresh PlannerState only drops the chain pointers
// and does not free them.
void resetPlannerState() {
    releaseLists(g_planner.plan);
    g_planner = PlannerState{};
}

// ---- Lists ------------------------------------------------------------------------------

int ensureListEntries(RetirementPlan& plan) {
    // Every list is tried even after one fails. The result still reports the failure, and the
    // other lists get their entry.
    int result = 0;
    if (!plan.currentFunds && !appendFund(plan.currentFunds)) result = -1;
    if (!plan.lumpSums && !appendLumpSum(plan.lumpSums)) result = -1;
    if (!plan.regularDeposits && !appendFund(plan.regularDeposits)) result = -1;
    return result;
}

void releaseLists(RetirementPlan& plan) {
    tui::FreeListChain(plan.currentFunds);
    tui::FreeListChain(plan.lumpSums);
    tui::FreeListChain(plan.regularDeposits);
}

// AppendListEntry is given the whole entry size. asFund then treats the returned link as the entry
// that begins with it.
FundEntry* appendFund(tui::ListLink*& first) {
    return asFund(tui::AppendListEntry(first, sizeof(FundEntry)));
}

LumpSumEntry* appendLumpSum(tui::ListLink*& first) {
    return asLumpSum(tui::AppendListEntry(first, sizeof(LumpSumEntry)));
}

// ---- Computations -----------------------------------------------------------------------

void enterPlannerDefaults(RetirementPlan& plan, const finance::PlanDate& systemToday) {
    if (plan.retirementAge() == 0) {
        plan.today = systemToday;
        finance::dateFromDayMonth(plan.today);
        plan.retirementDate = plan.today;
        plan.retirementAge() = 65.0;
        plan.depositRate() = 8.0;
        plan.retirementRate() = 8.0;
    }
    plan.rememberedRetirementAge = trunc16(plan.retirementAge());
    // Until the timeline rule has seen a current age, the age on the page stands in.
    const int currentAge =
        plan.rememberedCurrentAge >= 0 ? plan.rememberedCurrentAge : trunc16(plan.currentAge());
    // The retirement year is today's year plus the years between the ages. For example, today
    // 1989, current age 40 and retirement age 65 give 2014.
    plan.retirementDate.year =
        static_cast<int16_t>(plan.today.year + plan.rememberedRetirementAge - currentAge);
    finance::dateFromDayMonth(plan.retirementDate);
}

void enterPlannerDefaults(RetirementPlan& plan) {
    finance::PlanDate today;
    finance::todayDate(today);
    enterPlannerDefaults(plan, today);
}

bool timelinePass(PlannerState& state) {
    RetirementPlan& plan = state.plan;
    model::PlanTimeline t = timelineOf(plan);
    // The rule sees firstPass only on the run's first pass. The flag is cleared right after, even
    // if the months check below then fails.
    model::followTimeline(t, state.firstPass);
    keepTimeline(plan, t);
    state.firstPass = false;

    const std::optional<int> months = model::monthsToRetirement(plan.today, plan.retirementDate);
    // The check comes after keepTimeline, so a refused pass keeps the rule's adjusted ages and
    // years while the derived figures stay as they were.
    if (!months) return false;
    // Set before the valuations, because they read the months from the totals.
    state.totals.monthsToRetirement = static_cast<int16_t>(*months);
    plan.incomeAtRetirement() = model::incomeAtRetirement(planRecord(plan));
    valueCurrentFunds(plan, state.totals);
    valueRegularDeposits(plan, state.totals);
    totalLumpSums(plan, state.totals);
    return true;
}

model::PlanRecord planRecord(const RetirementPlan& plan) {
    model::PlanRecord r;
    r.today = plan.today;
    r.retirementDate = plan.retirementDate;
    r.currentAge = plan.currentAge();
    r.retirementAge = plan.retirementAge();
    r.monthlyIncome = plan.monthlyIncome();
    r.inflationRate = plan.inflationRate();
    r.depositRate = plan.depositRate();
    r.retirementRate = plan.retirementRate();
    r.method = plan.method;
    r.duration = plan.duration;
    // Any nonzero stored value counts as chosen.
    r.optionsChosen = plan.optionsChosen != 0;
    r.funds = fundsOf(plan.firstFund());
    r.deposits = fundsOf(plan.firstDeposit());
    // Lump sums stop at the first zero amount, as the funds and deposits do in fundsOf.
    for (const LumpSumEntry* e = plan.firstLumpSum(); e && e->amount != 0.0; e = nextEntry(e))
        r.lumpSums.push_back(e->amount);
    return r;
}

void valueCurrentFunds(RetirementPlan& plan, PlanTotals& totals) {
    const model::ListValuation v =
        model::valueFunds(fundsOf(plan.firstFund()), totals.monthsToRetirement);
    keepValues(plan.firstFund(), v);
    totals.fundsTotal = v.total;
    totals.averageFundRate = v.averageRate;
}

void valueRegularDeposits(RetirementPlan& plan, PlanTotals& totals) {
    const model::ListValuation v =
        model::valueDeposits(fundsOf(plan.firstDeposit()), totals.monthsToRetirement);
    keepValues(plan.firstDeposit(), v);
    totals.depositsTotal = v.total;
    totals.averageDepositRate = v.averageRate;
}

void totalLumpSums(RetirementPlan& plan, PlanTotals& totals) {
    // Builds the whole record only to get the lump sums cut at their first zero amount.
    totals.lumpSumsTotal = model::totalLumpSums(planRecord(plan).lumpSums);
}

namespace {

// A fund's name up to its end or the end of its field.
std::string sourceText(const char (&source)[kSourceSize]) {
    // strnlen keeps a source that fills its field without a NUL from being read past kSourceSize.
    return std::string(source, strnlen(source, kSourceSize));
}

}  // namespace

std::vector<ListRow> listRows(const FundEntry* first, ListKind list) {
    std::vector<ListRow> rows;
    // Every entry is listed, including zero-amount entries and those after them, even though the
    // valuations skip them.
    for (const FundEntry* e = first; e; e = nextEntry(e))
        rows.push_back(
            {list, sourceText(e->source), e->amount, e->rate, e->frequency, e->retirementValue});
    return rows;
}

std::vector<ListRow> listRows(const LumpSumEntry* first) {
    std::vector<ListRow> rows;
    for (const LumpSumEntry* e = first; e; e = nextEntry(e))
        rows.push_back({LIST_LUMP_SUMS, sourceText(e->source), e->amount, 0.0, 0, e->amount});
    return rows;
}

void initialPage2Rates(RetirementPlan& plan, const PlanTotals& totals) {
    plan.depositRate() = model::initialDepositRate(totals);
    // The retirement rate starts equal to the deposit rate; both can then be edited apart.
    plan.retirementRate() = plan.depositRate();
}

bool retirementRateUsable(const RetirementPlan& plan) {
    return model::retirementRateUsable(plan.method, plan.retirementRate());
}

int durationYears(const RetirementPlan& plan) {
    return model::durationYears(plan.duration, plan.retirementAge());
}

int capitalNeeded(RetirementPlan& plan) {
    // The rate is checked first, so -1 leaves totalNeeded as it was.
    if (!retirementRateUsable(plan)) return -1;
    plan.totalNeeded() = model::capitalNeeded(planRecord(plan), plan.incomeAtRetirement());
    return 0;
}

void shortfallAndSolutions(RetirementPlan& plan, const PlanTotals& totals) {
    const model::PlanSolutions s =
        model::shortfallAndSolutions(planRecord(plan), plan.totalNeeded(), totals);
    plan.additionalNeeded() = s.additionalNeeded;
    plan.lumpSumSolution() = s.lumpSum;
    plan.levelDepositSolution() = s.levelDeposits;
    plan.gradedDepositSolution() = s.gradedDeposits;
}

int computePageTwo(RetirementPlan& plan, const PlanTotals& totals) {
    const std::optional<model::PageTwo> page =
        model::pageTwo(planRecord(plan), plan.incomeAtRetirement(), totals);
    // All five figures are written only when pageTwo gives a value, so -1 leaves every page-2
    // figure of the plan untouched.
    if (!page) return -1;
    plan.totalNeeded() = page->totalNeeded;
    plan.additionalNeeded() = page->solutions.additionalNeeded;
    plan.lumpSumSolution() = page->solutions.lumpSum;
    plan.levelDepositSolution() = page->solutions.levelDeposits;
    plan.gradedDepositSolution() = page->solutions.gradedDeposits;
    return 0;
}

const char* durationText(const RetirementPlan& plan) {
    return model::durationText(plan.method, plan.duration);
}

}  // namespace retire
