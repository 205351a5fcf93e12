#include "platform/drives.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "platform/cp437.h"
#include "platform/dir_list.h"
#include "platform/files.h"

namespace platform {

namespace {

// An absolute directory without trailing slashes ("/" stays "/"); empty when not absolute.
std::string cleanDirectory(std::string_view dir) {
    if (dir.empty() || dir.front() != '/') return {};
    while (dir.size() > 1 && dir.back() == '/') dir.remove_suffix(1);
    return std::string(dir);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

int letterIndex(char c) {
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A';
    return -1;
}

std::optional<DriveMap> g_map;

// A DOS name part as a host file name: ASCII as it is, the upper half of the code page as
// UTF-8. Empty when the part is no usable name.
std::string hostName(std::string_view part) {
    if (part.empty() || part == "." || part == "..") return {};
    std::string out;
    for (char c : part) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || std::strchr("/*?<>|\":;,+=[]", c)) return {};
        if (b < 0x80) {
            out += c;
            continue;
        }
        const char32_t u = cp437ToUnicode(b);
        if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

}  // namespace

const std::string& DriveMap::dirOf(char letter) const {
    static const std::string none;
    const int i = letterIndex(letter);
    return i < 0 ? none : dirs[static_cast<size_t>(i)];
}

DriveMap parseDriveMap(const char* setting, const char* home) {
    DriveMap map;
    if (setting == nullptr || *setting == '\0') {
        map.dirs['C' - 'A'] = cleanDirectory(home ? home : "");
        return map;
    }
    std::string_view rest(setting);
    while (!rest.empty()) {
        const size_t semi = rest.find(';');
        std::string_view entry = trim(rest.substr(0, semi));
        rest = semi == std::string_view::npos ? std::string_view{} : rest.substr(semi + 1);
        if (entry.size() < 2 || entry[1] != '=') continue;
        const int i = letterIndex(entry[0]);
        if (i < 0) continue;
        map.dirs[static_cast<size_t>(i)] = cleanDirectory(trim(entry.substr(2)));
    }
    return map;
}

const DriveMap& driveMap() {
    if (!g_map) {
        const char* home = std::getenv("HOME");
        if (home == nullptr || *home == '\0') {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        g_map = parseDriveMap(std::getenv("VALINST_DRIVES"), home);
    }
    return *g_map;
}

void resetDriveMap() {
    g_map.reset();
}

std::string hostPathOf(const DriveMap& map, std::string_view dosPath) {
    if (dosPath.size() < 3 || letterIndex(dosPath[0]) < 0 || dosPath[1] != ':' ||
        dosPath[2] != '\\')
        return {};
    std::string host = map.dirOf(dosPath[0]);
    if (host.empty()) return {};
    std::string_view rest = dosPath.substr(3);
    if (rest.empty()) return host;
    if (rest.back() == '\\') rest.remove_suffix(1);
    while (true) {
        const size_t bs = rest.find('\\');
        const std::string name = hostName(rest.substr(0, bs));
        if (name.empty()) return {};
        if (host.back() != '/') host += '/';
        host += name;
        if (bs == std::string_view::npos) break;
        rest = rest.substr(bs + 1);
    }
    return host;
}

PathKind pathKind(const std::string& hostPath) {
    struct stat st {};
    if (hostPath.empty() || stat(hostPath.c_str(), &st) != 0) return PathKind::Missing;
    return S_ISDIR(st.st_mode) ? PathKind::Directory : PathKind::File;
}

MkdirResult makeDirectory(const std::string& hostPath) {
    if (hostPath.empty()) return MkdirResult::Failed;
    if (mkdir(hostPath.c_str(), 0777) == 0) return MkdirResult::Created;
    return errno == EEXIST ? MkdirResult::Exists : MkdirResult::Failed;
}

bool copyFileKeepingTimeAndMode(const std::string& source, const std::string& dest,
                                size_t bufferSize) {
    if (source.empty() || dest.empty()) return false;
    const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const bool ok = replaceFileWithCopy(dest, in, bufferSize);
    close(in);
    return ok;
}

ReadResult readWholeFile(const std::string& hostPath, std::string& bytes) {
    bytes.clear();
    if (hostPath.empty()) return ReadResult::Missing;
    std::vector<uint8_t> data;
    if (readRegularFile(hostPath, std::numeric_limits<size_t>::max() / 2, data) == 0) {
        bytes.assign(data.begin(), data.end());
        return ReadResult::Read;
    }
    return pathExists(hostPath) ? ReadResult::Failed : ReadResult::Missing;
}

bool changeDirectory(const std::string& hostPath) {
    return !hostPath.empty() && chdir(hostPath.c_str()) == 0;
}

}  // namespace platform
