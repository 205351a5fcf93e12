// Files: the program's own directory, the search along PATH, and replacing a file so that a
// crash or a full disk never leaves a half-written file in place of a good one.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <functional>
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

// Safe writing. Every file the programs write goes through one of the functions below, so
// that no write ever goes through a symbolic link or into something that is not a regular
// file (a device, a FIFO, a directory): a link planted where a file is expected can then
// never redirect a write to another file.

// Which entry at the path a replacement may take the place of.
enum class Replace {
    AnyEntry,         // anything but a directory: a symbolic link or a device is replaced
                      // itself, never followed or written into; or nothing yet
    RegularFileOnly,  // a regular file or nothing yet: for a link or anything else the
                      // replacement fails and the entry is left as it is
};

// Replaces the directory entry at path with a regular file holding the given bytes. The
// bytes go to a file without a name (O_TMPFILE) or, where the file system has none, to a
// temporary file in the same directory; it is flushed to the disk and renamed over path.
// A symbolic link at path is replaced itself (or, with Replace::RegularFileOnly, refused),
// its target is never touched. An existing regular file keeps its permission bits; a new
// file (or one replacing a link) gets 0666 less the umask. Temporary files that an earlier,
// killed save left behind are removed. False on any failure, and then the old entry is
// untouched and no temporary file is left.
bool replaceFileAtomically(const std::string& path, const void* data, size_t size,
                           Replace which = Replace::AnyEntry);

// Replaces the entry at path as replaceFileAtomically does with a copy of the regular file
// open at sourceFd: all its bytes from the start (whatever the descriptor's offset), read in
// blocks of bufferSize or the largest half, quarter ... of it that can be allocated; then its
// access and modification times and its permission bits (read, write and execute, never the
// set-user or set-group bits), all before the rename. False when the source is no regular
// file or cannot be read, and then, as for any failure, no partial copy is left and the old
// entry at path is untouched.
bool replaceFileWithCopy(const std::string& path, int sourceFd, size_t bufferSize);

// Gives one piece of a new file's bytes to the file; false when they cannot be written.
using PutBytes = std::function<bool(const void* data, size_t size)>;

// Replaces the entry at path as replaceFileAtomically does with the bytes that produce gives
// to put, one piece after another, so that a file of any size is written with bounded
// memory. produce returns false when it fails (a put that failed, a source that cannot be
// read); it may be called a second time for a fresh temporary file and must then give the
// same bytes again.
bool replaceFileByParts(const std::string& path, Replace which,
                        const std::function<bool(const PutBytes& put)>& produce);

// How openFileForWriting treats an existing file.
enum class WriteOpen {
    Truncate,  // the file is emptied
    Append,    // writes go to its end
};

// Opens path for writing without following a symbolic link: an existing regular file with
// no other name (one hard link), or a new file created with mode (less the umask). The
// descriptor is non-blocking and close-on-exec. -1 with errno set for anything else: ELOOP
// for a link, EISDIR for a directory, EINVAL for a device, FIFO or socket, EMLINK for a
// file with other names; nothing is opened or changed then.
int openFileForWriting(const std::string& path, WriteOpen how, mode_t mode = 0666);

// One write() that a file-size limit cannot kill: SIGXFSZ is held back during the call
// and, when the write failed with EFBIG because of the limit, taken away unseen, so the
// write simply fails. A SIGXFSZ sent from outside still arrives as before.
ssize_t writeWithinSizeLimit(int fd, const void* data, size_t n);

// The suffix of the temporary files of replaceFileAtomically: a file "NAME" is written as
// "NAME" + kTemporarySuffix + six letters or digits, then renamed.
inline constexpr const char* kTemporarySuffix = ".valmor-tmp.";

// Removes the temporary files that saves killed between writing and renaming left in
// directory, whatever file they were saving: regular files of this user named
// "NAME" + kTemporarySuffix + six letters or digits whose inode has not changed for ten
// seconds before now (a save running at the same time in another process is younger; the
// change time is used because a copy gives its file the source's modification time). The
// programs call it for the directories they save into when they start, and every save calls
// it for its own directory.
void removeStaleTemporaries(const std::string& directory, time_t now);

}  // namespace platform
