// Cash flows given on the command line: a list of amounts as it stands, or a file of dated
// amounts (- for standard input), read into the values before the evaluation.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "model/cash_flows.h"

namespace cli {

// The most bytes a file of flows is read to.
inline constexpr size_t kMaxFlowFileBytes = 64u << 20;

// Reads every given flow input of the calculator into storage (one list per input) and
// points its value at it; the message of the first fault otherwise ("prices.csv line 3:
// the date ... is no calendar date"). in stands for "-".
std::optional<std::string> readFlowInputs(const Calculator& def, std::vector<OptionValue>& values,
                                          std::vector<std::vector<model::CashFlow>>& storage,
                                          std::FILE* in);

}  // namespace cli
