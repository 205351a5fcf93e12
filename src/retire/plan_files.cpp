#include "retire/plan_files.h"

#include "tui/message.h"

namespace retire {

// Plan files are not written or read yet: the keys only beep.
void savePlanFile() {
    tui::Beep();
}

void readPlanFile() {
    tui::Beep();
}

}  // namespace retire
