// valmor as a command-line calculator: "valmor CALCULATOR [OPTIONS]" computes without the
// full screen. No terminal is needed or touched; results go to standard output, messages
// to standard error.
#pragma once

#include <cstdio>

namespace cli {

// True when the command line's first word is a calculator's name or another plain word
// (not a slash option, not "-..."): the program then runs as a calculator, not full-screen.
bool isCalculatorCommand(int argc, const char* const* argv);

// The full-screen program's command line (no calculator word) checked before anything
// else: a word starting with "-" that is none of --help, -h and --version is a usage error.
// Writes "valmor: unknown option WORD (valmor --help lists the options)" to err and
// returns 2 (the terminal is never touched); returns 0 when there is no such word. Slash
// options and other words are the full-screen program's business.
int refuseUnknownOptions(int argc, const char* const* argv, std::FILE* err);

// Runs the calculator the command line names. Returns the exit code: 0 with the results on
// out; 1 when the calculator rejects the inputs (its rejection text on err); 2 for an
// unknown calculator or option, a missing input or a value its form field could not hold
// (one line on err naming the option and what it accepts). Nothing goes to out unless the
// code is 0.
int runCalculatorCommand(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace cli
