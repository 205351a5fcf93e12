#include "platform/dir_list.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

bool isDosNameChar(unsigned char c) {
    return std::isalnum(c) || std::strchr("_-$!#%&@^~", c) != nullptr;
}

bool endsWithNoCase(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    name.remove_prefix(name.size() - suffix.size());
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) !=
            std::toupper(static_cast<unsigned char>(suffix[i])))
            return false;
    return true;
}

}  // namespace

bool isDosFileName(std::string_view name) {
    if (name.empty() || name.size() > kDosNameLength) return false;
    // isalnum alone would let the letters of the locale's upper half in.
    return std::all_of(name.begin(), name.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x80 && isDosNameChar(c);
    });
}

std::vector<std::string> listFilesWithExtension(const std::string& directory,
                                                std::string_view extension) {
    std::vector<std::string> names;
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return names;
    const int dirFd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        std::string_view name(entry->d_name);
        if (!endsWithNoCase(name, extension)) continue;
        if (!isDosFileName(name.substr(0, name.size() - extension.size()))) continue;
        struct stat st {};
        if (fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode)) continue;
        names.emplace_back(name);
    }
    closedir(dir);
    // The order of a directory listing means nothing here; a user looks for names in order.
    std::sort(names.begin(), names.end());
    return names;
}

bool pathExists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

int readRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    if (static_cast<uintmax_t>(st.st_size) > limit) {
        close(fd);
        return -2;
    }
    // Room for one byte more than the file held when it was opened shows a file that grew
    // while it was read; it is read on up to the limit.
    bytes.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    bool failed = false;
    while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
        if (got == bytes.size() && got <= limit) bytes.resize(std::min(limit + 1, got * 2));
    }
    close(fd);
    if (failed || got > limit) {
        bytes.clear();
        return failed ? -1 : -2;
    }
    bytes.resize(got);
    return 0;
}

}  // namespace platform
