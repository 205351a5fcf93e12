// The retirement plan's evaluate: the plan its file holds, moved to the request's day (the
// retirement year follows that day's year with the ages kept), analysed as page 2 shows it.
#include <cassert>
#include <string_view>

#include "catalog/evaluators.h"

namespace catalog::evaluators {

namespace {

// Builds an evaluation that holds only a REJECT_INPUTS rejection with the given line, leaving the
// figures, notes, table and chart empty.
Evaluation refused(std::string text) {
    Evaluation e;
    e.rejection = Rejection{REJECT_INPUTS, std::move(text)};
    return e;
}

// Strips only spaces at either end, not tabs or other blanks; an all-space string gives an empty
// view, and the view points into the caller's storage.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The zero-rate message box's lines as one line.
std::string zeroRateText() {
    std::string text;
    // The line list must end with a line whose first character is '*'; it is not copied. Each line
    // before it is trimmed and joined with one space, so "  A ", " B", "*" give "A B".
    for (const char* const* line = model::kZeroRateLines; **line != '*'; ++line) {
        if (!text.empty()) text += ' ';
        text += trimmed(*line);
    }
    return text;
}

const Result* noteOf(const Request& r, std::string_view id) {
    const Result* note = r.calculator->note(id);
    // The assert checks only in debug builds; without it, an id missing from the entry would leave
    // a null note in the evaluation.
    assert(note && "a note of the calculator's own entry");
    return note;
}

// Each note fills exactly one of text, date or rate. The dates and words come from the moved plan,
// and the two rates come from the analysis rather than from the plan.
void addNotes(Evaluation& e, const Request& r, const model::PlanRecord& plan,
              const model::PlanAnalysis& a) {
    e.notes.push_back({noteOf(r, "today"), {}, plan.today, {}});
    e.notes.push_back({noteOf(r, "retirement_date"), {}, plan.retirementDate, {}});
    e.notes.push_back(
        {noteOf(r, "method"), std::string(trimmed(model::kMethodNames[plan.method])), {}, {}});
    e.notes.push_back({noteOf(r, "duration"),
                       std::string(trimmed(model::durationText(plan.method, plan.duration))),
                       {},
                       {}});
    e.notes.push_back({noteOf(r, "retirement_rate"), {}, {}, a.retirementRate});
    e.notes.push_back({noteOf(r, "deposit_rate"), {}, {}, a.depositRate});
}

void addFigures(Evaluation& e, const Request& r, const model::PlanRecord& plan,
                const model::PlanAnalysis& a) {
    // The order of this array matters: the last entry must be the graded deposits, because the
    // yearly rise below is set on the last figure pushed.
    const struct {
        std::string_view id;
        double value;
    } figures[] = {{"income_at_retirement", a.incomeAtRetirement},
                   {"total_needed", a.totalNeeded},
                   {"provided", a.totals.provided()},
                   {"additional_needed", a.solutions.additionalNeeded},
                   {"lump_sum", a.solutions.lumpSum},
                   {"level_deposits", a.solutions.levelDeposits},
                   {"graded_deposits", a.solutions.gradedDeposits}};
    for (const auto& f : figures) {
        const Result* result = r.calculator->result(f.id);
        assert(result && "a figure of the calculator's own entry");
        e.figures.push_back({result, f.value});
    }
    // The graded deposits rise every year by the plan's inflation rate.
    e.figures.back().yearlyRise = plan.inflationRate;
}

}  // namespace

Evaluation retirement(const Request& r) {
    if (!r.plan) return refused("no plan to analyse");
    // Every note and figure below reads this moved copy, not the request's plan, so the retirement
    // date shown is the one analysed.
    const model::PlanRecord plan = model::planOnDate(*r.plan, r.today);
    const model::PlanAnalysis a = model::analysePlan(plan);
    // Both refusals are checked before any note or figure is added, so a refused plan returns no
    // partial results.
    if (a.outcome == model::PLAN_RETIRES_BEFORE_TODAY)
        return refused("the plan's retirement date lies before today's date");
    if (a.outcome == model::PLAN_RATE_UNUSABLE) return refused(zeroRateText());
    Evaluation e;
    addNotes(e, r, plan, a);
    addFigures(e, r, plan, a);
    return e;
}

}  // namespace catalog::evaluators
