#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <pthread.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace platform {

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "./";
    return path.substr(0, slash + 1);
}

std::string programDirectory(const char* argv0) {
    std::vector<char> buffer(PATH_MAX + 1);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n > 0 && static_cast<size_t>(n) < buffer.size() - 1) {
        return directoryOf(std::string(buffer.data(), static_cast<size_t>(n)));
    }
    return directoryOf(argv0 ? std::string(argv0) : std::string());
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string userDirectoryFrom(UserFiles kind, const char* xdgValue, const char* home) {
    std::string base;
    if (xdgValue != nullptr && xdgValue[0] == '/') {
        base = xdgValue;
    } else if (home != nullptr && home[0] == '/') {
        base = joinPath(home, kind == UserFiles::Config ? ".config" : ".local/share");
    } else {
        return {};
    }
    return joinPath(base, "valmor/");
}

std::string userDirectory(UserFiles kind) {
    const char* xdg = std::getenv(kind == UserFiles::Config ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* account = getpwuid(getuid());
        home = account ? account->pw_dir : nullptr;
    }
    return userDirectoryFrom(kind, xdg, home);
}

bool directoryWritable(const std::string& dir) {
    struct stat st {};
    return !dir.empty() && stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           access(dir.c_str(), W_OK | X_OK) == 0;
}

bool makePrivateDirectory(const std::string& dir) {
    if (dir.empty()) return false;
    // Each directory from the top down: a part that exists is passed by, a missing one made.
    for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string part = dir.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos || slash + 1 == dir.size()) break;
    }
    struct stat st {};
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

bool writableByOthers(mode_t mode) {
    return (mode & (S_IWGRP | S_IWOTH)) != 0;
}

bool ownerTrusted(uid_t owner, uid_t user) {
    return owner == user || owner == 0;
}

// The system prefixes in force; empty: the defaults.
std::vector<std::string> g_systemPrefixes;

}  // namespace

Distrust distrustOf(const FileFacts& facts, uid_t user) {
    if (!ownerTrusted(facts.owner, user)) return Distrust::Owner;
    if (writableByOthers(facts.mode)) return Distrust::WritableByOthers;
    if (!ownerTrusted(facts.directoryOwner, user)) return Distrust::DirectoryOwner;
    if (writableByOthers(facts.directoryMode) && (facts.directoryMode & S_ISVTX) == 0)
        return Distrust::DirectoryOpenToOthers;
    return Distrust::None;
}

const char* distrustReason(Distrust why) {
    switch (why) {
        case Distrust::None:
            return "";
        case Distrust::Owner:
            return "owned by another user";
        case Distrust::WritableByOthers:
            return "others may write it";
        case Distrust::DirectoryOwner:
            return "its directory is owned by another user";
        case Distrust::DirectoryOpenToOthers:
            return "others may write in its directory";
    }
    return "";
}

bool readFileFacts(int fd, const std::string& dir, FileFacts& facts) {
    struct stat file {
    }, folder{};
    if (fstat(fd, &file) != 0 || stat(dir.empty() ? "." : dir.c_str(), &folder) != 0) return false;
    facts = {file.st_uid, file.st_mode, folder.st_uid, folder.st_mode};
    return true;
}

namespace {

// Opens path for reading with no symbolic link anywhere on the way where the kernel can
// promise that, else with none as its last part.
int openWithoutLinks(const std::string& path) {
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW;
#ifdef SYS_openat2
    open_how how{};
    how.flags = flags;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const long fd = syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return static_cast<int>(fd);
#endif
    return open(path.c_str(), flags);
}

// Closes fd and returns -1 with errno set to error.
int closedWith(int fd, int error) {
    close(fd);
    errno = error;
    return -1;
}

// fd when it is a regular file of the user's own (st then holds its facts); else fd is
// closed and -1 returned with errno saying why (EINVAL: not a regular file, EPERM: another
// user's).
int ownRegularFile(int fd, struct stat& st) {
    if (fstat(fd, &st) != 0) return closedWith(fd, errno);
    if (!S_ISREG(st.st_mode)) return closedWith(fd, EINVAL);
    if (st.st_uid != geteuid()) return closedWith(fd, EPERM);
    return fd;
}

}  // namespace

