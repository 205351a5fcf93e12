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
    volatile sig_atomic_t continued = 0;
    sigset_t oldMask{};
    std::terminate_handler oldTerminate = nullptr;
};
SessionState g_session;

// Every signal whose default action ends the process (the real-time signals are added at
// run time: their numbers are not constants).
constexpr std::array<int, 22> kFixedFatalSignals = {
    SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGSEGV,   SIGBUS,   SIGFPE,  SIGILL,
    SIGABRT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,  SIGXCPU, SIGXFSZ,
    SIGSYS,  SIGTRAP, SIGPIPE, SIGIO,   SIGPWR,    SIGSTKFLT};
// The first of them take over a handler that is already installed and chain to it.
constexpr size_t kChainedSignals = 9;
constexpr size_t kMaxFatalSignals = kFixedFatalSignals.size() + 64;
int g_fatalSignals[kMaxFatalSignals] = {};
size_t g_fatalCount = 0;
struct sigaction g_oldFatal[kMaxFatalSignals];
bool g_installedFatal[kMaxFatalSignals] = {};
struct sigaction g_oldWinch;
struct sigaction g_oldCont;

void listFatalSignals() {
    g_fatalCount = 0;
    for (int sig : kFixedFatalSignals) g_fatalSignals[g_fatalCount++] = sig;
    for (int sig = SIGRTMIN; sig <= SIGRTMAX && g_fatalCount < kMaxFatalSignals; ++sig)
        g_fatalSignals[g_fatalCount++] = sig;
}
bool g_atexitRegistered = false;

int fatalIndex(int sig) {
    for (size_t i = 0; i < g_fatalCount; ++i)
        if (g_fatalSignals[i] == sig) return static_cast<int>(i);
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

void onContinue(int) {
    g_session.continued = 1;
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

    // Handlers go in before ncurses starts, so it keeps its own off these signals. Every
    // signal is held back while they change, so none comes between a handler going in and
    // the record of the one it replaced; those that came are delivered at the end.
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &g_session.oldMask);
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = onFatalSignal;
    listFatalSignals();
    for (size_t i = 0; i < g_fatalCount; ++i) {
        // One call puts the handler in and returns the disposition before; in the few cases
        // where that must stay, it goes back at once.
        struct sigaction& old = g_oldFatal[i];
        g_installedFatal[i] = false;
        if (sigaction(g_fatalSignals[i], &sa, &old) != 0) continue;
        // A signal the program was started to ignore (nohup), or has chosen to ignore
        // (SIGPIPE), stays ignored.
        const bool ignored = !(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN;
        // A handler already there is chained to for the termination and crash signals
        // (a sanitizer reports the crash); any other signal with a handler of its own
        // (a profiler's SIGPROF, say) is left to it, since it does not end the program.
        const bool ownHandler = (old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL;
        if (ignored || (ownHandler && i >= kChainedSignals)) {
            sigaction(g_fatalSignals[i], &old, nullptr);
            continue;
        }
        g_installedFatal[i] = true;
    }
    struct sigaction flag;
    std::memset(&flag, 0, sizeof flag);
    sigemptyset(&flag.sa_mask);
    flag.sa_handler = onResize;  // no SA_RESTART: a wait returns at once
    sigaction(SIGWINCH, &flag, &g_oldWinch);
    flag.sa_handler = onContinue;
    sigaction(SIGCONT, &flag, &g_oldCont);

    // The program's own mask again, with SIGWINCH and SIGCONT held back.
    sigset_t block = g_session.oldMask;
    sigaddset(&block, SIGWINCH);
    sigaddset(&block, SIGCONT);
    sigprocmask(SIG_SETMASK, &block, nullptr);
    waitMask_ = g_session.oldMask;
    sigdelset(&waitMask_, SIGWINCH);
    sigdelset(&waitMask_, SIGCONT);

    g_session.oldTerminate = std::set_terminate(onTerminate);
    if (!g_atexitRegistered) g_atexitRegistered = std::atexit(onExit) == 0;
    g_session.armed.store(1);
}

TerminalSession::~TerminalSession() {
    emergencyRestoreTerminal();  // no-op after a normal end (disarmed)
    std::set_terminate(g_session.oldTerminate);
    for (size_t i = 0; i < g_fatalCount; ++i)
        if (g_installedFatal[i]) sigaction(g_fatalSignals[i], &g_oldFatal[i], nullptr);
    sigaction(SIGWINCH, &g_oldWinch, nullptr);
    sigaction(SIGCONT, &g_oldCont, nullptr);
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

bool TerminalSession::takeContinueFlag() {
    if (!g_session.continued) return false;
    g_session.continued = 0;
    return true;
}

void TerminalSession::raiseContinueFlag() {
    g_session.continued = 1;
}

}  // namespace platform
