// The installer's destination paths: DOS paths such as "C:\VALMOR", checked and created on
// the drives of the drive map.
#pragma once

#include <string>
#include <string_view>

#include "platform/drives.h"

namespace install {

// Exactly a drive root: a letter, a colon and a backslash.
bool isDriveRoot(std::string_view path);

// Starts with a letter A to Z, a colon and a backslash: a path the installer can create.
bool hasDriveRootForm(std::string_view path);

// The destination without its drive, its leading backslash and its final backslash:
// "VALMOR" for C:\VALMOR\, "APPS\VALMOR" for D:\APPS\VALMOR\, "" for a drive root.
std::string directoryName(std::string_view destination);

// Creates the directory named by path. When one mkdir is not enough, the path is created
// level by level from the first name under the root: a level that already exists is passed
// over, any other failure ends the walk. True when the whole path is a directory at the end;
// a path of a single level under the root whose creation failed is never retried. Nothing
// is created through a symbolic link: a level that is one ends the walk.
bool createDirectory(const platform::DriveMap& map, std::string_view path);

}  // namespace install
