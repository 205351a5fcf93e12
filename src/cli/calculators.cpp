// One runner for every command-line calculator: the checked options are the request of the
// calculator's catalog entry; its evaluation (a rejection, or figures and rows) becomes the
// document the writers take, the figures worded as the screen words them.
#include "catalog/evaluate.h"
#include "catalog/evaluators.h"
#include "cli/charts.h"
#include "cli/document.h"
#include "cli/flow_input.h"
#include "cli/retirement.h"
#include "finance/frequency.h"

namespace cli {

namespace {

// A figure as the screen words it: with the frequency's short name before it ("Monthly
// Deposits") or two cells after its value ("$320.04  Monthly") where the entry says so, and
// "(solved)" after the quantity that was asked for.
Figure figureOf(const catalog::FigureValue& f, int frequency) {
    std::string label(f.result->label), suffix;
    const std::string name = finance::frequencyShortName(frequency);
    if (f.result->wording == catalog::WORDS_FREQUENCY_FIRST) label = name + " " + label;
    if (f.result->wording == catalog::WORDS_FREQUENCY_AFTER) suffix = "  " + name;
    if (f.solved) suffix += "  (solved)";
    return {label, f.result->id, f.value, f.result->kind, suffix, f.list};
}

std::optional<model::Sampling> samplingOf(TableChoice table) {
    if (table == TABLE_NONE) return std::nullopt;
    return table == TABLE_YEARLY ? model::YEARLY_SAMPLES : model::EVERY_PERIOD;
}

}  // namespace

Computed compute(const ParsedCommand& command) {
    const Calculator& def = *command.def;
    // The retirement plan is read from its file and analysed by the planner, whose funds
    // year by year its chart plots.
    if (def.evaluate == catalog::evaluators::retirement) return retirementResults(command);
    // Cash flows are read from their list or file first.
    std::vector<OptionValue> values = command.values;
    std::vector<std::vector<model::CashFlow>> flows;
    if (const auto why = readFlowInputs(def, values, flows, stdin))
        return {std::nullopt, EXIT_USAGE, messagePrefix(def) + *why};
    // The chart plots every period: without a table asked for, the rows are walked for it
    // alone; with yearly samples asked for, its rows are a walk of their own.
    const bool charted = wantsChart(command);
    const std::optional<model::Sampling> sampling = samplingOf(command.table);
    catalog::Evaluation e =
        catalog::evaluate({&def, values, charted && !sampling ? model::EVERY_PERIOD : sampling});
    if (e.rejection)
        return {std::nullopt,
                e.rejection->code == catalog::REJECT_USAGE ? EXIT_USAGE : EXIT_REJECTED,
                messagePrefix(def) + e.rejection->text};
    Document doc;
    doc.calculator = def.name;
    for (const catalog::FigureValue& f : e.figures)
        doc.results.push_back(figureOf(f, command.frequency));
    if (charted) {
        const bool ownWalk = sampling && *sampling != model::EVERY_PERIOD;
        doc.plot =
            chartOf(command, ownWalk ? catalog::evaluate({&def, values, model::EVERY_PERIOD}) : e);
        if (!sampling) e.table.reset();
    }
    doc.table = std::move(e.table);
    doc.chart = std::move(e.chart);
    return {std::move(doc), EXIT_DONE, ""};
}

}  // namespace cli
