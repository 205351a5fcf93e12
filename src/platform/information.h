// The Linux information options shared by both programs: --help and --version.
#pragma once

#include <cstdio>

namespace platform {

// When the command line holds --help (or -h) or --version (the first one given counts), prints
// usage, or "<programName> <version>", to out and returns true; the program then ends with
// exit code 0 without touching the terminal or any file. Otherwise returns false.
bool printInformationIfAsked(int argc, const char* const* argv, const char* programName,
                             const char* version, const char* usage, std::FILE* out);

}  // namespace platform
