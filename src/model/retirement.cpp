/*
 * Analyses a retirement plan. analysePlan counts the months to retirement and values the funds,
 * deposits and lump sums at that date. When no options were chosen it supplies starting rates, and
 * pageTwo then finds the capital the method needs and three ways to save the shortfall.
 * followTimeline keeps today's year, the retirement year and the two ages consistent by comparing
 * them with remembered 16-bit values, and planOnDate runs it to move a plan to another day.
 */
#include "model/retirement.h"

#include <cmath>

namespace model {

namespace {

// Conversion of a real to an integer toward zero, on 16 bits as the plan keeps it.
int16_t trunc16(double x) {
    // The negated test also catches NaN: any value whose truncation would not fit 16 bits gives 0.
    if (!(x > -32768.0 && x < 32768.0)) return 0;
    return static_cast<int16_t>(x);
}

// Retirement year = today's year + retirement age − current age (remembered values).
void setRetirementYear(PlanTimeline& t, int currentAge) {
    // Example: ages 40 and 65 put the retirement year 25 years after today's; only the year is
    // set.
    t.retirementDate.year =
        static_cast<int16_t>(t.today.year + t.rememberedRetirementAge - currentAge);
    finance::dateFromDayMonth(t.retirementDate);
}

// A count of periods as the kernel takes it; none for a count below 1.
finance::PeriodCount periods(long n) {
    // Counts above 65535 are clamped to 65535.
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

const char* const kZeroRateLines[] = {
    "A retirement rate of 0 cannot preserve capital:  ", "please enter a rate above 0.", "*"};

const char* durationText(RetirementMethod method, RetirementDuration duration) {
    if (method == PreserveCapital) return kPerpetualText;
    const int d = duration >= 0 && duration < kDurationCount ? duration : 0;
    return kDurationTexts[d];
}

void followTimeline(PlanTimeline& t, bool firstPass) {
    // The first pass only stores a baseline, so a later pass can tell which field changed.
    if (firstPass) {
        t.rememberedTodayYear = t.today.year;
        t.rememberedRetirementYear = t.retirementDate.year;
        t.rememberedRetirementAge = trunc16(t.retirementAge);
        t.rememberedCurrentAge = trunc16(t.currentAge);
        return;
    }
    // Each test acts on what the tests before it left.
    if (t.currentAge != t.rememberedCurrentAge) {
        t.rememberedCurrentAge = trunc16(t.currentAge);
        setRetirementYear(t, t.rememberedCurrentAge);
    }
    if (t.retirementAge != t.rememberedRetirementAge) {
        t.rememberedRetirementAge = trunc16(t.retirementAge);
        setRetirementYear(t, t.rememberedCurrentAge);
    }
    if (t.today.year != t.rememberedTodayYear) {
        t.rememberedTodayYear = t.today.year;
        setRetirementYear(t, t.rememberedCurrentAge);
    }
    // The retirement date was edited, or a test above moved it: the age follows.
    if (t.retirementDate.year != t.rememberedRetirementYear) {
        t.rememberedRetirementYear = t.retirementDate.year;
        // Example: a current age of 40 and a retirement 25 years after today's year give a
        // retirement age of 65, a whole number even if a fraction was entered.
        t.retirementAge =
            t.rememberedCurrentAge + t.rememberedRetirementYear - t.rememberedTodayYear;
        t.rememberedRetirementAge = trunc16(t.retirementAge);
    }
}

// Only today changes between the two passes, so the retirement year moves by as many years as
// today's did; a new month or day in the same year leaves it alone.
PlanRecord planOnDate(const PlanRecord& plan, const finance::PlanDate& today) {
    PlanTimeline t{plan.today, plan.retirementDate, plan.currentAge, plan.retirementAge};
    followTimeline(t, true);
    t.today = today;
    finance::dateFromDayMonth(t.today);
    followTimeline(t, false);
    PlanRecord moved = plan;
    moved.today = t.today;
    moved.retirementDate = t.retirementDate;
    moved.currentAge = t.currentAge;
    moved.retirementAge = t.retirementAge;
    return moved;
}

int entryPeriodsPerYear(int frequency) {
    static constexpr int kPeriods[4] = {1, 2, 4, 12};
    return frequency >= 0 && frequency < 4 ? kPeriods[frequency] : 12;
}

std::optional<int> monthsToRetirement(const finance::PlanDate& today,
                                      const finance::PlanDate& retirementDate) {
    // Example: with retirement two years ahead in month 3 and today in month 10, this gives 24 +
    // (3 − 10) = 17 months; days are not counted.
    const int years = retirementDate.year - today.year;
    if (years < 0) return std::nullopt;
    return years * 12 + (retirementDate.month - today.month);
}

Money incomeAtRetirement(const PlanRecord& plan) {
    // Only whole calendar years count: 2000 a month at 3% over 10 years becomes 2000 × 1.03^10 ≈
    // 2687.83.
    const int years = plan.retirementDate.year - plan.today.year;
    return plan.monthlyIncome *
           std::pow(1.0 + plan.inflationRate / 100.0, static_cast<double>(years));
}

ListValuation valueFunds(const std::vector<PlanFund>& funds, int months) {
    const double years = months / 12.0;
    ListValuation v;
    Percent rateSum = 0.0;
    int count = 0;
    for (const PlanFund& e : funds) {
        // The list ends at its first zero amount; later entries are neither valued nor averaged.
        if (e.amount == 0.0) break;
        ++count;
        rateSum += e.rate;
        const int k = entryPeriodsPerYear(e.frequency);
        // A real exponent: 25 years 7 months of quarterly compounding is 102.33 periods.
        v.values.push_back(e.amount * std::pow(1.0 + e.rate / k / 100.0, years * k));
        v.total += v.values.back();
    }
    // rateSum is nonzero only after an entry, so count is then above 0; rates summing to 0 average
    // 0.
    v.averageRate = rateSum != 0.0 ? rateSum / count : 0.0;
    return v;
}

ListValuation valueDeposits(const std::vector<PlanFund>& deposits, int months) {
    ListValuation v;
    Percent rateSum = 0.0;
    int count = 0;
    for (const PlanFund& e : deposits) {
        if (e.amount == 0.0) break;
        ++count;
        rateSum += e.rate;
        const int k = entryPeriodsPerYear(e.frequency);
        // Partial periods are dropped: 307 months of quarterly deposits is 102.33 periods, so 102
        // deposits.
        const long n = static_cast<long>(k * (months / 12.0));
        v.values.push_back(
            finance::annuityDueFutureValue(e.amount, e.rate / k / 100.0, periods(n)));
        v.total += v.values.back();
    }
    v.averageRate = rateSum != 0.0 && count != 0 ? rateSum / count : 0.0;
    return v;
}

Money totalLumpSums(const std::vector<Money>& lumpSums) {
    Money total = 0.0;
    for (const Money amount : lumpSums) {
        if (amount == 0.0) break;
        total += amount;
    }
    return total;
}

Percent initialDepositRate(const PlanTotals& totals) {
    const Percent funds = totals.averageFundRate, deposits = totals.averageDepositRate;
    // Example: averages of 6% and 10% start the options at 8%.
    if (funds != 0.0 && deposits != 0.0) return (funds + deposits) / 2.0;
    if (funds != 0.0) return funds;
    if (deposits != 0.0) return deposits;
    return 8.0;
}

bool retirementRateUsable(RetirementMethod method, Percent retirementRate) {
    return method != PreserveCapital || retirementRate > 0.0;
}

int durationYears(RetirementDuration duration, double retirementAge) {
    static constexpr int kYears[kDurationCount] = {0, 10, 15, 20, 25, 30, 35};
    if (duration > 0 && duration < kDurationCount) return kYears[duration];
    // To age 100; a retirement past 100 leaves no years to pay.
    const double years = std::trunc(100.0 - retirementAge);
    return years > 0.0 ? static_cast<int>(years) : 0;
}

Money capitalNeeded(const PlanRecord& plan, Money income) {
    const Percent rate = plan.retirementRate;
    switch (plan.method) {
        // Example: 1000 a month at a 5% rate needs 1000 × 12 / 5 × 100 = 240000; pageTwo first
        // ensures the rate is above 0.
        case PreserveCapital:
            // The capital whose yearly interest pays twelve monthly incomes for ever.
            return income * 12.0 / rate * 100.0;
        case DepleteCapital: {
            // "To age 100" counts the years as a real before the months are truncated.
            const double years =
                plan.duration == 0
                    ? 100.0 - plan.retirementAge
                    : static_cast<double>(durationYears(plan.duration, plan.retirementAge));
            // Example: a retirement age of 62.5 gives 37.5 × 12 = 450 months, where durationYears
            // would give 37 years, or 444 months.
            return finance::annuityPresentValue(income, rate / 1200.0,
                                                periods(static_cast<long>(years * 12.0)));
        }
        default:
            // The inflation method values monthly payments raised yearly by the inflation rate,
            // over the duration's whole years at 12 periods a year.
            return finance::gradedAnnuityPresentValue(
                income, plan.inflationRate, rate,
                periods(durationYears(plan.duration, plan.retirementAge) * 12L), 12);
    }
}

PlanSolutions shortfallAndSolutions(const PlanRecord& plan, Money totalNeeded,
                                    const PlanTotals& totals) {
    PlanSolutions s;
    s.additionalNeeded =
        totalNeeded - totals.fundsTotal - totals.depositsTotal - totals.lumpSumsTotal;
    const Money need = s.additionalNeeded;
    // A surplus returns with the three solutions at 0; a shortfall of exactly 0 still computes
    // them, on 0.
    if (need < 0.0) return s;
    const int months = totals.monthsToRetirement;
    if (months <= 0) {
        // Nothing left to save in: the whole shortfall is needed now.
        s.lumpSum = need;
        return s;
    }
    const finance::PeriodCount m = periods(months);
    const Percent rate = plan.depositRate;
    // depositRate is a yearly percent, so dividing by 1200 gives the monthly rate.
    s.lumpSum = finance::presentValueOfSum(need, rate / 1200.0, m);
    s.levelDeposits = finance::sinkingFundDeposit(need, rate, m, 12);
    s.gradedDeposits = finance::gradedSinkingFundDeposit(need, plan.inflationRate, rate, m, 12);
    return s;
}

std::optional<PageTwo> pageTwo(const PlanRecord& plan, Money income, const PlanTotals& totals) {
    if (!retirementRateUsable(plan.method, plan.retirementRate)) return std::nullopt;
    PageTwo p;
    p.totalNeeded = capitalNeeded(plan, income);
    p.solutions = shortfallAndSolutions(plan, p.totalNeeded, totals);
    return p;
}

PlanAnalysis analysePlan(const PlanRecord& plan) {
    PlanAnalysis a;
    const std::optional<int> months = monthsToRetirement(plan.today, plan.retirementDate);
    if (!months) {
        a.outcome = PLAN_RETIRES_BEFORE_TODAY;
        return a;
    }
    a.totals.monthsToRetirement = static_cast<int16_t>(*months);
    a.incomeAtRetirement = incomeAtRetirement(plan);
    a.funds = valueFunds(plan.funds, a.totals.monthsToRetirement);
    a.deposits = valueDeposits(plan.deposits, a.totals.monthsToRetirement);
    a.totals.fundsTotal = a.funds.total;
    a.totals.averageFundRate = a.funds.averageRate;
    a.totals.depositsTotal = a.deposits.total;
    a.totals.averageDepositRate = a.deposits.averageRate;
    a.totals.lumpSumsTotal = totalLumpSums(plan.lumpSums);

    PlanRecord rated = plan;
    // Until options are chosen, both rates become the suggested one, so the plan's stored rates
    // count only once optionsChosen is set.
    if (!plan.optionsChosen)
        rated.depositRate = rated.retirementRate = initialDepositRate(a.totals);
    a.depositRate = rated.depositRate;
    a.retirementRate = rated.retirementRate;
    const std::optional<PageTwo> page = pageTwo(rated, a.incomeAtRetirement, a.totals);
    // A preserved-capital plan at a rate of 0 returns with its lists valued but no capital or
    // solutions.
    if (!page) {
        a.outcome = PLAN_RATE_UNUSABLE;
        return a;
    }
    a.totalNeeded = page->totalNeeded;
    a.solutions = page->solutions;
    return a;
}

}  // namespace model
