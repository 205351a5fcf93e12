/*
 * Checks the layer that maps DOS drive letters to host directories and runs file operations on the
 * result. parseDriveMap builds a DriveMap from a setting string and a home directory. drivePathOf
 * turns a DOS path into a DrivePath whose hostPath is empty, and usable false, when the path
 * cannot be mapped. The DriveFiles fixture runs the copy, block reading, rewriting, directory
 * making, kind and directory-change calls on a temporary tree. It plants symbolic links, FIFOs and
 * directories where files are expected, and checks that the calls fail without touching anything
 * outside the drive's directory.
 */
#include "platform/drives.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "setup/file_fixture.h"

namespace {

// Takes its argument by value and returns it sorted, so directory listings, whose order is not
// fixed, compare equal to a literal list.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// With no setting, the home directory is drive C with its trailing slash dropped, and the letter
// matches in either case. An empty setting acts as none; a missing or relative home gives no drive
// C.
TEST(DriveMap, DefaultIsHomeAsDriveC) {
    const platform::DriveMap map = platform::parseDriveMap(nullptr, "/home/ann/");
    EXPECT_EQ(map.dirOf('C'), "/home/ann");
    EXPECT_EQ(map.dirOf('c'), "/home/ann");
    EXPECT_EQ(map.dirOf('D'), "");
    EXPECT_EQ(platform::parseDriveMap("", "/home/ann").dirOf('C'), "/home/ann");
    EXPECT_EQ(platform::parseDriveMap(nullptr, nullptr).dirOf('C'), "");
    EXPECT_EQ(platform::parseDriveMap(nullptr, "relative").dirOf('C'), "");
}

// Entries are split at ';' with surrounding blanks trimmed. An empty or relative directory, a
// two-letter name, a missing letter or a missing '=' gives no drive. Once any setting is given,
// the home directory is no longer drive C.
TEST(DriveMap, SettingSetsTheWholeMap) {
    const platform::DriveMap map =
        platform::parseDriveMap(" c=/home/ann ; D=/mnt/data/;E=;F=relative;GG=/x;=/y;H/z", "/h");
    EXPECT_EQ(map.dirOf('C'), "/home/ann");
    EXPECT_EQ(map.dirOf('D'), "/mnt/data");
    EXPECT_EQ(map.dirOf('E'), "");  // a letter without a directory is no drive
    EXPECT_EQ(map.dirOf('F'), "");
    EXPECT_EQ(map.dirOf('G'), "");
    EXPECT_EQ(map.dirOf('H'), "");
    EXPECT_EQ(platform::parseDriveMap("D=/mnt", "/h").dirOf('C'), "");
    // The root keeps its single slash instead of becoming empty.
    EXPECT_EQ(platform::parseDriveMap("R=/", "/h").dirOf('R'), "/");
    EXPECT_EQ(map.dirOf('1'), "");
}

struct HostCase {
    const char* dos;
    const char* host;
};
// Test names in listings show the DOS path (bytes outside printable ASCII as \\xNN), not
// the bytes of the case.
void PrintTo(const HostCase& c, std::ostream* os) {
    // Each byte outside printable ASCII prints as \x and two upper-case hex digits. For 0x82, b >>
    // 4 is 8 and b & 15 is 2, giving \x82.
    for (const char* p = c.dos; *p; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        if (b >= 0x20 && b < 0x7F) {
            *os << *p;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            *os << "\\x" << kHex[b >> 4] << kHex[b & 15];
        }
    }
}

class HostPath : public ::testing::TestWithParam<HostCase> {};

TEST_P(HostPath, Case) {
    // Home is null, so only the setting counts. R maps to "/", so R:\AUTOEXEC.BAT gives
    // "/AUTOEXEC.BAT" with no doubled slash.
    const platform::DriveMap map = platform::parseDriveMap("C=/home/ann;R=/", nullptr);
    const platform::DrivePath path = platform::drivePathOf(map, GetParam().dos);
    EXPECT_EQ(path.hostPath(), GetParam().host) << GetParam().dos;
    // usable must be true exactly when the expected host path is non-empty.
    EXPECT_EQ(path.usable(), *GetParam().host != '\0') << GetParam().dos;
}

// Accepted paths start with a letter, a colon and a backslash. Relative paths, paths without a
// drive, dot components, empty components, forward slashes, wildcards, a second colon and control
// characters all map to nothing.
INSTANTIATE_TEST_SUITE_P(
    Drives, HostPath,
    ::testing::Values(HostCase{"C:\\", "/home/ann"}, HostCase{"C:\\VALMOR", "/home/ann/VALMOR"},
                      HostCase{"C:\\VALMOR\\", "/home/ann/VALMOR"},
                      HostCase{"C:\\NEW\\VALMOR", "/home/ann/NEW/VALMOR"},
                      HostCase{"c:\\Mixed", "/home/ann/Mixed"},
                      HostCase{"R:\\AUTOEXEC.BAT", "/AUTOEXEC.BAT"},
                      HostCase{"C:\\A\x82", "/home/ann/A\xc3\xa9"},  // code page é as UTF-8
                      HostCase{"D:\\VALMOR", ""},                    // no such drive
                      HostCase{"C:VALMOR", ""}, HostCase{"\\VALMOR", ""}, HostCase{"VALMOR", ""},
                      HostCase{"C:\\..\\ETC", ""}, HostCase{"C:\\A\\..", ""}, HostCase{"C:\\.", ""},
                      HostCase{"C:\\A\\\\B", ""}, HostCase{"C:\\\\", ""}, HostCase{"C:\\A/B", ""},
                      HostCase{"C:\\A*", ""}, HostCase{"C:\\A?", ""}, HostCase{"C:\\A:B", ""},
                      HostCase{"C:\\A\tB", ""}));

// Drive C: is root/c; root/outside is a directory beside it that no drive maps.
class DriveFiles : public testfiles::FileTest {
  protected:
    platform::DriveMap map;
    std::string driveC, outside;

