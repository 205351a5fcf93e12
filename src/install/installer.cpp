#include "install/installer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "install/autoexec.h"
#include "install/paths.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "tui/editors.h"
#include "tui/message.h"
#include "tui/screen.h"

namespace install {

namespace {

constexpr const char* kTitle = "VALMOR INSTALLATION for MS-DOS";
constexpr const char* kVersion = "1.00";
constexpr const char* kPathPrompt =
    "Enter the path to install VALMOR (press ENTER to accept default):";
constexpr const char* kDefaultDestination = "C:\\VALMOR";
constexpr const char* kInvalidPath = "Invalid path!  Try again. (press ESC to exit)  ";
constexpr const char* kCreateQuestion = "Directory does NOT exist, create it? (Y/N) : ";
constexpr const char* kBootPrompt = "Enter the drive letter your system is booted from:";
constexpr const char* kCopying = "... copying files ...";
constexpr const char* kCopyError = "ERROR:  Unable to copy file(s)";
constexpr const char* kChecking = "... Checking AUTOEXEC.BAT file ...";
constexpr const char* kMustModify =
    "To access VALMOR at any time, the PATH statement must be modified.";
constexpr const char* kAddQuestion = "Add VALMOR directory to PATH in AUTOEXEC.BAT  file?  (Y/N) :";
constexpr const char* kMustChange =
    "You must change to your VALMOR directory before invoking VALMOR.";
constexpr const char* kUpdating = "... Updating AUTOEXEC.BAT file ...";
constexpr const char* kModifyError = "ERROR:  Unable to modify AUTOEXEC.BAT";

constexpr int kDestinationLength = 64;
constexpr uint8_t kFieldAttr = 112;  // black on light grey
constexpr size_t kCopyBufferSize = 32768;

// The colours of one run: the attribute found at the cursor at start, and its bright form
// for the frame and the error lines.
struct Colours {
    uint8_t base = tui::ATTR_NORMAL;
    uint8_t bright() const { return static_cast<uint8_t>(base | 0x08); }
};

Outcome g_outcomeIfStopped = Outcome::Cancelled;

int textLength(const char* s) {
    return static_cast<int>(std::strlen(s));
}

void upperInPlace(char* s) {
    for (; *s; ++s)
        if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 'a' + 'A');
}

char upperKey(int key) {
    return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : static_cast<char>(key);
}

bool printable(int key) {
    return key >= 32 && key != 127 && key < 256;
}

// One whole key (an extended key as its scan code, with extended set) with the cursor shown
// at (row, col).
int readOneKey(int row, int col, bool& extended) {
    tui::SetCursor(row, col);
    tui::ShowCursor();
    int key;
    do {
        key = tui::ReadKey(tui::KF_ANY, &extended);
    } while (!extended && key == tui::KEY_ALT);
    tui::HideCursor();
    return key;
}

// A question answered with one key, echoed in capitals after the text: false only for N.
bool askYesNo(int row, int col, const char* text, const Colours& colours) {
    tui::PutText(row, col, colours.base, text);
    const int echoCol = col + textLength(text);
    tui::Beep();
    bool extended = false;
    const int key = readOneKey(row, echoCol, extended);
    if (extended) return true;
    if (printable(key)) tui::PutCell(row, echoCol, colours.base, upperKey(key));
    return upperKey(key) != 'N';
}

void showDestination(const char* destination) {
    tui::SetCursor(6, 6);
    tui::PrintAt("%-64s", kFieldAttr, destination);
}

void clearMessageRow(const Colours& colours) {
    tui::PutRun(7, 4, ' ', colours.base, 70);
}

// Whether the destination can take the files; asks before creating a missing directory.
bool checkDestination(const std::string& destination, const Colours& colours) {
    if (isDriveRoot(destination)) return true;
    if (destination.find('\\') == std::string::npos) return false;
    const platform::DriveMap& map = platform::driveMap();
    switch (platform::pathKind(platform::drivePathOf(map, destination))) {
        case platform::PathKind::Directory:
            return true;
        case platform::PathKind::Other:  // a file, or a symbolic link on the way
            return false;
        case platform::PathKind::Missing:
            break;
    }
    if (!hasDriveRootForm(destination)) return false;
    if (!askYesNo(7, 4, kCreateQuestion, colours)) return false;
    return createDirectory(map, destination);
}

// The destination typed by the user, or false on Esc.
bool askDestination(std::string& destination, const Colours& colours) {
    for (;;) {
        char buffer[kDestinationLength + 1];
        std::snprintf(buffer, sizeof buffer, "%s", kDefaultDestination);
        showDestination(buffer);
        tui::SetCursor(6, 6);
        int exitCode = 0;
        if (tui::EditText(buffer, kDestinationLength, kFieldAttr, 0, exitCode) < 0) return false;
        upperInPlace(buffer);
        showDestination(buffer);
        clearMessageRow(colours);
        if (checkDestination(buffer, colours)) {
            clearMessageRow(colours);
            destination = buffer;
            return true;
        }
        tui::Beep();
        tui::PutText(7, 4, colours.bright(), kInvalidPath);
        tui::WaitTicks(18);
    }
}

// The boot drive's letter, or 0 on Esc.
char askBootDrive(const Colours& colours) {
    tui::PutText(8, 4, colours.base, kBootPrompt);
    const int col = textLength(kBootPrompt) + 5;
    tui::PutText(8, col, kFieldAttr, "C:");
    for (;;) {
        bool extended = false;
        const int key = readOneKey(8, col, extended);
        if (!extended && key == tui::KC_ESC) return 0;
        if (!extended && key == tui::KC_ENTER) {
            tui::PutCell(8, col, kFieldAttr, 'C');
            return 'C';
        }
        const char letter = extended ? ' ' : upperKey(key);
        tui::PutCell(8, col, kFieldAttr, printable(letter) ? letter : ' ');
        if (letter >= 'A' && letter <= 'Z') return letter;
        tui::Beep();
    }
}

bool copyOne(const std::string& sourceDirectory, const platform::DrivePath& destination,
             const char* name) {
    return platform::copyFileKeepingTimeAndMode(platform::joinPath(sourceDirectory, name),
                                                destination, name, kCopyBufferSize);
}

// Offers to add the destination (with its final backslash) to the PATH line of the boot
// drive's AUTOEXEC.BAT. Its result does not change the outcome.
void updateAutoexec(const std::string& destination, char bootDrive, const Colours& colours) {
    std::string autoexec = "A:\\AUTOEXEC.BAT";
    autoexec[0] = bootDrive;
    const platform::DrivePath file = platform::drivePathOf(platform::driveMap(), autoexec);
    tui::PutText(12, 4, colours.base, kChecking);
    PathLineFinder finder(destination);
    const platform::ReadResult read = platform::readFileInBlocks(
        file, [&finder](std::string_view block) { return finder.feed(block); });
    if (read == platform::ReadResult::Read && finder.found()) return;

    tui::PutText(12, 4, colours.base, kMustModify);
    if (!askYesNo(13, 4, kAddQuestion, colours)) {
        tui::PutText(15, 4, colours.base, kMustChange);
        return;
    }
    tui::PutText(15, 4, colours.base, kUpdating);
    // A file that is there but could not be read is never replaced by the new line alone.
    // A link or anything else that is not a regular file is never replaced.
    const std::string line = pathLine(destination);
    const bool ok = read != platform::ReadResult::Failed &&
                    platform::rewriteFile(file, [&line] { return PathLineAdder(line); });
    if (!ok) {
        tui::Beep();
        tui::PutText(15, 4, colours.bright(), kModifyError);
    }
}

Outcome install(const std::string& sourceDirectory, const Colours& colours) {
    std::string destination;
    if (!askDestination(destination, colours)) return Outcome::Cancelled;
    const char bootDrive = askBootDrive(colours);
    if (bootDrive == 0) return Outcome::Cancelled;

    if (destination.back() != '\\') destination += '\\';
    tui::PutText(10, 4, colours.base, kCopying);
    const platform::DrivePath target = platform::drivePathOf(platform::driveMap(), destination);
    const bool copied = copyOne(sourceDirectory, target, kProgramFile) &&
                        copyOne(sourceDirectory, target, kGuideFile);
    if (!copied) {
        tui::Beep();
        tui::PutText(10, 4, colours.bright(), kCopyError);
        return Outcome::Failed;
    }
    g_outcomeIfStopped = Outcome::Installed;
    updateAutoexec(destination, bootDrive, colours);
    platform::changeDirectory(target);
    return Outcome::Installed;
}

}  // namespace

