// What the command line's charts need to know of where they are written: the width of the
// terminal standard output goes to, and whether the locale's characters are UTF-8.
#pragma once

namespace platform {

// The columns of the terminal on fd as the terminal reports them; 0 when fd is no terminal
// or reports no size.
int terminalColumns(int fd);

// True when the locale these variables name (the first set and non-empty of LC_ALL,
// LC_CTYPE and LANG, as the C library picks them) has UTF-8 characters: its codeset is
// "UTF-8" or "utf8" in any case. Null or empty names count as unset; none set is "C".
bool utf8LocaleNamed(const char* lcAll, const char* lcCtype, const char* lang);

// The same for this process's environment.
bool utf8Locale();

}  // namespace platform
