#include "install/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "setup/file_fixture.h"

namespace {

TEST(DestinationNames, DriveRootAndDirectoryName) {
    EXPECT_TRUE(install::isDriveRoot("C:\\"));
    EXPECT_FALSE(install::isDriveRoot("C:\\A"));
    EXPECT_FALSE(install::isDriveRoot("C:"));
    EXPECT_FALSE(install::isDriveRoot("1:\\"));
    EXPECT_TRUE(install::hasDriveRootForm("Z:\\X"));
    EXPECT_FALSE(install::hasDriveRootForm("C:X\\Y"));
    EXPECT_FALSE(install::hasDriveRootForm("\\X"));

    EXPECT_EQ(install::directoryName("C:\\VALMOR\\"), "VALMOR");
    EXPECT_EQ(install::directoryName("D:\\APPS\\VALMOR\\"), "APPS\\VALMOR");
    EXPECT_EQ(install::directoryName("c:\\apps\\"), "APPS");
    EXPECT_EQ(install::directoryName("C:\\"), "");
}

class CreateDirectory : public testfiles::FileTest {
  protected:
    platform::DriveMap map;
    void SetUp() override {
        testfiles::FileTest::SetUp();
        map = platform::parseDriveMap(("C=" + dir("c")).c_str(), nullptr);
    }
    bool exists(const std::string& path) {
        struct stat st {};
        return lstat(path.c_str(), &st) == 0;
    }
    bool isDir(const std::string& rel) {
        struct stat st {};
        return lstat((root + "c/" + rel).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
};

TEST_F(CreateDirectory, OneLevel) {
    EXPECT_TRUE(install::createDirectory(map, "C:\\VALMOR"));
    EXPECT_TRUE(isDir("VALMOR"));
}

TEST_F(CreateDirectory, LevelByLevelUnderAMissingDirectory) {
    EXPECT_TRUE(install::createDirectory(map, "C:\\NEW\\DEEP\\VALMOR"));
    EXPECT_TRUE(isDir("NEW/DEEP/VALMOR"));
    // Existing levels are passed over.
    EXPECT_TRUE(install::createDirectory(map, "C:\\NEW\\OTHER\\VALMOR\\"));
    EXPECT_TRUE(isDir("NEW/OTHER/VALMOR"));
}

TEST_F(CreateDirectory, Failures) {
    // A single level under a missing drive directory is not retried.
    const platform::DriveMap gone = platform::parseDriveMap(("C=" + root + "gone").c_str(), "");
    EXPECT_FALSE(install::createDirectory(gone, "C:\\VALMOR"));
    EXPECT_FALSE(install::createDirectory(gone, "C:\\NEW\\VALMOR"));
    // A drive that does not exist.
    EXPECT_FALSE(install::createDirectory(map, "D:\\NEW\\VALMOR"));
    // A file in the way of a level.
    testfiles::writeFile(root + "c/FILE", "");
    EXPECT_FALSE(install::createDirectory(map, "C:\\FILE\\VALMOR"));
    EXPECT_FALSE(install::createDirectory(map, "C:\\FILE"));
    // A name that is no DOS name.
    EXPECT_FALSE(install::createDirectory(map, "C:\\NEW\\..\\..\\OUT"));
    EXPECT_FALSE(exists(root + "OUT"));
    EXPECT_FALSE(exists(root + "c/NEW"));
}

// A level that is a symbolic link to a directory elsewhere ends the walk: nothing is made
// on its far side, whether the link is the first level, a middle one or the last.
TEST_F(CreateDirectory, NothingIsCreatedThroughALink) {
    const std::string outside = dir("outside");
    dir("c/REAL");
    ASSERT_EQ(symlink(outside.c_str(), (root + "c/LINK").c_str()), 0);
    ASSERT_EQ(symlink((root + "c/REAL").c_str(), (root + "c/REAL/BACK").c_str()), 0);
    for (const char* path : {"C:\\LINK", "C:\\LINK\\NEW", "C:\\LINK\\NEW\\VALMOR",
                             "C:\\REAL\\BACK\\NEW", "C:\\REAL\\BACK"}) {
        EXPECT_FALSE(install::createDirectory(map, path)) << path;
    }
    EXPECT_TRUE(entries(outside).empty());
    EXPECT_EQ(entries(root + "c/REAL"), std::vector<std::string>{"BACK"});
}

}  // namespace
