#include "platform/drives.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "setup/file_fixture.h"

namespace {

TEST(DriveMap, DefaultIsHomeAsDriveC) {
    const platform::DriveMap map = platform::parseDriveMap(nullptr, "/home/ann/");
    EXPECT_EQ(map.dirOf('C'), "/home/ann");
    EXPECT_EQ(map.dirOf('c'), "/home/ann");
    EXPECT_EQ(map.dirOf('D'), "");
    EXPECT_EQ(platform::parseDriveMap("", "/home/ann").dirOf('C'), "/home/ann");
    EXPECT_EQ(platform::parseDriveMap(nullptr, nullptr).dirOf('C'), "");
    EXPECT_EQ(platform::parseDriveMap(nullptr, "relative").dirOf('C'), "");
}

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
    EXPECT_EQ(platform::parseDriveMap("R=/", "/h").dirOf('R'), "/");
    EXPECT_EQ(map.dirOf('1'), "");
}

struct HostCase {
    const char* dos;
    const char* host;
};

class HostPath : public ::testing::TestWithParam<HostCase> {};

TEST_P(HostPath, Case) {
    const platform::DriveMap map = platform::parseDriveMap("C=/home/ann;R=/", nullptr);
    EXPECT_EQ(platform::hostPathOf(map, GetParam().dos), GetParam().host) << GetParam().dos;
}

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

class DriveFiles : public testfiles::FileTest {
  protected:
    static void setTimeAndMode(const std::string& path, time_t mtime, mode_t mode) {
        const timespec times[2] = {{mtime, 0}, {mtime, 123456789}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    }
    static struct stat statOf(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
        return st;
    }
};

TEST_F(DriveFiles, CopyKeepsBytesTimeAndPermissionBits) {
    const std::string src = dir("src") + "valmor";
    std::string bytes(100000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    testfiles::writeFile(src, bytes);
    setTimeAndMode(src, 600000000, 0751);
    const std::string dest = dir("dest") + "valmor";
    testfiles::writeFile(dest, "old");
    // A small buffer so that the copy takes many blocks.
    ASSERT_TRUE(platform::copyFileKeepingTimeAndMode(src, dest, 4096));
    EXPECT_EQ(testfiles::readFile(dest), bytes);
    const struct stat st = statOf(dest);
    EXPECT_EQ(st.st_mtim.tv_sec, 600000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
    EXPECT_EQ(st.st_mode & 07777, 0751u);
    EXPECT_EQ(entries(root + "dest").size(), 1u);  // no temporary file left
}

TEST_F(DriveFiles, CopyReplacesASymbolicLinkInsteadOfWritingThroughIt) {
    const std::string src = dir("src") + "VALMOR.DOC";
    testfiles::writeFile(src, "guide");
    const std::string victim = root + "victim";
    testfiles::writeFile(victim, "keep me");
    const std::string dest = dir("dest") + "VALMOR.DOC";
    ASSERT_EQ(symlink(victim.c_str(), dest.c_str()), 0);
    ASSERT_TRUE(platform::copyFileKeepingTimeAndMode(src, dest, 32768));
    EXPECT_EQ(testfiles::readFile(victim), "keep me");
    EXPECT_TRUE(S_ISREG(statOf(dest).st_mode));
    EXPECT_EQ(testfiles::readFile(dest), "guide");
}

TEST_F(DriveFiles, FailedCopyLeavesNoPartialFileAndTheOldFileAlone) {
    const std::string dest = dir("dest") + "VALMOR.DOC";
    EXPECT_FALSE(platform::copyFileKeepingTimeAndMode(root + "missing", dest, 32768));
    EXPECT_TRUE(entries(root + "dest").empty());
    // A source that is no regular file, and one whose reading fails after the temporary
    // file exists.
    testfiles::writeFile(dest, "old guide");
    EXPECT_FALSE(platform::copyFileKeepingTimeAndMode(dir("src"), dest, 32768));
    EXPECT_FALSE(platform::copyFileKeepingTimeAndMode("/proc/self/mem", dest, 32768));
    EXPECT_EQ(testfiles::readFile(dest), "old guide");
    EXPECT_EQ(entries(root + "dest").size(), 1u);
    // A destination directory that does not exist.
    testfiles::writeFile(root + "src/f", "x");
    EXPECT_FALSE(platform::copyFileKeepingTimeAndMode(root + "src/f", root + "none/f", 32768));
    // A directory in the way of the destination name.
    dir("dest/VALMOR.DIR");
    EXPECT_FALSE(
        platform::copyFileKeepingTimeAndMode(root + "src/f", root + "dest/VALMOR.DIR", 32768));
    EXPECT_EQ(entries(root + "dest").size(), 2u);
}

TEST_F(DriveFiles, ReadWholeFileTellsMissingFromUnreadable) {
    std::string bytes = "stale";
    EXPECT_EQ(platform::readWholeFile(root + "none", bytes), platform::ReadResult::Missing);
    EXPECT_EQ(bytes, "");
    testfiles::writeFile(root + "f", std::string("A\0B", 3));
    EXPECT_EQ(platform::readWholeFile(root + "f", bytes), platform::ReadResult::Read);
    EXPECT_EQ(bytes, std::string("A\0B", 3));
    ASSERT_EQ(symlink((root + "f").c_str(), (root + "link").c_str()), 0);
    EXPECT_EQ(platform::readWholeFile(root + "link", bytes), platform::ReadResult::Failed);
    EXPECT_EQ(platform::readWholeFile(dir("d"), bytes), platform::ReadResult::Failed);
}

TEST_F(DriveFiles, ReplaceKeepsModeAndRefusesLinksAndDirectories) {
    const std::string path = root + "AUTOEXEC.BAT";
    testfiles::writeFile(path, "old");
    ASSERT_EQ(chmod(path.c_str(), 0604), 0);
    ASSERT_TRUE(platform::replaceFileNoFollow(path, "new"));
    EXPECT_EQ(testfiles::readFile(path), "new");
    EXPECT_EQ(statOf(path).st_mode & 07777, 0604u);

    ASSERT_TRUE(platform::replaceFileNoFollow(root + "NEW.BAT", "x"));
    EXPECT_EQ(testfiles::readFile(root + "NEW.BAT"), "x");

    const std::string link = dir("b") + "AUTOEXEC.BAT";
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    EXPECT_FALSE(platform::replaceFileNoFollow(link, "evil"));
    EXPECT_EQ(testfiles::readFile(path), "new");
    EXPECT_FALSE(platform::replaceFileNoFollow(dir("c/AUTOEXEC.BAT"), "x"));
    EXPECT_EQ(entries(root + "b").size(), 1u);
    EXPECT_EQ(entries(root + "c").size(), 1u);
}

TEST_F(DriveFiles, MakeDirectoryTellsExistingFromFailed) {
    EXPECT_EQ(platform::makeDirectory(root + "n"), platform::MkdirResult::Created);
    EXPECT_EQ(platform::makeDirectory(root + "n"), platform::MkdirResult::Exists);
    EXPECT_EQ(platform::makeDirectory(root + "a/b"), platform::MkdirResult::Failed);
    EXPECT_EQ(platform::makeDirectory(""), platform::MkdirResult::Failed);
    testfiles::writeFile(root + "f", "");
    EXPECT_EQ(platform::pathKind(root + "f"), platform::PathKind::File);
    EXPECT_EQ(platform::pathKind(root + "n"), platform::PathKind::Directory);
    EXPECT_EQ(platform::pathKind(root + "none"), platform::PathKind::Missing);
    EXPECT_EQ(platform::pathKind(""), platform::PathKind::Missing);
}

}  // namespace
