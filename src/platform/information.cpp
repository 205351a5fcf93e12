#include "platform/information.h"

#include <cstring>

namespace platform {

bool printInformationIfAsked(int argc, const char* const* argv, const char* programName,
                             const char* version, const char* usage, std::FILE* out) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) continue;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, out);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fprintf(out, "%s %s\n", programName, version);
            return true;
        }
    }
    return false;
}

}  // namespace platform
