// The data files of one directory: the names of the files with one extension, whether a
// typed name is a DOS file name, and reading one such file whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The longest DOS file name without its extension.
inline constexpr size_t kDosNameLength = 8;

// True for a DOS file name without extension: 1 to 8 characters, each a letter, a digit or
// one of _ - $ ! # % & @ ^ ~. Such a name can never leave the directory it is joined to.
bool isDosFileName(std::string_view name);

// The regular files of directory whose name is a DOS file name followed by extension (its
// point included, matched without regard to case), sorted by name. Symbolic links,
// directories and devices are left out, and so is every other name. Empty when the
// directory cannot be read.
std::vector<std::string> listFilesWithExtension(const std::string& directory,
                                                std::string_view extension);

// True when anything (a file, a link, a directory) has this path.
bool pathExists(const std::string& path);

// Reads the regular file at path whole into bytes, without following a symbolic link and
// without blocking on a FIFO. Returns 0; -1 when the file cannot be opened, is not a
// regular file or cannot be read; -2 when it holds more than limit bytes. bytes is empty
// after a failure.
int readRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes);

}  // namespace platform
