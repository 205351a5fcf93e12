#include "app/shell.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>

#include "app/functions.h"
#include "calc/calc_pattern.h"
#include "config/color_scheme.h"
#include "config/config.h"
#include "help/help.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/printer.h"
#include "platform/scramble.h"
#include "report/sink.h"
#include "retire/plan_files.h"
#include "setup/setup_menu.h"
#include "tui/menu.h"
#include "tui/message.h"
#include "tui/screen.h"

namespace app {

namespace {

ShellState g_shell;

// Title texts, held scrambled in the program's data and restored once at start-up.
auto g_programTitle = platform::scrambled("VALMOR Personal Finance Calculator");
auto g_makerLine = platform::scrambled("the VALMOR developers");
auto g_secondTitle = platform::scrambled("Loans - Savings - Withdrawals - Retirement Planning");
bool g_titlesRestored = false;

void restoreTitleTexts() {
    if (g_titlesRestored) return;
    g_titlesRestored = true;
    platform::unscrambleInPlace(g_programTitle.data());
    platform::unscrambleInPlace(g_makerLine.data());
    platform::unscrambleInPlace(g_secondTitle.data());
}

constexpr const char* kF2Prompt =
    " F2:Change Setup - Screen Colors, Printer Setup, Display Format etc.                  ";

// F1: the help for the place it was pressed.
void helpKey() {
    help::RunHelp({helpTopicOf(g_shell.runningFunction), helpTopicOf(g_shell.rememberedEntry),
                   setup::InSetupMenu()});
}

}  // namespace

const tui::MenuDef kMainMenu = {"[ Main  Menu ]", kMainMenuEntries.data()};

ShellState& shellState() {
    return g_shell;
}
void resetShellState() {
    g_shell = ShellState{};
}

void resetProgramState() {
    platform::resetCountrySettings();
    platform::resetPrinterSeams();
    calc::resetFrequencyChoice();
    config::resetConfigurationPath();
    config::setConfigDefaults();
    setup::ResetSetupMenuState();
    report::resetReportSink();
    for (const MainFunction& function : kMainFunctions)
        if (function.reset) function.reset();
    resetShellState();
    // The screen layer last: the colour defaults above asked the display whether it is
    // monochrome, which a fresh program has not done yet.
    tui::ResetScreenState();
    tui::ResetSelectionState();
    tui::ResetMessageState();
}

const char* programTitle() {
    return g_programTitle.data();
}
const char* makerLine() {
    return g_makerLine.data();
}
const char* secondTitleLine() {
    return g_secondTitle.data();
}

StartOptions parseOptions(int argc, const char* const* argv) {
    StartOptions o;
    for (int i = 1; i < argc; ++i) {
        const char* w = argv[i];
        if (!w || w[0] != '/') continue;
        switch (std::toupper(static_cast<unsigned char>(w[1]))) {
            case 'B':
                o.colorFlag = 0;
                break;
            case 'C':
                o.colorFlag = 1;
                break;
            case 'M':
                o.videoMode = 0;
                break;
            case 'V':
                o.videoMode = 1;
                break;
            case 'P':
                o.printerCheck = 1;
                break;
            case 'R':
                o.printerCheck = 0;
                break;
            default:
                continue;
        }
        o.any = true;
    }
    return o;
}

void startUp(int argc, const char* const* argv, const char* programDirectory) {
    config::SetupConfig& cfg = config::setupConfig();
    // The screen layer with the country settings, and direct output.
    platform::readCountrySettings();
    tui::DetectDisplay();
    tui::SetServiceOutput(false);
    // Printer LPT1 with no stream open, the program directory and configuration path,
    // and the start values of the settings and of the table and compounding frequencies.
    report::closeReportStream();
    config::setProgramDirectory(programDirectory
                                    ? std::string(programDirectory)
                                    : platform::programDirectory(argc > 0 ? argv[0] : nullptr));
    std::snprintf(g_shell.programDirectory, sizeof g_shell.programDirectory, "%s",
                  config::programDirectory().c_str());
    unsigned generation = cfg.printerGeneration;
    cfg = config::SetupConfig{};
    cfg.printerGeneration = generation + 1;
    calc::resetFrequencyChoice();
    // A monochrome display forces the monochrome colours.
    if (tui::IsMonochrome()) cfg.colorFlag = 0;
    // Command-line options take effect at once and are remembered: they win over the
    // loaded configuration below.
    const StartOptions opts = parseOptions(argc, argv);
    if (opts.colorFlag >= 0) cfg.colorFlag = static_cast<uint16_t>(opts.colorFlag);
    if (opts.videoMode >= 0) tui::SetServiceOutput(opts.videoMode == 1);
    if (opts.printerCheck >= 0) cfg.printerCheck = static_cast<uint16_t>(opts.printerCheck);
    // 80 x 25 text mode with the cursor hidden.
    tui::HideCursor();
    // F1 help and F2 setup, from every key wait.
    tui::SetFunctionKeyHandler(helpKey, 0);
    tui::SetFunctionKeyHandler(setup::SetupKeyHandler, 1);
    // Default colours.
    config::resetColorsToDefaults();
    // Load VALMOR.CFG; without one the values above stay.
    config::loadConfiguration();
    // Saves killed before their rename left temporary files where plans and the settings
    // are saved: they go now, whatever file they were for.
    // These are often one directory (all beside the program): each is looked through once.
    const time_t now = time(nullptr);
    const std::string saveDirectories[] = {config::programDirectory(),
                                           platform::directoryOf(config::configurationPath()),
                                           retire::planDirectory()};
    for (size_t k = 0; k < std::size(saveDirectories); ++k)
        if (std::find(saveDirectories, saveDirectories + k, saveDirectories[k]) ==
            saveDirectories + k)
            platform::removeStaleTemporaries(saveDirectories[k], now);
    // The options win over the loaded values.
    if (opts.colorFlag >= 0) {
        cfg.colorFlag = static_cast<uint16_t>(opts.colorFlag);
        config::resetColorsToDefaults();
    }
    if (opts.videoMode >= 0) {
        cfg.videoMode = static_cast<uint16_t>(opts.videoMode);
        tui::SetServiceOutput(opts.videoMode == 1);
    }
    // With options: /P or /R, then save the configuration.
    if (opts.any) {
        if (opts.printerCheck >= 0) cfg.printerCheck = static_cast<uint16_t>(opts.printerCheck);
        config::saveConfiguration();
    }
    // Restore the scrambled texts.
    restoreTitleTexts();
    report::restoreTrailerTexts();
    // Ctrl-C and device errors are met by the terminal console and the report sink.
    // The calculators' input records get their start values here.
    calc::resetCalculator(calc::kLoanPayment, calc::calculatorStates().loan);
    // The main loop starts on the first entry.
    g_shell.rememberedEntry = 0;
    g_shell.runningFunction = -1;
}

void drawMainScreen() {
    const uint8_t bg = config::color(config::CLR_MAIN_BACKGROUND);
    const uint8_t prompt = config::color(config::CLR_BOTTOM_PROMPT);
    tui::SetColorSwitch(config::setupConfig().colorFlag != 0);
    tui::ClearScreen(bg);
    tui::DrawFrame(0, 0, 22, 79, bg, tui::FRAME_SINGLE);
    const int titleLen =
        static_cast<int>(std::strlen(programTitle()) + 4 + std::strlen(makerLine()));
    tui::SetCursor(0, 38 - titleLen / 2);
    tui::PrintAt(" %s%s%s ", bg, programTitle(), " by ", makerLine());
    tui::SetCursor(1, 39 - static_cast<int>(std::strlen(secondTitleLine())) / 2);
    tui::PrintAt("%s", bg, secondTitleLine());
    tui::PutText(23, 0, prompt, kF2Prompt);
    tui::PutRun(24, 0, ' ', prompt, 80);
    tui::PutText(24, 0, prompt, " F1:Help Menu");
    tui::PutText(24, 16, prompt, "General Help");
    tui::PutText(24, 31, prompt, "Function Help");
    tui::PutText(24, 46, prompt, "Print Manual");
}

int mainLoop() {
    for (;;) {
        drawMainScreen();
        int choice;
        do {
            choice = tui::RunMenu(kMainMenu, tui::MF_SHADOW | tui::MF_HOTKEYS, 1,
                                  config::mainMenuStyle(), g_shell.rememberedEntry);
            g_shell.rememberedEntry = choice;
        } while (choice < 0 || choice >= static_cast<int>(kMainFunctions.size()));
        const MainFunction& function = kMainFunctions[static_cast<std::size_t>(choice)];
        if (!function.run) {
            tui::ClearScreen(tui::ATTR_NORMAL);
            tui::ShowCursor();
            tui::Present();
            return 0;
        }
        g_shell.runningFunction = choice;
        function.run();
        g_shell.runningFunction = -1;
    }
}

}  // namespace app
