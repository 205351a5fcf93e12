#include "platform/terminal_session.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/files.h"

namespace platform {

namespace {

// Everything the emergency restore reads lives here, filled before it is armed.
struct SessionState {
    bool active = false;
    std::atomic<int> armed{0};
    int inFd = -1;
    int outFd = -1;
    bool haveModes = false;
    termios modes{};
    char restore[512] = {};
    size_t restoreLen = 0;
    volatile sig_atomic_t resized = 0;
    sigset_t oldMask{};
    std::terminate_handler oldTerminate = nullptr;
};
SessionState g_session;

constexpr std::array<int, 9> kFatalSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                              SIGBUS,  SIGFPE, SIGILL, SIGABRT};
struct sigaction g_oldFatal[kFatalSignals.size()];
bool g_installedFatal[kFatalSignals.size()] = {};
struct sigaction g_oldWinch;
bool g_atexitRegistered = false;

int fatalIndex(int sig) {
    for (size_t i = 0; i < kFatalSignals.size(); ++i)
        if (kFatalSignals[i] == sig) return static_cast<int>(i);
    return -1;
}

void onFatalSignal(int sig) {
    const int saved = errno;
    emergencyRestoreTerminal();
    // Hand the signal to the disposition the program had before the session (the
    // default action ends the process; a sanitizer's handler reports the crash).
    const int i = fatalIndex(sig);
    if (i >= 0) sigaction(sig, &g_oldFatal[i], nullptr);
    raise(sig);  // blocked until this handler returns
    errno = saved;
}

void onResize(int) {
    g_session.resized = 1;
}

void onTerminate() {
    emergencyRestoreTerminal();
    std::terminate_handler old = g_session.oldTerminate;
    if (old) old();
    std::abort();
}

void onExit() {
    emergencyRestoreTerminal();
}

}  // namespace

void emergencyRestoreTerminal() {
    if (g_session.armed.exchange(0) == 0) return;
    if (g_session.restoreLen > 0)
        writeAll(g_session.outFd, g_session.restore, g_session.restoreLen);
    if (g_session.haveModes) tcsetattr(g_session.inFd, TCSANOW, &g_session.modes);
}

TerminalSession::TerminalSession(int inFd, int outFd) {
    g_session.active = true;
    g_session.inFd = inFd;
    g_session.outFd = outFd;
    g_session.haveModes = isatty(inFd) && tcgetattr(inFd, &g_session.modes) == 0;
    g_session.restoreLen = 0;
    g_session.resized = 0;

    // Handlers go in before ncurses starts, so it keeps its own off these signals.
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = onFatalSignal;
    for (size_t i = 0; i < kFatalSignals.size(); ++i) {
        struct sigaction old;
        sigaction(kFatalSignals[i], nullptr, &old);
        g_installedFatal[i] = false;
        // A signal the program was started to ignore (nohup) stays ignored.
        if (old.sa_handler == SIG_IGN && !(old.sa_flags & SA_SIGINFO)) continue;
        if (sigaction(kFatalSignals[i], &sa, &g_oldFatal[i]) == 0) g_installedFatal[i] = true;
    }
    struct sigaction winch;
    std::memset(&winch, 0, sizeof winch);
    sigemptyset(&winch.sa_mask);
    winch.sa_handler = onResize;  // no SA_RESTART: a wait returns at once
    sigaction(SIGWINCH, &winch, &g_oldWinch);

    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGWINCH);
    sigprocmask(SIG_BLOCK, &block, &g_session.oldMask);
    waitMask_ = g_session.oldMask;
    sigdelset(&waitMask_, SIGWINCH);

    g_session.oldTerminate = std::set_terminate(onTerminate);
    if (!g_atexitRegistered) g_atexitRegistered = std::atexit(onExit) == 0;
    g_session.armed.store(1);
}

TerminalSession::~TerminalSession() {
    emergencyRestoreTerminal();  // no-op after a normal end (disarmed)
    std::set_terminate(g_session.oldTerminate);
    for (size_t i = 0; i < kFatalSignals.size(); ++i)
        if (g_installedFatal[i]) sigaction(kFatalSignals[i], &g_oldFatal[i], nullptr);
    sigaction(SIGWINCH, &g_oldWinch, nullptr);
    sigprocmask(SIG_SETMASK, &g_session.oldMask, nullptr);
    g_session.active = false;
}

bool TerminalSession::active() {
    return g_session.active;
}

void TerminalSession::setRestoreSequence(std::string_view bytes) {
    // Disarmed while the buffer changes, so a signal never reads half of it.
    const int wasArmed = g_session.armed.exchange(0);
    const size_t n =
        bytes.size() < sizeof g_session.restore ? bytes.size() : sizeof g_session.restore - 1;
    std::memcpy(g_session.restore, bytes.data(), n);
    g_session.restoreLen = n;
    g_session.armed.store(wasArmed);
}

void TerminalSession::disarm() {
    g_session.armed.store(0);
}

bool TerminalSession::takeResizeFlag() {
    if (!g_session.resized) return false;
    g_session.resized = 0;
    return true;
}

void TerminalSession::raiseResizeFlag() {
    g_session.resized = 1;
}

}  // namespace platform
