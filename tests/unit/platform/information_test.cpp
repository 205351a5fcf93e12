// --help and --version of both programs: what they write, and a write that fails.
#include "platform/information.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace platform {
namespace {

// The whole of a temporary stream.
std::string contents(std::FILE* f) {
    std::string text;
    // The call under test has just written this stream, so its position is at the end; rewinding
    // makes fgetc start again from the first byte.
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    return text;
}

TEST(InformationOptions, WrittenWithExitZeroOrOneLineAndExitOneWhenTheyCannotBe) {
    const ProgramInformation info{"valmor", "3.12", "Usage: valmor\n"};
    struct Case {
        std::vector<const char*> words;
        bool fullDisk;
        int code;
        const char* out;
        const char* err;
    };
    // The second case has --version before --help and expects only the version, so the first
    // information option among the words decides. The fourth has "help" without dashes beside "-x"
    // and expects -1 with both streams empty.
    const Case cases[] = {
        {{"valmor", "--help"}, false, 0, "Usage: valmor\n", ""},
        {{"valmor", "/B", "--version", "--help"}, false, 0, "valmor 3.12\n", ""},
        {{"valmor", "/B", "-h", "help"}, false, 0, "Usage: valmor\n", ""},
        {{"valmor", "/B", "help", "-x"}, false, -1, "", ""},
        {{"valmor"}, false, -1, "", ""},
        {{"valmor", "--help"}, true, 1, "", "valmor: the help text could not be written\n"},
        {{"valmor", "--version"}, true, 1, "", "valmor: the version could not be written\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.back());
        // Every write to /dev/full fails with "no space left on device", which is how the two
        // fullDisk cases make the answer impossible to write.
        std::FILE* out = c.fullDisk ? std::fopen("/dev/full", "w") : std::tmpfile();
        std::FILE* err = std::tmpfile();
        ASSERT_NE(out, nullptr);
        ASSERT_NE(err, nullptr);
        const int code = answerInformationOptions(static_cast<int>(c.words.size()), c.words.data(),
                                                  info, out, err);
        EXPECT_EQ(code, c.code);
        // Nothing can be read back from /dev/full, so for those cases only the error text and the
        // code are checked.
        if (!c.fullDisk) {
            EXPECT_EQ(contents(out), c.out);
        }
        EXPECT_EQ(contents(err), c.err);
        std::fclose(out);
        std::fclose(err);
    }
}

}  // namespace
}  // namespace platform
