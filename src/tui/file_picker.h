// The file picker: chooses a data file of one extension in one directory from a list of
// ten names a page, or takes a new name typed by the user. It draws over the caller's
// screen without restoring it; the caller redraws.
#pragma once

#include <cstdint>
#include <string>

namespace tui {

// PickFile options.
enum PickOption : int {
    PF_NEW_NAMES = 0x01,  // Ins, and the name prompt when no file exists, take a new name
    PF_SAVE = 0x02,       // the file is to be written: ask before replacing an existing one
};

// A name that the picker never lists in save mode, and the name the prompt refuses.
inline constexpr const char* kReservedListName = "CLEAR.BWD";
inline constexpr const char* kReservedTypedName = "CLEAR";

// The file the user chose.
struct PickedFile {
    std::string path;  // directory + name (a listed file's own name when the typed one
                       // differs from it only in letter case)
    std::string name;  // the typed name, upper-cased, without extension ("" for a listed one)
    bool exists = false;
};

// Lets the user choose a file of extension (with its point, matched without regard to
// case) in directory. Returns 0 with picked filled in; in save mode the user has agreed to
// replace an existing file. Returns -1 when there is no file: status is then NAV_ESC when
// the user gave up or, in read mode, when no file matched; 0 otherwise. The file itself is
// neither opened nor created here: the caller reads it or writes it whole.
int PickFile(const char* extension, const std::string& directory, PickedFile& picked, int options,
             int& status, uint8_t textAttr, uint8_t frameAttr, uint8_t barAttr);

// Asks for a new file name at (20, 27): a DOS file name of at most 8 characters. A refused
// name (kReservedTypedName as typed, or any other name that is no DOS file name) beeps and
// is asked again. Returns 0 with path = directory + NAME + extension and name = NAME (the
// name upper-cased), or -1 when nothing was entered (Esc, or Enter on an empty field).
int EnterFileName(std::string& path, const std::string& directory, const char* extension,
                  std::string& name, uint8_t attr);

}  // namespace tui
