#include "cli/retirement.h"

#include <cstdio>
#include <vector>

#include "platform/dir_list.h"
#include "retire/plan_codec.h"

namespace cli {

namespace {

Computed refused(const ParsedCommand& c, const std::string& why) {
    return {std::nullopt, EXIT_REJECTED, messagePrefix(*c.def) + why};
}

}  // namespace

bool readsPlanFile(const Calculator& def) {
    return def.evaluate == catalog::evaluators::retirement;
}

Computed retirementResultsOf(const ParsedCommand& c, const model::PlanRecord& plan,
                             const finance::PlanDate& today) {
    catalog::Request request{c.def, c.values, std::nullopt};
    request.plan = &plan;
    request.today = today;
    return computed(c, catalog::evaluate(request));
}

Computed retirementResults(const ParsedCommand& c) {
    std::vector<uint8_t> image;
    const std::string file(c.text("file"));
    const int got = platform::readRegularFile(file, retire::kPlanFileLimit, image);
    if (got == -1) return refused(c, "Can't open data file! (" + file + ")");
    retire::PlannerState state;
    if (got != 0 || retire::decodePlan(image.data(), image.size(), state.plan) != retire::PLAN_OK)
        return refused(c, "Invalid save file (" + file + ")");
    const model::PlanRecord plan = retire::planRecord(state.plan);
    retire::releaseLists(state.plan);
    finance::PlanDate today;
    finance::todayDate(today);
    return retirementResultsOf(c, plan, today);
}

}  // namespace cli
