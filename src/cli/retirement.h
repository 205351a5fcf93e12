// The retirement plan on the command line: a plan file's page-2 results as of today.
#pragma once

#include "catalog/evaluators.h"
#include "cli/document.h"
#include "model/retirement.h"

namespace cli {

// True for the calculator whose input is a plan file the runner reads.
bool readsPlanFile(const Calculator& def);

// The page-2 figures of a plan read from a file, with today's date as its "today": the
// retirement date moves with it so that the ages stay as saved, as the planner's timeline
// rule moves it when today's year changes. Exit 1 with the planner's own message when the
// file cannot be read or is no plan file, or when the plan cannot be computed.
Computed retirementResults(const ParsedCommand& command);

// The same on a plan as its file holds it, with the day given.
Computed retirementResultsOf(const ParsedCommand& command, const model::PlanRecord& plan,
                             const finance::PlanDate& today);

// A calculator's evaluation as the command line writes it: a rejection's exit code and
// message, or the document of its notes, figures, table and chart.
Computed computed(const ParsedCommand& command, catalog::Evaluation evaluation);

}  // namespace cli
