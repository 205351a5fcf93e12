#include "cli/retirement.h"

#include <cstdio>
#include <vector>

#include "platform/dir_list.h"
#include "report/csv_sink.h"
#include "report/numtext.h"
#include "retire/plan_codec.h"
#include "retire/planner.h"

namespace cli {

namespace {

using retire::RetirementPlan;

Computed refused(const ParsedCommand& c, const std::string& why) {
    return {std::nullopt, EXIT_REJECTED, messagePrefix(*c.def) + why};
}

std::string trimmed(const char* text) {
    std::string s = text;
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

void addNotes(Document& doc, const RetirementPlan& plan) {
    doc.notes = {
        {"Today", "today", report::isoDateText(plan.today)},
        {"Retirement date", "retirement_date", report::isoDateText(plan.retirementDate)},
        {"Monthly Computation Method", "method", trimmed(retire::kMethodNames[plan.method])},
        {"Duration of Retirement Income", "duration", trimmed(retire::durationText(plan))},
        {"Interest rate on unused balance of funds during retirement", "retirement_rate",
         report::fixedText(plan.retirementRate(), 2)},
        {"Interest rate used to compute additional funds needed", "deposit_rate",
         report::fixedText(plan.depositRate(), 2)},
    };
}

void addFigures(Document& doc, const RetirementPlan& plan, const retire::PlanTotals& totals) {
    const std::string rising = "  and increase the monthly amount by " +
                               report::fixedText(plan.inflationRate(), 2) + " % each year";
    doc.results = {
        {"Monthly retirement income you will need", "income_at_retirement",
         plan.incomeAtRetirement(), FIG_MONEY, ""},
        {"To realize your retirement plan, you will need", "total_needed", plan.totalNeeded(),
         FIG_MONEY, ""},
        {"Your current plans will provide", "provided", totals.provided(), FIG_MONEY, ""},
        {"You need a plan to accumulate an additional", "additional_needed",
         plan.additionalNeeded(), FIG_MONEY, ""},
        {"Deposit a single lump sum of", "lump_sum", plan.lumpSumSolution(), FIG_MONEY, ""},
        {"Make level monthly deposits of", "level_deposits", plan.levelDepositSolution(), FIG_MONEY,
         ""},
        {"Make monthly deposits of", "graded_deposits", plan.gradedDepositSolution(), FIG_MONEY,
         rising},
    };
}

}  // namespace

Computed retirementResultsOf(const ParsedCommand& c, retire::PlannerState& state,
                             const finance::PlanDate& today) {
    RetirementPlan& plan = state.plan;
    // The timeline as the file left it, then today's date: the retirement year follows
    // today's year with the ages kept.
    state.firstPass = true;
    retire::timelinePass(state);
    plan.today = today;
    finance::dateFromDayMonth(plan.today);
    if (!retire::timelinePass(state))
        return refused(c, "the plan's retirement date lies before today's date");
    if (plan.optionsChosen == 0) retire::initialPage2Rates(plan, state.totals);
    if (!retire::retirementRateUsable(plan)) {
        std::string text;
        for (const char* const* line = retire::kZeroRateLines; **line != '*'; ++line) {
            if (!text.empty()) text += ' ';
            text += trimmed(*line);
        }
        return refused(c, text);
    }
    retire::capitalNeeded(plan);
    retire::shortfallAndSolutions(plan, state.totals);
    Document doc;
    doc.calculator = c.def->name;
    addNotes(doc, plan);
    addFigures(doc, plan, state.totals);
    return {std::move(doc), EXIT_DONE, ""};
}

Computed retirementResults(const ParsedCommand& c) {
    std::vector<uint8_t> image;
    const int got = platform::readRegularFile(c.file, retire::kPlanFileLimit, image);
    if (got == -1) return refused(c, "Can't open data file! (" + c.file + ")");
    retire::PlannerState state;
    if (got != 0 || retire::decodePlan(image.data(), image.size(), state.plan) != retire::PLAN_OK)
        return refused(c, "Invalid save file (" + c.file + ")");
    finance::PlanDate today;
    finance::todayDate(today);
    Computed out = retirementResultsOf(c, state, today);
    retire::releaseLists(state.plan);
    return out;
}

}  // namespace cli
