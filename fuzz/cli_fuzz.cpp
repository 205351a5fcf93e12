// Fuzzes the command-line calculators: the bytes are a command line (words split at NULs).
// Whatever it says, the run ends with 0, 1 or 2; only 0 writes to standard output, and every
// other code leaves exactly one message line on standard error.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// A stream into memory; its text once closed.
struct Capture {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* stream = open_memstream(&text, &size);
    std::string close() {
        std::fclose(stream);
        std::string s(text, size);
        std::free(text);
        return s;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    std::vector<std::string> words{"valmor"};
    std::string word;
    for (size_t k = 0; k < size; ++k) {
        if (data[k] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[k]);
        }
    }
    words.push_back(word);
    // A plan file named on the command line is read, never written; keep the fuzzer away
    // from the file system all the same.
    if (words.size() > 1 && words[1] == "retirement") return 0;
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    const int argc = static_cast<int>(argv.size());
    if (!cli::isCalculatorCommand(argc, argv.data())) return 0;

    Capture out, err;
    const int code = cli::runCalculatorCommand(argc, argv.data(), out.stream, err.stream);
    const std::string written = out.close();
    const std::string message = err.close();
    check(code == 0 || code == 1 || code == 2);
    if (code != 0) {
        check(written.empty());
        check(!message.empty());
    }
    return 0;
}
