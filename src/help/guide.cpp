// Printing the user's guide: the file goes to the printer port character by character, its
// own form feeds making the pages; the report sink's margins, header and footer are not
// applied to it.
#include <cstdio>
#include <cstring>

#include "config/color_scheme.h"
#include "config/config.h"
#include "help/help.h"
#include "platform/files.h"
#include "report/sink.h"
#include "tui/menu.h"
#include "tui/message.h"
#include "tui/screen.h"

namespace help {

namespace {

constexpr int kFormFeed = 12;

const char* const kPortRequiredLines[] = {
    "A printer port must be selected to output the user's guide.  ",
    "Use F2 setup screen to select a printer port.",
    "*",
};
const char* const kGuideMissingLines[] = {
    "The user's guide file was not found.  To use this function  ",
    "the file VALMOR.DOC must be located in the same directory",
    "as your VALMOR.EXE program file.",
    "*",
};

constexpr tui::MenuEntry kConfirmEntries[] = {
    {0, "Go ahead and print the user's guide"},
    {0, "No ... don't print, return to VALMOR"},
    {0, "*"},
};
const tui::MenuDef kConfirmMenu = {"[SELECT]", kConfirmEntries};

int Length(const char* s) {
    return static_cast<int>(std::strlen(s));
}

// Lines from row, each starting at the column that centres the first of them.
int WriteCentredBlock(int row, const char* const* lines, int count, uint8_t attr) {
    const int col = 39 - Length(lines[0]) / 2;
    for (int i = 0; i < count; ++i) tui::PutText(row + i, col, attr, lines[i]);
    return row + count;
}

void ShowPageCounter(unsigned page, uint8_t attr) {
    tui::SetCursor(16, 35);
    tui::PrintAt("Page %u", attr, page);
    tui::Present();
}

// The file as a text stream: a CR before an LF is part of the line end.
struct GuideReader {
    std::FILE* file = nullptr;
    int next() {
        int c = std::getc(file);
        if (c == '\r') {
            int after = std::getc(file);
            if (after == '\n') return after;
            if (after != EOF) std::ungetc(after, file);
        }
        return c;
    }
};

// Reads a waiting key, if any; true when it is Esc. Other keys (an extended key is two
// reads) are dropped.
bool EscPressed() {
    if (!tui::KeyWaiting()) return false;
    int key = tui::WaitKeyRaw();
    if (key == 0) {
        tui::WaitKeyRaw();
        return false;
    }
    return key == tui::KC_ESC;
}

}  // namespace

std::string guidePath() {
    return platform::findProgramDocument(config::programDirectory(), kGuideFileName);
}

void PrintUserGuide() {
    const config::SetupConfig& cfg = config::setupConfig();
    if (cfg.printerIndex > 2) {
        tui::MessageBox(kPortRequiredLines, tui::MSG_ERROR);
        return;
    }
    const uint8_t text = config::color(config::CLR_OUTPUT_TEXT);
    tui::ClearScreen(text);
    tui::DrawFrame(0, 0, 24, 79, config::color(config::CLR_OUTPUT_TITLE), tui::FRAME_SINGLE);
    constexpr const char* kTitle = " Print User's Guide ";
    tui::PutTextKeepAttr(0, 39 - Length(kTitle) / 2, kTitle);

    char portLine[64];
    std::snprintf(portLine, sizeof portLine, "Currently the printer port is set to: %s",
                  cfg.deviceName);
    const char* const intro[] = {
        "The documentation for VALMOR is printed by this function. The user's guide",
        "will be sent out the LPTx port as configured in the F2 setup screen",
        "",
        portLine,
    };
    int row = WriteCentredBlock(2, intro, 4, text);
    tui::SetCursor(row - 1, 39 - Length(intro[0]) / 2 + Length(portLine));

    const int choice = tui::RunMenu(kConfirmMenu, tui::MF_SAVE | tui::MF_SHADOW | tui::MF_HOTKEYS,
                                    1, config::submenuStyle(), 0);
    row = tui::CursorRow() + 2;
    if (choice != 0) {
        const char* const note[] = {
            "The file VALMOR.DOC contains the user's guide.  You",
            "may want to view or print this file at some point.",
            "",
            "Press any key to return to VALMOR...",
        };
        WriteCentredBlock(row + 3, note, 4, text);
        tui::WaitKey();
        return;
    }

    // Only a regular file: a device or a pipe of that name would never end or never open.
    const std::string path = guidePath();
    GuideReader guide{platform::isRegularFile(path) ? std::fopen(path.c_str(), "rb") : nullptr};
    if (!guide.file) {
        tui::MessageBox(kGuideMissingLines, tui::MSG_ERROR);
        return;
    }
    if (report::startPrintJob() != 0) {
        std::fclose(guide.file);
        return;
    }
    constexpr const char* kPrinting = "The VALMOR user's guide is being printed.";
    constexpr const char* kStop = "--- PRESS ESC TO STOP PRINTING ---";
    tui::PutText(10, 39 - Length(kPrinting) / 2, text, kPrinting);
    tui::PutText(12, 39 - Length(kStop) / 2, text, kStop);
    unsigned page = 1;
    ShowPageCounter(page, text);

    // A printer error ends the job (the sink has told the user and closed the port).
    for (int c = guide.next(); c != EOF && report::reportStreamOpen(); c = guide.next()) {
        if (EscPressed()) {
            std::fclose(guide.file);
            report::flushReport();
            return;
        }
        c &= 0x7F;
        if (c != 0) report::reportRawChar(c);
        if (c == kFormFeed) ShowPageCounter(++page, text);
    }
    report::reportRawChar(kFormFeed);
    report::flushReport();
    report::resetReportLineCount();
    std::fclose(guide.file);
}

}  // namespace help
