// The installer's drives: DOS drive letters stand for host directories (VALINST_DRIVES, by
// default C: is the home directory), DOS paths map part by part onto host paths, and the
// few file operations the installer needs work on the mapped paths.
//
// Every operation on a mapped path walks it from the drive's directory one part at a time
// and never follows a symbolic link on the way: a link anywhere below the drive's directory
// makes the path unusable, so nothing is ever created, written or replaced outside the
// mapped directories.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// A DOS path on the map: the drive's directory and the host names of the parts below it.
struct DrivePath {
    std::string drive;               // empty when the path names no place on the drives
    std::vector<std::string> parts;  // host names; never empty, "." or ".."
    bool usable() const { return !drive.empty(); }
    // The same path cut after its first n parts.
    DrivePath first(size_t n) const;
    // The host path, parts joined by "/" ("" when not usable).
    std::string hostPath() const;
};

// The mapped path of a DOS path "X:\PART\PART": one final "\" is allowed ("C:\" is the
// drive's directory itself), "\" separates parts, and the upper half of the code page
// becomes UTF-8. Not usable when the drive does not exist, or the path is not of that form,
// or a part could leave its directory or is no DOS name: ".", "..", an empty part in the
// middle, or a part holding a control character, "/" or one of "*?<>|\":;,+=[]".
DrivePath drivePathOf(const DriveMap& map, std::string_view dosPath);

// What a mapped path names. Missing when one of its parts does not exist; Other for
// anything that is no directory, for a symbolic link at any part, and for a path that cannot
// be walked (a file in the middle, a directory that cannot be searched).
enum class PathKind { Missing, Directory, Other };
PathKind pathKind(const DrivePath& path);

enum class MkdirResult { Created, Exists, Failed };
// Creates the directory the path names, in its parent reached without following a link.
// Exists when something already has that name (what the installer passes over while it
// creates a path level by level); Failed when the parent cannot be reached.
MkdirResult makeDirectory(const DrivePath& path);

// Copies the regular file source to name in the directory destDir with its modification
// time and permission bits, in blocks of bufferSize (or less when memory is short), by
// replaceFileWithCopy: a symbolic link at the name is replaced, never written through. The
// source is opened without blocking and must be a regular file (a FIFO or a device fails at
// once). False when the source cannot be read or the copy fails; no partial copy is then
// left and an existing file of that name is as it was.
bool copyFileKeepingTimeAndMode(const std::string& source, const DrivePath& destDir,
                                const std::string& name, size_t bufferSize);

enum class ReadResult { Read, Missing, Failed };
// Reads the regular file at path (no symbolic link, no FIFO) block by block, each block
// given to take in order, which returns false to stop early. Missing when nothing has that
// name; Failed when something does but it cannot be opened or read as such a file. Memory
// stays bounded whatever the size of the file.
ReadResult readFileInBlocks(const DrivePath& path,
                            const std::function<bool(std::string_view block)>& take);

// Turns the old file's bytes into the new file's: given each block of the old file in order
// and then one empty block for its end, it appends to out the bytes that follow in the new
// file.
using BlockEdit = std::function<void(std::string_view block, std::string& out)>;

// Replaces the regular file at path, or creates it when nothing has that name, with a new
// file written block by block from the old one's bytes through a fresh edit from startEdit
// (started again when a write has to begin afresh). A symbolic link, a directory, a FIFO or
// anything else that is no regular file is never replaced. The replacement is atomic: on
// any failure the old file is untouched and no temporary file stays. Memory stays bounded
// whatever the size of the file.
bool rewriteFile(const DrivePath& path, const std::function<BlockEdit()>& startEdit);

// Makes the directory at path the current directory. False when it cannot.
bool changeDirectory(const DrivePath& path);

}  // namespace platform
