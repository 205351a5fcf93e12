#include "install/installer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/drives.h"
#include "setup/file_fixture.h"
#include "tui/screen.h"

namespace {

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

using install::Outcome;

constexpr int ENTER = 13;
constexpr int ESC = 27;
constexpr uint8_t FIELD = 112;
constexpr uint8_t BASE = 0x07;
constexpr uint8_t BRIGHT = 0x0F;

// A distribution directory holding the program and its guide, drive C: (and D:) in the
// scratch tree, and the installer run on the memory console.
class Installer : public testfiles::FileTest {
  protected:
    std::string prog, driveC, driveD;

    void SetUp() override {
        testfiles::FileTest::SetUp();
        prog = dir("prog");
        driveC = dir("c");
        driveD = dir("d");
        put(prog + "valmor", std::string(70000, 'V'), 1000000000, 0755);
        put(prog + "VALMOR.DOC", "The guide\f", 1100000000, 0640);
        setDrives("C=" + driveC + ";D=" + driveD);
    }
    void TearDown() override {
        unsetenv("VALINST_DRIVES");
        platform::resetDriveMap();
        testfiles::FileTest::TearDown();
    }
    static void setDrives(const std::string& setting) {
        setenv("VALINST_DRIVES", setting.c_str(), 1);
        platform::resetDriveMap();
    }
    static void put(const std::string& path, const std::string& bytes, time_t mtime, mode_t mode) {
        testfiles::writeFile(path, bytes);
        const timespec times[2] = {{mtime, 0}, {mtime, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    }
    static struct stat statOf(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
        return st;
    }
    // The same bytes, modification time and permission bits as the original.
    void expectCopied(const std::string& destDir, const char* name) {
        const std::string from = prog + name, to = destDir + name;
        EXPECT_EQ(testfiles::readFile(to), testfiles::readFile(from)) << to;
        EXPECT_EQ(statOf(to).st_mtime, statOf(from).st_mtime) << to;
        EXPECT_EQ(statOf(to).st_mode & 07777, statOf(from).st_mode & 07777) << to;
    }
    Outcome run() { return install::runInstaller(prog); }
    static std::string Text(int row, int col, int n) {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(tui::GetCell(row, c) & 0xFF);
        return s;
    }
    static int Attr(int row, int col) { return tui::GetCell(row, col) >> 8; }
    bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
};

TEST_F(Installer, DefaultDestinationIsCreatedFilledAndPutOnPath) {
    mc.key(ENTER).key(ENTER).key(ENTER).key(ENTER);  // path, create it, drive C, add to PATH
    EXPECT_EQ(run(), Outcome::Installed);

    expectCopied(driveC + "VALMOR/", "valmor");
    expectCopied(driveC + "VALMOR/", "VALMOR.DOC");
    EXPECT_EQ(testfiles::readFile(driveC + "AUTOEXEC.BAT"), "PATH=%path%;C:\\VALMOR\\\r\n");

    EXPECT_TRUE(shown.showed("Directory does NOT exist, create it? (Y/N) : "));
    EXPECT_EQ(mc.bells(), 2);  // the two questions

    // The screen at the end.
    EXPECT_EQ(Text(0, 0, 2), "\xC9\xCD");
    EXPECT_EQ(Text(20, 78, 2), "\xCD\xBC");
    EXPECT_EQ(Attr(0, 0), BRIGHT);
    EXPECT_EQ(Text(2, 24, 30), "VALMOR INSTALLATION for MS-DOS");
    EXPECT_EQ(Text(3, 34, 12), "Version 1.00");
    EXPECT_EQ(Text(5, 4, 65), "Enter the path to install VALMOR (press ENTER to accept default):");
    EXPECT_EQ(Text(6, 6, 64), "C:\\VALMOR" + std::string(55, ' '));
    EXPECT_EQ(Attr(6, 6), FIELD);
    EXPECT_EQ(Attr(6, 69), FIELD);
    EXPECT_EQ(Text(7, 4, 70), std::string(70, ' '));
    EXPECT_EQ(Text(8, 4, 53), "Enter the drive letter your system is booted from: C:");
    EXPECT_EQ(Attr(8, 55), FIELD);
    EXPECT_EQ(Attr(8, 56), FIELD);
    EXPECT_EQ(Text(10, 4, 21), "... copying files ...");
    EXPECT_EQ(Text(12, 4, 66),
              "To access VALMOR at any time, the PATH statement must be modified.");
    EXPECT_EQ(Text(13, 4, 61), "Add VALMOR directory to PATH in AUTOEXEC.BAT  file?  (Y/N) : ");
    EXPECT_EQ(Text(15, 4, 34), "... Updating AUTOEXEC.BAT file ...");
    EXPECT_EQ(Text(21, 0, 27), "VALMOR has been installed. ");
    EXPECT_EQ(Attr(21, 0), BASE);
    EXPECT_EQ(mc.presentedRow(21).substr(0, 26), "VALMOR has been installed.");
    EXPECT_EQ(mc.presentedCursorRow(), 23);
    EXPECT_EQ(mc.presentedCursorCol(), 0);
    EXPECT_EQ(tui::LastRow(), 24);
}

TEST_F(Installer, DriveRootIsAcceptedWithoutAQuestion) {
    mc.text("c:\\").key(ENTER);
    mc.key(ENTER).key('n');
    EXPECT_EQ(run(), Outcome::Installed);
    EXPECT_FALSE(shown.showed("Directory does NOT exist"));
    expectCopied(driveC, "valmor");
    expectCopied(driveC, "VALMOR.DOC");
    EXPECT_EQ(Text(13, 64, 1), "N");  // the answer echoed in capitals
    EXPECT_EQ(Text(15, 4, 64), "You must change to your VALMOR directory before invoking VALMOR.");
    EXPECT_FALSE(exists(driveC + "AUTOEXEC.BAT"));
    EXPECT_EQ(mc.bells(), 1);
}

TEST_F(Installer, MissingLevelsAreCreatedOneByOne) {
    mc.text("c:\\new\\valmor").key(ENTER).key('y').key(ENTER).key('N');
    EXPECT_EQ(run(), Outcome::Installed);
    EXPECT_EQ(Text(6, 6, 14), "C:\\NEW\\VALMOR ");
    EXPECT_TRUE(shown.showed("create it? (Y/N) : "));
    expectCopied(driveC + "NEW/VALMOR/", "valmor");
    expectCopied(driveC + "NEW/VALMOR/", "VALMOR.DOC");
}

TEST_F(Installer, InvalidPathsAreRefusedAndTheDefaultComesBack) {
    // No backslash; then a file in the way (no question); then a refused creation; then a
    // drive that does not exist (the creation fails); then Esc.
    testfiles::writeFile(driveC + "FILE", "");
    mc.text("VALMOR").key(ENTER);
    mc.text("C:\\FILE").key(ENTER);
    mc.text("C:\\NEW").key(ENTER).key('n');
    mc.text("E:\\VALMOR").key(ENTER).key(ENTER);
    mc.key(ESC);
    EXPECT_EQ(run(), Outcome::Cancelled);
    // The message stays while the next path is typed; the key wait right after each refusal
    // shows it with the default back in the field.
    int refusals = 0;
    for (const std::string& screen : shown.screens)
        if (screen.find("Invalid path!  Try again. (press ESC to exit)  ") != std::string::npos &&
            screen.find("C:\\VALMOR   ") != std::string::npos)
            ++refusals;
    EXPECT_EQ(refusals, 4);
    EXPECT_EQ(mc.bells(), 4 + 2);                 // each refusal, and the two questions
    EXPECT_EQ(mc.ticksWaited(), 4 * 18 + 6 * 2);  // the one-second waits and the beeps
    EXPECT_FALSE(exists(driveC + "NEW"));
    EXPECT_EQ(Text(21, 0, 30), "VALMOR installation cancelled.");
    EXPECT_TRUE(entries(driveC).size() == 1u);  // only FILE
}

TEST_F(Installer, EscAtTheDriveLetterCancels) {
    testfiles::writeFile(driveC + "AUTOEXEC.BAT", "@ECHO OFF\r\n");
    mc.text("D:\\").key(ENTER).key(ESC);
    EXPECT_EQ(run(), Outcome::Cancelled);
    EXPECT_TRUE(entries(driveD).empty());
    EXPECT_EQ(testfiles::readFile(driveC + "AUTOEXEC.BAT"), "@ECHO OFF\r\n");
    EXPECT_EQ(Text(21, 0, 30), "VALMOR installation cancelled.");
}

TEST_F(Installer, DriveLetterMustBeALetter) {
    // D: holds the boot drive's AUTOEXEC.BAT; its PATH line already names the directory.
    const std::string autoexec = "@ECHO OFF\r\nSET PATH=X\r\nPATH C:\\DOS;C:\\VALMOR\r\n";
    testfiles::writeFile(driveD + "AUTOEXEC.BAT", autoexec);
    dir("c/VALMOR");
    mc.key(ENTER).key('1').ext(72).key('d');
    EXPECT_EQ(run(), Outcome::Installed);
    EXPECT_EQ(mc.bells(), 2);  // the digit and the arrow key
    EXPECT_TRUE(shown.showed("booted from: 1:"));
    EXPECT_EQ(Text(8, 55, 2), "D:");
    EXPECT_EQ(testfiles::readFile(driveD + "AUTOEXEC.BAT"), autoexec);
    EXPECT_FALSE(exists(driveC + "AUTOEXEC.BAT"));
    EXPECT_EQ(Text(12, 4, 34), "... Checking AUTOEXEC.BAT file ...");
    EXPECT_EQ(Text(13, 4, 10), std::string(10, ' '));  // no question asked
}

TEST_F(Installer, NewPathLineGoesOnALineOfItsOwnBeforeTheEndOfFileCharacter) {
    testfiles::writeFile(driveC + "AUTOEXEC.BAT", "@ECHO OFF\x1a");
    chmod((driveC + "AUTOEXEC.BAT").c_str(), 0600);
    dir("c/VALMOR");
    mc.key(ENTER).key(ENTER).key(ENTER);
    EXPECT_EQ(run(), Outcome::Installed);
    EXPECT_EQ(testfiles::readFile(driveC + "AUTOEXEC.BAT"),
              "@ECHO OFF\r\nPATH=%path%;C:\\VALMOR\\\r\n\x1a");
    EXPECT_EQ(statOf(driveC + "AUTOEXEC.BAT").st_mode & 0777, 0600u);
}

TEST_F(Installer, MissingGuideFailsAndTheCopiedProgramStays) {
    unlink((prog + "VALMOR.DOC").c_str());
    mc.key(ENTER).key(ENTER).key(ENTER);
    EXPECT_EQ(run(), Outcome::Failed);
    expectCopied(driveC + "VALMOR/", "valmor");
    EXPECT_EQ(entries(driveC + "VALMOR"), std::vector<std::string>{"valmor"});
    EXPECT_EQ(Text(10, 4, 30), "ERROR:  Unable to copy file(s)");
    EXPECT_EQ(Attr(10, 4), BRIGHT);
    EXPECT_EQ(Text(21, 0, 39), "Error!  Could not install VALMOR files!");
    EXPECT_FALSE(exists(driveC + "AUTOEXEC.BAT"));
}

TEST_F(Installer, RootOfADriveThatDoesNotExistFailsTheCopy) {
    mc.text("Q:\\").key(ENTER).key(ENTER);
    EXPECT_EQ(run(), Outcome::Failed);
    EXPECT_EQ(Text(10, 4, 30), "ERROR:  Unable to copy file(s)");
}

TEST_F(Installer, AutoexecThatCannotBeChangedIsReportedAndTheInstallStands) {
    dir("c/AUTOEXEC.BAT");  // a directory in its place
    dir("c/VALMOR");
    mc.key(ENTER).key(ENTER).key('y');
    EXPECT_EQ(run(), Outcome::Installed);
    EXPECT_EQ(Text(15, 4, 37), "ERROR:  Unable to modify AUTOEXEC.BAT");
    EXPECT_EQ(Attr(15, 4), BRIGHT);
    EXPECT_EQ(Text(21, 0, 26), "VALMOR has been installed.");
}

TEST_F(Installer, UnreadableAutoexecIsNeverReplaced) {
    // A symbolic link is not followed: the file it names keeps its text.
    testfiles::writeFile(root + "real.bat", "@ECHO OFF\r\n");
    ASSERT_EQ(symlink((root + "real.bat").c_str(), (driveC + "AUTOEXEC.BAT").c_str()), 0);
    dir("c/VALMOR");
    mc.key(ENTER).key(ENTER).key(ENTER);
    EXPECT_EQ(run(), Outcome::Installed);
    EXPECT_EQ(Text(15, 4, 37), "ERROR:  Unable to modify AUTOEXEC.BAT");
    EXPECT_EQ(testfiles::readFile(root + "real.bat"), "@ECHO OFF\r\n");
}

// A symbolic link on drive C: to a directory elsewhere: a destination through it, or the link
// itself, is an invalid path (no question to create anything), and nothing appears on its
// far side.
TEST_F(Installer, DestinationThroughALinkIsRefused) {
    const std::string outside = dir("outside");
    ASSERT_EQ(symlink(outside.c_str(), (driveC + "LINK").c_str()), 0);
    mc.text("C:\\LINK\\NEW").key(ENTER);
    mc.text("C:\\LINK").key(ENTER);
    mc.text("C:\\LINK\\").key(ENTER);
    mc.key(ESC);
    EXPECT_EQ(run(), Outcome::Cancelled);
    EXPECT_FALSE(shown.showed("Directory does NOT exist"));
    EXPECT_TRUE(shown.showed("Invalid path!  Try again. (press ESC to exit)  "));
    EXPECT_EQ(mc.bells(), 3);
    EXPECT_TRUE(entries(outside).empty());
    EXPECT_EQ(entries(driveC), std::vector<std::string>{"LINK"});
}

// The program or the guide is a FIFO that nobody writes to: the copy fails at once with the
// error line instead of waiting for good.
TEST_F(Installer, FifoSourceFailsTheCopy) {
    for (const char* name : {"VALMOR.DOC", "valmor"}) {
        SCOPED_TRACE(name);
        unlink((prog + name).c_str());
        ASSERT_EQ(mkfifo((prog + name).c_str(), 0644), 0);
        EXPECT_EXIT(
            {
                alarm(1);
                mc.key(ENTER).key(ENTER).key(ENTER);
                const bool failed = run() == Outcome::Failed &&
                                    Text(10, 4, 30) == "ERROR:  Unable to copy file(s)" &&
                                    Text(21, 0, 39) == "Error!  Could not install VALMOR files!";
                std::_Exit(failed ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// An AUTOEXEC.BAT of many blocks: a PATH line far from the start is found, and the new line
// goes before an end-of-file character that lies beyond the first block.
TEST_F(Installer, LongAutoexecIsReadAndUpdatedBlockByBlock) {
    std::string filler;
    while (filler.size() < 200000) filler += "REM " + std::string(70, 'x') + "\r\n";
    dir("c/VALMOR");
    testfiles::writeFile(driveC + "AUTOEXEC.BAT", filler + "PATH=C:\\VALMOR\r\n");
    mc.key(ENTER).key(ENTER);
    EXPECT_EQ(run(), Outcome::Installed);
    EXPECT_FALSE(shown.showed("(Y/N) :"));

    testfiles::writeFile(driveC + "AUTOEXEC.BAT", filler + "\x1aTAIL");
    mc.key(ENTER).key(ENTER).key('y');
    EXPECT_EQ(run(), Outcome::Installed);
    EXPECT_EQ(testfiles::readFile(driveC + "AUTOEXEC.BAT"),
              filler + "PATH=%path%;C:\\VALMOR\\\r\n\x1aTAIL");
    EXPECT_EQ(sorted(entries(driveC)), (std::vector<std::string>{"AUTOEXEC.BAT", "VALMOR"}));
}

TEST_F(Installer, TallerDisplayGivesMoreRowsAndTheLastRowComesBack) {
    platform::MemoryConsole tall(43);
    platform::setConsole(&tall);
    size_t cellsAtKey = 0;
    tall.setBeforeKey([](platform::MemoryConsole& m,
                         void* ctx) { *static_cast<size_t*>(ctx) = m.presented().size(); },
                      &cellsAtKey);
    tall.key(ESC);
    EXPECT_EQ(run(), Outcome::Cancelled);
    EXPECT_EQ(cellsAtKey, 43u * 80u);
    EXPECT_EQ(tall.presented().size(), 25u * 80u);
    EXPECT_EQ(tui::LastRow(), 24);
    platform::setConsole(&mc);
}

}  // namespace