int openOwnFile(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    const int fd = openWithoutLinks(path);
    if (fd < 0) return -1;
    struct stat st {};
    return ownRegularFile(fd, st);
}

bool underSystemPrefix(const std::string& dir, const std::vector<std::string>& prefixes) {
    const std::string d = joinPath(dir, "");
    for (const std::string& prefix : prefixes) {
        const std::string p = joinPath(prefix, "");
        if (!p.empty() && d.compare(0, p.size(), p) == 0) return true;
    }
    return false;
}

ProgramPlace programPlaceOf(const DirectoryFacts& dir, uid_t user,
                            const std::vector<std::string>& prefixes) {
    const bool openToOthers = writableByOthers(dir.mode) && (dir.mode & S_ISVTX) == 0;
    const bool own = dir.exists && dir.owner == user && dir.writable && !openToOthers &&
                     !underSystemPrefix(dir.path, prefixes);
    return own ? ProgramPlace::Own : ProgramPlace::Installed;
}

const std::vector<std::string>& systemPrefixes() {
    static const std::vector<std::string> kDefaults = {"/usr/", "/opt/",   "/bin/",  "/sbin/",
                                                       "/lib/", "/lib64/", "/snap/", "/nix/"};
    return g_systemPrefixes.empty() ? kDefaults : g_systemPrefixes;
}

void setSystemPrefixes(const std::vector<std::string>& prefixes) {
    g_systemPrefixes = prefixes;
}

