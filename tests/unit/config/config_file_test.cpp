/*
 * Tests the settings file: the setup record in memory, its 116-byte little-endian image on disk,
 * where a load looks for that file and where a save puts it. Each fixture test starts from default
 * settings, a scratch program directory and a 022 umask. TearDown puts back the umask, system
 * prefixes, defaults, configuration path and service output that tests change. Files are made from
 * a record through encodeConfiguration, read back raw with readFile and checked field by field
 * with at16 at fixed offsets. The search is steered through PATH, XDG_CONFIG_HOME, the program
 * directory, file modes and the system prefixes, and each test then checks the loaded values,
 * configurationPath and which files were or weren't written.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "config/config.h"
#include "platform/files.h"
#include "setup/file_fixture.h"
#include "tui/screen.h"

using testfiles::readFile;
using testfiles::writeFile;

namespace {

// Reads the 16-bit little-endian value at offset: bytes 0x34 then 0x12 give 0x1234. Each byte goes
// through uint8_t first, so a char above 0x7F can't sign-extend into the high byte. The caller
// keeps offset + 1 inside the string.
uint16_t at16(const std::string& bytes, size_t offset) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) |
                                 (static_cast<uint8_t>(bytes[offset + 1]) << 8));
}

// Zero-fills the whole field before copying, so nothing of an earlier, longer name stays behind.
// The text's own NUL isn't copied, so the text must be at most 16 characters, and a 16-character
// name has no terminator.
void setName(std::array<char, 16>& field, const char* text) {
    field.fill(0);
    std::memcpy(field.data(), text, std::strlen(text));
}

// A record in which every field differs from its default and from its neighbours.
void fillDistinct(config::SetupConfig& cfg) {
    for (int i = 0; i < config::kColorSlotCount; ++i) cfg.colors[i] = static_cast<uint16_t>(i + 1);
    cfg.outputFormat = 0;
    cfg.setupLength = 4;
    for (int i = 0; i < 16; ++i) cfg.setupCodes[i] = static_cast<uint16_t>(0xA0 + i);
    cfg.margin = 5;
    // 0x1234 has two different bytes, so the saved file shows which of them comes first.
    cfg.linesPerPage = 0x1234;
    cfg.colorFlag = 0;
    cfg.videoMode = 1;
    // Index 2 is the one a load turns into the device name LPT3.
    cfg.printerIndex = 2;
    cfg.printerCheck = 0;
    setName(cfg.headerName, "HEAD.TXT");
    setName(cfg.footerName, "FOOT.TXT");
}

class ConfigFileTest : public testfiles::FileTest {
  protected:
    // The program directory as dir returns it, ending in a separator, so tests append VALMOR.CFG
    // to it directly.
    std::string prog;

    // FileTest::SetUp runs first because dir, root and cwd come from it; the defaults are set
    // before the program directory is chosen.
    void SetUp() override {
        FileTest::SetUp();
        prog = dir("prog");
        config::setConfigDefaults();
        config::setProgramDirectory(prog);
        tui::SetServiceOutput(false);
        // Files the tests write are the user's own and no one else's to write.
        savedMask_ = umask(022);
    }
    // Undoes every piece of shared state the tests change, so a later test doesn't inherit a
    // umask, installed-program prefixes, a remembered file path or service output.
    void TearDown() override {
        umask(savedMask_);
        platform::setSystemPrefixes({});
        config::setConfigDefaults();
        config::resetConfigurationPath();
        tui::SetServiceOutput(false);
        FileTest::TearDown();
    }

    // Writes a configuration file image made from a record.
    static void writeConfig(const std::string& path, const config::SetupConfig& cfg) {
        auto image = config::encodeConfiguration(cfg);
        writeFile(path, std::string(image.begin(), image.end()));
    }
    // A record with only its margin set, so the margin a load produces tells which place's file
    // was read.
    static void placeMargin(const std::string& directory, uint16_t margin) {
        config::SetupConfig c{};
        c.margin = margin;
        writeConfig(directory + "VALMOR.CFG", c);
    }
    // Keeps the set-id and sticky bits along with the permissions, and gives 0 when stat fails, so
    // a missing file fails a mode check instead of aborting the test.
    static unsigned modeOf(const std::string& path) {
        struct stat st {};
        return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

  private:
    mode_t savedMask_ = 0;
};

// No file is read here: every value comes from setConfigDefaults and the fixture's program
// directory.
TEST_F(ConfigFileTest, DefaultsAndPaths) {
    const config::SetupConfig& cfg = config::setupConfig();
    EXPECT_EQ(cfg.colors, config::kColorDefaults);
    EXPECT_EQ(cfg.outputFormat, 1);
    EXPECT_EQ(cfg.setupLength, 0);
    EXPECT_EQ(cfg.setupCodes, (std::array<uint16_t, 16>{}));
    EXPECT_EQ(cfg.margin, 3);
    EXPECT_EQ(cfg.linesPerPage, 66);
    EXPECT_EQ(cfg.colorFlag, 1);
    EXPECT_EQ(cfg.videoMode, 0);
    EXPECT_EQ(cfg.printerIndex, 0);
    EXPECT_EQ(cfg.printerCheck, 1);
    EXPECT_STREQ(cfg.deviceName, "LPT1");
    EXPECT_EQ(cfg.headerName[0], '\0');
    EXPECT_EQ(cfg.footerName[0], '\0');
    EXPECT_EQ(config::programDirectory(), prog);
    // Before any load, the path names the spot beside the program.
    EXPECT_EQ(config::configurationPath(), prog + "VALMOR.CFG");
    // A directory given without its trailing separator gets one.
    config::setProgramDirectory(root + "other");
    EXPECT_EQ(config::configurationPath(), root + "other/VALMOR.CFG");
}

TEST_F(ConfigFileTest, SaveWritesTheFieldsInFileOrder) {
    config::SetupConfig& cfg = config::setupConfig();
    fillDistinct(cfg);
    ASSERT_EQ(config::saveConfiguration(), 0);
    std::string bytes = readFile(prog + "VALMOR.CFG");
    // 19 colours (38 bytes), output format, setup length, 15 codes (30), six more 16-bit values
    // (12) and two 16-byte names: 38 + 2 + 2 + 30 + 12 + 32 = 116.
    ASSERT_EQ(bytes.size(), 116u);
    // Slot i holds i + 1 from fillDistinct, at offset 2 * i.
    for (int i = 0; i < 19; ++i) EXPECT_EQ(at16(bytes, 2 * i), i + 1) << "colour slot " << i;
    EXPECT_EQ(at16(bytes, 38), 0);
    EXPECT_EQ(at16(bytes, 40), 4);
    // Only 15 setup codes are stored, at offsets 42 to 71.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(at16(bytes, 42 + 2 * i), 0xA0 + i) << "code " << i;
    EXPECT_EQ(at16(bytes, 72), 5);
    EXPECT_EQ(static_cast<uint8_t>(bytes[74]), 0x34);  // little-endian
    EXPECT_EQ(static_cast<uint8_t>(bytes[75]), 0x12);
    EXPECT_EQ(at16(bytes, 76), 0);
    EXPECT_EQ(at16(bytes, 78), 1);
    EXPECT_EQ(at16(bytes, 80), 2);
    EXPECT_EQ(at16(bytes, 82), 0);
    // Each name takes all 16 bytes, its NUL padding included.
    EXPECT_EQ(bytes.substr(84, 16), std::string("HEAD.TXT\0\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(bytes.substr(100, 16), std::string("FOOT.TXT\0\0\0\0\0\0\0\0", 16));
    // Nothing else was left in the directory (no temporary file).
    EXPECT_EQ(entries(prog), std::vector<std::string>{"VALMOR.CFG"});
}

TEST_F(ConfigFileTest, RoundTripIsByteExact) {
    config::SetupConfig& cfg = config::setupConfig();
    fillDistinct(cfg);
    // Bytes after a name's NUL go out as they stand in memory.
    setName(cfg.headerName, "LONGNAME.TXT");
    setName(cfg.headerName, "A.TX");
    cfg.headerName[6] = 'Z';
    ASSERT_EQ(config::saveConfiguration(), 0);
    std::string first = readFile(prog + "VALMOR.CFG");

    // Defaults in between make every checked value come from the file rather than from what memory
    // still held.
    config::setConfigDefaults();
    ASSERT_EQ(config::loadConfiguration(), 0);
    config::SetupConfig expected{};
    fillDistinct(expected);
    EXPECT_EQ(cfg.colors, expected.colors);
    EXPECT_EQ(cfg.outputFormat, expected.outputFormat);
    EXPECT_EQ(cfg.margin, expected.margin);
    EXPECT_EQ(cfg.linesPerPage, expected.linesPerPage);
    EXPECT_EQ(cfg.printerIndex, 2);
    // The device name isn't in the file; the load derives it from index 2.
    EXPECT_STREQ(cfg.deviceName, "LPT3");
    EXPECT_STREQ(cfg.headerName.data(), "A.TX");
    EXPECT_EQ(cfg.headerName[6], 'Z');

    ASSERT_EQ(config::saveConfiguration(), 0);
    std::string second = readFile(prog + "VALMOR.CFG");
    EXPECT_EQ(second.size(), 116u);
    // A save after a load gives the same bytes, so nothing is lost or altered on the way in or
    // out.
    EXPECT_EQ(first, second);
}

TEST_F(ConfigFileTest, SixteenthSetupCodeIsNotSavedAndKeepsItsValue) {
    config::SetupConfig& cfg = config::setupConfig();
    cfg.setupCodes[14] = 0x41;
    cfg.setupCodes[15] = 0x77;
    ASSERT_EQ(config::saveConfiguration(), 0);
    std::string bytes = readFile(prog + "VALMOR.CFG");
    // Code 14 is the last one stored, at offset 70.
    EXPECT_EQ(at16(bytes, 70), 0x41);
    // 0x77 occurs at no offset, so code 15 wasn't written anywhere in the image.
    EXPECT_EQ(bytes.find('\x77'), std::string::npos);
    cfg.setupCodes[14] = 0;
    cfg.setupCodes[15] = 0x55;
    // The load sets code 14 from the file but leaves code 15 at the value memory held.
    ASSERT_EQ(config::loadConfiguration(), 0);
    EXPECT_EQ(cfg.setupCodes[14], 0x41);
    EXPECT_EQ(cfg.setupCodes[15], 0x55);
}

TEST_F(ConfigFileTest, NoFileAnywhereChangesNothingAndWritesNothing) {
    config::SetupConfig& cfg = config::setupConfig();
    cfg.margin = 9;
    unsigned generation = cfg.printerGeneration;
    // Both PATH directories are new and empty, so no place on the search holds a file.
    setenv("PATH", (dir("bin1") + ":" + dir("bin2")).c_str(), 1);
    // 1 means no file was found; the margin set before and the printer generation stay as they
    // were.
    EXPECT_EQ(config::loadConfiguration(), 1);
    EXPECT_EQ(cfg.margin, 9);
    EXPECT_EQ(cfg.printerGeneration, generation);
    // The path still names the spot beside the program, yet no file is made there or in the other
    // places.
    EXPECT_EQ(config::configurationPath(), prog + "VALMOR.CFG");
    EXPECT_TRUE(entries(prog).empty());
    EXPECT_TRUE(entries(cwd).empty());
    EXPECT_TRUE(entries(root + "bin1").empty());
}

TEST_F(ConfigFileTest, FoundAlongPathIsLoadedAndSavedBackThere) {
    struct Case {
        const char* name;
        bool trailingSlash;
    };
    for (Case c : {Case{"plain entry", false}, Case{"entry ending in a separator", true}}) {
        SCOPED_TRACE(c.name);
        config::setConfigDefaults();
        config::setProgramDirectory(prog);
        std::string bin = dir(c.trailingSlash ? "binslash" : "binplain");
        // dir returns a name ending in a separator; one case strips it to see that both forms lead
        // to the same path.
        std::string entry = c.trailingSlash ? bin : bin.substr(0, bin.size() - 1);
        // An empty directory and an empty entry come before the file's directory, so the search
        // has to go past both.
        setenv("PATH", (dir("empty") + "::" + entry).c_str(), 1);
        config::SetupConfig onDisk{};
        onDisk.colors = config::kMonochromeDefaults;
        onDisk.margin = 7;
        onDisk.printerIndex = 3;
        writeConfig(bin + "VALMOR.CFG", onDisk);

        ASSERT_EQ(config::loadConfiguration(), 0);
        EXPECT_EQ(config::setupConfig().margin, 7);
        // Index 3 from the file becomes VALMOR.PRN.
        EXPECT_STREQ(config::setupConfig().deviceName, "VALMOR.PRN");
        EXPECT_EQ(config::configurationPath(), bin + "VALMOR.CFG");  // no doubled "/"

        config::setupConfig().margin = 2;
        // The save goes back to where the file was found, not beside the program or into the
        // current directory.
        ASSERT_EQ(config::saveConfiguration(), 0);
        std::string bytes = readFile(bin + "VALMOR.CFG");
        ASSERT_EQ(bytes.size(), 116u);
        EXPECT_EQ(at16(bytes, 72), 2);
        EXPECT_TRUE(entries(prog).empty());
        EXPECT_TRUE(entries(cwd).empty());
    }
}

TEST_F(ConfigFileTest, SearchOrderProgramDirectoryThenCurrentThenPath) {
    std::string bin1 = dir("bin1"), bin2 = dir("bin2");
    setenv("PATH", (bin1 + ":" + bin2).c_str(), 1);
    auto place = [&](const std::string& d, uint16_t margin) {
        config::SetupConfig c{};
        c.margin = margin;
        writeConfig(d + "VALMOR.CFG", c);
    };
    const std::string user = dir("config/valmor");
    place(user, 2);
    place(bin2, 4);
    // 3 + 2 puts margin 5 in bin1, one between cwd's 6 and bin2's 4.
    place(bin1, 3 + 2);
    place(cwd, 6);
    place(prog, 8);
    struct Step {
        std::string removeFrom;  // "" removes nothing
        uint16_t margin;
        std::string path;
    };
    // Each step deletes the file found by the one before, so the next margin names the next place:
    // program directory 8, current 6, bin1 5, bin2 4, then the user's configuration directory 2.
    for (const Step& s : {Step{"", 8, prog}, Step{prog, 6, cwd}, Step{cwd, 5, bin1},
                          Step{bin1, 4, bin2}, Step{bin2, 2, user}}) {
        if (!s.removeFrom.empty()) std::remove((s.removeFrom + "VALMOR.CFG").c_str());
        config::setProgramDirectory(prog);
        ASSERT_EQ(config::loadConfiguration(), 0);
        EXPECT_EQ(config::setupConfig().margin, s.margin);
        EXPECT_EQ(config::configurationPath(), s.path + "VALMOR.CFG");
    }
}

TEST_F(ConfigFileTest, DirectoryNamedLikeTheFileIsSkipped) {
    std::string bin = dir("bin");
    setenv("PATH", bin.c_str(), 1);
    // Directories named like the file beside the program and in the current directory must not end
    // the search.
    std::filesystem::create_directories(prog + "VALMOR.CFG");
    std::filesystem::create_directories(cwd + "VALMOR.CFG");
    config::SetupConfig c{};
    c.margin = 11;
    writeConfig(bin + "VALMOR.CFG", c);
    ASSERT_EQ(config::loadConfiguration(), 0);
    EXPECT_EQ(config::setupConfig().margin, 11);
    EXPECT_EQ(config::configurationPath(), bin + "VALMOR.CFG");
}

TEST_F(ConfigFileTest, LoadingAppliesVideoModeAndPrinterChoice) {
    struct Case {
        uint16_t videoMode;
        bool serviceOutput;
        uint16_t printerIndex;
        uint16_t expectedIndex;
        const char* device;
    };
    // Indices 5 and 0xFFFF name no device, so the load stores 0 and LPT1; in-range indices keep
    // theirs. Only video mode 1 turns service output on.
    const Case cases[] = {
        {1, true, 3, 3, "VALMOR.PRN"}, {0, false, 4, 4, "No Printer"},
        {1, true, 1, 1, "LPT2"},       {2, false, 5, 0, "LPT1"},  // no list entry: LPT1
        {0, false, 0xFFFF, 0, "LPT1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printerIndex);
        config::SetupConfig onDisk{};
        onDisk.videoMode = c.videoMode;
        onDisk.printerIndex = c.printerIndex;
        writeConfig(prog + "VALMOR.CFG", onDisk);
        // Service output starts opposite to the expected value, so the check shows the load set
        // it.
        tui::SetServiceOutput(!c.serviceOutput);
        unsigned generation = config::setupConfig().printerGeneration;
        ASSERT_EQ(config::loadConfiguration(), 0);
        EXPECT_EQ(tui::ServiceOutput(), c.serviceOutput);
        EXPECT_EQ(config::setupConfig().printerIndex, c.expectedIndex);
        EXPECT_STREQ(config::setupConfig().deviceName, c.device);
        // A load closes the report stream, whatever printer it names.
        EXPECT_NE(config::setupConfig().printerGeneration, generation);
    }
}

TEST_F(ConfigFileTest, DamagedFilesAreReadAsFarAsTheyGo) {
    config::SetupConfig onDisk{};
    fillDistinct(onDisk);
    auto image = config::encodeConfiguration(onDisk);
    std::string full(image.begin(), image.end());

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"one byte", full.substr(0, 1)},
        {"colours and half a value", full.substr(0, 39)},
        {"up to the video mode", full.substr(0, 80)},
        {"printer index, half the check flag", full.substr(0, 83)},
        {"half a header name", full.substr(0, 91)},
        {"full plus junk", full + std::string(5000, '\xEE')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config::setConfigDefaults();
        config::setProgramDirectory(prog);
        tui::SetServiceOutput(false);
        writeFile(prog + "VALMOR.CFG", c.bytes);
        ASSERT_EQ(config::loadConfiguration(), 0);  // a file was found, however short
        const config::SetupConfig& cfg = config::setupConfig();
        // Bytes past 116 are ignored, so the full-plus-junk case reads like a whole file.
        const size_t n = std::min<size_t>(c.bytes.size(), 116);
        // True when a whole value at offset lies inside the bytes given; a value cut by the end
        // keeps its default, as the 39-byte case's output format stays 1.
        auto has = [&](size_t offset, size_t size) { return n >= offset + size; };
        EXPECT_EQ(cfg.colors[0], has(0, 2) ? 1 : config::kColorDefaults[0]);
        // Slot 18 is the last colour, at offset 36.
        EXPECT_EQ(cfg.colors[18], has(36, 2) ? 19 : config::kColorDefaults[18]);
        EXPECT_EQ(cfg.outputFormat, has(38, 2) ? 0 : 1);
        EXPECT_EQ(cfg.margin, has(72, 2) ? 5 : 3);
        EXPECT_EQ(cfg.videoMode, has(78, 2) ? 1 : 0);
        // Service output follows the video mode only when that value was read.
        EXPECT_EQ(tui::ServiceOutput(), has(78, 2));
        EXPECT_EQ(cfg.printerIndex, has(80, 2) ? 2 : 0);
        EXPECT_STREQ(cfg.deviceName, has(80, 2) ? "LPT3" : "LPT1");
        EXPECT_EQ(cfg.printerCheck, has(82, 2) ? 0 : 1);
        // A name cut short keeps the whole 16-bit values that it has.
        std::string header =
            n > 84 ? std::string("HEAD.TXT").substr(0, std::min<size_t>(8, (n - 84) / 2 * 2)) : "";
        EXPECT_EQ(std::string(cfg.headerName.data()), header);
        // No case cuts into the footer, so it is either whole or empty.
        EXPECT_STREQ(cfg.footerName.data(), has(100, 16) ? "FOOT.TXT" : "");
    }
}

TEST_F(ConfigFileTest, GarbageValuesAreTamedWhereTheyWouldHurt) {
    // Every byte 0xFF: huge counts, an index with no printer, names without a NUL.
    writeFile(prog + "VALMOR.CFG", std::string(116, '\xFF'));
    ASSERT_EQ(config::loadConfiguration(), 0);
    const config::SetupConfig& cfg = config::setupConfig();
    EXPECT_EQ(cfg.setupLength, 0xFFFF);  // kept; the sink sends at most 16 codes
    // 0xFFFF as a printer index names no device, so it becomes 0 and LPT1.
    EXPECT_EQ(cfg.printerIndex, 0);
    EXPECT_STREQ(cfg.deviceName, "LPT1");
    // Each name keeps 15 bytes of 0xFF and has a NUL put in its last byte, so it ends inside its
    // field.
    EXPECT_EQ(std::strlen(cfg.headerName.data()), 15u);
    EXPECT_EQ(std::strlen(cfg.footerName.data()), 15u);
    EXPECT_FALSE(tui::ServiceOutput());  // 0xFFFF is not the service mode
}

// With no file found, a save goes beside the program when the user can write there (here a
// program directory that is not there stands for one the user cannot write to), else into
// the user's configuration directory, made private; the next start finds it there.
TEST_F(ConfigFileTest, SaveWithoutAFileGoesBesideTheProgramElseToTheUsersDirectory) {
    struct Case {
        const char* name;
        std::string programDir;
        const char* xdgConfigHome;  // null: unset
        std::string savedIn;
        std::string madePrivate;  // "" when no directory is made
    };
    const Case cases[] = {
        {"writable program directory", prog, nullptr, prog, ""},
        {"XDG_CONFIG_HOME", root + "opt/bin/", "xdg", root + "xdg/valmor/", root + "xdg"},
        {"relative XDG_CONFIG_HOME is ignored", root + "opt/bin/", "relative/place",
         root + "home/.config/valmor/", root + "home"},
        {"unset: ~/.config", root + "opt/bin/", nullptr, root + "home/.config/valmor/",
         root + "home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An XDG value starting with x is made absolute under root; the relative one is passed
        // unchanged so that its being ignored can be seen.
        if (c.xdgConfigHome == nullptr)
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME",
                   c.xdgConfigHome[0] == 'x' ? (root + c.xdgConfigHome).c_str() : c.xdgConfigHome,
                   1);
        config::setConfigDefaults();
        config::setProgramDirectory(c.programDir);
        // 1: nothing was found, so the save has to choose a place itself.
        ASSERT_EQ(config::loadConfiguration(), 1);
        config::setupConfig().margin = 9;
        ASSERT_EQ(config::saveConfiguration(), 0);
        EXPECT_EQ(readFile(c.savedIn + "VALMOR.CFG").size(), 116u);
        EXPECT_EQ(config::configurationPath(), c.savedIn + "VALMOR.CFG");
        // The save never creates the missing program directory.
        EXPECT_FALSE(std::filesystem::exists(root + "opt"));
        // Every directory the save made is private to the user.
        if (!c.madePrivate.empty())
            for (std::filesystem::path d = c.savedIn; d.string().size() >= c.madePrivate.size();
                 d = d.parent_path()) {
                if (d.filename().empty()) continue;
                struct stat st {};
                ASSERT_EQ(stat(d.c_str(), &st), 0) << d;
                EXPECT_EQ(st.st_mode & 0777, 0700u) << d;
            }

        // The next start finds the file there and saves back to it.
        config::setConfigDefaults();
        config::setProgramDirectory(c.programDir);
        ASSERT_EQ(config::loadConfiguration(), 0);
        EXPECT_EQ(config::setupConfig().margin, 9);
        // Removing the file lets the next case start with nothing found; the directories stay.
        std::filesystem::remove(c.savedIn + "VALMOR.CFG");
    }
}

TEST_F(ConfigFileTest, SaveFailureShowsMessageAndKeepsMemory) {
    // Neither beside the program nor in a configuration directory under a regular file.
    writeFile(root + "plainfile", "x");
    // A configuration directory under a regular file can't be created, and the program directory
    // is missing, so no place can take the file.
    setEnv("XDG_CONFIG_HOME", root + "plainfile/config");
    config::setProgramDirectory(root + "missing/");
    config::setupConfig().margin = 4;
    mc.key(tui::KC_ENTER);
    // -1 means the save failed, and the failure is shown in an error box.
    EXPECT_EQ(config::saveConfiguration(), -1);
    EXPECT_TRUE(shown.showed(" Can't open data file!  ")) << shown.screens.size();
    EXPECT_TRUE(shown.showed(" ERROR "));
    // Memory keeps the unsaved margin, and the failed attempt created no directory.
    EXPECT_EQ(config::setupConfig().margin, 4);
    EXPECT_FALSE(std::filesystem::exists(root + "missing"));
}

TEST_F(ConfigFileTest, ColourOptionsOverTheLoadedFileAreSaved) {
    // Start-up with /B then /C: the colour flag ends at 1, the loaded colours are replaced by
    // the colour set, and the result is saved.
    config::SetupConfig onDisk{};
    onDisk.colors = config::kMonochromeDefaults;
    onDisk.colorFlag = 0;
    onDisk.margin = 6;
    writeConfig(prog + "VALMOR.CFG", onDisk);
    config::SetupConfig& cfg = config::setupConfig();
    cfg.colorFlag = 0;  // /B
    cfg.colorFlag = 1;  // /C, the later option wins
    // With colour flag 1, resetColorsToDefaults puts the colour set in memory before the file is
    // read.
    config::resetColorsToDefaults();
    // The load overwrites those colours with the file's monochrome ones, so the option has to be
    // applied again after loading.
    ASSERT_EQ(config::loadConfiguration(), 0);
    EXPECT_EQ(cfg.colors, config::kMonochromeDefaults);
    cfg.colorFlag = 1;
    config::resetColorsToDefaults();
    ASSERT_EQ(config::saveConfiguration(), 0);

    config::setConfigDefaults();
    // Colours are cleared before the reload so the check sees the file's colours, not leftovers.
    cfg.colors = {};
    ASSERT_EQ(config::loadConfiguration(), 0);
    EXPECT_EQ(cfg.colors, config::kColorDefaults);
    // The file held colour flag 0; the saved one holds 1.
    EXPECT_EQ(cfg.colorFlag, 1);
    EXPECT_EQ(cfg.margin, 6);  // the rest of the loaded file went back unchanged
}

// A VALMOR.CFG that is a link (planted, or dangling) is read through, but a save replaces
// the link itself: the file it points at is never written.
TEST_F(ConfigFileTest, SaveReplacesALinkNotTheFileItPointsAt) {
    for (bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        std::string victim = dir("victim") + "precious.txt";
        // Removing the target first makes the dangling pass start without the file the earlier
        // pass wrote.
        std::filesystem::remove(victim);
        // A copy of the current record with margin 12, so a read through the link shows by its
        // margin.
        config::SetupConfig planted = config::setupConfig();
        planted.margin = 12;
        if (!dangling) writeConfig(victim, planted);
        const std::string victimBytes = dangling ? "" : readFile(victim);
        std::filesystem::remove(prog + "VALMOR.CFG");
        std::filesystem::create_symlink(victim, prog + "VALMOR.CFG");
        if (!dangling) {
            config::setConfigDefaults();
            ASSERT_EQ(config::loadConfiguration(), 0);
            EXPECT_EQ(config::setupConfig().margin, 12) << "read through the link";
        }
        config::setupConfig().margin = 7;
        ASSERT_EQ(config::saveConfiguration(), 0);
        EXPECT_FALSE(std::filesystem::is_symlink(prog + "VALMOR.CFG"));
        EXPECT_TRUE(std::filesystem::is_regular_file(prog + "VALMOR.CFG"));
        EXPECT_EQ(at16(readFile(prog + "VALMOR.CFG"), 72), 7);
        if (dangling)
            EXPECT_FALSE(std::filesystem::exists(victim));
        else
            EXPECT_EQ(readFile(victim), victimBytes);
        // Only VALMOR.CFG is left: replacing the link leaves no temporary file beside it.
        EXPECT_EQ(entries(prog), std::vector<std::string>{"VALMOR.CFG"});
    }
}

// Start-up's look for planted files is the search the load then reads from: the places are
// looked through once. A later load (the setup menu's) reads the file afresh.
TEST_F(ConfigFileTest, TheLoadAfterStartUpsSearchReadsWhatItFound) {
    const std::string first = dir("first"), second = dir("second");
    setenv("PATH", (first + ":" + second).c_str(), 1);
    placeMargin(second, 4);
    config::setProgramDirectory(prog);
    // Nothing untrusted is reported for this search.
    EXPECT_TRUE(config::untrustedConfigurations().empty());
    placeMargin(first, 9);              // too late for the search already made
    config::setProgramDirectory(prog);  // the same directory keeps it
    ASSERT_EQ(config::loadConfiguration(), 0);
    // The load reads second's file, found by the earlier search, although first now holds one too
    // and comes earlier on PATH.
    EXPECT_EQ(config::setupConfig().margin, 4);
    EXPECT_EQ(config::configurationPath(), second + "VALMOR.CFG");
    placeMargin(second, 7);
    // A second load reads the file again, so the changed margin shows.
    ASSERT_EQ(config::loadConfiguration(), 0);
    EXPECT_EQ(config::setupConfig().margin, 7) << "a second load reads the file again";
}

// A settings file someone else could have put in place or changed is passed over, named
// with the reason, and the search goes on to the next place.
TEST_F(ConfigFileTest, UntrustedSettingsArePassedOverAndNamed) {
    struct Case {
        const char* name;
        unsigned fileMode;
        unsigned dirMode;
        bool otherOwner;     // the file belongs to another user (needs root)
        const char* reason;  // null: trusted, loaded from there
    };
    // Group write counts as others may write it. A sticky directory anyone may write is accepted
    // unless the file belongs to another user.
    const Case cases[] = {
        {"the user's own file", 0644, 0755, false, nullptr},
        {"a file anyone may write", 0666, 0755, false, "others may write it"},
        {"a file its group may write", 0664, 0755, false, "others may write it"},
        {"in a directory anyone may write", 0644, 0777, false, "others may write in its directory"},
        {"in a sticky directory anyone may write", 0644, 01777, false, nullptr},
        {"another user's file", 0644, 0755, true, "owned by another user"},
        {"another user's file in a sticky directory", 0644, 01777, true, "owned by another user"},
    };
    const std::string planted = dir("planted"), good = dir("good");
    setenv("PATH", (planted + ":" + good).c_str(), 1);
    placeMargin(good, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.otherOwner && geteuid() != 0) continue;  // giving a file away needs root
        config::setConfigDefaults();
        config::setProgramDirectory(prog);
        placeMargin(planted, 9);
        ASSERT_EQ(chmod((planted + "VALMOR.CFG").c_str(), c.fileMode), 0);
        ASSERT_EQ(chmod(planted.c_str(), c.dirMode), 0);
        // Without a different owner the file is given to the running user, so only the mode and
        // directory decide.
        ASSERT_EQ(chown((planted + "VALMOR.CFG").c_str(), c.otherOwner ? 65534 : geteuid(),
                        static_cast<gid_t>(-1)),
                  0);
        const auto ignored = config::untrustedConfigurations();
        ASSERT_EQ(config::loadConfiguration(), 0);
        // A trusted planted file wins because its directory comes first on PATH; a passed-over one
        // leaves the good directory's margin 4.
        if (c.reason == nullptr) {
            EXPECT_TRUE(ignored.empty());
            EXPECT_EQ(config::setupConfig().margin, 9);
            EXPECT_EQ(config::configurationPath(), planted + "VALMOR.CFG");
        } else {
            ASSERT_EQ(ignored.size(), 1u);
            EXPECT_EQ(ignored[0].path, planted + "VALMOR.CFG");
            EXPECT_EQ(ignored[0].reason, c.reason);
            EXPECT_EQ(config::setupConfig().margin, 4) << "the next place's file";
            EXPECT_EQ(config::configurationPath(), good + "VALMOR.CFG");
        }
        // The directory is made 0755 again and the file removed, so the next case starts from a
        // fresh planted file.
        ASSERT_EQ(chmod(planted.c_str(), 0755), 0);
        std::remove((planted + "VALMOR.CFG").c_str());
    }
    // Nothing trusted anywhere: nothing loaded, and a save makes the user's own file beside
    // the program, never writable by others, even under a permissive umask.
    std::remove((good + "VALMOR.CFG").c_str());
    placeMargin(planted, 9);
    ASSERT_EQ(chmod((planted + "VALMOR.CFG").c_str(), 0666), 0);
    config::setConfigDefaults();
    config::setProgramDirectory(prog);
    EXPECT_EQ(config::loadConfiguration(), 1);
    EXPECT_EQ(config::setupConfig().margin, 3);
    // With umask 0 the new file still comes out 0644, so the save itself keeps others from writing
    // it.
    umask(0);
    ASSERT_EQ(config::saveConfiguration(), 0);
    EXPECT_EQ(config::configurationPath(), prog + "VALMOR.CFG");
    EXPECT_EQ(modeOf(prog + "VALMOR.CFG"), 0644u);
    EXPECT_EQ(modeOf(planted + "VALMOR.CFG"), 0666u) << "the planted file is left alone";
    // A file of the user's own that others could write loses that at its next save.
    std::remove((prog + "VALMOR.CFG").c_str());
    // The planted file is now the user's own but group-writable, so the load passes over it and
    // finds nothing.
    ASSERT_EQ(chown((planted + "VALMOR.CFG").c_str(), geteuid(), static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(chmod((planted + "VALMOR.CFG").c_str(), 0664), 0);
    setenv("PATH", planted.c_str(), 1);
    config::setProgramDirectory(prog);
    EXPECT_EQ(config::loadConfiguration(), 1);
    umask(022);
    // Saving with the program directory set to planted rewrites that file at 0644, after which a
    // load accepts it.
    config::setProgramDirectory(planted);
    ASSERT_EQ(config::saveConfiguration(), 0);
    EXPECT_EQ(modeOf(planted + "VALMOR.CFG"), 0644u);
    EXPECT_EQ(config::loadConfiguration(), 0);
}

// An installed program (here a scratch directory declared a system prefix) looks in the
// user's configuration directory first and never saves beside itself or into a directory of
// the system; a copy of the user's own keeps the DOS-style ways.
TEST_F(ConfigFileTest, InstalledProgramKeepsTheUsersSettingsInTheUsersDirectory) {
    const std::string user = root + "config/valmor/";
    const std::string sysbin = dir("sys/bin");
    struct Case {
        const char* name;
        bool installed;
        std::vector<std::pair<std::string, uint16_t>> files;  // directory, margin
        uint16_t loadedMargin;                                // 3: nothing found
        std::string savedIn;
    };
    const Case cases[] = {
        {"own copy: beside the program first", false, {{prog, 8}, {user, 2}}, 8, prog},
        {"installed: the user's file first", true, {{prog, 8}, {user, 2}}, 2, user},
        {"installed: found beside the program, saved to the user's", true, {{prog, 8}}, 8, user},
        {"installed: nothing found, saved to the user's", true, {}, 3, user},
        {"own copy: nothing found, saved beside", false, {}, 3, prog},
        {"own copy: found in a system directory on PATH, saved beside",
         false,
         {{sysbin, 5}},
         5,
         prog},
        {"installed: found in a system directory on PATH, saved to the user's",
         true,
         {{sysbin, 5}},
         5,
         user},
        {"own copy: found in the user's directory, saved back there", false, {{user, 2}}, 2, user},
    };
    setenv("PATH", sysbin.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed means prog is listed as a system prefix too; root + sys/ is a prefix in every
        // case, so sysbin is always a system directory.
        platform::setSystemPrefixes(c.installed ? std::vector<std::string>{prog, root + "sys/"}
                                                : std::vector<std::string>{root + "sys/"});
        std::filesystem::create_directories(user);
        for (const auto& [directory, margin] : c.files) placeMargin(directory, margin);
        std::vector<std::string> before;
        // The prog and sysbin files as they were before the run, to show afterwards that no save
        // touched them.
        for (const std::string& d : {prog, sysbin}) before.push_back(readFile(d + "VALMOR.CFG"));

        config::setConfigDefaults();
        config::setProgramDirectory(prog);
        // The result isn't checked because some cases find nothing; margin 3 shows that.
        config::loadConfiguration();
        EXPECT_EQ(config::setupConfig().margin, c.loadedMargin);
        config::setupConfig().margin = 11;
        ASSERT_EQ(config::saveConfiguration(), 0);
        EXPECT_EQ(config::configurationPath(), c.savedIn + "VALMOR.CFG");
        EXPECT_EQ(at16(readFile(c.savedIn + "VALMOR.CFG"), 72), 11);
        if (c.savedIn == user) {
            EXPECT_EQ(readFile(prog + "VALMOR.CFG"), before[0]) << "nothing beside the program";
        }
        EXPECT_EQ(readFile(sysbin + "VALMOR.CFG"), before[1]) << "nothing in the system's";

        // The next start reads what was saved.
        config::setConfigDefaults();
        config::setProgramDirectory(prog);
        ASSERT_EQ(config::loadConfiguration(), 0);
        EXPECT_EQ(config::setupConfig().margin, 11);
        // All three places are emptied so no case sees another's files.
        for (const std::string& d : {prog, sysbin, user}) std::remove((d + "VALMOR.CFG").c_str());
    }
}

TEST(PrinterChoiceTest, NamesAndSelection) {
    const char* expected[] = {"LPT1", "LPT2", "LPT3", "VALMOR.PRN", "No Printer"};
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(config::printerDeviceName(i), expected[i]);
    // Indices outside 0 to 4, on either side, name LPT1.
    EXPECT_STREQ(config::printerDeviceName(-1), "LPT1");
    EXPECT_STREQ(config::printerDeviceName(5), "LPT1");

    config::setConfigDefaults();
    config::SetupConfig& cfg = config::setupConfig();
    // 9 is out of range: selectPrinter stores index 0 and LPT1.
    for (int i : {3, 4, 1, 9}) {
        unsigned generation = cfg.printerGeneration;
        config::selectPrinter(i);
        EXPECT_EQ(cfg.printerIndex, i < 5 ? i : 0);
        EXPECT_STREQ(cfg.deviceName, i < 5 ? expected[i] : "LPT1");
        // Each selection raises the generation by exactly one, in range or not.
        EXPECT_EQ(cfg.printerGeneration, generation + 1);
    }
    // This test has no fixture, so the shared record is put back to defaults here.
    config::setConfigDefaults();
}

}  // namespace
