#include "install/paths.h"

#include <gtest/gtest.h>

#include <string>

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
    bool isDir(const std::string& rel) {
        return platform::pathKind(root + "c/" + rel) == platform::PathKind::Directory;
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
    EXPECT_EQ(platform::pathKind(root + "OUT"), platform::PathKind::Missing);
    EXPECT_EQ(platform::pathKind(root + "c/NEW"), platform::PathKind::Missing);
}

}  // namespace
