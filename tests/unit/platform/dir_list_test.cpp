// The data files of a directory: which names are listed, which typed names are DOS file
// names, and reading a file whole without following links or blocking.
#include "platform/dir_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class DirList : public ::testing::Test {
  protected:
    std::string dir;
    // Each test gets a fresh directory from mkdtemp, and TearDown removes it with everything the
    // test made inside it.
    void SetUp() override {
        char tmpl[] = "/tmp/valmor-dirlist-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        // The trailing slash lets the tests and the calls below append file names straight onto
        // dir.
        dir = std::string(tmpl) + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // A file holds the single byte "x" unless a test gives other bytes; only its name matters to
    // the listing.
    void file(const std::string& name, const std::string& bytes = "x") {
        std::ofstream(dir + name, std::ios::binary) << bytes;
    }
};

TEST_F(DirList, ListsRegularFilesWithDosNamesAndTheExtensionInAnyCase) {
    for (const char* name : {"PLAN1.RPF", "b.rpf", "Mixed.Rpf", "NINECHARS.RPF", "X.RPF.BAK",
                             "bad name.RPF", "NOTE.TXT", ".RPF", "A.B.RPF"})
        file(name);
    mkdir((dir + "DIR.RPF").c_str(), 0755);
    ASSERT_EQ(symlink((dir + "PLAN1.RPF").c_str(), (dir + "LINK.RPF").c_str()), 0);
    // Only three names pass, listed in byte order (capital M before P, both before lowercase b).
    // Among the rejected are a nine-character base, an empty base, a dot or space in the base, a
    // different extension, and a directory and a symlink that carry the right extension.
    EXPECT_EQ(platform::listFilesWithExtension(dir, ".RPF"),
              (std::vector<std::string>{"Mixed.Rpf", "PLAN1.RPF", "b.rpf"}));
    // A directory that cannot be opened gives an empty list rather than an error.
    EXPECT_TRUE(platform::listFilesWithExtension(dir + "missing/", ".RPF").empty());
}

TEST(DosFileName, AllowsEightCharactersOfTheDosSet) {
    for (const char* ok : {"A", "plan1", "12345678", "_-$!#%&@", "^~Zz09"})
        EXPECT_TRUE(platform::isDosFileName(ok)) << ok;
    for (const char* bad : {"", "123456789", "..", "a/b", "a.b", "a b", "a\\b", "*", "?", "a:b",
                            "\xE9t\xE9", "tab\t"})
        EXPECT_FALSE(platform::isDosFileName(bad)) << bad;
}

TEST_F(DirList, ReadsARegularFileWholeAndNothingElse) {
    file("PLAN.RPF", std::string("ab\0cd", 5));
    std::vector<uint8_t> bytes;
    // The limit is inclusive: five bytes, the NUL among them, fit a limit of 5.
    ASSERT_EQ(platform::readRegularFile(dir + "PLAN.RPF", 5, bytes), 0);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 'b', 0, 'c', 'd'}));
    // Over the limit the call returns -2 and leaves the output vector empty instead of partly
    // filled.
    EXPECT_EQ(platform::readRegularFile(dir + "PLAN.RPF", 4, bytes), -2) << "over the limit";
    EXPECT_TRUE(bytes.empty());

    ASSERT_EQ(symlink((dir + "PLAN.RPF").c_str(), (dir + "LINK.RPF").c_str()), 0);
    // A FIFO with no writer would block a plain read-only open; the test only returns if
    // readRegularFile refuses it without waiting.
    ASSERT_EQ(mkfifo((dir + "FIFO.RPF").c_str(), 0600), 0);
    mkdir((dir + "DIR.RPF").c_str(), 0755);
    for (const char* name : {"LINK.RPF", "FIFO.RPF", "DIR.RPF", "MISSING.RPF"})
        EXPECT_EQ(platform::readRegularFile(dir + name, 100, bytes), -1) << name;
    // pathExists reports the symlink as present even though readRegularFile refused to read
    // through it.
    EXPECT_TRUE(platform::pathExists(dir + "LINK.RPF"));
    EXPECT_FALSE(platform::pathExists(dir + "MISSING.RPF"));
}

}  // namespace
