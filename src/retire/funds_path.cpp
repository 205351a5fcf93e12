/*
 * Builds a plan's funds path as (years from today, balance) points. Each whole accumulation year
 * is valued from scratch by compounding every current fund and deposit. The retirement point takes
 * the totals' provided figure. Each retirement year applies twelve monthly steps of interest then
 * income, and the path stops early once a year ends with funds at or below 0.
 */
#include "retire/funds_path.h"

#include <cmath>

#include "finance/kernel.h"

namespace retire {

namespace {

// Keeps a period count within 0..65535. A count below 1 gives 0 periods, so less than one whole
// deposit period adds nothing.
finance::PeriodCount periodsOf(double n) {
    if (n < 1) return 0;
    return n > 65535 ? finance::PeriodCount{65535} : static_cast<finance::PeriodCount>(n);
}

// The current funds and regular deposits after `years`, valued as on the retirement date.
Money savedAfter(const RetirementPlan& plan, double years) {
    Money total = 0;
    for (const FundEntry* e = plan.firstFund(); e && e->amount != 0.0; e = nextEntry(e)) {
        const int k = entryPeriodsPerYear(e->frequency);
        // Compounds k times a year over years·k periods. For example, 1000 at 6% quarterly for 2
        // years gives 1000·1.015^8 ≈ 1126.49.
        total += e->amount * std::pow(1.0 + e->rate / k / 100.0, years * k);
    }
    for (const FundEntry* e = plan.firstDeposit(); e && e->amount != 0.0; e = nextEntry(e)) {
        const int k = entryPeriodsPerYear(e->frequency);
        total += finance::annuityDueFutureValue(e->amount, e->rate / k / 100.0,
                                                periodsOf(std::trunc(k * years)));
    }
    return total;
}

}  // namespace

std::vector<FundsYear> fundsByYear(const RetirementPlan& plan, const PlanTotals& totals) {
    std::vector<FundsYear> path;
    const double toRetirement = totals.monthsToRetirement / 12.0;
    // y takes the whole years below the retirement point. With 30 months to retirement, y is 0, 1
    // and 2, and the retirement point that follows is 2.5.
    for (int y = 0; y < toRetirement; ++y) path.push_back({double(y), savedAfter(plan, y)});
    Money funds = totals.provided();
    path.push_back({toRetirement, funds});
    const double monthly = plan.retirementRate() / 1200.0;
    Money income = plan.incomeAtRetirement();
    const int years = durationYears(plan);
    for (int y = 1; y <= years && funds > 0; ++y) {
        // Interest is added before the month's income is drawn. A year's last balance can end
        // below 0, which stops the loop after that point is pushed.
        for (int m = 0; m < 12; ++m) funds = funds * (1 + monthly) - income;
        path.push_back({toRetirement + y, funds});
        if (plan.method == InflationFormula) income *= 1 + plan.inflationRate() / 100.0;
    }
    return path;
}

}  // namespace retire
