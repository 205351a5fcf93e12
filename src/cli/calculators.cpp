// One runner for every command-line calculator: the checked options are the request of the
// calculator's catalog entry; its evaluation (a rejection, or figures and rows) becomes the
// document the writers take, the figures worded as the screen words them.
#include "catalog/evaluate.h"
#include "cli/document.h"
#include "cli/retirement.h"
#include "finance/frequency.h"
#include "report/csv_sink.h"
#include "report/numtext.h"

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
    if (f.yearlyRise)
        suffix += "  and increase the monthly amount by " + report::fixedText(*f.yearlyRise, 2) +
                  " % each year";
    return {label, f.result->id, f.value, f.result->kind, suffix, f.list};
}

std::optional<model::Sampling> samplingOf(TableChoice table) {
    if (table == TABLE_NONE) return std::nullopt;
    return table == TABLE_YEARLY ? model::YEARLY_SAMPLES : model::EVERY_PERIOD;
}

// A note as the command line writes it: dates as YYYY-MM-DD, rates with two decimals.
Note noteOf(const catalog::NoteValue& n) {
    std::string text = n.text;
    if (n.date) text = report::isoDateText(*n.date);
    if (n.rate) text = report::fixedText(*n.rate, 2);
    return {n.note->label, n.note->id, std::move(text)};
}

}  // namespace

Computed computed(const ParsedCommand& command, catalog::Evaluation e) {
    const Calculator& def = *command.def;
    if (e.rejection)
        return {std::nullopt,
                e.rejection->code == catalog::REJECT_USAGE ? EXIT_USAGE : EXIT_REJECTED,
                messagePrefix(def) + e.rejection->text};
    Document doc;
    doc.calculator = def.name;
    for (const catalog::NoteValue& n : e.notes) doc.notes.push_back(noteOf(n));
    for (const catalog::FigureValue& f : e.figures)
        doc.results.push_back(figureOf(f, command.frequency));
    doc.table = std::move(e.table);
    doc.chart = std::move(e.chart);
    return {std::move(doc), EXIT_DONE, ""};
}

Computed compute(const ParsedCommand& command) {
    // The plan file is read here: the evaluate takes the plan it holds.
    if (readsPlanFile(*command.def)) return retirementResults(command);
    return computed(command,
                    catalog::evaluate({&*command.def, command.values, samplingOf(command.table)}));
}

}  // namespace cli
