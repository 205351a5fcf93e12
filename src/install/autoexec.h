// The installer's AUTOEXEC.BAT rules: whether a PATH line already names the installation
// directory, and where the new PATH line goes.
#pragma once

#include <string>
#include <string_view>

namespace install {

// The line the installer adds: "PATH=%path%;" and the destination (with its final
// backslash), ended by CR LF.
std::string pathLine(std::string_view destination);

// True when the text (the file's bytes) holds a PATH line that already names the
// destination (with its final backslash). The text is read as the system reads a text file:
// up to the first end-of-file character (26), line by line, a line longer than 254
// characters in pieces of at most 254, each in capitals. A line counts when it starts with
// "PATH" ("SET PATH=" does not) and contains the directory name anywhere; for a drive root,
// whose directory name is empty, one of its entries must be the root itself ("C:\").
bool pathAlreadySet(std::string_view text, std::string_view destination);

// The file's bytes with line added at the end of the text: before the first end-of-file
// character (which stays, with anything after it), or at the physical end; on a line of its
// own (CR LF first when the text is not empty and does not end with a line feed).
std::string withPathLine(std::string_view text, std::string_view line);

}  // namespace install
