/*
 * Checks DOS destination paths by their text alone and creates them on the drive map. Creation
 * tries a single mkdir first and walks the path level by level only when that fails.
 */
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
    // The drive letter goes only when a colon follows it, so "VALMOR\" also gives "VALMOR".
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
    const platform::DrivePath whole = platform::drivePathOf(map, path);
    // A path that names no place on the drives creates nothing, not even its first levels.
    if (!whole.usable()) return false;
    // One call is enough when every parent level already exists.
    if (platform::makeDirectory(whole) == MkdirResult::Created) return true;
    if (whole.parts.size() < 2) return false;
    for (size_t level = 1; level < whole.parts.size(); ++level)
        if (platform::makeDirectory(whole.first(level)) == MkdirResult::Failed) return false;
    const MkdirResult last = platform::makeDirectory(whole);
    // An Exists answer counts only when the path is a directory, so something else standing at the
    // last level is not taken as success.
    return last == MkdirResult::Created ||
           (last == MkdirResult::Exists &&
            platform::pathKind(whole) == platform::PathKind::Directory);
}

}  // namespace install
