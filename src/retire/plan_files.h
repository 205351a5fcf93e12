// Plan files: F8 saves the retirement plan to a file the user names, F7 replaces it with
// one the user picks. The planner installs these two as function-key handlers while it
// runs (on both pages); each ends by redrawing the planner's current page
// (retire::redrawCurrentPage).
#pragma once

namespace retire {

// F8: writes the plan to a plan file.
void savePlanFile();
// F7: reads a plan file into the plan.
void readPlanFile();

}  // namespace retire
