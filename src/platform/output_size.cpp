/*
 * Reads the terminal width on a file descriptor and decides from the locale variables whether
 * output may use UTF-8 characters.
 */
#include "platform/output_size.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace platform {

int terminalColumns(int fd) {
    if (!isatty(fd)) return 0;
    winsize ws{};
    if (ioctl(fd, TIOCGWINSZ, &ws) != 0) return 0;
    return ws.ws_col;
}

bool utf8LocaleNamed(const char* lcAll, const char* lcCtype, const char* lang) {
    const char* name = "C";
    // The first non-null, non-empty variable wins; with none, "C" has no dot and gives false.
    for (const char* candidate : {lcAll, lcCtype, lang})
        if (candidate && *candidate) {
            name = candidate;
            break;
        }
    std::string lower;
    // A modifier after '@' is dropped: "en_US.UTF-8@euro" becomes "en_us.utf-8", codeset "utf-8",
    // true.
    for (const char* p = name; *p && *p != '@'; ++p)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    const size_t dot = lower.find('.');
    if (dot == std::string::npos) return false;
    const std::string codeset = lower.substr(dot + 1);
    return codeset == "utf-8" || codeset == "utf8";
}

bool utf8Locale() {
    return utf8LocaleNamed(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

}  // namespace platform
