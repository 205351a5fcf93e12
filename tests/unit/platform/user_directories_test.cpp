// The user's own directories and the program's documents: where each one is, and the
// directories made for them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "support/scratch_fixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(UserDirectories, FromTheXdgVariableElseTheHomeDirectory) {
    struct Case {
        UserFiles kind;
        const char* xdg;
        const char* home;
        const char* want;
    };
    const Case cases[] = {
        {UserFiles::Config, "/x/conf", "/home/ann", "/x/conf/valmor/"},
        {UserFiles::Config, "/x/conf/", "/home/ann", "/x/conf/valmor/"},
        {UserFiles::Config, nullptr, "/home/ann", "/home/ann/.config/valmor/"},
        {UserFiles::Config, "", "/home/ann/", "/home/ann/.config/valmor/"},
        {UserFiles::Data, "/x/data", "/home/ann", "/x/data/valmor/"},
        {UserFiles::Data, nullptr, "/home/ann", "/home/ann/.local/share/valmor/"},
        // A relative value is no base directory: the default stands.
        {UserFiles::Data, "data", "/home/ann", "/home/ann/.local/share/valmor/"},
        {UserFiles::Config, "/x/conf", nullptr, "/x/conf/valmor/"},
        // Nothing usable: no directory at all (never one relative to where the program runs).
        {UserFiles::Config, nullptr, nullptr, ""},
        {UserFiles::Data, "data", "home/ann", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)"));
        EXPECT_EQ(userDirectoryFrom(c.kind, c.xdg, c.home), c.want);
    }
}

class ScratchDirectory : public testsupport::ScratchTest {
  protected:
    static unsigned mode(const std::string& path) {
        struct stat st {};
        return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    static void touch(const std::string& path) { std::ofstream(path) << "x"; }
};

TEST_F(ScratchDirectory, MadeDirectoriesArePrivateAndExistingOnesStayAsTheyAre) {
    fs::create_directory(root + "home");
    chmod((root + "home").c_str(), 0755);
    ASSERT_TRUE(makePrivateDirectory(root + "home/.local/share/valmor/"));
    EXPECT_EQ(mode(root + "home"), 0755u);
    for (const char* made : {"home/.local", "home/.local/share", "home/.local/share/valmor"})
        EXPECT_EQ(mode(root + made), 0700u) << made;
    // Again, and without the trailing separator: nothing to do, still true.
    EXPECT_TRUE(makePrivateDirectory(root + "home/.local/share/valmor"));
    // A file where a directory should be: refused, nothing made below it.
    touch(root + "file");
    EXPECT_FALSE(makePrivateDirectory(root + "file"));
    EXPECT_FALSE(makePrivateDirectory(root + "file/valmor/"));
    EXPECT_FALSE(makePrivateDirectory(""));
}

TEST_F(ScratchDirectory, WritableProgramDirectoryElseTheUsersOwn) {
    fs::create_directory(root + "bin");
    touch(root + "bin/file");
    EXPECT_TRUE(directoryWritable(root + "bin/"));
    EXPECT_FALSE(directoryWritable(root + "bin/file"));
    EXPECT_FALSE(directoryWritable(root + "missing/"));
    EXPECT_FALSE(directoryWritable(""));

    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", (root + "data").c_str(), 1);
    EXPECT_EQ(programOrUserDirectory(root + "bin/", UserFiles::Data), root + "bin/");
    EXPECT_EQ(programOrUserDirectory(root + "missing/", UserFiles::Data), root + "data/valmor/");
    EXPECT_FALSE(fs::exists(root + "data")) << "only a save makes it";
    // An installed program's directory is never the user's, even where the user may write.
    setSystemPrefixes({root});
    EXPECT_EQ(programOrUserDirectory(root + "bin/", UserFiles::Data), root + "data/valmor/");
    setSystemPrefixes({});
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(ScratchDirectory, DocumentBesideTheProgramElseInTheSharedDocumentation) {
    const std::string bin = root + "usr/bin/";
    const std::string doc = root + "usr/share/doc/valmor/";
    fs::create_directories(bin);
    fs::create_directories(doc);
    // Neither: the path beside the program, for the message that it is missing.
    EXPECT_EQ(findProgramDocument(bin, "VALMOR.DOC"), bin + "VALMOR.DOC");
    touch(doc + "VALMOR.DOC");
    EXPECT_TRUE(fs::equivalent(findProgramDocument(bin, "VALMOR.DOC"), doc + "VALMOR.DOC"));
    EXPECT_TRUE(
        fs::equivalent(findProgramDocument(root + "usr/bin", "VALMOR.DOC"), doc + "VALMOR.DOC"))
        << "a program directory without its trailing separator";
    touch(bin + "VALMOR.DOC");
    EXPECT_EQ(findProgramDocument(bin, "VALMOR.DOC"), bin + "VALMOR.DOC");
    // A directory of that name beside the program is no document.
    fs::remove(bin + "VALMOR.DOC");
    fs::create_directory(bin + "VALMOR.DOC");
    EXPECT_TRUE(fs::equivalent(findProgramDocument(bin, "VALMOR.DOC"), doc + "VALMOR.DOC"));
}

}  // namespace
}  // namespace platform
