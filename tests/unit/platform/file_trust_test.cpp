// Which files the programs trust, which files count as the user's own, and where a program
// counts as installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/scratch_fixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Plain user IDs put into the facts, so the rule is tested without real accounts.
constexpr uid_t kAnn = 1000;
constexpr uid_t kBob = 1001;
constexpr uid_t kRoot = 0;

// distrustOf judges only the facts it is given (owners and modes of the file and of its directory)
// against the user, so no file on disk is needed; the cases reach every Distrust value.
TEST(FileTrust, SettingsOfTheUserOrRootThatNoOneElseCanWriteOrReplace) {
    struct Case {
        const char* name;
        uid_t owner;
        mode_t mode;
        uid_t dirOwner;
        mode_t dirMode;
        uid_t user;
        Distrust want;
    };
    // The modes carry the file-type bits, as st_mode from stat would.
    const mode_t file = S_IFREG, dir = S_IFDIR;
    // A sticky directory anyone may write still passes, because others cannot replace the user's
    // file there; without the sticky bit, a directory that its group or anyone may write is
    // refused. When root is the user, only root's own files pass.
    const Case cases[] = {
        {"the user's file in the user's directory", kAnn, file | 0644, kAnn, dir | 0755, kAnn,
         Distrust::None},
        {"root's file in a system directory", kRoot, file | 0644, kRoot, dir | 0755, kAnn,
         Distrust::None},
        {"the user's file, private", kAnn, file | 0600, kAnn, dir | 0700, kAnn, Distrust::None},
        {"the user's file in a sticky world-writable directory", kAnn, file | 0644, kRoot,
         dir | 01777, kAnn, Distrust::None},
        {"another user's file", kBob, file | 0644, kRoot, dir | 0755, kAnn, Distrust::Owner},
        {"another user's file in a sticky world-writable directory", kBob, file | 0644, kRoot,
         dir | 01777, kAnn, Distrust::Owner},
        {"root trusts no user's file", kAnn, file | 0644, kAnn, dir | 0755, kRoot, Distrust::Owner},
        {"the user's file that anyone may write", kAnn, file | 0666, kAnn, dir | 0755, kAnn,
         Distrust::WritableByOthers},
        {"the user's file that its group may write", kAnn, file | 0664, kAnn, dir | 0755, kAnn,
         Distrust::WritableByOthers},
        {"root's file that anyone may write", kRoot, file | 0646, kRoot, dir | 0755, kAnn,
         Distrust::WritableByOthers},
        {"the user's file in another user's directory", kAnn, file | 0644, kBob, dir | 0755, kAnn,
         Distrust::DirectoryOwner},
        {"in a world-writable directory without the sticky bit", kAnn, file | 0644, kAnn,
         dir | 0777, kAnn, Distrust::DirectoryOpenToOthers},
        {"in a group-writable directory without the sticky bit", kRoot, file | 0644, kRoot,
         dir | 0775, kAnn, Distrust::DirectoryOpenToOthers},
        {"in a group-writable sticky directory", kAnn, file | 0644, kAnn, dir | 01770, kAnn,
         Distrust::None},
        {"a file only readable by its owner is still the user's", kAnn, file | 0400, kAnn,
         dir | 0500, kAnn, Distrust::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileFacts facts{c.owner, c.mode, c.dirOwner, c.dirMode};
        EXPECT_EQ(distrustOf(facts, c.user), c.want);
        // The reason text is empty exactly when nothing is distrusted, so a non-empty reason can
        // be shown as it stands.
        EXPECT_EQ(distrustReason(c.want)[0] == '\0', c.want == Distrust::None);
    }
}

// The prefix list is passed in here, so this test does not depend on the global list that
// setSystemPrefixes changes.
TEST(ProgramPlaceRule, OwnCopyOnlyInTheUsersOwnWritableDirectoryOutsideTheSystem) {
    const std::vector<std::string> prefixes = {"/usr/", "/opt/"};
    struct Case {
        const char* name;
        DirectoryFacts dir;
        uid_t user;
        ProgramPlace want;
    };
    // Builds facts for a directory that exists; whether the user can write it is given separately
    // from the mode bits.
    const auto d = [](const char* path, uid_t owner, mode_t mode, bool writable) {
        return DirectoryFacts{path, true, owner, S_IFDIR | mode, writable};
    };
    // Prefixes match whole path components: "/usr" itself counts, "/usrlocal/" does not. Root
    // running a copy from another user's directory, a world-writable directory and a missing one
    // all count as installed.
    const Case cases[] = {
        {"a copy in the user's own directory", d("/home/ann/valmor/", kAnn, 0755, true), kAnn,
         ProgramPlace::Own},
        {"root's copy in its own directory", d("/root/valmor/", kRoot, 0700, true), kRoot,
         ProgramPlace::Own},
        {"installed, run by a user", d("/usr/bin/", kRoot, 0755, false), kAnn,
         ProgramPlace::Installed},
        {"installed, run by root, who can write there", d("/usr/bin/", kRoot, 0755, true), kRoot,
         ProgramPlace::Installed},
        {"under /usr/local", d("/usr/local/bin/", kRoot, 0755, true), kRoot,
         ProgramPlace::Installed},
        {"under /opt", d("/opt/valmor/bin/", kRoot, 0755, true), kRoot, ProgramPlace::Installed},
        {"/usr itself", d("/usr", kRoot, 0755, true), kRoot, ProgramPlace::Installed},
        {"a name that only begins like a prefix", d("/usrlocal/bin/", kRoot, 0755, true), kRoot,
         ProgramPlace::Own},
        {"a directory the user cannot write", d("/srv/apps/", kAnn, 0555, false), kAnn,
         ProgramPlace::Installed},
        {"another user's directory, even one root can write",
         d("/home/ann/valmor/", kAnn, 0755, true), kRoot, ProgramPlace::Installed},
        {"a world-writable directory", d("/home/ann/shared/", kAnn, 0777, true), kAnn,
         ProgramPlace::Installed},
        {"the user's sticky directory", d("/home/ann/drop/", kAnn, 01777, true), kAnn,
         ProgramPlace::Own},
        {"a directory that is not there", DirectoryFacts{"/home/ann/gone/", false, kAnn, 0, false},
         kAnn, ProgramPlace::Installed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(programPlaceOf(c.dir, c.user, prefixes), c.want);
    }
}

// systemPrefixes() returns the global list; setting it replaces the defaults entirely, so
// /usr/bin/ stops matching, and an empty list brings the defaults back.
TEST(ProgramPlaceRule, TheSystemPrefixesCanBeSetForTestsAndComeBack) {
    EXPECT_TRUE(underSystemPrefix("/usr/bin/", systemPrefixes()));
    EXPECT_TRUE(underSystemPrefix("/opt/valmor", systemPrefixes()));
    EXPECT_FALSE(underSystemPrefix("/home/ann/", systemPrefixes()));
    setSystemPrefixes({"/home/ann/sys"});
    EXPECT_TRUE(underSystemPrefix("/home/ann/sys/bin/", systemPrefixes()));
    // "/home/ann/system/" only shares characters with the prefix "/home/ann/sys", not a whole
    // component, so it does not match.
    EXPECT_FALSE(underSystemPrefix("/home/ann/system/", systemPrefixes()));
    EXPECT_FALSE(underSystemPrefix("/usr/bin/", systemPrefixes()));
    setSystemPrefixes({});
    EXPECT_TRUE(underSystemPrefix("/usr/bin/", systemPrefixes()));
}

class OwnFiles : public testsupport::ScratchTest {
  protected:
    static void write(const std::string& path, const char* text) { std::ofstream(path) << text; }
    // errno after a refusal, 0 when the file opened (and was closed again).
    static int openError(const std::string& path) {
        // errno is cleared first so that the value returned comes from openOwnFile alone.
        errno = 0;
        const int fd = openOwnFile(path);
        if (fd < 0) return errno;
        // A successful open is closed at once; the tests only need to know that it succeeded.
        close(fd);
        return 0;
    }
};

TEST_F(OwnFiles, OnlyTheUsersRegularFilesWithoutLinks) {
    write(root + "own.txt", "mine");
    fs::create_directory(root + "sub");
    write(root + "sub/deeper.txt", "mine too");
    fs::create_symlink(root + "own.txt", root + "link.txt");
    fs::create_directory_symlink(root + "sub", root + "linked");
    fs::create_directory(root + "dir.txt");
    ASSERT_EQ(mkfifo((root + "fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        int error;
    };
    // A link is refused with ELOOP both as the last component and as a directory along the path; a
    // directory or a FIFO gets EINVAL, and the FIFO must be refused without the open waiting for a
    // writer.
    const Case cases[] = {
        {"the user's file", root + "own.txt", 0},
        {"the user's file in a directory", root + "sub/deeper.txt", 0},
        {"a link to the user's file", root + "link.txt", ELOOP},
        {"through a linked directory", root + "linked/deeper.txt", ELOOP},
        {"a directory", root + "dir.txt", EINVAL},
        {"a FIFO (without hanging)", root + "fifo", EINVAL},
        {"nothing there", root + "none.txt", ENOENT},
        {"no name", "", ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(openError(c.path), c.error);
    }
}

TEST_F(OwnFiles, AnotherUsersFileIsRefusedForReadingAndWriting) {
    // Only root may chown a file to another user, so without root this test is skipped.
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const std::string theirs = root + "theirs.txt";
    write(theirs, "their secret\n");
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(theirs.c_str(), 0666), 0);
    EXPECT_EQ(openError(theirs), EPERM);
    // A report is never written into another user's file, even one anyone may write.
    errno = 0;
    // Writing is refused with EPERM even though mode 0666 would allow it; reading the first line
    // back afterwards shows the file was not truncated.
    EXPECT_EQ(openFileForWriting(theirs, WriteOpen::Truncate), -1);
    EXPECT_EQ(errno, EPERM);
    std::ifstream in(theirs);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "their secret");
}

TEST_F(OwnFiles, NewFilesForWritingArePrivateToTheUserUnderTheUmask) {
    struct Case {
        mode_t umask;
        unsigned want;
    };
    // New files ask for 0600 and the umask only narrows that: 0600 & ~022 stays 0600, while 0600 &
    // ~0277 leaves 0400.
    for (Case c : {Case{022, 0600}, Case{002, 0600}, Case{077, 0600}, Case{0277, 0400}}) {
        SCOPED_TRACE(c.umask);
        const std::string path = root + "REPORT" + std::to_string(c.umask);
        const mode_t old = umask(c.umask);
        const int fd = openFileForWriting(path, WriteOpen::Truncate);
        // The old umask is put back right after the open, so later cases and tests run with the
        // process's usual mask.
        umask(old);
        ASSERT_GE(fd, 0);
        close(fd);
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.want);
    }
}

// programPlace reads the real directory: a missing one counts as installed, and so does one that
// anyone may write.
TEST_F(OwnFiles, ProgramPlaceOfRealDirectories) {
    const std::string own = root + "bin/";
    fs::create_directory(own);
    chmod(own.c_str(), 0755);
    EXPECT_EQ(programPlace(own), ProgramPlace::Own);
    EXPECT_EQ(programPlace(root + "missing/"), ProgramPlace::Installed);
    chmod(own.c_str(), 0777);
    EXPECT_EQ(programPlace(own), ProgramPlace::Installed) << "anyone may write there";
    chmod(own.c_str(), 0755);
    // A directory the test declares a system prefix stands for /usr.
    setSystemPrefixes({root});
    EXPECT_EQ(programPlace(own), ProgramPlace::Installed);
    setSystemPrefixes({});
    EXPECT_EQ(programPlace(own), ProgramPlace::Own);
    // sameDirectory treats a missing trailing slash and a ".." step as the same directory, and a
    // path that does not exist matches nothing.
    EXPECT_TRUE(sameDirectory(own, root + "bin"));
    EXPECT_TRUE(sameDirectory(own, root + "bin/../bin/"));
    EXPECT_FALSE(sameDirectory(own, root));
    EXPECT_FALSE(sameDirectory(own, root + "missing/"));
}

}  // namespace
}  // namespace platform
