#include "setup/setup_menu.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "config/color_scheme.h"
#include "config/config.h"
#include "report/sink.h"
#include "setup/setup_dialogs.h"
#include "tui/message.h"
#include "tui/screen.h"

namespace setup {

namespace {

struct SetupMenuState {
    bool inSetup = false;
    int item = 0;  // the highlighted item, kept while the menu runs
};
SetupMenuState g_state;

// An entry whose hot key is the first place of letter in its text.
constexpr tui::MenuEntry entry(const char* text, char letter) {
    int pos = 0;
    while (text[pos] != '\0' && text[pos] != letter) ++pos;
    return {text[pos] == letter ? pos : 0, text};
}

constexpr tui::MenuEntry kSetupEntries[] = {
    entry(" Colors:   Select Screen Colors", 'S'),
    entry("           Reset to Color Default Choices", 'C'),
    entry("           Reset to Monochrome Default Choices", 'M'),
    entry(" Output Format: Payment Number or Payment Date", 'u'),
    entry(" Printer:  Select Printer Port", 'P'),
    entry("           Set Top/Bottom Margin", 'B'),
    entry("           Set Lines Per Page", 'i'),
    entry("           Printer Output Setup String", 'O'),
    entry("           Set Print Header File Name", 'a'),
    entry("           Set Print Footer File Name", 'o'),
    entry(" Save:     Save Setup To Configuration File", 'T'),
    entry(" Load:     Load Setup From Configuration File", 'L'),
    entry(" Done:     QUIT Setup Menu", 'Q'),
    {0, "*"},
};

constexpr const char* kSetupTitle = "< Setup User Preferences >";
constexpr const char* kHelpNote = " Press F1 for help ";
constexpr int kScreenCells = 25 * tui::kCols;

int centred(const char* text) {
    return (tui::kCols - static_cast<int>(std::strlen(text))) / 2;
}

// After a load the colour flag may differ; message boxes follow it.
void followColorFlag() {
    tui::SetColorSwitch(config::setupConfig().colorFlag != 0);
}

}  // namespace

const tui::MenuDef kSetupMenu = {"[ VALMOR Setup Menu ]", kSetupEntries};

bool InSetupMenu() {
    return g_state.inSetup;
}

void ResetSetupMenuState() {
    g_state = SetupMenuState{};
}

void DrawSetupScreen() {
    const uint8_t background = config::color(config::CLR_OUTPUT_BACKGROUND);
    tui::ClearScreen(background);
    tui::DrawFrame(0, 0, 24, tui::kCols - 1, background, tui::FRAME_DOUBLE);
    tui::PutText(0, centred(kSetupTitle), color(config::CLR_OUTPUT_TEXT) | 0x08, kSetupTitle);
    tui::PutTextKeepAttr(24, centred(kHelpNote), kHelpNote);
}

void RunSetupItem(int item) {
    switch (item) {
        case SI_SELECT_COLORS:
            EditScreenColors();
            break;
        case SI_COLOR_DEFAULTS:
            ResetColors(1);
            followColorFlag();
            break;
        case SI_MONOCHROME_DEFAULTS:
            ResetColors(0);
            followColorFlag();
            break;
        case SI_OUTPUT_FORMAT:
            ChooseOutputFormat();
            break;
        case SI_PRINTER_PORT:
            ChoosePrinter();
            break;
        case SI_MARGIN:
            EditMargin();
            break;
        case SI_LINES_PER_PAGE:
            EditLinesPerPage();
            break;
        case SI_SETUP_STRING:
            EditSetupString();
            break;
        case SI_HEADER_NAME:
            EditHeaderName();
            break;
        case SI_FOOTER_NAME:
            EditFooterName();
            break;
        case SI_SAVE:
            config::saveConfiguration();  // a failure is shown in a message box
            break;
        case SI_LOAD:
            // Nothing changes and nothing is shown when no file is found. A loaded file
            // may name another printer: the open stream is closed for the next job.
            if (config::loadConfiguration() == 0) {
                report::closeReportStream();
                followColorFlag();
            }
            break;
        default:
            break;
    }
}

void RunSetupMenu() {
    tui::SelectionState selection;
    tui::SaveSelectionState(selection);
    g_state.inSetup = true;
    g_state.item = 0;
    const int count = tui::MenuEntryCount(kSetupMenu);
    for (;;) {
        // Redrawn on every pass, so colour changes show on the setup screen at once.
        DrawSetupScreen();
        const int chosen = tui::RunMenu(kSetupMenu, tui::MF_SAVE | tui::MF_SHADOW | tui::MF_HOTKEYS,
                                        1, config::submenuStyle(), g_state.item);
        // Esc, Done, or a menu that could not run.
        if (chosen < 0 || chosen >= count || chosen == SI_DONE) break;
        g_state.item = chosen;
        RunSetupItem(chosen);
    }
    tui::RestoreSelectionState(selection);
    g_state.inSetup = false;
}

void SetupKeyHandler() {
    // The whole screen fits a fixed buffer, so the handler never fails to save it.
    std::array<uint8_t, kScreenCells * 2> cells;
    tui::SaveRect(cells.data(), 0, kScreenCells);
    const int row = tui::CursorRow();
    const int col = tui::CursorCol();
    const bool visible = tui::IsCursorVisible();

    RunSetupMenu();

    tui::RestoreRect(cells.data(), 0, kScreenCells);
    tui::SetCursor(row, col);
    if (visible)
        tui::ShowCursor();
    else
        tui::HideCursor();
}

}  // namespace setup
