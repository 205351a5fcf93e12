#include <csignal>
#include <cstdio>

#include "app/shell.h"
#include "config/config.h"
#include "platform/locale.h"
#include "platform/terminal_console.h"
#include "tui/screen.h"

namespace app {

// The program on the real terminal: the console is created and owned here; Ctrl-C and
// fatal signals end the process from inside the console with the terminal restored.
int runProgram(int argc, char** argv) {
    // A reader that went away (a printer pipe, a closed terminal) must never end the
    // program in the middle of a write: such writes fail and are handled where they happen.
    std::signal(SIGPIPE, SIG_IGN);
    platform::adoptUserLocale();
    // Settings that someone else could have planted are not loaded; the user learns of each
    // here, before the screen takes the terminal.
    for (const config::IgnoredSettings& file : config::untrustedConfigurations())
        std::fprintf(stderr, "valmor: ignoring the settings in %s: %s\n", file.path.c_str(),
                     file.reason.c_str());
    auto terminal = platform::TerminalConsole::open({.programName = "valmor"});
    if (!terminal) return 1;
    platform::setConsole(terminal.get());
    startUp(argc, argv);
    int code = mainLoop();
    terminal->finish();
    platform::setConsole(nullptr);
    return code;
}

}  // namespace app
