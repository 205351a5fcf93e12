// The Linux information options of valmor: --help and --version.
#pragma once

#include <cstdio>

namespace app {

// When the command line holds --help or --version (the first one given counts), prints the
// usage text or the version to out and returns true; the program then ends with exit code 0
// without touching the terminal or any file. Otherwise returns false.
bool printInformationIfAsked(int argc, const char* const* argv, std::FILE* out);

}  // namespace app
