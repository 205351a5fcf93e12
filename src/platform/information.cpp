/*
 * Answers --help, -h and --version: the first such argument, scanning from argv[1], picks the
 * text, which is written to out in one piece and flushed, and whether that succeeded becomes the
 * exit code.
 */
#include "platform/information.h"

#include <cstring>
#include <string>

namespace platform {

namespace {

// Writes all of text and flushes it; false when the stream refused it.
bool writeText(std::FILE* out, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
}

}  // namespace

int answerInformationOptions(int argc, const char* const* argv, const ProgramInformation& info,
                             std::FILE* out, std::FILE* err) {
    // Null entries and other arguments are passed over, so an option after a file name still
    // counts, and only the first option found is answered.
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) continue;
        const bool help = std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        if (!help && std::strcmp(argv[i], "--version") != 0) continue;
        const std::string text =
            help ? std::string(info.usage) : std::string(info.name) + " " + info.version + "\n";
        if (writeText(out, text)) return 0;
        std::fprintf(err, "%s: the %s could not be written\n", info.name,
                     help ? "help text" : "version");
        return 1;
    }
    return -1;
}

}  // namespace platform
