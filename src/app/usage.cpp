/*
 * Builds valmor's --help text from a fixed head, the catalog's calculators wrapped to at most
 * kUsageWidth columns, and a fixed tail. It then hands that text, with the program name and
 * version, to the platform layer, which answers --help and --version. usageText assembles the text
 * anew on each call, and answerInformationOptions builds it before the command line is looked at.
 */
#include "app/usage.h"

#include "catalog/catalog.h"
#include "platform/information.h"

namespace app {

namespace {

// The limit for each line of the calculator list, counting its two-blank indent.
constexpr size_t kUsageWidth = 79;

constexpr const char* kUsageHead =
    "Usage: valmor [/B] [/C] [/M] [/V] [/P] [/R]\n"
    "       valmor CALCULATOR [OPTIONS]\n"
    "       valmor --help | --version\n"
    "\n"
    "VALMOR, a personal-finance calculator for an 80 x 25 text terminal.\n"
    "\n"
    "Options (a letter after \"/\", in either case; a later option wins):\n"
    "  /B  monochrome colours          /C  colour colours\n"
    "  /M  direct video output         /V  video output through the display service\n"
    "  /P  no printer status check     /R  check the printer status before printing\n"
    "  Any of these saves the settings to VALMOR.CFG.\n"
    "  -h, --help show this text and exit\n"
    "  --version  show the version and exit\n"
    "Other words after these options are ignored.\n"
    "\n"
    "Calculators without the full screen (no terminal needed; results on standard\n"
    "output as text, CSV or JSON; \"valmor CALCULATOR --help\" lists the options):\n";
// Here the catalog's calculators are listed, then:
constexpr const char* kUsageTail =
    "  valmor loan --years 30 --rate 6.5 --amount 200000 --extra 100 --table yearly\n"
    "  valmor savings --years 10 --rate 6 --goal 20000 --table every --format csv\n"
    "  valmor tvm --n 360 --pv 200000 --pmt -1264.14 --fv 0 --format json\n"
    "\n"
    "Settings: VALMOR.CFG, looked for beside the program, then in the current\n"
    "directory, then along PATH, then in ~/.config/valmor (first, for a program\n"
    "installed as in /usr/bin); a file that others could write or replace is skipped\n"
    "with a note. Saved where it was found, but never beside an installed program\n"
    "or in a system directory; else beside a copy of the program in a directory of\n"
    "your own; else in ~/.config/valmor.\n"
    "Reports: the printer chosen in the setup, or the file VALMOR.PRN in the current\n"
    "directory. LPT1 to LPT3 are /dev/lp0..2 (or /dev/usb/lp0..2) where the machine\n"
    "has them, else print spooler destinations, mapped by VALMOR_PRINTERS (for\n"
    "example 'LPT1=office;LPT2=pdf'); without it LPT1 is the default destination.\n"
    "Retirement plans (*.RPF): beside a copy of the program in a directory of your\n"
    "own, else in ~/.local/share/valmor. The user's guide VALMOR.DOC: beside the\n"
    "program, else in ../share/doc/valmor from the program's directory.\n"
    "\n"
    "Exit status: 0 after QUIT; 3 after Ctrl-C or when the terminal goes away;\n"
    "1 when the terminal cannot be used. Calculators: 0 with results, 1 when the\n"
    "inputs are rejected, 2 for an unknown calculator or option or a bad value.\n"
    "--help and --version: 0, or 1 when the text cannot be written.\n";

}  // namespace

// Each word is a calculator's name followed by the labels of its IN_TEXT inputs, with a comma
// after every word but the last. A word moves to a new line only when the current line is not
// empty and " " plus the word would pass width. A word longer than width therefore still gets a
// line of its own. For width 79, a 70-character line takes "savings," (70 + 1 + 8 = 79) but not a
// 9-character word.
std::string calculatorList(std::span<const catalog::Calculator> list, size_t width) {
    std::string text, line;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string word(list[i].name);
        for (const catalog::Input& input : list[i].inputs)
            if (input.kind == catalog::IN_TEXT) {
                word += ' ';
                word += input.label;
            }
        if (i + 1 < list.size()) word += ",";
        // Only an empty line skips this check, so the first word of each line is placed whatever
        // its length.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            text += line + "\n";
            line.clear();
        }
        line += line.empty() ? "  " + word : " " + word;
    }
    // The last, unfinished line still gets its newline; an empty list gives an empty string.
    return line.empty() ? text : text + line + "\n";
}

std::string usageText() {
    return kUsageHead + calculatorList(catalog::calculators(), kUsageWidth) + kUsageTail;
}

int answerInformationOptions(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    // Kept in a local so that the pointer from c_str() stays valid for the whole platform call.
    const std::string usage = usageText();
    return platform::answerInformationOptions(argc, argv, {"valmor", VALMOR_VERSION, usage.c_str()},
                                              out, err);
}

}  // namespace app