const char* outcomeText(Outcome outcome) {
    switch (outcome) {
        case Outcome::Installed:
            return "VALMOR has been installed.";
        case Outcome::Failed:
            return "Error!  Could not install VALMOR files!";
        case Outcome::Cancelled:
            return "VALMOR installation cancelled.";
    }
    return "";
}

Outcome outcomeIfStoppedNow() {
    return g_outcomeIfStopped;
}

Outcome runInstaller(const std::string& sourceDirectory) {
    g_outcomeIfStopped = Outcome::Cancelled;
    // The screen: as many rows as the display shows (never fewer than the 25 it is laid
    // out for), cleared in the colour found at the cursor, and a double frame.
    const int oldLastRow = tui::LastRow();
    const int rows = platform::hasConsole() ? platform::console().textRows() : 25;
    tui::SetLastRow(std::max(rows, 25) - 1);
    const Colours colours{tui::GetAttrAtCursor()};
    tui::ClearScreen(colours.base);
    tui::DrawFrame(0, 0, 20, 79, colours.bright(), tui::FRAME_DOUBLE);
    tui::HideCursor();

    tui::PutText(2, 39 - textLength(kTitle) / 2, colours.base, kTitle);
    char version[32];
    std::snprintf(version, sizeof version, "Version %s", kVersion);
    tui::PutText(3, 40 - textLength(version) / 2, colours.base, version);
    tui::PutText(5, 4, colours.base, kPathPrompt);

    const Outcome outcome = install(sourceDirectory, colours);

    tui::PutText(21, 0, colours.base, outcomeText(outcome));
    tui::SetLastRow(oldLastRow);
    tui::SetCursor(23, 0);
    tui::ShowCursor();
    tui::Present();
    return outcome;
}

}  // namespace install
