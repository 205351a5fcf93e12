// The one owner of the terminal's modes while the terminal console runs. It saves the
// keyboard's terminal modes, and until it is disarmed an emergency restore puts the
// display and the modes back when the process ends abnormally: on every signal whose
// default action ends the process (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGALRM,
// SIGXCPU, the real-time signals and the rest), on a crash (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT), through std::terminate and on an exit() that skipped the normal end.
// A signal that is ignored when the session starts (SIGPIPE, which the program ignores
// from its start, or anything nohup ignores) stays ignored. The restore is
// async-signal-safe: it writes prepared bytes and resets the saved modes, nothing else.
// The fatal signal is then delivered again to the disposition the program had before,
// so the process still ends the way it would have (exit status 128 + the signal).
//
// SIGWINCH and SIGCONT only set flags. They stay blocked while the session lives, except
// inside the console's waits (ppoll with waitMask()), so neither can slip in between the
// check of its flag and the wait, nor interrupt a write to the terminal.
#pragma once

#include <signal.h>

#include <string_view>

namespace platform {

class TerminalSession {
  public:
    // Takes ownership of the terminal on inFd/outFd. Only one session can be active:
    // check active() first.
    TerminalSession(int inFd, int outFd);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    static bool active();

    // The bytes that put the display back (attributes off, cursor shown, keypad and
    // alternate screen left); written by the emergency restore. At most 511 bytes.
    void setRestoreSequence(std::string_view bytes);

    // The terminal has been given back normally (endwin): the emergency restore does
    // nothing from now on. The handlers stay until the session is destroyed.
    void disarm();

    // True once after each SIGWINCH.
    static bool takeResizeFlag();
    // For tests: behave as if SIGWINCH had arrived.
    static void raiseResizeFlag();
    // True once after each SIGCONT (the program was stopped and goes on).
    static bool takeContinueFlag();
    static void raiseContinueFlag();

    // The signal mask to wait with: the program's mask without SIGWINCH.
    const sigset_t* waitMask() const { return &waitMask_; }

  private:
    sigset_t waitMask_;
};

// Writes the restore sequence and resets the saved terminal modes, once per session.
// Async-signal-safe. Does nothing when no armed session exists.
void emergencyRestoreTerminal();

}  // namespace platform
