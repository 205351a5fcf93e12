#include "retire/plan.h"

#include <cmath>
#include <cstring>

namespace retire {

namespace {

PlannerState g_planner;

// Conversion of a real to an integer toward zero, on 16 bits as the plan keeps it.
int16_t trunc16(double x) {
    if (!(x > -32768.0 && x < 32768.0)) return 0;
    return static_cast<int16_t>(x);
}

// Retirement year = today's year + retirement age − current age (remembered values).
void setRetirementYear(RetirementPlan& plan, int currentAge) {
    plan.retirementDate.year =
        static_cast<int16_t>(plan.today.year + plan.rememberedRetirementAge - currentAge);
    finance::dateFromDayMonth(plan.retirementDate);
}

// A count of periods as the kernel takes it; none for a count below 1.
finance::PeriodCount periods(long n) {
    if (n <= 0) return 0;
    return n > 65535 ? finance::PeriodCount{65535} : static_cast<finance::PeriodCount>(n);
}

}  // namespace

const char* const kMethodNames[3] = {
    "Fixed Retirement Income - Preserve capital",
    "Fixed Retirement Income - Deplete capital ",
    "Retirement Inflation Formula - Recommended method",
};

const char* const kDurationTexts[kDurationCount] = {
    "To age 100", "10 Years  ", "15 Years  ", "20 Years  ",
    "25 Years  ", "30 Years  ", "35 Years  ",
};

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

void resetPlannerState() {
    releaseLists(g_planner.plan);
    g_planner = PlannerState{};
}

// ---- Lists ------------------------------------------------------------------------------

int ensureListEntries(RetirementPlan& plan) {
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

FundEntry* appendFund(tui::ListLink*& first) {
    return asFund(tui::AppendListEntry(first, sizeof(FundEntry)));
}

LumpSumEntry* appendLumpSum(tui::ListLink*& first) {
    return asLumpSum(tui::AppendListEntry(first, sizeof(LumpSumEntry)));
}

int entryPeriodsPerYear(int frequency) {
    static constexpr int kPeriods[4] = {1, 2, 4, 12};
    return frequency >= 0 && frequency < 4 ? kPeriods[frequency] : 12;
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
    setRetirementYear(plan, currentAge);
}

void enterPlannerDefaults(RetirementPlan& plan) {
    finance::PlanDate today;
    finance::todayDate(today);
    enterPlannerDefaults(plan, today);
}

bool timelinePass(PlannerState& state) {
    RetirementPlan& plan = state.plan;
    if (state.firstPass) {
        plan.rememberedTodayYear = plan.today.year;
        plan.rememberedRetirementYear = plan.retirementDate.year;
        plan.rememberedRetirementAge = trunc16(plan.retirementAge());
        plan.rememberedCurrentAge = trunc16(plan.currentAge());
    } else {
        // Each test acts on what the tests before it left.
        if (plan.currentAge() != plan.rememberedCurrentAge) {
            plan.rememberedCurrentAge = trunc16(plan.currentAge());
            setRetirementYear(plan, plan.rememberedCurrentAge);
        }
        if (plan.retirementAge() != plan.rememberedRetirementAge) {
            plan.rememberedRetirementAge = trunc16(plan.retirementAge());
            setRetirementYear(plan, plan.rememberedCurrentAge);
        }
        if (plan.today.year != plan.rememberedTodayYear) {
            plan.rememberedTodayYear = plan.today.year;
            setRetirementYear(plan, plan.rememberedCurrentAge);
        }
        // The retirement date was edited, or a test above moved it: the age follows.
        if (plan.retirementDate.year != plan.rememberedRetirementYear) {
            plan.rememberedRetirementYear = plan.retirementDate.year;
            plan.retirementAge() = plan.rememberedCurrentAge + plan.rememberedRetirementYear -
                                   plan.rememberedTodayYear;
            plan.rememberedRetirementAge = trunc16(plan.retirementAge());
        }
    }
    state.firstPass = false;

    const int years = plan.retirementDate.year - plan.today.year;
    if (years < 0) return false;
    state.totals.monthsToRetirement =
        static_cast<int16_t>(years * 12 + (plan.retirementDate.month - plan.today.month));
    plan.incomeAtRetirement() = plan.monthlyIncome() * std::pow(1.0 + plan.inflationRate() / 100.0,
                                                                static_cast<double>(years));
    valueCurrentFunds(plan, state.totals);
    valueRegularDeposits(plan, state.totals);
    totalLumpSums(plan, state.totals);
    return true;
}

void valueCurrentFunds(RetirementPlan& plan, PlanTotals& totals) {
    const double years = totals.monthsToRetirement / 12.0;
    Money total = 0.0;
    Percent rateSum = 0.0;
    int count = 0;
    for (FundEntry* e = plan.firstFund(); e && e->amount != 0.0; e = nextEntry(e)) {
        ++count;
        rateSum += e->rate;
        const int k = entryPeriodsPerYear(e->frequency);
        // A real exponent: 25 years 7 months of quarterly compounding is 102.33 periods.
        e->retirementValue = e->amount * std::pow(1.0 + e->rate / k / 100.0, years * k);
        total += e->retirementValue;
    }
    totals.fundsTotal = total;
    totals.averageFundRate = rateSum != 0.0 ? rateSum / count : 0.0;
}

void valueRegularDeposits(RetirementPlan& plan, PlanTotals& totals) {
    Money total = 0.0;
    Percent rateSum = 0.0;
    int count = 0;
    for (FundEntry* e = plan.firstDeposit(); e && e->amount != 0.0; e = nextEntry(e)) {
        ++count;
        rateSum += e->rate;
        const int k = entryPeriodsPerYear(e->frequency);
        const long n = static_cast<long>(k * (totals.monthsToRetirement / 12.0));
        e->retirementValue =
            finance::annuityDueFutureValue(e->amount, e->rate / k / 100.0, periods(n));
        total += e->retirementValue;
    }
    totals.depositsTotal = total;
    totals.averageDepositRate = rateSum != 0.0 && count != 0 ? rateSum / count : 0.0;
}

void totalLumpSums(RetirementPlan& plan, PlanTotals& totals) {
    Money total = 0.0;
    for (LumpSumEntry* e = plan.firstLumpSum(); e && e->amount != 0.0; e = nextEntry(e))
        total += e->amount;
    totals.lumpSumsTotal = total;
}

namespace {

// A fund's name up to its end or the end of its field.
std::string sourceText(const char (&source)[kSourceSize]) {
    return std::string(source, strnlen(source, kSourceSize));
}

}  // namespace

std::vector<ListRow> listRows(const FundEntry* first, ListKind list) {
    std::vector<ListRow> rows;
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
    const Percent funds = totals.averageFundRate, deposits = totals.averageDepositRate;
    if (funds != 0.0 && deposits != 0.0)
        plan.depositRate() = (funds + deposits) / 2.0;
    else if (funds != 0.0)
        plan.depositRate() = funds;
    else if (deposits != 0.0)
        plan.depositRate() = deposits;
    else
        plan.depositRate() = 8.0;
    plan.retirementRate() = plan.depositRate();
}

bool retirementRateUsable(const RetirementPlan& plan) {
    return plan.method != PreserveCapital || plan.retirementRate() > 0.0;
}

int durationYears(const RetirementPlan& plan) {
    static constexpr int kYears[kDurationCount] = {0, 10, 15, 20, 25, 30, 35};
    if (plan.duration > 0 && plan.duration < kDurationCount) return kYears[plan.duration];
    // To age 100; a retirement past 100 leaves no years to pay.
    const double years = std::trunc(100.0 - plan.retirementAge());
    return years > 0.0 ? static_cast<int>(years) : 0;
}

int capitalNeeded(RetirementPlan& plan) {
    if (!retirementRateUsable(plan)) return -1;
    const Money income = plan.incomeAtRetirement();
    const Percent rate = plan.retirementRate();
    Money need = 0.0;
    switch (plan.method) {
        case PreserveCapital:
            // The capital whose yearly interest pays twelve monthly incomes for ever.
            need = income * 12.0 / rate * 100.0;
            break;
        case DepleteCapital: {
            // "To age 100" counts the years as a real before the months are truncated.
            const double years = plan.duration == 0 ? 100.0 - plan.retirementAge()
                                                    : static_cast<double>(durationYears(plan));
            need = finance::annuityPresentValue(income, rate / 1200.0,
                                                periods(static_cast<long>(years * 12.0)));
            break;
        }
        default:
            need = finance::gradedAnnuityPresentValue(income, plan.inflationRate(), rate,
                                                      periods(durationYears(plan) * 12L), 12);
            break;
    }
    plan.totalNeeded() = need;
    return 0;
}

void shortfallAndSolutions(RetirementPlan& plan, const PlanTotals& totals) {
    plan.additionalNeeded() =
        plan.totalNeeded() - totals.fundsTotal - totals.depositsTotal - totals.lumpSumsTotal;
    const Money need = plan.additionalNeeded();
    plan.lumpSumSolution() = 0.0;
    plan.levelDepositSolution() = 0.0;
    plan.gradedDepositSolution() = 0.0;
    if (need < 0.0) return;
    const int months = totals.monthsToRetirement;
    if (months <= 0) {
        // Nothing left to save in: the whole shortfall is needed now.
        plan.lumpSumSolution() = need;
        return;
    }
    const finance::PeriodCount m = periods(months);
    const Percent rate = plan.depositRate();
    plan.lumpSumSolution() = finance::presentValueOfSum(need, rate / 1200.0, m);
    plan.levelDepositSolution() = finance::sinkingFundDeposit(need, rate, m, 12);
    plan.gradedDepositSolution() =
        finance::gradedSinkingFundDeposit(need, plan.inflationRate(), rate, m, 12);
}

const char* durationText(const RetirementPlan& plan) {
    if (plan.method == PreserveCapital) return kPerpetualText;
    const int d = plan.duration >= 0 && plan.duration < kDurationCount ? plan.duration : 0;
    return kDurationTexts[d];
}

}  // namespace retire
