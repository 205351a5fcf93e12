// The printed plan summary (F3 on page 2): the base data, every entry of the three lists
// with its value at retirement, the analysis options and all results, through the report
// sink.
#pragma once

#include <string>

namespace retire {

// Prints the summary of the plan. Returns 0, or -1 when the print job did not start
// (nothing is printed then).
int printPlanSummary();

// The underline of a summary heading: every character that is not a blank, and every
// single blank between two such characters, becomes "_".
std::string summaryUnderline(const std::string& heading);

}  // namespace retire
