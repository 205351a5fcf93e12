// Plan files: F8 saves the retirement plan to a file the user names, F7 replaces it with
// one the user picks. The planner installs these two as function-key handlers while it
// runs (on both pages); each ends by redrawing the planner's current page
// (retire::redrawCurrentPage). Plan files have the extension ".RPF" and live in the plan
// directory (planDirectory).
#pragma once

#include <string>

namespace retire {

inline constexpr const char* kPlanFileExtension = ".RPF";

// The directory the picker lists and saves plan files in: the program's directory when it
// is the user's own copy there (platform::programPlace), else the user's data directory
// ($XDG_DATA_HOME/valmor/, by default ~/.local/share/valmor/), which a save makes with mode
// 0700 when it is missing.
std::string planDirectory();

// F8: writes the plan to a plan file, replacing the file whole or not at all. When it
// cannot be written the user is told " Can't open data file!  ".
void savePlanFile();
// F7: reads a plan file into the plan. The plan is replaced only by a complete, valid plan
// file; anything else shows " Invalid save file  " and leaves the plan as it was.
void readPlanFile();

// The two without their pop-up and redraw, on the file at path: 0, or -1 after the user was
// told why not.
int writePlanTo(const std::string& path);
int readPlanFrom(const std::string& path);

}  // namespace retire
