#include "retire/plan_files.h"

#include <cstring>
#include <vector>

#include "config/color_scheme.h"
#include "config/config.h"
#include "platform/dir_list.h"
#include "platform/files.h"
#include "retire/plan.h"
#include "retire/plan_codec.h"
#include "retire/planner.h"
#include "tui/file_picker.h"
#include "tui/menu.h"
#include "tui/message.h"
#include "tui/record_list.h"
#include "tui/screen.h"

namespace retire {

namespace {

using config::color;

const char* const kCantOpenLines[] = {" Can't open data file!  ", "*"};
const char* const kInvalidLines[] = {" Invalid save file  ", "*"};
// A box is as wide as its first line: the blanks make room for the second.
const char* const kTooLargeLines[] = {" Plan too large to save!                ",
                                      " Its file would be refused when read.", "*"};
const char* const kUnreadableLines[] = {" Plan cannot be saved!                  ",
                                        " Its file would be refused when read.", "*"};

// Whether F7 would take the image back: within the reader's size limit and a complete,
// valid plan.
bool readableImage(const std::vector<uint8_t>& image) {
    RetirementPlan check;
    const PlanDecodeResult r = decodePlan(image.data(), image.size(), check);
    releaseLists(check);
    return r == PLAN_OK;
}

// The pop-up the picker draws in: a single-line box over rows 2 to 21, columns 20 to 60,
// with its title centred on the top line.
void drawFileBox(const char* title) {
    const uint8_t frame = color(config::CLR_SUBMENU_FRAME);
    tui::DrawBox(2, 20, 19, 40, frame, tui::FRAME_SINGLE);
    tui::PutText(2, 40 - static_cast<int>(std::strlen(title)) / 2, frame, title);
}

// Runs the picker in the box; 0 with the chosen file, or -1 when there is none.
int pickPlanFile(const char* title, int options, tui::PickedFile& picked) {
    drawFileBox(title);
    const std::string directory = planDirectory();
    // A save may be the first file there: the user's own directory is made for it.
    if ((options & tui::PF_SAVE) != 0) platform::makePrivateDirectory(directory);
    int status = 0;
    return tui::PickFile(kPlanFileExtension, directory, picked, options, status,
                         color(config::CLR_SUBMENU_TEXT), color(config::CLR_SUBMENU_FRAME),
                         color(config::CLR_SUBMENU_BAR));
}

// The handlers may run inside a menu's key wait: its selection bar is kept aside while the
// picker runs its own.
struct KeepSelection {
    tui::SelectionState saved;
    KeepSelection() { tui::SaveSelectionState(saved); }
    ~KeepSelection() { tui::RestoreSelectionState(saved); }
};

// Set while one of the two handlers runs: the other key is refused there, so that no
// picker ever opens inside the other.
bool g_busy = false;

struct Busy {
    Busy() { g_busy = true; }
    ~Busy() { g_busy = false; }
};

}  // namespace

std::string planDirectory() {
    return platform::programOrUserDirectory(config::programDirectory(), platform::UserFiles::Data);
}

int writePlanTo(const std::string& path) {
    const std::vector<uint8_t> image = encodePlan(retirementPlan());
    // A plan that reading would refuse is never written: an earlier file of the name is
    // better kept than replaced by one that cannot be read back.
    if (image.size() > kPlanFileLimit || !readableImage(image)) {
        tui::MessageBox(image.size() > kPlanFileLimit ? kTooLargeLines : kUnreadableLines,
                        tui::MSG_ERROR);
        return -1;
    }
    // A new file in the directory, renamed over the old one only once it is whole: a full
    // disk or a read-only directory leaves any earlier file as it was. A link of the typed
    // name is replaced, never written through.
    if (!platform::replaceFileAtomically(path, image.data(), image.size())) {
        tui::MessageBox(kCantOpenLines, tui::MSG_ERROR);
        return -1;
    }
    return 0;
}

int readPlanFrom(const std::string& path) {
    std::vector<uint8_t> image;
    const int got = platform::readRegularFile(path, kPlanFileLimit, image);
    if (got == -1) {
        tui::MessageBox(kCantOpenLines, tui::MSG_ERROR);
        return -1;
    }
    // The whole file becomes a new plan first; the plan in use is replaced only by a
    // complete one.
    RetirementPlan fresh;
    PlanDecodeResult r = got == 0 ? decodePlan(image.data(), image.size(), fresh) : PLAN_INVALID;
    if (r == PLAN_OK && ensureListEntries(fresh) != 0) r = PLAN_NO_MEMORY;
    if (r != PLAN_OK) {
        releaseLists(fresh);
        tui::MessageBox(r == PLAN_NO_MEMORY ? tui::kOutOfMemoryLines : kInvalidLines,
                        tui::MSG_ERROR);
        return -1;
    }
    RetirementPlan& plan = retirementPlan();
    releaseLists(plan);
    plan = fresh;
    // The totals that page 2 shows belong to the plan just read.
    timelinePass(plannerState());
    return 0;
}

void savePlanFile() {
    if (g_busy) return tui::Beep();
    Busy busy;
    KeepSelection keep;
    tui::PickedFile picked;
    if (pickPlanFile("Select Save File Name", tui::PF_NEW_NAMES | tui::PF_SAVE, picked) == 0)
        writePlanTo(picked.path);
    redrawCurrentPage();
}

void readPlanFile() {
    if (g_busy) return tui::Beep();
    Busy busy;
    KeepSelection keep;
    tui::PickedFile picked;
    if (pickPlanFile("Select File Name to Read", 0, picked) == 0) readPlanFrom(picked.path);
    redrawCurrentPage();
}

}  // namespace retire
