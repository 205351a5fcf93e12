// Safe writing: no write through a symbolic link or into anything but a regular file, and
// no temporary file of a save left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"

namespace {

// Reads the whole file as raw bytes. A path that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    // Truncates, so rewriting a path replaces what an earlier case left there instead of adding to
    // it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A scratch directory tree, removed afterwards.
class ScratchTest : public testing::Test {
  protected:
    // Helpers build paths by plain concatenation, so every path under the scratch tree starts with
    // root followed directly by a name.
    std::string root;  // with a trailing "/"

    void SetUp() override {
        // mkdtemp overwrites the six Xs in place, so tmpl afterwards holds the name of the
        // directory it created.
        char tmpl[] = "/tmp/valmor-files-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = std::string(tmpl) + "/";
    }
    void TearDown() override {
        // Uses the error_code overload so a failed removal cannot throw during teardown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Creates the subdirectory along with any missing parents, and returns it with a trailing "/"
    // for further concatenation.
    std::string dir(const std::string& name) {
        std::filesystem::create_directories(root + name);
        return root + name + "/";
    }
    // directory_iterator order is unspecified. Every comparison of its result is against a vector
    // of one name, so the order never matters here.
    static std::vector<std::string> entries(const std::string& directory) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(directory))
            names.push_back(e.path().filename().string());
        return names;
    }
};

using SafeOpenTest = ScratchTest;

TEST_F(SafeOpenTest, OpensOnlyARegularFileOfItsOwnOrANewOne) {
    const std::string d = dir("d");
    // The victim lives outside d, so any write that followed a link out of d would show up in its
    // "keep me" bytes.
    const std::string victim = dir("victim") + "precious.txt";
    struct Case {
        const char* what;
        void (*make)(const std::string& path, const std::string& victim);
        // The errno that openFileForWriting must leave after returning -1.
        int error;  // 0: opens
    };
    // In short: a link, even a dangling one, gives ELOOP; a directory gives EISDIR; a FIFO gives
    // EINVAL; a hard link gives EMLINK.
    const Case cases[] = {
        {"new file", [](const std::string&, const std::string&) {}, 0},
        {"regular file", [](const std::string& p, const std::string&) { writeFile(p, "old"); }, 0},
        {"link to a file",
         [](const std::string& p, const std::string& v) { std::filesystem::create_symlink(v, p); },
         ELOOP},
        {"dangling link",
         [](const std::string& p, const std::string& v) {
             std::filesystem::create_symlink(v + ".none", p);
         },
         ELOOP},
        {"directory",
         [](const std::string& p, const std::string&) { std::filesystem::create_directory(p); },
         EISDIR},
        {"FIFO", [](const std::string& p, const std::string&) { mkfifo(p.c_str(), 0600); }, EINVAL},
        {"second name of a file",
         [](const std::string& p, const std::string& v) {
             std::filesystem::create_hard_link(v, p);
         },
         EMLINK},
    };
    // Each case runs twice, once truncating and once appending, and both modes must refuse the
    // same entries.
    for (platform::WriteOpen how : {platform::WriteOpen::Truncate, platform::WriteOpen::Append}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.what << (how == platform::WriteOpen::Append ? ", append" : ""));
            const std::string path = d + "OUT.PRN";
            // remove_all also clears the directory or FIFO that the previous case put at this
            // path.
            std::filesystem::remove_all(path);
            // The victim is rewritten before each case so the check at the end of the loop sees
            // this case's effect alone.
            writeFile(victim, "keep me");
            c.make(path, victim);
            // errno is cleared first so a value left over from setup cannot pass for the expected
            // error.
            errno = 0;
            const int fd = platform::openFileForWriting(path, how, 0600);
            if (c.error != 0) {
                EXPECT_EQ(fd, -1);
                EXPECT_EQ(errno, c.error);
            } else {
                ASSERT_GE(fd, 0);
                EXPECT_EQ(write(fd, "new", 3), 3);
                close(fd);
                // Only the regular-file case held old bytes, so appending there gives "old" +
                // "new" = "oldnew". Every other opening case must hold just "new".
                const bool appended =
                    how == platform::WriteOpen::Append && std::string(c.what) == "regular file";
                EXPECT_EQ(readFile(path), appended ? "oldnew" : "new");
            }
            EXPECT_EQ(readFile(victim), "keep me");
            // A dangling link must not bring its missing target into being.
            EXPECT_FALSE(std::filesystem::exists(victim + ".none"));
        }
    }
}

using SafeReplaceTest = ScratchTest;