    // The base SetUp runs first to create the temporary root that dir uses. dir returns paths
    // ending in '/', which parseDriveMap drops, and only the c directory becomes drive C.
    void SetUp() override {
        testfiles::FileTest::SetUp();
        driveC = dir("c");
        outside = dir("outside");
        map = platform::parseDriveMap(("C=" + driveC).c_str(), nullptr);
    }
    platform::DrivePath on(const char* dos) const { return platform::drivePathOf(map, dos); }
    static void setTimeAndMode(const std::string& path, time_t mtime, mode_t mode) {
        // The first entry is the access time and the second the modification time. Its 123456789
        // nanoseconds let the copy test check that sub-second precision survives.
        const timespec times[2] = {{mtime, 0}, {mtime, 123456789}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    }
    static struct stat statOf(const std::string& path) {
        // lstat reports a link as itself, not its target, which is how the link test sees the
        // destination became a regular file. The zeroed struct gives zeros when lstat fails.
        struct stat st {};
        EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
        return st;
    }
    bool copy(const std::string& source, const char* dosDir, const char* name,
              size_t buffer = 32768) const {
        return platform::copyFileKeepingTimeAndMode(source, on(dosDir), name, buffer);
    }
    // The file's bytes as readFileInBlocks gives them, block by block.
    platform::ReadResult readBlocks(const char* dos, std::string& bytes, size_t* blocks = nullptr) {
        // Cleared so that reusing one string across calls does not pile up bytes. The callback
        // returns true to keep reading, and n counts the blocks given.
        bytes.clear();
        size_t n = 0;
        const platform::ReadResult r = platform::readFileInBlocks(on(dos), [&](std::string_view b) {
            bytes += b;
            ++n;
            return true;
        });
        if (blocks) *blocks = n;
        return r;
    }
};

TEST_F(DriveFiles, CopyKeepsBytesTimeAndPermissionBits) {
    const std::string src = dir("src") + "valmor";
    std::string bytes(100000, '\0');
    // i * 7 cut to a char gives a repeating pattern with zero bytes in it, so a lost, repeated or
    // shifted block changes the content. With a 4096-byte buffer, 100000 bytes take 24 full blocks
    // and one of 1696.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    testfiles::writeFile(src, bytes);
    setTimeAndMode(src, 600000000, 0751);
    dir("c/DEST");
    testfiles::writeFile(driveC + "DEST/valmor", "old");
    // A small buffer so that the copy takes many blocks.
    ASSERT_TRUE(copy(src, "C:\\DEST\\", "valmor", 4096));
    EXPECT_EQ(testfiles::readFile(driveC + "DEST/valmor"), bytes);
    const struct stat st = statOf(driveC + "DEST/valmor");
    EXPECT_EQ(st.st_mtim.tv_sec, 600000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
    EXPECT_EQ(st.st_mode & 07777, 0751u);
    // An existing "old" file is replaced, not appended to.
    EXPECT_EQ(entries(driveC + "DEST").size(), 1u);  // no temporary file left
}

TEST_F(DriveFiles, CopyReplacesASymbolicLinkInsteadOfWritingThroughIt) {
    const std::string src = dir("src") + "VALMOR.DOC";
    testfiles::writeFile(src, "guide");
    const std::string victim = outside + "victim";
    testfiles::writeFile(victim, "keep me");
    ASSERT_EQ(symlink(victim.c_str(), (driveC + "VALMOR.DOC").c_str()), 0);
    ASSERT_TRUE(copy(src, "C:\\", "VALMOR.DOC"));
    // The link pointed outside the drive; the copy replaced the link itself and left its target
    // unchanged.
    EXPECT_EQ(testfiles::readFile(victim), "keep me");
    EXPECT_TRUE(S_ISREG(statOf(driveC + "VALMOR.DOC").st_mode));
    EXPECT_EQ(testfiles::readFile(driveC + "VALMOR.DOC"), "guide");
}

TEST_F(DriveFiles, FailedCopyLeavesNoPartialFileAndTheOldFileAlone) {
    EXPECT_FALSE(copy(root + "missing", "C:\\", "VALMOR.DOC"));
    EXPECT_TRUE(entries(driveC).empty());
    // A source that is no regular file, and one whose reading fails after the temporary
    // file exists.
    testfiles::writeFile(driveC + "VALMOR.DOC", "old guide");
    EXPECT_FALSE(copy(dir("src"), "C:\\", "VALMOR.DOC"));
    EXPECT_FALSE(copy("/proc/self/mem", "C:\\", "VALMOR.DOC"));
    // After each failed attempt the old file keeps its bytes and stays the only entry, so the
    // temporary file was removed.
    EXPECT_EQ(testfiles::readFile(driveC + "VALMOR.DOC"), "old guide");
    EXPECT_EQ(entries(driveC).size(), 1u);
    // A destination directory that does not exist, and a drive that does not exist.
    testfiles::writeFile(root + "src/f", "x");
    EXPECT_FALSE(copy(root + "src/f", "C:\\NONE\\", "f"));
    EXPECT_FALSE(copy(root + "src/f", "D:\\", "f"));
    // A directory in the way of the destination name.
    dir("c/VALMOR.DIR");
    EXPECT_FALSE(copy(root + "src/f", "C:\\", "VALMOR.DIR"));
    // The two entries are VALMOR.DOC and the directory VALMOR.DIR; no partial file was added.
    EXPECT_EQ(entries(driveC).size(), 2u);
}

// A source that is a FIFO (with no writer), a link to one, or a device fails at once
// instead of blocking the open or the reading for good. Run in a child that an alarm ends,
// so that a hang fails the test instead of stopping it.
TEST_F(DriveFiles, SourceThatIsNoRegularFileFailsAtOnce) {
    const std::string fifo = root + "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(symlink(fifo.c_str(), (root + "to-fifo").c_str()), 0);
    // A FIFO without a writer would block an open for reading.
    for (const std::string& source : {fifo, root + "to-fifo", std::string("/dev/zero")}) {
        SCOPED_TRACE(source);
        // EXPECT_EXIT runs the block in a child process, which exits with 0 only when the copy
        // returns false. If the copy blocks, SIGALRM ends the child after one second, which is not
        // an exit with code 0. _Exit skips destructors and atexit handlers in the child.
        EXPECT_EXIT(
            {
                alarm(1);
                std::_Exit(copy(source, "C:\\", "valmor") ? 1 : 0);
            },
            testing::ExitedWithCode(0), "");
        // The child's file operations are visible here because parent and child share the file
        // system.
        EXPECT_TRUE(entries(driveC).empty());
    }
}

// A symbolic link anywhere below the drive's directory is never passed through: no
// directory is made, no file read, written or replaced, no directory entered on its far
// side, and the operations fail instead.
TEST_F(DriveFiles, NothingGoesThroughALinkOnTheWay) {
    dir("outside/SUB");
    testfiles::writeFile(outside + "AUTOEXEC.BAT", "PATH=C:\\VALMOR\r\n");
    ASSERT_EQ(symlink(outside.c_str(), (driveC + "LINK").c_str()), 0);
    dir("c/REAL");
    // INSIDE points to a directory inside the drive, so even a link whose target stays within the
    // drive is refused.
    ASSERT_EQ(symlink((driveC + "REAL").c_str(), (driveC + "INSIDE").c_str()), 0);
    testfiles::writeFile(root + "valmor", "program");
    for (const char* dos : {"C:\\LINK", "C:\\LINK\\", "C:\\LINK\\NEW", "C:\\LINK\\SUB",
                            "C:\\LINK\\SUB\\NEW", "C:\\INSIDE", "C:\\INSIDE\\NEW"}) {
        SCOPED_TRACE(dos);
        const platform::DrivePath path = on(dos);
        // The path itself is well formed, so each failure below comes from the link, not from the
        // mapping.
        ASSERT_TRUE(path.usable());
        EXPECT_EQ(platform::pathKind(path), platform::PathKind::Other);
        EXPECT_NE(platform::makeDirectory(path), platform::MkdirResult::Created);
        EXPECT_FALSE(copy(root + "valmor", dos, "valmor"));
        EXPECT_FALSE(platform::changeDirectory(path));
    }
    std::string bytes;
    EXPECT_EQ(readBlocks("C:\\LINK\\AUTOEXEC.BAT", bytes), platform::ReadResult::Failed);
    // rewriteFile takes a factory that returns the edit, here one that passes blocks through
    // unchanged.
    EXPECT_FALSE(platform::rewriteFile(on("C:\\LINK\\AUTOEXEC.BAT"), [] {
        return [](std::string_view block, std::string& out) { out += block; };
    }));
    // Nothing was created beside or below the link targets, and both targets are left as they
    // were.
    EXPECT_EQ(sorted(entries(outside)), (std::vector<std::string>{"AUTOEXEC.BAT", "SUB"}));
    EXPECT_TRUE(entries(outside + "SUB").empty());
    EXPECT_EQ(testfiles::readFile(outside + "AUTOEXEC.BAT"), "PATH=C:\\VALMOR\r\n");
    EXPECT_TRUE(entries(driveC + "REAL").empty());
    EXPECT_EQ(platform::pathKind(on("C:\\REAL")), platform::PathKind::Directory);
}

TEST_F(DriveFiles, ReadInBlocksTellsMissingFromUnreadable) {
    std::string bytes;
    EXPECT_EQ(readBlocks("C:\\NONE", bytes), platform::ReadResult::Missing);
    // A missing parent directory also counts as Missing, not Failed.
    EXPECT_EQ(readBlocks("C:\\NODIR\\NONE", bytes), platform::ReadResult::Missing);
    std::string big(100000, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 13);
    testfiles::writeFile(driveC + "BIG", big);
    size_t blocks = 0;
    EXPECT_EQ(readBlocks("C:\\BIG", bytes, &blocks), platform::ReadResult::Read);
    EXPECT_EQ(bytes, big);
    EXPECT_GT(blocks, 1u);  // never the whole file at once
    ASSERT_EQ(symlink((driveC + "BIG").c_str(), (driveC + "LINK").c_str()), 0);
    EXPECT_EQ(readBlocks("C:\\LINK", bytes), platform::ReadResult::Failed);
    dir("c/D");
    EXPECT_EQ(readBlocks("C:\\D", bytes), platform::ReadResult::Failed);
    // A FIFO without a writer is refused at once instead of hanging the installer.
    ASSERT_EQ(mkfifo((driveC + "FIFO").c_str(), 0600), 0);
    EXPECT_EQ(readBlocks("C:\\FIFO", bytes), platform::ReadResult::Failed);
    // The reader can stop early.
    blocks = 0;
    // The callback returns false after the first block, since blocks becomes 1. Stopping early
    // still counts as Read, not as a failure.
    EXPECT_EQ(
        platform::readFileInBlocks(on("C:\\BIG"), [&](std::string_view) { return ++blocks == 0; }),
        platform::ReadResult::Read);
    EXPECT_EQ(blocks, 1u);
}

// The new file is written block by block from the old one; the old file's permission
// bits stay; only a regular file or nothing is replaced.
TEST_F(DriveFiles, RewriteStreamsTheOldBytesThroughTheEdit) {
    std::string big(100000, 'a');
    // One changed byte deep in the file, so the edit must see every block to get the output right.
    big[70000] = 'b';
    testfiles::writeFile(driveC + "BIG", big);
    chmod((driveC + "BIG").c_str(), 0604);
    size_t largestBlock = 0;
    // Each call of the factory returns a new edit. The expected "END" appearing once, at the very
    // end, shows the edit receives exactly one empty block, after all the data.
    const auto upperCase = [&] {
        return [&](std::string_view block, std::string& out) {
            largestBlock = std::max(largestBlock, block.size());
            if (block.empty()) out += "END";
            for (char c : block) out += static_cast<char>(c == 'b' ? 'B' : c);
        };
    };
    ASSERT_TRUE(platform::rewriteFile(on("C:\\BIG"), upperCase));
    std::string want = big;
    want[70000] = 'B';
    EXPECT_EQ(testfiles::readFile(driveC + "BIG"), want + "END");
    // No block held the whole file.
    EXPECT_LT(largestBlock, big.size());
    EXPECT_EQ(statOf(driveC + "BIG").st_mode & 0777, 0604u);

    // A file that does not exist is rewritten as if empty: the edit gets only the closing empty
    // block.
    ASSERT_TRUE(platform::rewriteFile(on("C:\\NEW"), upperCase));
    EXPECT_EQ(testfiles::readFile(driveC + "NEW"), "END");

    testfiles::writeFile(outside + "victim", "keep me");
    ASSERT_EQ(symlink((outside + "victim").c_str(), (driveC + "LINK").c_str()), 0);
    ASSERT_EQ(mkfifo((driveC + "FIFO").c_str(), 0600), 0);
    dir("c/DIR");
    for (const char* dos : {"C:\\LINK", "C:\\FIFO", "C:\\DIR", "C:\\NODIR\\NEW"})
        EXPECT_FALSE(platform::rewriteFile(on(dos), upperCase)) << dos;
    EXPECT_EQ(testfiles::readFile(outside + "victim"), "keep me");
    // Only the entries made here remain, so no failed rewrite left a temporary file.
    EXPECT_EQ(sorted(entries(driveC)),
              (std::vector<std::string>{"BIG", "DIR", "FIFO", "LINK", "NEW"}));
}

TEST_F(DriveFiles, MakeDirectoryTellsExistingFromFailed) {
    EXPECT_EQ(platform::makeDirectory(on("C:\\N")), platform::MkdirResult::Created);
    EXPECT_EQ(platform::makeDirectory(on("C:\\N")), platform::MkdirResult::Exists);
    // A missing parent is not created along the way.
    EXPECT_EQ(platform::makeDirectory(on("C:\\A\\B")), platform::MkdirResult::Failed);
    EXPECT_EQ(platform::makeDirectory(on("D:\\N")), platform::MkdirResult::Failed);
    testfiles::writeFile(driveC + "F", "");
    EXPECT_EQ(platform::pathKind(on("C:\\F")), platform::PathKind::Other);
    // A path below a regular file is Other, while a path below a missing directory is Missing.
    EXPECT_EQ(platform::pathKind(on("C:\\F\\G")), platform::PathKind::Other);
    EXPECT_EQ(platform::pathKind(on("C:\\N")), platform::PathKind::Directory);
    EXPECT_EQ(platform::pathKind(on("C:\\")), platform::PathKind::Directory);
    EXPECT_EQ(platform::pathKind(on("C:\\NONE")), platform::PathKind::Missing);
    EXPECT_EQ(platform::pathKind(on("C:\\NONE\\DEEP")), platform::PathKind::Missing);
    EXPECT_EQ(platform::pathKind(on("D:\\")), platform::PathKind::Missing);
}

TEST_F(DriveFiles, ChangeDirectoryEntersTheMappedDirectory) {
    dir("c/VALMOR");
    // Changes the test process's working directory.
    ASSERT_TRUE(platform::changeDirectory(on("C:\\VALMOR\\")));
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // getcwd gives no trailing slash, so one is added before comparing with driveC + "VALMOR/".
    EXPECT_EQ(std::string(here) + "/", driveC + "VALMOR/");
}

}  // namespace
