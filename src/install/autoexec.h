// The installer's AUTOEXEC.BAT rules: whether a PATH line already names the installation
// directory, and where the new PATH line goes. Both work on the file's bytes block by
// block, so that a file of any size is handled in bounded memory.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace install {

// The line the installer adds: "PATH=%path%;" and the destination (with its final
// backslash), ended by CR LF.
std::string pathLine(std::string_view destination);

// Looks for a PATH line that already names the destination (with its final backslash) in a
// file's bytes. The bytes are read as the system reads a text file: up to the first
// end-of-file character (26), line by line, a line longer than 254 characters in pieces of
// at most 254, each in capitals. A line counts when it starts with "PATH" ("SET PATH=" does
// not) and contains the directory name anywhere; for a drive root, whose directory name is
// empty, one of its entries must be the root itself ("C:\").
class PathLineFinder {
  public:
    explicit PathLineFinder(std::string_view destination);
    // The next block of the file. False once the answer is known (such a line seen, or the
    // end-of-file character reached): the rest need not be read.
    bool feed(std::string_view block);
    // The answer, after the blocks up to the end of the file (or up to a false from feed).
    bool found();

  private:
    void endPiece();
    std::string name_;  // the directory name, in capitals
    std::string root_;  // the drive root, "C:\"
    std::string piece_;
    bool found_ = false;
    bool ended_ = false;
};

// pathAlreadySet for a whole text.
bool pathAlreadySet(std::string_view text, std::string_view destination);

// Writes the file's bytes with line added at the end of the text: before the first
// end-of-file character (which stays, with anything after it), or at the physical end; on a
// line of its own (CR LF first when the text is not empty and does not end with a line
// feed).
class PathLineAdder {
  public:
    explicit PathLineAdder(std::string line) : line_(std::move(line)) {}
    // Appends to out the bytes of the new file that follow from the next block of the old
    // one; an empty block is the end of the old file.
    void operator()(std::string_view block, std::string& out);

  private:
    void addLine(std::string& out);
    std::string line_;
    bool added_ = false;
    bool textEndsLine_ = true;  // the text so far is empty or ends with a line feed
};

// PathLineAdder for a whole text: its bytes with line added.
std::string withPathLine(std::string_view text, std::string_view line);

}  // namespace install
