#include "platform/drives.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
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

// A fresh temporary file beside path, created exclusively (an existing name, symbolic links
// included, is never opened). Returns the descriptor and fills name, or -1.
int createTemporaryBeside(const std::string& path, std::vector<char>& name) {
    std::string tmpl = directoryOf(path) + ".valinst.XXXXXX";
    name.assign(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    return mkostemp(name.data(), O_CLOEXEC);
}

// Flushes and closes fd, then renames the temporary file over path; on failure the
// temporary file is removed.
bool commitTemporary(int fd, std::vector<char>& name, const std::string& path, bool ok) {
    if (ok && fsync(fd) != 0) ok = false;
    if (close(fd) != 0) ok = false;
    if (ok && rename(name.data(), path.c_str()) != 0) ok = false;
    if (!ok) unlink(name.data());
    return ok;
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
    if (source.empty() || dest.empty() || bufferSize == 0) return false;
    const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(in);
        return false;
    }
    std::vector<char> name;
    const int out = createTemporaryBeside(dest, name);
    if (out < 0) {
        close(in);
        return false;
    }
    // The largest block of bufferSize, half of it, a quarter ... that can be had.
    std::unique_ptr<char[]> buffer;
    while (bufferSize > 0 && !(buffer.reset(new (std::nothrow) char[bufferSize]), buffer))
        bufferSize /= 2;
    bool ok = buffer != nullptr;
    while (ok) {
        const ssize_t n = read(in, buffer.get(), bufferSize);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        ok = writeAll(out, buffer.get(), static_cast<size_t>(n));
    }
    close(in);
    // The date and time, then the permission bits (read, write and execute; never the
    // set-user or set-group bits).
    const timespec times[2] = {st.st_atim, st.st_mtim};
    if (ok && futimens(out, times) != 0) ok = false;
    if (ok && fchmod(out, st.st_mode & 0777) != 0) ok = false;
    return commitTemporary(out, name, dest, ok);
}

ReadResult readWholeFile(const std::string& hostPath, std::string& bytes) {
    bytes.clear();
    if (hostPath.empty()) return ReadResult::Missing;
    const int fd = open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char block[8192];
    while (ok) {
        const ssize_t n = read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(block, static_cast<size_t>(n));
    }
    close(fd);
    return ok ? ReadResult::Read : ReadResult::Failed;
}

bool replaceFileNoFollow(const std::string& hostPath, std::string_view bytes) {
    if (hostPath.empty()) return false;
    mode_t mode = 0666;
    struct stat st {};
    if (lstat(hostPath.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return false;
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }
    std::vector<char> name;
    const int fd = createTemporaryBeside(hostPath, name);
    if (fd < 0) return false;
    const bool ok = fchmod(fd, mode) == 0 && writeAll(fd, bytes.data(), bytes.size());
    if (!commitTemporary(fd, name, hostPath, ok)) return false;
    const int dirFd = open(directoryOf(hostPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

bool changeDirectory(const std::string& hostPath) {
    return !hostPath.empty() && chdir(hostPath.c_str()) == 0;
}

}  // namespace platform
