// The Linux information options shared by both programs: --help and --version.
#pragma once

#include <cstdio>

namespace platform {

// What a program tells about itself.
struct ProgramInformation {
    const char* name;     // "valmor"
    const char* version;  // "3.12"
    const char* usage;    // the --help text
};

// When the command line holds --help (or -h) or --version (the first one given counts), writes the
// usage, or "<name> <version>", to out and returns the exit code the program then ends
// with, without touching the terminal or any file: 0 when all of it was written, 1 when it
// could not be (a full disk, a closed pipe), with one line saying so on err. -1 when
// neither option was given.
int answerInformationOptions(int argc, const char* const* argv, const ProgramInformation& info,
                             std::FILE* out, std::FILE* err);

}  // namespace platform
