#include "platform/drives.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/cp437.h"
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

DrivePath DrivePath::first(size_t n) const {
    DrivePath cut{drive, {}};
    cut.parts.assign(parts.begin(),
                     parts.begin() + static_cast<std::ptrdiff_t>(std::min(n, parts.size())));
    return cut;
}

std::string DrivePath::hostPath() const {
    std::string host = drive;
    for (const std::string& part : parts) {
        if (host.back() != '/') host += '/';
        host += part;
    }
    return host;
}

DrivePath drivePathOf(const DriveMap& map, std::string_view dosPath) {
    if (dosPath.size() < 3 || letterIndex(dosPath[0]) < 0 || dosPath[1] != ':' ||
        dosPath[2] != '\\')
        return {};
    DrivePath path{map.dirOf(dosPath[0]), {}};
    if (!path.usable()) return {};
    std::string_view rest = dosPath.substr(3);
    if (rest.empty()) return path;
    if (rest.back() == '\\') rest.remove_suffix(1);
    while (true) {
        const size_t bs = rest.find('\\');
        std::string name = hostName(rest.substr(0, bs));
        if (name.empty()) return {};
        path.parts.push_back(std::move(name));
        if (bs == std::string_view::npos) break;
        rest = rest.substr(bs + 1);
    }
    return path;
}

namespace {

// A descriptor closed when it goes.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) close(fd_);
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

  private:
    int fd_;
};

// The directory of the path's first n parts, walked from the drive's directory one part at
// a time: a part that is a symbolic link (or anything but a directory) is never passed
// through. Not ok, with errno set (ENOENT for a missing part), when the walk stops.
Fd walkTo(const DrivePath& path, size_t n) {
    if (!path.usable() || n > path.parts.size()) {
        errno = EINVAL;
        return Fd();
    }
    Fd dir(open(path.drive.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (size_t i = 0; i < n && dir.ok(); ++i)
        dir = Fd(openat(dir.get(), path.parts[i].c_str(),
                        O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return dir;
}

// The directory holding the path's last part; the path must have one.
Fd walkToParent(const DrivePath& path) {
    if (path.parts.empty()) {
        errno = EINVAL;
        return Fd();
    }
    return walkTo(path, path.parts.size() - 1);
}

// A path name for name in the directory open at dir that the kernel resolves through the
// descriptor itself, so that functions taking path names reach that very directory, however
// the names on the way to it change meanwhile.
std::string pinnedPath(const Fd& dir, const std::string& name) {
    return "/proc/self/fd/" + std::to_string(dir.get()) + "/" + name;
}

// The old file at path opened for reading: a regular file of that name (never through a
// link, never blocking on a FIFO), or not ok with errno ENOENT when nothing has that name.
Fd openOldFile(const Fd& dir, const std::string& name) {
    Fd file(openat(dir.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (file.ok() && (fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))) {
        errno = EINVAL;
        return Fd();
    }
    return file;
}

constexpr size_t kBlockSize = 32768;

// Reads the regular file open at fd from its start block by block into take; false when a
// read fails.
bool eachBlock(const Fd& file, char* buffer,
               const std::function<bool(std::string_view block)>& take) {
    for (off_t offset = 0;;) {
        const ssize_t n = pread(file.get(), buffer, kBlockSize, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0 || !take({buffer, static_cast<size_t>(n)})) return true;
        offset += n;
    }
}

}  // namespace

PathKind pathKind(const DrivePath& path) {
    if (!path.usable()) return PathKind::Missing;
    Fd dir = walkTo(path, path.parts.size());
    if (dir.ok()) return PathKind::Directory;
    if (errno == ENOENT) return PathKind::Missing;
    return PathKind::Other;
}

MkdirResult makeDirectory(const DrivePath& path) {
    const Fd parent = walkToParent(path);
    if (!parent.ok())
        return path.usable() && path.parts.empty() ? MkdirResult::Exists : MkdirResult::Failed;
    if (mkdirat(parent.get(), path.parts.back().c_str(), 0777) == 0) return MkdirResult::Created;
    return errno == EEXIST ? MkdirResult::Exists : MkdirResult::Failed;
}

bool copyFileKeepingTimeAndMode(const std::string& source, const DrivePath& destDir,
                                const std::string& name, size_t bufferSize) {
    if (source.empty() || name.empty()) return false;
    // A FIFO or a device would block the open or never end: only a regular file is opened,
    // and without blocking in case it was swapped for something else meanwhile.
    struct stat st {};
    if (stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const Fd in(open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!in.ok()) return false;
    const Fd dir = walkTo(destDir, destDir.parts.size());
    return dir.ok() && replaceFileWithCopy(pinnedPath(dir, name), in.get(), bufferSize);
}

ReadResult readFileInBlocks(const DrivePath& path,
                            const std::function<bool(std::string_view block)>& take) {
    const Fd dir = walkToParent(path);
    if (!dir.ok()) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    const Fd file = openOldFile(dir, path.parts.back());
    if (!file.ok()) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    std::vector<char> buffer(kBlockSize);
    return eachBlock(file, buffer.data(), take) ? ReadResult::Read : ReadResult::Failed;
}

bool rewriteFile(const DrivePath& path, const std::function<BlockEdit()>& startEdit) {
    const Fd dir = walkToParent(path);
    if (!dir.ok()) return false;
    const Fd old = openOldFile(dir, path.parts.back());
    if (!old.ok() && errno != ENOENT) return false;
    std::vector<char> buffer(kBlockSize);
    const auto produce = [&](const PutBytes& put) {
        const BlockEdit edit = startEdit();
        std::string out;
        bool written = true;
        const auto pass = [&](std::string_view block) {
            out.clear();
            edit(block, out);
            written = put(out.data(), out.size());
            return written;
        };
        const bool read = !old.ok() || eachBlock(old, buffer.data(), pass);
        return read && written && pass({});
    };
    return replaceFileByParts(pinnedPath(dir, path.parts.back()), Replace::RegularFileOnly,
                              produce);
}

bool changeDirectory(const DrivePath& path) {
    const Fd dir = walkTo(path, path.parts.size());
    return dir.ok() && fchdir(dir.get()) == 0;
}

}  // namespace platform
