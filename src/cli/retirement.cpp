/*
 * Computes a saved retirement plan's results for the command line. retirementResults reads and
 * decodes the plan file, takes today's date and passes the planner state to retirementResultsOf.
 * That function reruns the timeline with today's date, checks that the retirement rate can be
 * used, computes the capital needed and then the shortfall and solutions, and fills a Document
 * with notes, figures and, when asked, the funds chart. A failure yields no document,
 * EXIT_REJECTED and a message prefixed for the calculator.
 */
#include "cli/retirement.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "catalog/charts.h"
#include "cli/charts.h"
#include "platform/dir_list.h"
#include "report/chart_sink.h"
#include "report/csv_sink.h"
#include "report/numtext.h"
#include "retire/funds_path.h"
#include "retire/plan_codec.h"
#include "retire/planner.h"

namespace cli {

namespace {

using retire::RetirementPlan;

Computed refused(const ParsedCommand& c, const std::string& why) {
    return {std::nullopt, EXIT_REJECTED, messagePrefix(*c.def) + why};
}

// Strips only spaces at both ends, not tabs: "  a b " becomes "a b".
std::string trimmed(const char* text) {
    std::string s = text;
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The catalog's notes of the calculator, in its order, with their texts.
void addNotes(Document& doc, const ParsedCommand& c, const RetirementPlan& plan) {
    // These texts pair with the catalog's notes by index. The loop below stops at the shorter
    // list, so the order here must follow the catalog's.
    const std::string texts[] = {
        report::isoDateText(plan.today),
        report::isoDateText(plan.retirementDate),
        trimmed(retire::kMethodNames[plan.method]),
        trimmed(retire::durationText(plan)),
        report::fixedText(plan.retirementRate(), 2),
        report::fixedText(plan.depositRate(), 2),
    };
    const std::span<const catalog::Result> notes = c.def->notes;
    for (size_t i = 0; i < notes.size() && i < std::size(texts); ++i)
        doc.notes.push_back({notes[i].label, notes[i].id, texts[i]});
}

// The catalog's results of the calculator, in its order, with their values.
void addFigures(Document& doc, const ParsedCommand& c, const RetirementPlan& plan,
                const retire::PlanTotals& totals) {
    // Values pair with the catalog's results by index, as in addNotes; only the result with id
    // "graded_deposits" gets the rising suffix.
    const double values[] = {plan.incomeAtRetirement(),   plan.totalNeeded(),
                             totals.provided(),           plan.additionalNeeded(),
                             plan.lumpSumSolution(),      plan.levelDepositSolution(),
                             plan.gradedDepositSolution()};
    // The graded deposits rise every year by the plan's inflation rate.
    const std::string rising = "  and increase the monthly amount by " +
                               report::fixedText(plan.inflationRate(), 2) + " % each year";
    const std::span<const catalog::Result> results = c.def->results;
    for (size_t i = 0; i < results.size() && i < std::size(values); ++i)
        doc.results.push_back({std::string(results[i].label), results[i].id, values[i],
                               results[i].kind, results[i].id == "graded_deposits" ? rising : ""});
}

// The plan's funds year by year as the chart's rows.
report::ChartData fundsChart(const ParsedCommand& c, const RetirementPlan& plan,
                             const retire::PlanTotals& totals) {
    // The calculator must have a chart with rows, since both are dereferenced.
    const catalog::ChartPlan& chart = *c.def->chart;
    report::ChartBuilder builder(chart, *chart.rows);
    for (const retire::FundsYear& y : retire::fundsByYear(plan, totals)) {
        const double values[] = {y.funds};
        builder.add(y.years, values);
    }
    builder.data().title = chartTitle(c);
    // The builder is not used after its data is moved out.
    return std::move(builder.data());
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
    // The page-2 rates are set up only when no options were chosen.
    if (plan.optionsChosen == 0) retire::initialPage2Rates(plan, state.totals);
    if (!retire::retirementRateUsable(plan)) {
        std::string text;
        // The message lines end at the entry that starts with '*'. They are trimmed and joined
        // with single spaces into one message.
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
    addNotes(doc, c, plan);
    addFigures(doc, c, plan, state.totals);
    if (wantsChart(c)) doc.plot = fundsChart(c, plan, state.totals);
    return {std::move(doc), EXIT_DONE, ""};
}

Computed retirementResults(const ParsedCommand& c) {
    std::vector<uint8_t> image;
    const std::string file(c.text("file"));
    // -1 means the file could not be opened. Any other nonzero result is treated like an
    // undecodable file.
    const int got = platform::readRegularFile(file, retire::kPlanFileLimit, image);
    if (got == -1) return refused(c, "Can't open data file! (" + file + ")");
    retire::PlannerState state;
    if (got != 0 || retire::decodePlan(image.data(), image.size(), state.plan) != retire::PLAN_OK)
        return refused(c, "Invalid save file (" + file + ")");
    finance::PlanDate today;
    finance::todayDate(today);
    Computed out = retirementResultsOf(c, state, today);
    // The lists are released after the result is built, on success and on refusal alike.
    retire::releaseLists(state.plan);
    return out;
}

}  // namespace cli
