// VALMOR.CFG: where it is looked for, how its 116 bytes map onto SetupConfig, and how it is
// read back and written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>
#include <vector>

#include "config/config.h"
#include "platform/files.h"
#include "tui/message.h"
#include "tui/screen.h"

namespace config {

namespace {

struct ConfigPathState {
    bool initialised = false;
    std::string programDirectory;
    std::string configurationPath;
    bool found = false;  // a load found the file at configurationPath: saves go there
};
ConfigPathState g_paths;

void ensurePaths() {
    if (g_paths.initialised) return;
    setProgramDirectory(platform::programDirectory(nullptr));
}

// Reads up to the size of a file image; a read error ends the data where it happened.
size_t readImage(int fd, ConfigImage& image) {
    size_t got = 0;
    while (got < image.size()) {
        ssize_t n = read(fd, image.data() + got, image.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}

// Takes 16-bit little-endian values from a byte range, refusing a value cut short.
struct FieldReader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;

    bool take(uint16_t& value) {
        if (size - pos < 2) return false;
        value = static_cast<uint16_t>(data[pos] | (data[pos + 1] << 8));
        pos += 2;
        return true;
    }
    bool takeName(std::array<char, 16>& name) {
        bool whole = true;
        for (size_t i = 0; i < name.size(); i += 2) {
            if (size - pos < 2) {
                whole = false;
                break;
            }
            name[i] = static_cast<char>(data[pos]);
            name[i + 1] = static_cast<char>(data[pos + 1]);
            pos += 2;
        }
        return whole;
    }
};

void put16(uint8_t*& p, uint16_t value) {
    *p++ = static_cast<uint8_t>(value & 0xFF);
    *p++ = static_cast<uint8_t>(value >> 8);
}

const char* const kCantOpenLines[] = {" Can't open data file!  ", "*"};

// VALMOR.CFG in the user's configuration directory; "" when the user has none.
std::string userConfigurationPath() {
    const std::string dir = platform::userDirectory(platform::UserFiles::Config);
    return dir.empty() ? dir : dir + kConfigFileName;
}

bool installed() {
    return platform::programPlace(g_paths.programDirectory) == platform::ProgramPlace::Installed;
}

// The places VALMOR.CFG is looked for, in order. A copy of the program in the user's own
// directory looks beside itself first and in the user's configuration directory last; an
// installed program looks in the user's configuration directory first, so that nothing
// found beside it (or along PATH) is preferred over the user's own.
std::vector<std::string> searchPlaces() {
    std::vector<std::string> places = platform::currentDirAndPathPlaces(kConfigFileName);
    places.insert(places.begin(), g_paths.configurationPath);
    const std::string user = userConfigurationPath();
    if (!user.empty()) places.insert(installed() ? places.begin() : places.end(), user);
    // Each place once (the configuration path may be the user's file already).
    std::vector<std::string> once;
    for (std::string& place : places)
        if (std::find(once.begin(), once.end(), place) == once.end())
            once.push_back(std::move(place));
    return once;
}

// A search: the first trusted regular file of the places, open, and the files passed over
// because they were not to be trusted.
struct Search {
    std::string path;  // "" when none was found
    int fd = -1;
    std::vector<IgnoredSettings> ignored;

    Search() = default;
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;
    ~Search() {
        if (fd >= 0) close(fd);
    }
};

// The search start-up made to name the files it passes over, kept open for the load that
// follows at once, so that the places are looked through once.
std::unique_ptr<Search> g_pendingSearch;

// Opens a place: -1 when there is no regular file (a directory, a FIFO that would block, a
// device) or, with why set, one that is not to be trusted.
int openPlace(const std::string& path, platform::Distrust& why) {
    why = platform::Distrust::None;
    if (path.empty()) return -1;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    platform::FileFacts facts;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !platform::readFileFacts(fd, platform::directoryOf(path), facts)) {
        close(fd);
        return -1;
    }
    why = platform::distrustOf(facts, geteuid());
    if (why == platform::Distrust::None) return fd;
    close(fd);
    return -1;
}

void search(Search& result) {
    for (const std::string& place : searchPlaces()) {
        platform::Distrust why;
        const int fd = openPlace(place, why);
        if (fd >= 0) {
            result.path = place;
            result.fd = fd;
            return;
        }
        if (why != platform::Distrust::None)
            result.ignored.push_back({place, platform::distrustReason(why)});
    }
}

// True when a save may go back to the file a load found at path: not in a directory of the
// system, and not beside an installed program.
bool savesBackTo(const std::string& path) {
    const std::string dir = platform::directoryOf(path);
    if (platform::underSystemPrefix(dir, platform::systemPrefixes())) return false;
    return !(installed() && platform::sameDirectory(dir, g_paths.programDirectory));
}

// Where a save goes: where a load found the file, unless that is a place of the system;
// else beside the program when it is the user's own copy; else the user's configuration
// directory, made private to the user.
std::string savePath() {
    if (g_paths.found && savesBackTo(g_paths.configurationPath)) return g_paths.configurationPath;
    const std::string dir =
        platform::programOrUserDirectory(g_paths.programDirectory, platform::UserFiles::Config);
    if (dir != g_paths.programDirectory) platform::makePrivateDirectory(dir);
    return dir + kConfigFileName;
}

}  // namespace

void setProgramDirectory(const std::string& directory) {
    std::string dir = directory;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    // A search made from another program directory looked in other places.
    if (!g_paths.initialised || dir != g_paths.programDirectory) g_pendingSearch.reset();
    g_paths.initialised = true;
    g_paths.programDirectory = dir;
    g_paths.configurationPath = g_paths.programDirectory + kConfigFileName;
    g_paths.found = false;
}

const std::string& programDirectory() {
    ensurePaths();
    return g_paths.programDirectory;
}

const std::string& configurationPath() {
    ensurePaths();
    return g_paths.configurationPath;
}

void resetConfigurationPath() {
    g_pendingSearch.reset();
    g_paths = ConfigPathState{};
    ensurePaths();
}

ConfigImage encodeConfiguration(const SetupConfig& config) {
    ConfigImage image{};
    uint8_t* p = image.data();
    for (uint16_t c : config.colors) put16(p, c);
    put16(p, config.outputFormat);
    put16(p, config.setupLength);
    // Only the first 15 of the 16 codes have room in the file.
    for (size_t i = 0; i < 15; ++i) put16(p, config.setupCodes[i]);
    put16(p, config.margin);
    put16(p, config.linesPerPage);
    put16(p, config.colorFlag);
    put16(p, config.videoMode);
    put16(p, config.printerIndex);
    put16(p, config.printerCheck);
    // The names go out whole, including whatever follows their NUL.
    p = std::copy(config.headerName.begin(), config.headerName.end(), p);
    p = std::copy(config.footerName.begin(), config.footerName.end(), p);
    return image;
}

size_t applyConfiguration(const uint8_t* data, size_t size) {
    SetupConfig& cfg = setupConfig();
    FieldReader in{data, data ? std::min(size, kConfigFileSize) : 0};
    // Names must stay NUL-terminated whatever the file held.
    struct TerminateNames {
        SetupConfig& cfg;
        ~TerminateNames() {
            cfg.headerName.back() = '\0';
            cfg.footerName.back() = '\0';
        }
    } terminate{cfg};

    for (uint16_t& c : cfg.colors)
        if (!in.take(c)) return in.pos;
    if (!in.take(cfg.outputFormat) || !in.take(cfg.setupLength)) return in.pos;
    for (size_t i = 0; i < 15; ++i)
        if (!in.take(cfg.setupCodes[i])) return in.pos;
    if (!in.take(cfg.margin) || !in.take(cfg.linesPerPage) || !in.take(cfg.colorFlag))
        return in.pos;
    if (!in.take(cfg.videoMode)) return in.pos;
    tui::SetServiceOutput(cfg.videoMode == 1);
    uint16_t printer = 0;
    if (!in.take(printer)) return in.pos;
    // Closes the report stream (through the generation) and names the device; an index
    // with no list entry falls back to LPT1.
    selectPrinter(printer);
    if (!in.take(cfg.printerCheck)) return in.pos;
    if (!in.takeName(cfg.headerName)) return in.pos;
    in.takeName(cfg.footerName);
    return in.pos;
}

int loadConfiguration() {
    ensurePaths();
    std::unique_ptr<Search> found = std::move(g_pendingSearch);
    if (!found) {
        found = std::make_unique<Search>();
        search(*found);
    }
    if (found->fd < 0) return 1;
    g_paths.configurationPath = found->path;
    g_paths.found = true;
    ConfigImage image{};
    size_t got = readImage(found->fd, image);
    applyConfiguration(image.data(), got);
    return 0;
}

std::vector<IgnoredSettings> untrustedConfigurations() {
    ensurePaths();
    g_pendingSearch = std::make_unique<Search>();
    search(*g_pendingSearch);
    return g_pendingSearch->ignored;
}

int saveConfiguration() {
    ensurePaths();
    ConfigImage image = encodeConfiguration(setupConfig());
    const std::string path = savePath();
    if (!platform::replaceSteeringFile(path, image.data(), image.size())) {
        tui::MessageBox(kCantOpenLines, tui::MSG_ERROR);
        return -1;
    }
    // The next load and save use the file just written.
    g_paths.configurationPath = path;
    g_paths.found = true;
    return 0;
}

}  // namespace config
