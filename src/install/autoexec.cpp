#include "install/autoexec.h"

#include <algorithm>

#include "install/paths.h"

namespace install {

namespace {

constexpr char kEndOfFile = 26;
constexpr size_t kMaxPiece = 254;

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
    const std::string line = upper(piece);
    if (line.compare(0, 4, "PATH") != 0) return false;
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

bool pathAlreadySet(std::string_view text, std::string_view destination) {
    const std::string name = directoryName(destination);
    const std::string root = upper(destination.substr(0, 3));
    const size_t eof = text.find(kEndOfFile);
    if (eof != std::string_view::npos) text = text.substr(0, eof);
    while (!text.empty()) {
        const size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view{} : text.substr(lf + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        do {
            if (lineNames(line.substr(0, kMaxPiece), name, root)) return true;
            line.remove_prefix(std::min(line.size(), kMaxPiece));
        } while (!line.empty());
    }
    return false;
}

std::string withPathLine(std::string_view text, std::string_view line) {
    size_t end = text.find(kEndOfFile);
    if (end == std::string_view::npos) end = text.size();
    std::string out(text.substr(0, end));
    if (!out.empty() && out.back() != '\n') out += "\r\n";
    out += line;
    out += text.substr(end);
    return out;
}

}  // namespace install
