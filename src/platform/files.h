// Files: the program's own directory, the search along PATH, and replacing a file so that a
// crash or a full disk never leaves a half-written file in place of a good one.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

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

// ---- The user's own directories -----------------------------------------------------------

// The two kinds of the user's own files, after the XDG base directory rules.
enum class UserFiles {
    Config,  // $XDG_CONFIG_HOME, else ~/.config
    Data,    // $XDG_DATA_HOME, else ~/.local/share
};

// The program's directory of one kind with a trailing "/" ("<base>/valmor/"), from the
// value of the XDG variable and the home directory: the variable when it is an absolute
// path (a relative or empty one is ignored), else the home directory's default. "" when
// neither is usable.
std::string userDirectoryFrom(UserFiles kind, const char* xdgValue, const char* home);

// userDirectoryFrom with the environment: the XDG variable, and $HOME or else the home
// directory of the user's account.
std::string userDirectory(UserFiles kind);

// True when the user may create and replace files in the directory dir (it exists, is a
// directory, and is writable and searchable for the user).
bool directoryWritable(const std::string& dir);

// Makes the directory dir and each missing directory above it, every new one with mode
// 0700 (private to the user); existing ones are left as they are. True when dir is a
// directory afterwards.
bool makePrivateDirectory(const std::string& dir);

// ---- Whose files and directories the program may trust ---------------------------------

// What is known of a file and of the directory that holds it.
struct FileFacts {
    uid_t owner = 0;
    mode_t mode = 0;  // type and permission bits, as stat gives them
    uid_t directoryOwner = 0;
    mode_t directoryMode = 0;
};

// Why a file that other people could have put in place is not trusted.
enum class Distrust {
    None,                   // trusted
    Owner,                  // owned by someone else than the user and root
    WritableByOthers,       // its group or others may write it
    DirectoryOwner,         // its directory is owned by someone else than the user and root
    DirectoryOpenToOthers,  // its group or others may write in its directory, which has no
                            // sticky bit (anyone there could put another file in its place)
};

// The trust rule for a file that steers the program (its settings): the file and its
// directory must belong to the user or to root, no one else may write the file, and no one
// else may put a file in its place. Root trusts only its own.
Distrust distrustOf(const FileFacts& facts, uid_t user);

// A short reason for a distrust, as a note names it ("owned by another user"); "" for None.
const char* distrustReason(Distrust why);

// The facts of the file open at fd and of the directory dir it was found in. False when
// either cannot be read.
bool readFileFacts(int fd, const std::string& dir, FileFacts& facts);

// Opens path for reading as one of the user's own files: a regular file owned by the
// user, reached without any symbolic link. -1 for anything else (errno EPERM for another
// owner, ELOOP for a link, EINVAL for no regular file). Non-blocking and close-on-exec.
int openOwnFile(const std::string& path);

// ---- Where the program lives -------------------------------------------------------------

// A program copied into a directory of the user's own keeps its settings and plans beside
// itself, as the DOS program did; an installed one never writes there (whoever runs it,
// root included), and the user's own directories take its files.
enum class ProgramPlace { Own, Installed };

// What is known of a program directory: its path (with a trailing "/"), whether it exists,
// its owner and mode, and whether the user may create files in it.
struct DirectoryFacts {
    std::string path;
    bool exists = false;
    uid_t owner = 0;
    mode_t mode = 0;
    bool writable = false;
};

// The place of a program directory for the user: Own when it exists, belongs to the user,
// the user may write in it, no one else may (or it has the sticky bit), and it is not under
// one of the system prefixes (such as "/usr/"); Installed otherwise.
ProgramPlace programPlaceOf(const DirectoryFacts& dir, uid_t user,
                            const std::vector<std::string>& systemPrefixes);

// True when dir (with or without its trailing "/") is one of the prefixes or lies below one.
bool underSystemPrefix(const std::string& dir, const std::vector<std::string>& systemPrefixes);

// The directories where a system installs programs: "/usr/", "/opt/", "/bin/", "/sbin/",
// "/lib/", "/lib64/", "/snap/", "/nix/" unless a test set others.
const std::vector<std::string>& systemPrefixes();
// For tests: other system prefixes (a scratch directory standing for /usr), or the
// defaults again with an empty list.
void setSystemPrefixes(const std::vector<std::string>& prefixes);

// programPlaceOf for the directory as it is now, for the effective user.
ProgramPlace programPlace(const std::string& programDir);

// True when a and b name the same existing directory.
bool sameDirectory(const std::string& a, const std::string& b);

// The directory for the user's files of one kind: programDir when the program is the user's
// own copy there (ProgramPlace::Own), else the user's own directory (userDirectory), which is
// not created here; programDir again when the user has no home directory.
std::string programOrUserDirectory(const std::string& programDir, UserFiles kind);

// A file that ships with the program (such as its guide): name beside the program in
// programDir when it is there, else in ../share/doc/valmor/ from programDir, where an
// installation under a prefix puts it. The path beside the program when neither exists.
std::string findProgramDocument(const std::string& programDir, const std::string& name);

// name in the current directory (named absolutely while it can be), then in each directory
// of the PATH variable in order, as paths to look at: a directory that ends in "/" does not
// give a doubled separator, and empty PATH entries are skipped.
std::vector<std::string> currentDirAndPathPlaces(const std::string& name);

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

// replaceFileAtomically for a file that steers the program (its settings): the new file
// keeps the permission bits of the regular file it replaces (or gets 0666 less the umask),
// but never lets its group or others write it, so that it stays one the program trusts.
bool replaceSteeringFile(const std::string& path, const void* data, size_t size);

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

// Opens path for writing without following a symbolic link: an existing regular file of
// the user's own with no other name (one hard link), or a new file created with mode (less
// the umask; by default private to the user). The descriptor is non-blocking and
// close-on-exec. -1 with errno set for anything else: ELOOP for a link, EISDIR for a
// directory, EINVAL for a device, FIFO or socket, EPERM for another user's file, EMLINK for
// a file with other names; nothing is opened or changed then.
int openFileForWriting(const std::string& path, WriteOpen how, mode_t mode = 0600);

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
