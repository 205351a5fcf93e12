// A plan's funds year by year: through the accumulation years as its current funds grow and
// its regular deposits are made, to what they provide on the retirement date (the page-2
// figure), then through retirement as the monthly income is drawn from them at the
// retirement rate. Pure: the plan as the timeline pass and capitalNeeded left it.
#pragma once

#include <vector>

#include "retire/plan.h"

namespace retire {

struct FundsYear {
    double years = 0;  // from today
    Money funds = 0;
};

// Every whole year from today to the retirement date, the retirement date itself (the funds
// then with the lump sums: what the plans provide), then each year of retirement to the end
// of its duration (to age 100 when the capital is preserved for ever) or the first year the
// funds run out, whose balance is shown below 0. The income is the income at retirement
// each month, raised yearly by the inflation rate with the inflation formula.
std::vector<FundsYear> fundsByYear(const RetirementPlan& plan, const PlanTotals& totals);

}  // namespace retire
