// Fuzzes the plan-file reader: any bytes either are refused with no entry left behind, or give
// a plan whose every field is in range, that the planner's computations can use, and that
// saves to a file which reads back to the same plan.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "retire/plan.h"
#include "retire/plan_codec.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

bool listHasZeroAmount(const retire::RetirementPlan& p) {
    for (auto* e = p.firstFund(); e; e = retire::nextEntry(e))
        if (e->amount == 0.0) return true;
    for (auto* e = p.firstDeposit(); e; e = retire::nextEntry(e))
        if (e->amount == 0.0) return true;
    for (auto* e = p.firstLumpSum(); e; e = retire::nextEntry(e))
        if (e->amount == 0.0) return true;
    return false;
}

void checkInRange(const retire::RetirementPlan& p) {
    for (double x : p.reals) check(std::isfinite(x));
    check(p.method >= 0 && p.method <= 2);
    check(p.duration >= 0 && p.duration < retire::kDurationCount);
    check(p.optionsChosen == 0 || p.optionsChosen == 1);
    for (const finance::PlanDate* d : {&p.today, &p.retirementDate})
        check(d->month >= 1 && d->month <= 12 && d->monthAbbrev[3] == '\0');
    for (const tui::ListLink* list : {p.currentFunds, p.regularDeposits})
        for (auto* e = retire::asFund(const_cast<tui::ListLink*>(list)); e;
             e = retire::nextEntry(e)) {
            check(e->frequency >= 0 && e->frequency <= 3);
            check(e->source[retire::kSourceLength] == '\0');
        }
    for (auto* e = p.firstLumpSum(); e; e = retire::nextEntry(e))
        check(e->source[retire::kSourceLength] == '\0');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    retire::PlannerState state;
    retire::RetirementPlan& plan = state.plan;
    if (retire::decodePlan(data, size, plan) != retire::PLAN_OK) {
        check(!plan.currentFunds && !plan.lumpSums && !plan.regularDeposits);
        return 0;
    }
    checkInRange(plan);

    // Saved again, it is the same file (less what the reader does not keep: bytes after a
    // NUL, entries after a zero amount) and reads back to the same plan.
    const std::vector<uint8_t> image = retire::encodePlan(plan);
    if (!listHasZeroAmount(plan)) check(image.size() == size);
    retire::RetirementPlan again;
    check(retire::decodePlan(image.data(), image.size(), again) == retire::PLAN_OK);
    check(retire::encodePlan(again) == image);
    retire::releaseLists(again);

    // What the planner does with a plan it has read.
    if (retire::ensureListEntries(plan) == 0) {
        state.firstPass = size % 2 == 0;
        retire::timelinePass(state);
        retire::durationYears(plan);
        if (retire::capitalNeeded(plan) == 0) retire::shortfallAndSolutions(plan, state.totals);
    }
    retire::releaseLists(plan);
    return 0;
}
