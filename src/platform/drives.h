// The installer's drives: DOS drive letters stand for host directories (VALINST_DRIVES, by
// default C: is the home directory), DOS paths map part by part onto host paths, and the
// few file operations the installer needs work on the mapped paths.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <string_view>

namespace platform {

// Letter -> host directory (absolute, without a trailing "/" unless it is "/"); an empty
// entry is a drive that does not exist.
struct DriveMap {
    std::array<std::string, 26> dirs;
    const std::string& dirOf(char letter) const;
};

// The map described by setting ("C=/home/ann;D=/mnt/data"; letters in either case, entries
// separated by ";"). Entries that are not a letter, "=" and an absolute directory are left
// out. A null or empty setting gives C: = home, when home is an absolute directory.
DriveMap parseDriveMap(const char* setting, const char* home);

// The map of this run, read once from VALINST_DRIVES and HOME. resetDriveMap makes the next
// call read them again (tests change the environment).
const DriveMap& driveMap();
void resetDriveMap();

// The host path of a DOS path "X:\PART\PART" on the given map: the drive's directory
// followed by the parts, "\" becoming "/". One final "\" is allowed ("C:\" is the drive's
// directory itself). Empty when the drive does not exist, or the path is not of that form,
// or a part could leave its directory or is no DOS name: ".", "..", an empty part in the
// middle, or a part holding a control character, "/" or one of "*?<>|\":;,+=[]".
std::string hostPathOf(const DriveMap& map, std::string_view dosPath);

enum class PathKind { Missing, Directory, File };
// What a host path names (following symbolic links); an empty path is Missing.
PathKind pathKind(const std::string& hostPath);

enum class MkdirResult { Created, Exists, Failed };
// Creates one directory. Exists when something already has that name (what the installer
// passes over while it creates a path level by level).
MkdirResult makeDirectory(const std::string& hostPath);

// Copies the regular file source to dest: the bytes go to a fresh temporary file beside
// dest (created exclusively, so no symbolic link is ever written through) in blocks of
// bufferSize (or the largest half, quarter ... of it that can be allocated), which then gets the
// source's modification time and permission bits and is renamed over dest. False when the source
// cannot be read, the temporary file cannot be created or written, or the rename fails; the
// temporary file is then deleted and an existing dest is left as it was.
bool copyFileKeepingTimeAndMode(const std::string& source, const std::string& dest,
                                size_t bufferSize);

enum class ReadResult { Read, Missing, Failed };
// Reads a whole regular file that is not a symbolic link. Missing when nothing has that name;
// Failed when something does but it cannot be opened or read as such a file.
ReadResult readWholeFile(const std::string& hostPath, std::string& bytes);

// Replaces (or creates) the file at hostPath with bytes through a temporary file beside it
// and a rename. An existing file must be a regular file, not a symbolic link; it keeps its
// permission bits. A new file gets 0666 less the umask. False on any failure, and then the
// old file is untouched and no temporary file is left.
bool replaceFileNoFollow(const std::string& hostPath, std::string_view bytes);

// Makes hostPath the current directory. False when it cannot.
bool changeDirectory(const std::string& hostPath);

}  // namespace platform
