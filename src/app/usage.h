// The Linux information options of valmor: --help and --version.
#pragma once

#include <cstdio>
#include <span>
#include <string>

#include "catalog/catalog.h"

namespace app {

// The calculators' command words (with a file they take, "retirement FILE.RPF"), separated by
// commas, in lines of at most width characters indented by two blanks.
std::string calculatorList(std::span<const catalog::Calculator> list, size_t width);

// valmor's --help text: its options, the catalog's calculators, its files and exit codes.
std::string usageText();

// When the command line holds --help or --version (the first one given counts), writes the
// usage text or the version to out and returns the exit code: 0 when it was written, 1 with
// one line on err when it could not be. The terminal and every file stay untouched. -1 when
// neither option was given.
int answerInformationOptions(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace app