// A link at the path is replaced itself; the file it points at keeps every byte.
TEST_F(SafeReplaceTest, ReplacesALinkNotWhatItPointsAt) {
    const std::string d = dir("d");
    const std::string victim = dir("victim") + "precious.txt";
    writeFile(victim, "keep me");
    // Gives the target an explicit mode so the check after the loop shows that replacing the link
    // left the target's permission bits alone.
    chmod(victim.c_str(), 0600);
    // Covers a link to an existing file and a dangling link.
    for (const std::string& target : {victim, victim + ".none"}) {
        SCOPED_TRACE(target);
        // From the second round on, the previous round left a regular file here, so it is removed
        // before the new link is made.
        std::filesystem::remove(d + "FILE.CFG");
        std::filesystem::create_symlink(target, d + "FILE.CFG");
        ASSERT_TRUE(platform::replaceFileAtomically(d + "FILE.CFG", "new", 3));
        EXPECT_FALSE(std::filesystem::is_symlink(d + "FILE.CFG"));
        EXPECT_EQ(readFile(d + "FILE.CFG"), "new");
        EXPECT_EQ(readFile(victim), "keep me");
        EXPECT_FALSE(std::filesystem::exists(victim + ".none"));
        // Exactly one entry remains, so no temporary file of the save was left in d.
        EXPECT_EQ(entries(d), std::vector<std::string>{"FILE.CFG"});
    }
    struct stat st {};
    ASSERT_EQ(stat(victim.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// What is at the path decides whether a replacement may take its place; a refused one
// changes nothing, and no temporary file is left either way.
TEST_F(SafeReplaceTest, ReplacesOnlyTheEntriesItIsAllowedTo) {
    const std::string victim = dir("victim") + "precious.txt";
    using platform::Replace;
    enum class Entry { None, Regular, Link, DanglingLink, Directory, Fifo };
    struct Case {
        const char* what;
        Entry entry;
        Replace which;
        bool replaced;
    };
    const Case cases[] = {
        {"new name", Entry::None, Replace::AnyEntry, true},
        {"new name, regular only", Entry::None, Replace::RegularFileOnly, true},
        {"regular file", Entry::Regular, Replace::AnyEntry, true},
        {"regular file, regular only", Entry::Regular, Replace::RegularFileOnly, true},
        {"link", Entry::Link, Replace::AnyEntry, true},
        {"link, regular only", Entry::Link, Replace::RegularFileOnly, false},
        {"dangling link", Entry::DanglingLink, Replace::AnyEntry, true},
        {"dangling link, regular only", Entry::DanglingLink, Replace::RegularFileOnly, false},
        {"directory", Entry::Directory, Replace::AnyEntry, false},
        {"directory, regular only", Entry::Directory, Replace::RegularFileOnly, false},
        {"FIFO", Entry::Fifo, Replace::AnyEntry, true},
        {"FIFO, regular only", Entry::Fifo, Replace::RegularFileOnly, false},
    };
    const mode_t mask = umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(root + "d");
        const std::string d = dir("d");
        const std::string path = d + "AUTOEXEC.BAT";
        writeFile(victim, "keep me");
        switch (c.entry) {
            case Entry::None:
                break;
            case Entry::Regular:
                writeFile(path, "old");
                // 0604 is not a default mode, so seeing it after the replacement shows the old
                // file's permission bits were carried over.
                chmod(path.c_str(), 0604);
                break;
            case Entry::Link:
                std::filesystem::create_symlink(victim, path);
                break;
            case Entry::DanglingLink:
                std::filesystem::create_symlink(victim + ".none", path);
                break;
            case Entry::Directory:
                std::filesystem::create_directory(path);
                break;
            case Entry::Fifo:
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                break;
        }
        // symlink_status reports the link itself rather than what it points at, so a refused case
        // can be checked for an unchanged entry type.
        const auto typeBefore = std::filesystem::symlink_status(path).type();
        EXPECT_EQ(platform::replaceFileAtomically(path, "new", 3, c.which), c.replaced);
        if (c.replaced) {
            struct stat st {};
            ASSERT_EQ(lstat(path.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            // A replaced regular file keeps its old mode, 0604. Every other replacement is a new
            // regular file with mode 0644 under the umask above.
            EXPECT_EQ(st.st_mode & 07777, c.entry == Entry::Regular ? 0604u : 0644u);
            EXPECT_EQ(readFile(path), "new");
        } else {
            EXPECT_EQ(std::filesystem::symlink_status(path).type(), typeBefore);
        }
        EXPECT_EQ(readFile(victim), "keep me");
        EXPECT_FALSE(std::filesystem::exists(victim + ".none"));
        // Whether the replacement was refused or not, the directory holds only the target name,
        // with no temporary file left.
        EXPECT_EQ(entries(d), std::vector<std::string>{"AUTOEXEC.BAT"});
    }
    umask(mask);
}

using SafeCopyTest = ScratchTest;

// A copy is the source's bytes, times and permission bits in full, or nothing: a failed one
// leaves the older file at the target as it was and no partial copy.
TEST_F(SafeCopyTest, CopiesBytesTimesAndPermissionBitsOrNothing) {
    const std::string victim = dir("victim") + "precious.txt";
    enum class Source { File, Directory, FailsWhileReading };
    enum class Target { None, OlderFile, Link, Directory };
    struct Case {
        const char* what;
        Source source;
        mode_t mode;         // of the source file
        size_t alreadyRead;  // bytes read through the source descriptor before the copy
        Target target;
        // A buffer of 0 is expected to make the copy fail and leave the older file as it was.
        size_t buffer;
        bool copied;
    };
    const Case cases[] = {
        {"new copy in many blocks", Source::File, 0751, 0, Target::None, 4096, true},
        {"descriptor not at the start", Source::File, 0640, 5000, Target::None, 32768, true},
        {"over an older file", Source::File, 0751, 0, Target::OlderFile, 32768, true},
        {"over a link", Source::File, 0644, 0, Target::Link, 32768, true},
        {"set-user bit left out", Source::File, 04755, 0, Target::None, 32768, true},
        {"no buffer", Source::File, 0644, 0, Target::OlderFile, 0, false},
        {"source a directory", Source::Directory, 0, 0, Target::OlderFile, 32768, false},
        {"source failing while read", Source::FailsWhileReading, 0, 0, Target::OlderFile, 32768,
         false},
        {"directory at the target", Source::File, 0644, 0, Target::Directory, 32768, false},
    };
    std::string bytes(100000, '\0');
    // Byte i is i*7 truncated to a char, so a block copied out of order or twice changes the
    // contents. With a 4096-byte buffer the 100000 bytes take 25 reads.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(root + "d");
        const std::string d = dir("d");
        const std::string target = d + "valmor";
        writeFile(victim, "keep me");
        std::string source = root + "source";
        if (c.source == Source::File) {
            writeFile(source, bytes);
            ASSERT_EQ(chmod(source.c_str(), c.mode), 0);
            const timespec times[2] = {{500000000, 0}, {600000000, 123456789}};
            ASSERT_EQ(utimensat(AT_FDCWD, source.c_str(), times, 0), 0);
        } else {
            // /proc/self/mem opens for reading but a read from its start fails, which gives a
            // source that fails partway through the copy.
            source = c.source == Source::Directory ? dir("srcdir") : "/proc/self/mem";
        }
        switch (c.target) {
            case Target::None:
                break;
            case Target::OlderFile:
                writeFile(target, "old");
                break;
            case Target::Link:
                std::filesystem::create_symlink(victim, target);
                break;
            case Target::Directory:
                std::filesystem::create_directory(target);
                break;
        }
        const int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        std::string skipped(c.alreadyRead, '\0');
        if (c.alreadyRead > 0) {
            ASSERT_EQ(read(fd, skipped.data(), skipped.size()),
                      static_cast<ssize_t>(c.alreadyRead));
        }
        EXPECT_EQ(platform::replaceFileWithCopy(target, fd, c.buffer), c.copied);
        close(fd);
        struct stat st {};
        if (c.copied) {
            ASSERT_EQ(lstat(target.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(readFile(target), bytes);
            // Only the low nine permission bits are expected, so for 04755 the copy has 04755 &
            // 0777 = 0755 and the set-user bit is dropped.
            EXPECT_EQ(st.st_mode & 07777, c.mode & 0777);
            EXPECT_EQ(st.st_mtim.tv_sec, 600000000);
            EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
        } else if (c.target == Target::OlderFile) {
            EXPECT_EQ(readFile(target), "old");
        }
        EXPECT_EQ(readFile(victim), "keep me");
        const auto left = entries(d);
        // A failed copy with nothing at the target must leave d empty. In every other case exactly
        // the target name remains.
        if (c.target == Target::None && !c.copied)
            EXPECT_TRUE(left.empty());
        else
            EXPECT_EQ(left, std::vector<std::string>{"valmor"});
    }
}

// A save killed between writing and renaming leaves its temporary file. Such files go when
// they have been quiet for ten seconds, whatever file they were saving; other files, even
// with similar names, and anything that is no regular file stay.
TEST_F(SafeReplaceTest, StaleTemporaryFilesOfAnyNameAreRemoved) {
    const std::string d = dir("d");
    const std::string sfx = platform::kTemporarySuffix;
    struct Case {
        std::string name;
        bool removed;
    };
    // The names taken as temporaries have a non-empty name before the suffix and exactly six
    // letters or digits after it. Eleven characters, a "-" or ".", three characters, or no name
    // before the suffix keep a file.
    const Case cases[] = {
        {"FILE.CFG" + sfx + "aB3xY9", true},
        {"PLAN.RPF" + sfx + "Qw12Er", true},
        {"valmor" + sfx + "000000", true},
        {"FILE.CFG" + sfx + "toolongname", false},
        {"FILE.CFG" + sfx + "ab-12.", false},
        {"FILE.CFG" + sfx + "abc", false},
        {sfx + "abcdef", false},
        {"FILE.CFG.backup", false},
        {"FILE.CFG", false},
    };
    for (const Case& c : cases) writeFile(d + c.name, "x");
    const std::string link = d + "LINK" + sfx + "abcdef", subdir = d + "DIR" + sfx + "abcdef";
    std::filesystem::create_symlink(d + "FILE.CFG", link);
    std::filesystem::create_directory(subdir);

    // Nine seconds after their last change they may still belong to a running save.
    platform::removeStaleTemporaries(d, time(nullptr) + 9 - 1);
    for (const Case& c : cases) EXPECT_TRUE(std::filesystem::exists(d + c.name)) << c.name;

    // The directory is passed without its trailing "/" here, so both spellings are exercised.
    platform::removeStaleTemporaries(d.substr(0, d.size() - 1), time(nullptr) + 60);
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(d + c.name), !c.removed) << c.name;
    // A link and a directory whose names fit the pattern stay, because only regular files are
    // removed.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_directory(subdir));
}

// A save leaves alone the young temporary file of a save of another file that runs at the
// same time.
TEST_F(SafeReplaceTest, SaveLeavesTheTemporaryFileOfARunningSave) {
    const std::string d = dir("d");
    // The file has just been written, so it is young; a save of FILE.CFG must leave it alone.
    const std::string running = d + "PLAN.RPF" + platform::kTemporarySuffix + "Qw12Er";
    writeFile(running, "x");
    ASSERT_TRUE(platform::replaceFileAtomically(d + "FILE.CFG", "new", 3));
    EXPECT_TRUE(std::filesystem::exists(running));
    EXPECT_EQ(readFile(d + "FILE.CFG"), "new");
}

// A save larger than the file-size limit fails like any other failed save instead of
// killing the program (SIGXFSZ). Run in a child so the limit stays there.
class SafeReplaceLimitTest : public SafeReplaceTest {
  protected:
    // Runs only in the child that EXPECT_EXIT forks. Each exit code from 10 to 16 names the step
    // that went wrong, and 0 means every step held.
    [[noreturn]] void saveOverTheLimit() {
        const std::string d = dir("d");
        writeFile(d + "FILE.CFG", "old");
        // 116 bytes exceed the 50-byte file-size limit set below, so both the save and the copy
        // must outgrow it.
        const std::string big(116, 'x');
        writeFile(root + "big", big);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 50;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(10);
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Reaching
        // the check at all shows the save returned a failure instead of being killed.
        if (platform::replaceFileAtomically(d + "FILE.CFG", big.data(), big.size())) std::_Exit(11);
        if (readFile(d + "FILE.CFG") != "old") std::_Exit(12);
        if (entries(d) != std::vector<std::string>{"FILE.CFG"}) std::_Exit(13);
        // A copy that outgrows the limit fails the same way.
        const int fd = open((root + "big").c_str(), O_RDONLY | O_CLOEXEC);
        // Exit 14 covers both a source that failed to open and a copy that wrongly succeeded.
        if (fd < 0 || platform::replaceFileWithCopy(d + "FILE.CFG", fd, 32768)) std::_Exit(14);
        if (readFile(d + "FILE.CFG") != "old") std::_Exit(15);
        if (entries(d) != std::vector<std::string>{"FILE.CFG"}) std::_Exit(16);
        std::_Exit(0);
    }
};

TEST_F(SafeReplaceLimitTest, ASaveOverTheFileSizeLimitFailsWithoutKillingTheProgram) {
    // The limit set in the child never reaches the test process, so later tests can still write
    // files of any size.
    EXPECT_EXIT(saveOverTheLimit(), testing::ExitedWithCode(0), "");
}

}  // namespace
