#include "tui/file_picker.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "platform/dir_list.h"
#include "platform/files.h"
#include "tui/editors.h"
#include "tui/menu.h"
#include "tui/message.h"
#include "tui/screen.h"

namespace tui {

namespace {

constexpr int kPageRows = 10;
constexpr int kListTop = 5;
constexpr int kNameEnd = 42;  // the names end in this column
constexpr int kBarLeft = 35;
constexpr int kBarWidth = 8;
constexpr int kHintRow = 19;
constexpr int kHintCol = 25;
constexpr int kHintWidth = 28;

const char* const kNoFilesLines[] = {" No files found!  ", "*"};
const char* const kReplaceLines[] = {" File already exists, OK to replace?  ",
                                     " Press ESC to cancel, any other key", " to replace the file.",
                                     "*"};

// The paging hints, each 28 characters; 0x18 and 0x19 are the up and down arrows.
const char* const kHintBoth = "PgUp/PgDn \x18/\x19 for more files";
const char* const kHintUp = "PgUp \x18 for more files       ";
const char* const kHintDown = "Pgdn \x19 for more files       ";

std::string upperCased(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Shows which way more names lie.
void showHint(int first, int count, uint8_t frameAttr) {
    const bool before = first > 0;
    const bool after = first + kPageRows < count;
    SetCursor(kHintRow, kHintCol);
    if (before && after)
        Print("%s", kHintBoth);
    else if (before)
        Print("%s", kHintUp);
    else if (after)
        Print("%s", kHintDown);
    else
        PutRun(kHintRow, kHintCol, ' ', frameAttr, kHintWidth);
}

// Shows names first ... first + 9 (those that exist); returns how many.
int showPage(const std::vector<std::string>& names, int first, size_t extensionLength,
             uint8_t textAttr) {
    FillRect(kListTop, 34, 9, 9, textAttr);
    int shown = 0;
    for (; shown < kPageRows && first + shown < static_cast<int>(names.size()); ++shown) {
        const std::string& name = names[static_cast<size_t>(first + shown)];
        PutTextEndingAt(kListTop + shown, kNameEnd, textAttr,
                        std::string_view(name).substr(0, name.size() - extensionLength));
    }
    return shown;
}

// Asks for a new name and whether it exists already (anything else of that name in the
// directory must not be overwritten unasked either). A listed file whose name differs from
// the typed one only in letter case is that file: it is the one replaced, and no second
// file beside it appears.
int takeNewName(const std::vector<std::string>& names, const char* extension,
                const std::string& directory, PickedFile& picked, uint8_t attr) {
    if (EnterFileName(picked.path, directory, extension, picked.name, attr) != 0) return -1;
    const std::string fileName = upperCased(picked.name + extension);
    picked.exists = platform::pathExists(picked.path);
    for (const std::string& n : names) {
        if (picked.exists) break;  // the name as typed is there itself
        if (upperCased(n) != fileName) continue;
        picked.path = platform::joinPath(directory, n);
        picked.exists = true;
        break;
    }
    return 0;
}

}  // namespace

int EnterFileName(std::string& path, const std::string& directory, const char* extension,
                  std::string& name, uint8_t attr) {
    char buffer[platform::kDosNameLength + 1] = {};
    bool refused = false;
    for (;;) {
        if (refused) Beep();
        SetCursor(20, 27);
        Print("Enter file name: ");
        int exitCode = 0;
        if (EditText(buffer, static_cast<int>(platform::kDosNameLength), attr, 0, exitCode) < 0 ||
            buffer[0] == '\0')
            return -1;
        // A name with a path separator, a point or any other character outside the DOS set
        // is refused like the reserved name: the file stays in directory.
        refused = std::strcmp(buffer, kReservedTypedName) == 0 || !platform::isDosFileName(buffer);
        if (!refused) break;
    }
    name = upperCased(buffer);
    path = platform::joinPath(directory, name + extension);
    return 0;
}

int PickFile(const char* extension, const std::string& directory, PickedFile& picked, int options,
             int& status, uint8_t textAttr, uint8_t frameAttr, uint8_t barAttr) {
    status = 0;
    picked = PickedFile{};
    const bool save = options & PF_SAVE;
    const bool newNames = options & PF_NEW_NAMES;
    const size_t extensionLength = std::strlen(extension);

    std::vector<std::string> names = platform::listFilesWithExtension(directory, extension);
    if (save) std::erase(names, std::string(kReservedListName));
    const int count = static_cast<int>(names.size());

    if (count == 0) {
        if (!newNames) {
            MessageBox(kNoFilesLines, MSG_NOTE);
            status = NAV_ESC;
            return -1;
        }
        if (takeNewName(names, extension, directory, picked, barAttr) != 0) {
            status = NAV_ESC;
            return -1;
        }
    } else {
        FillRect(kListTop, 34, 9, 9, textAttr);
        DrawFrame(4, 33, 11, 11, textAttr, FRAME_SINGLE);
        PutText(4, 36, textAttr, "SELECT");
        SetCursor(17, 25);
        Print("Select from %u file(s) found", static_cast<unsigned>(count));
        if (newNames) {
            SetCursor(18, 23);
            Print("Press INS to enter new file name");
        }

        int first = 0, bar = 0;
        bool chosen = false;
        while (!chosen) {
            showHint(first, count, frameAttr);
            const int shown = showPage(names, first, extensionLength, textAttr);
            if (bar > shown - 1) bar = shown - 1;
            const int level = HighlightLevel();
            const int r = SelectGrid(GM_EDGEEXIT | GM_ARROWEXIT, kPageRows, kPageRows, kBarWidth,
                                     kListTop, kBarLeft, bar, barAttr, nullptr, 0);
            while (HighlightLevel() > level) HighlightPop();

            if (!IsNavCode(r)) {
                if (r < shown) {
                    const std::string& name = names[static_cast<size_t>(first + r)];
                    picked.path = platform::joinPath(directory, name);
                    picked.exists = true;
                    chosen = true;
                } else {
                    Beep();  // an empty row of a short page
                    bar = shown - 1;
                }
                continue;
            }
            switch (r) {
                case NAV_ESC:
                    status = NAV_ESC;
                    return -1;
                case NAV_UP:  // Up on the top row
                    if (first > 0)
                        --first;
                    else
                        Beep();
                    break;
                case NAV_DOWN:  // Down on the bottom row
                    if (first + kPageRows < count) {
                        ++first;
                        bar = kPageRows - 1;
                    } else {
                        Beep();
                    }
                    break;
                case NAV_PGUP:
                    if (first > kPageRows) {
                        first -= kPageRows;
                        bar = kPageRows - 1;
                    } else {
                        first = 0;
                    }
                    break;
                case NAV_PGDN:
                    if (first + kPageRows < count)
                        first += kPageRows;
                    else
                        Beep();
                    bar = 0;
                    break;
                case NAV_INS:
                    if (!newNames) break;
                    if (takeNewName(names, extension, directory, picked, barAttr) != 0) {
                        status = NAV_ESC;
                        return -1;
                    }
                    chosen = true;
                    break;
                default:
                    break;  // any other key shows the page again
            }
        }
    }

    if (save && picked.exists && MessageBox(kReplaceLines, MSG_WARNING) == MSG_ESCAPED) {
        status = NAV_ESC;
        return -1;
    }
    return 0;
}

}  // namespace tui