ProgramPlace programPlace(const std::string& programDir) {
    DirectoryFacts facts;
    facts.path = joinPath(programDir, "");
    struct stat st {};
    facts.exists = !programDir.empty() && stat(programDir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (facts.exists) {
        facts.owner = st.st_uid;
        facts.mode = st.st_mode;
        facts.writable = directoryWritable(programDir);
    }
    return programPlaceOf(facts, geteuid(), systemPrefixes());
}

bool sameDirectory(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return stat(a.empty() ? "." : a.c_str(), &sa) == 0 &&
           stat(b.empty() ? "." : b.c_str(), &sb) == 0 && S_ISDIR(sa.st_mode) &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string programOrUserDirectory(const std::string& programDir, UserFiles kind) {
    if (programPlace(programDir) == ProgramPlace::Own) return programDir;
    const std::string user = userDirectory(kind);
    return user.empty() ? programDir : user;
}

std::string findProgramDocument(const std::string& programDir, const std::string& name) {
    const std::string beside = joinPath(programDir, name);
    if (isRegularFile(beside)) return beside;
    const std::string shared = joinPath(joinPath(programDir, "../share/doc/valmor"), name);
    return isRegularFile(shared) ? shared : beside;
}

std::vector<std::string> currentDirAndPathPlaces(const std::string& name) {
    std::vector<std::string> places;
    // The current directory first, named absolutely so that the found path stays right
    // if the current directory changes later.
    std::vector<char> cwd(PATH_MAX + 1);
    places.push_back(getcwd(cwd.data(), cwd.size()) ? joinPath(cwd.data(), name) : name);
    const char* path = std::getenv("PATH");
    if (!path) return places;
    const std::string list(path);
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::string dir = list.substr(start, end - start);
        if (!dir.empty()) places.push_back(joinPath(dir, name));
        start = end + 1;
    }
    return places;
}

std::string findInCurrentDirOrPath(const std::string& name) {
    for (const std::string& place : currentDirAndPathPlaces(name))
        if (isRegularFile(place)) return place;
    return {};
}

ssize_t writeWithinSizeLimit(int fd, const void* data, size_t n) {
    sigset_t xfsz, old;
    sigemptyset(&xfsz);
    sigaddset(&xfsz, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &xfsz, &old);
    const ssize_t w = write(fd, data, n);
    const int error = errno;
    if (w < 0 && error == EFBIG && !sigismember(&old, SIGXFSZ)) {
        const timespec now{0, 0};
        sigtimedwait(&xfsz, nullptr, &now);  // the limit's signal, taken away unseen
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = error;
    return w;
}

namespace {

// All size bytes through writeOnce (write(2) or a call with its contract), going on after
// interrupted and partial writes.
bool writeAllWith(ssize_t (*writeOnce)(int, const void*, size_t), int fd, const void* data,
                  size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t w = writeOnce(fd, p, size);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        size -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

bool writeAll(int fd, const void* data, size_t size) {
    return writeAllWith(::write, fd, data, size);
}

namespace {

// writeAll for a file: a file-size limit makes it fail instead of killing the program.
bool writeFileBytes(int fd, const void* data, size_t size) {
    return writeAllWith(writeWithinSizeLimit, fd, data, size);
}

mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Six characters for a temporary name, from the clock and the process: unique enough, and
// a name that exists already is simply tried again.
std::string randomTag() {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    static unsigned long counter = 0;
    unsigned long x = static_cast<unsigned long>(ts.tv_nsec) ^
                      (static_cast<unsigned long>(ts.tv_sec) << 20) ^
                      (static_cast<unsigned long>(getpid()) << 40) ^ (++counter * 0x9E3779B9ul);
    std::string tag(6, 'A');
    for (char& c : tag) {
        c = kChars[x % 62];
        x = x / 62 + 0x5851F42Dul * (x % 62 + 1);
    }
    return tag;
}

// True for a name of the form NAME + kTemporarySuffix + six letters or digits.
bool isTemporaryName(const std::string& name) {
    static const std::string suffix = kTemporarySuffix;
    constexpr size_t kTagLength = 6;
    if (name.size() <= suffix.size() + kTagLength) return false;
    const size_t tag = name.size() - kTagLength;
    if (name.compare(tag - suffix.size(), suffix.size(), suffix) != 0) return false;
    for (size_t i = tag; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// What a replacement writes: the permission bits, the times (null: those of the writing)
// and the bytes, which fill writes to the descriptor it is given. fill may be called a
// second time for a fresh temporary file, so it must write the same bytes again.
struct NewFile {
    mode_t mode = 0;
    const timespec* times = nullptr;  // access and modification time, as for futimens
    std::function<bool(int fd)> fill;
};

// Gives the open temporary file its bytes, permission bits and times and flushes it to disk.
bool writeNewFile(int fd, const NewFile& file) {
    return fchmod(fd, file.mode) == 0 && file.fill(fd) &&
           (file.times == nullptr || futimens(fd, file.times) == 0) && fsync(fd) == 0;
}

// A file without a name in dir, holding the new file, given the name tmp. False when the
// file system cannot make such files (the caller then writes a named temporary file).
bool writeUnnamedThenLink(const std::string& dir, const std::string& path, const NewFile& file,
                          std::string& tmp, bool& tried) {
    tried = false;
#ifdef O_TMPFILE
    int fd = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    tried = true;
    bool ok = writeNewFile(fd, file);
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; ok && attempt < 16; ++attempt) {
        tmp = path + kTemporarySuffix + randomTag();
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, tmp.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
        tmp.clear();
        if (errno != EEXIST) ok = false;
    }
    if (close(fd) != 0) ok = false;
    if (!ok || tmp.empty()) {
        if (!tmp.empty()) unlink(tmp.c_str());
        tmp.clear();
        // /proc missing: fall back to a named temporary file.
        tried = false;
        return false;
    }
    return true;
#else
    (void)dir, (void)path, (void)file, (void)tmp;
    return false;
#endif
}

bool writeNamedTemporary(const std::string& path, const NewFile& file, std::string& tmp) {
    std::string tmpl = path + kTemporarySuffix + "XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;
    tmp = name.data();
    bool ok = writeNewFile(fd, file);
    if (close(fd) != 0) ok = false;
    if (!ok) {
        unlink(tmp.c_str());
        tmp.clear();
    }
    return ok;
}

// The permission bits a new file at path takes when the caller sets none: those of the
// regular file it replaces, else 0666 less the umask. False when the entry at path may not
// be replaced.
bool defaultMode(const std::string& path, Replace which, mode_t& mode) {
    mode = newFileMode();
    struct stat old {};
    if (lstat(path.c_str(), &old) != 0) return errno == ENOENT || which == Replace::AnyEntry;
    if (S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
        return true;
    }
    return which == Replace::AnyEntry;
}

// Writes the new file beside path and renames it over path.
bool replaceWith(const std::string& path, const NewFile& file) {
    const std::string dir = directoryOf(path);
    removeStaleTemporaries(dir, time(nullptr));
    std::string tmp;
    bool tried = false;
    if (!writeUnnamedThenLink(dir, path, file, tmp, tried)) {
        if (tried) return false;
        if (!writeNamedTemporary(path, file, tmp)) return false;
    }
    // rename() replaces the entry itself: a symbolic link at path is not followed.
    if (rename(tmp.c_str(), path.c_str()) != 0) {
        unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

// Copies the whole regular file at sourceFd to fd through buffer, reading by position so
// that a second call copies the same bytes again.
bool copyBytes(int sourceFd, int fd, char* buffer, size_t bufferSize) {
    off_t offset = 0;
    for (;;) {
        const ssize_t n = pread(sourceFd, buffer, bufferSize, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!writeFileBytes(fd, buffer, static_cast<size_t>(n))) return false;
        offset += n;
    }
}

}  // namespace

void removeStaleTemporaries(const std::string& directory, time_t now) {
    constexpr time_t kQuietSeconds = 10;
    const std::string dir = joinPath(directory, "");
    // A directory this user cannot write holds no save of theirs to finish, and nothing in
    // it could be removed: not even read (an installed program's directory is a large one).
    if (!directoryWritable(dir.empty() ? "." : dir)) return;
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (!isTemporaryName(name)) continue;
        struct stat st {};
        const std::string full = dir + name;
        if (lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid())
            continue;
        if (now - st.st_ctime >= kQuietSeconds) unlink(full.c_str());
    }
    closedir(d);
}

bool replaceFileAtomically(const std::string& path, const void* data, size_t size, Replace which) {
    if (path.empty() || path.back() == '/') return false;
    NewFile file;
    if (!defaultMode(path, which, file.mode)) return false;
    file.fill = [data, size](int fd) { return writeFileBytes(fd, data, size); };
    return replaceWith(path, file);
}

bool replaceSteeringFile(const std::string& path, const void* data, size_t size) {
    if (path.empty() || path.back() == '/') return false;
    NewFile file;
    if (!defaultMode(path, Replace::AnyEntry, file.mode)) return false;
    file.mode &= ~static_cast<mode_t>(S_IWGRP | S_IWOTH);
    file.fill = [data, size](int fd) { return writeFileBytes(fd, data, size); };
    return replaceWith(path, file);
}

bool replaceFileWithCopy(const std::string& path, int sourceFd, size_t bufferSize) {
    if (path.empty() || path.back() == '/' || bufferSize == 0) return false;
    struct stat st {};
    if (fstat(sourceFd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // The largest block of bufferSize, half of it, a quarter ... that can be had.
    std::unique_ptr<char[]> buffer;
    while (bufferSize > 0 && !(buffer.reset(new (std::nothrow) char[bufferSize]), buffer))
        bufferSize /= 2;
    if (!buffer) return false;
    const timespec times[2] = {st.st_atim, st.st_mtim};
    NewFile file;
    file.mode = st.st_mode & 0777;
    file.times = times;
    file.fill = [&](int fd) { return copyBytes(sourceFd, fd, buffer.get(), bufferSize); };
    return replaceWith(path, file);
}

bool replaceFileByParts(const std::string& path, Replace which,
                        const std::function<bool(const PutBytes& put)>& produce) {
    if (path.empty() || path.back() == '/') return false;
    NewFile file;
    if (!defaultMode(path, which, file.mode)) return false;
    file.fill = [&produce](int fd) {
        return produce(
            [fd](const void* data, size_t size) { return writeFileBytes(fd, data, size); });
    };
    return replaceWith(path, file);
}

int openFileForWriting(const std::string& path, WriteOpen how, mode_t mode) {
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    // No O_TRUNC here: only a file found to be regular is emptied. O_NONBLOCK keeps a FIFO
    // without a reader from hanging the open.
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    if (how == WriteOpen::Append) flags |= O_APPEND;
    const int fd = open(path.c_str(), flags, mode);
    if (fd < 0) {
        if (errno == ENXIO) errno = EINVAL;  // a FIFO without a reader, a device without a driver
        return -1;
    }
    // Another user's file would get this user's report; a second name would carry it off.
    struct stat st {};
    if (ownRegularFile(fd, st) < 0) return -1;
    if (st.st_nlink > 1) return closedWith(fd, EMLINK);
    if (how == WriteOpen::Truncate && st.st_size > 0 && ftruncate(fd, 0) != 0)
        return closedWith(fd, errno);
    return fd;
}

}  // namespace platform
