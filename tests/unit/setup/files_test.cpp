/*
 * Tests the path helpers and file operations of the platform layer. Splitting and joining paths
 * are checked against tables of cases, and the program's own directory is checked as an absolute
 * directory that exists. Atomic replacement and the search for a file are run inside the FileTest
 * scratch tree, which sets the current directory and PATH for the test and puts them back
 * afterwards. Each test checks both the returned value and what is left on disk.
 */
#include "platform/files.h"

#include <sys/stat.h>

#include "file_fixture.h"

using testfiles::readFile;
using testfiles::writeFile;

namespace {

// The cases show that directoryOf keeps the trailing slash and gives "./" for a bare name or an
// empty path. joinPath adds a slash only when the directory lacks one, and an empty directory
// leaves the name as it is.
TEST(PathTest, DirectoryOfAndJoin) {
    struct Case {
        const char* path;
        const char* dir;
    };
    for (Case c : {Case{"/usr/bin/valmor", "/usr/bin/"}, Case{"bin/valmor", "bin/"},
                   Case{"/valmor", "/"}, Case{"valmor", "./"}, Case{"", "./"}}) {
        EXPECT_EQ(platform::directoryOf(c.path), c.dir) << c.path;
    }
    EXPECT_EQ(platform::joinPath("/a/b", "VALMOR.CFG"), "/a/b/VALMOR.CFG");
    EXPECT_EQ(platform::joinPath("/a/b/", "VALMOR.CFG"), "/a/b/VALMOR.CFG");
    EXPECT_EQ(platform::joinPath("/", "VALMOR.CFG"), "/VALMOR.CFG");
    EXPECT_EQ(platform::joinPath("", "VALMOR.CFG"), "VALMOR.CFG");
}

TEST(PathTest, ProgramDirectoryIsWhereThisProgramLives) {
    // The argument is not what is checked: the test only asks for an absolute path ending in '/'
    // that stat reports as a directory, so it holds wherever the test binary is run from.
    std::string dir = platform::programDirectory("ignored/argv0");
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_EQ(dir.front(), '/');
    struct stat st {};
    EXPECT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

using AtomicReplaceTest = testfiles::FileTest;

TEST_F(AtomicReplaceTest, ReplacesWholeAndLeavesNoTemporaryFile) {
    std::string d = dir("data");
    std::string path = d + "FILE.DAT";
    // 500 bytes replaced by 3 shows the file is rewritten whole, not overwritten in place, and the
    // 0600 mode set here must survive the replacement.
    writeFile(path, std::string(500, 'x'));
    chmod(path.c_str(), 0600);
    ASSERT_TRUE(platform::replaceFileAtomically(path, "new", 3));
    EXPECT_EQ(readFile(path), "new");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A directory listing holding only FILE.DAT shows that no temporary sibling is left behind
    // after a successful replace.
    EXPECT_EQ(entries(d), std::vector<std::string>{"FILE.DAT"});
}

TEST_F(AtomicReplaceTest, FailureLeavesTheTargetAndNoTemporaryFile) {
    std::string d = dir("data");
    // A directory cannot be replaced by a file: the rename fails after the write.
    std::filesystem::create_directories(d + "BUSY");
    writeFile(d + "BUSY/inside", "keep");
    EXPECT_FALSE(platform::replaceFileAtomically(d + "BUSY", "new", 3));
    EXPECT_EQ(readFile(d + "BUSY/inside"), "keep");
    // The inside file still reading "keep" shows the directory was not removed, and a listing of
    // only BUSY shows the temporary written before the failed rename is gone.
    EXPECT_EQ(entries(d), std::vector<std::string>{"BUSY"});
    // A directory that does not exist: nothing is created.
    EXPECT_FALSE(platform::replaceFileAtomically(root + "none/FILE.DAT", "new", 3));
    EXPECT_FALSE(std::filesystem::exists(root + "none"));
    // An empty path must fail as well.
    EXPECT_FALSE(platform::replaceFileAtomically("", "new", 3));
}

using PathSearchTest = testfiles::FileTest;

TEST_F(PathSearchTest, CurrentDirectoryFirstThenPathInOrder) {
    std::string a = dir("a"), b = dir("b");
    // setenv is used directly because SetUp already saved PATH through setEnv, so TearDown
    // restores it whatever is done here. The file is then added to b, a and the current directory
    // in turn, and each new copy must win over the ones before it.
    setenv("PATH", ("relative/nowhere::" + a + ":" + b).c_str(), 1);
    EXPECT_EQ(platform::findInCurrentDirOrPath("X.CFG"), "");
    writeFile(b + "X.CFG", "b");
    EXPECT_EQ(platform::findInCurrentDirOrPath("X.CFG"), b + "X.CFG");
    writeFile(a + "X.CFG", "a");
    EXPECT_EQ(platform::findInCurrentDirOrPath("X.CFG"), a + "X.CFG");
    writeFile(cwd + "X.CFG", "here");
    EXPECT_EQ(platform::findInCurrentDirOrPath("X.CFG"), cwd + "X.CFG");
    // Once PATH is unset and the copy in the current directory is removed, nothing is found, even
    // though a and b still hold X.CFG.
    unsetenv("PATH");
    std::remove((cwd + "X.CFG").c_str());
    EXPECT_EQ(platform::findInCurrentDirOrPath("X.CFG"), "");
}

}  // namespace
