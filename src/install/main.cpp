// The valinst program: installs valmor and its guide from the installer's own directory.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "install/installer.h"
#include "platform/files.h"
#include "platform/information.h"
#include "platform/locale.h"
#include "platform/terminal_console.h"
#include "tui/screen.h"

namespace {

constexpr const char* kUsage =
    "Usage: valinst\n"
    "       valinst --help | --version\n"
    "\n"
    "Installs VALMOR: copies valmor and VALMOR.DOC from the installer's own directory\n"
    "into a directory you choose (default C:\\VALMOR), creating it when asked, and offers\n"
    "to add that directory to the PATH line of AUTOEXEC.BAT on the boot drive.\n"
    "\n"
    "Options:\n"
    "  --help      show this text and exit\n"
    "  --version   show the version and exit\n"
    "Other words on the command line are ignored.\n"
    "\n"
    "Drives: a DOS drive letter stands for a host directory, set by VALINST_DRIVES,\n"
    "for example VALINST_DRIVES='C=/home/ann;D=/mnt/data'. Without it, C: is your\n"
    "home directory ($HOME) and no other drive exists. AUTOEXEC.BAT is the file of\n"
    "that name in the boot drive's directory. Copies keep their modification time\n"
    "and permission bits; a path through a symbolic link is refused. VALMOR keeps\n"
    "its settings in VALMOR.CFG and writes printed reports to a printer or to\n"
    "VALMOR.PRN; see valmor --help.\n"
    "\n"
    "Exit status: 0 always; the last line shown says how the installation ended.\n"
    "Only --help and --version end with 1, when their text cannot be written.\n";

bool g_ended = false;

// Ctrl-C, or a keyboard that is gone, ends the program from inside a key wait once the
// terminal has been restored. The installer still ends with exit code 0 and says how far it
// got.
void endedFromAKeyWait() {
    if (g_ended) return;
    std::printf("%s\n", install::outcomeText(install::outcomeIfStoppedNow()));
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    const platform::ProgramInformation information{"valinst", VALMOR_VERSION, kUsage};
    if (const int code =
            platform::answerInformationOptions(argc, argv, information, stdout, stderr);
        code >= 0)
        return code;
    platform::adoptUserLocale();
    const std::string source = platform::programDirectory(argc > 0 ? argv[0] : nullptr);
    auto terminal = platform::TerminalConsole::open({.programName = "valinst"});
    if (!terminal) return 0;
    platform::setConsole(terminal.get());
    std::atexit(endedFromAKeyWait);
    install::Outcome outcome;
    try {
        outcome = install::runInstaller(source);
    } catch (...) {
        // Memory that ran out or the like ends the dialogue, never the program: the outcome
        // line still says how far the installer got, and the exit code stays 0.
        outcome = install::outcomeIfStoppedNow();
    }
    // The terminal gets its modes and its own screen back, and the outcome stays there.
    platform::setConsole(nullptr);
    terminal.reset();
    std::printf("%s\n", install::outcomeText(outcome));
    g_ended = true;
    return 0;
}
