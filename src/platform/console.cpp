/*
 * Keeps the one console in use: setConsole stores it, and console() returns it or aborts the
 * program when none is set.
 */
#include "platform/console.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
Console* g_console = nullptr;
}

Console& console() {
    if (!g_console) {
        std::fputs("valmor: no console\n", stderr);
        std::abort();
    }
    return *g_console;
}

// Passing null clears it, so hasConsole turns false again.
void setConsole(Console* c) {
    g_console = c;
}

bool hasConsole() {
    return g_console != nullptr;
}

}  // namespace platform
