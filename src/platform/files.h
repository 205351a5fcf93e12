// Files: the program's own directory, the search along PATH, and replacing a file so that a
// crash or a full disk never leaves a half-written file in place of a good one.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The directory part of a path, up to and including its last "/"; "./" when it has none.
std::string directoryOf(const std::string& path);

// The directory of the running program with a trailing "/": from /proc/self/exe, else from
// argv0 (the first command-line word).
std::string programDirectory(const char* argv0);

// dir and name joined by exactly one "/" (a directory that already ends in "/" gets none;
// an empty directory gives the name alone).
std::string joinPath(const std::string& dir, const std::string& name);

// True for an existing regular file (directories, devices and FIFOs do not count).
bool isRegularFile(const std::string& path);

// Looks for name in the current directory, then in each directory of the PATH variable in
// order. Returns the path where it was found ("" when nowhere); a directory that ends in "/"
// does not give a doubled separator. Empty PATH entries are skipped (the current directory
// has already been searched).
std::string findInCurrentDirOrPath(const std::string& name);

// Writes all size bytes to the descriptor, going on after interrupted and partial writes.
// False when a write fails or makes no progress. Uses nothing but write(2), so a signal
// handler may call it.
bool writeAll(int fd, const void* data, size_t size);

// Replaces the file at path (following a symbolic link to its target) with the given bytes:
// writes a temporary file in the same directory, flushes it to the disk and renames it over
// the old one. An existing file keeps its permission bits. False on any failure, and then
// the old file is untouched and no temporary file is left.
bool replaceFileAtomically(const std::string& path, const void* data, size_t size);

}  // namespace platform
