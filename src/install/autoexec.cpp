/*
 * Scans and rewrites AUTOEXEC.BAT text block by block. PathLineFinder carries one open line piece
 * across feed calls and tests each finished piece with lineNames. PathLineAdder copies blocks
 * through until the first end-of-file byte or the end, and puts the PATH line there once. Callers
 * close the last line with found(), or by passing the adder an empty block.
 */
#include "install/autoexec.h"

#include <algorithm>

#include "install/paths.h"

namespace install {

namespace {

constexpr char kEndOfFile = 26;
constexpr size_t kMaxPiece = 254;

// Capitals for ASCII letters only; every other byte passes through as it is.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// True when one of the ";"-separated entries of a PATH line is exactly root ("C:\").
bool namesRoot(std::string_view line, std::string_view root) {
    std::string_view rest = trimBlanks(line.substr(4));
    if (!rest.empty() && rest.front() == '=') rest.remove_prefix(1);
    while (true) {
        const size_t semi = rest.find(';');
        if (trimBlanks(rest.substr(0, semi)) == root) return true;
        if (semi == std::string_view::npos) return false;
        rest.remove_prefix(semi + 1);
    }
}

bool lineNames(std::string_view piece, std::string_view name, std::string_view root) {
    // The first four bytes decide, so a piece shorter than four bytes never matches.
    if (upper(piece.substr(0, 4)) != "PATH") return false;
    const std::string line = upper(piece);
    if (!name.empty()) return line.find(name) != std::string::npos;
    return namesRoot(line, root);
}

}  // namespace

std::string pathLine(std::string_view destination) {
    std::string line = "PATH=%path%;";
    line += destination;
    line += "\r\n";
    return line;
}

// For "D:\APPS\VALMOR\", name_ is "APPS\VALMOR" and root_ is "D:\".
PathLineFinder::PathLineFinder(std::string_view destination)
    : name_(directoryName(destination)), root_(upper(destination.substr(0, 3))) {}

// One piece of a line is complete: a trailing CR (the line's end) is not part of it.
void PathLineFinder::endPiece() {
    if (!piece_.empty() && piece_.back() == '\r') piece_.pop_back();
    if (!piece_.empty() && lineNames(piece_, name_, root_)) found_ = true;
    piece_.clear();
}

// Whole runs of text between line ends go into the piece at once: a file of gigabytes is
// scanned at the speed of copying it.
bool PathLineFinder::feed(std::string_view block) {
    while (!block.empty() && !found_ && !ended_) {
        // A line ends at the next LF, or earlier at an end-of-file byte, past which nothing is
        // scanned.
        size_t stop = block.find('\n');
        const size_t eof = block.substr(0, stop).find(kEndOfFile);
        if (eof != std::string_view::npos) stop = eof;
        for (std::string_view text = block.substr(0, stop); !text.empty();) {
            // A full piece is judged on its own before more text goes in: a 300-byte line is
            // tested as 254 bytes and then as 46.
            if (piece_.size() == kMaxPiece) endPiece();
            const size_t n = std::min(text.size(), kMaxPiece - piece_.size());
            piece_.append(text.data(), n);
            text.remove_prefix(n);
        }
        // This block holds no line end, so the piece stays open for the next block.
        if (stop == std::string_view::npos) break;
        endPiece();
        // The byte at stop is either LF or 26, and only 26 ends the scan.
        ended_ = block[stop] == kEndOfFile;
        block.remove_prefix(stop + 1);
    }
    return !found_ && !ended_;
}

bool PathLineFinder::found() {
    // The file's last line, if it has no final LF, is still open and is judged here.
    if (!found_ && !ended_) endPiece();
    return found_;
}

bool pathAlreadySet(std::string_view text, std::string_view destination) {
    PathLineFinder finder(destination);
    finder.feed(text);
    return finder.found();
}

void PathLineAdder::addLine(std::string& out) {
    // An empty text counts as ending a line, so the new line then goes in without a leading CR LF.
    if (!textEndsLine_) out += "\r\n";
    out += line_;
    added_ = true;
}

void PathLineAdder::operator()(std::string_view block, std::string& out) {
    if (added_) {
        out += block;
        return;
    }
    // The old file ended without an end-of-file byte, so the line goes at its physical end.
    if (block.empty()) {
        addLine(out);
        return;
    }
    const size_t eof = block.find(kEndOfFile);
    const std::string_view text = block.substr(0, eof);
    out += text;
    // A block that starts with byte 26 keeps the verdict from the earlier blocks.
    if (!text.empty()) textEndsLine_ = text.back() == '\n';
    if (eof == std::string_view::npos) return;
    addLine(out);
    // The end-of-file byte and everything after it follow the new line unchanged. Later blocks are
    // copied straight through because added_ is now set.
    out += block.substr(eof);
}

std::string withPathLine(std::string_view text, std::string_view line) {
    PathLineAdder adder{std::string(line)};
    std::string out;
    adder(text, out);
    // The empty block marks the end; if the text held a byte 26, the line is already in and this
    // call adds nothing.
    adder({}, out);
    return out;
}

}  // namespace install
