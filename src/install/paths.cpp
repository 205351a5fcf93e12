#include "install/paths.h"

namespace install {

bool hasDriveRootForm(std::string_view path) {
    return path.size() >= 3 && path[0] >= 'A' && path[0] <= 'Z' && path[1] == ':' &&
           path[2] == '\\';
}

bool isDriveRoot(std::string_view path) {
    return path.size() == 3 && hasDriveRootForm(path);
}

std::string directoryName(std::string_view destination) {
    if (destination.size() >= 2 && destination[1] == ':') destination.remove_prefix(2);
    if (!destination.empty() && destination.front() == '\\') destination.remove_prefix(1);
    if (!destination.empty() && destination.back() == '\\') destination.remove_suffix(1);
    std::string name(destination);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

bool createDirectory(const platform::DriveMap& map, std::string_view path) {
    using platform::MkdirResult;
    const std::string whole = platform::hostPathOf(map, path);
    // A path that names no place on the drives creates nothing, not even its first levels.
    if (whole.empty()) return false;
    if (platform::makeDirectory(whole) == MkdirResult::Created) return true;
    if (!hasDriveRootForm(path)) return false;
    const size_t firstLevelEnd = path.find('\\', 3);
    if (firstLevelEnd == std::string_view::npos) return false;
    for (size_t bs = firstLevelEnd; bs != std::string_view::npos; bs = path.find('\\', bs + 1)) {
        const std::string level = platform::hostPathOf(map, path.substr(0, bs));
        if (platform::makeDirectory(level) == MkdirResult::Failed) return false;
    }
    const MkdirResult last = platform::makeDirectory(whole);
    return last == MkdirResult::Created ||
           (last == MkdirResult::Exists &&
            platform::pathKind(whole) == platform::PathKind::Directory);
}

}  // namespace install
