#include "platform/attr_map.h"

#include <array>

namespace platform {

namespace {
// PC colour order (blue is bit 0, red bit 2) to ANSI order (red is bit 0, blue bit 2).
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kAnsiBlack = 0, kAnsiRed = 1, kAnsiBlue = 4, kAnsiMagenta = 5, kAnsiWhite = 7;
}  // namespace

int pcToAnsiColor(int pcColor) {
    return kPcToAnsi[pcColor & 7] + (pcColor & 8);
}

TermStyle mapAttribute(uint8_t attr, ColorDepth depth) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    TermStyle s;
    s.blink = (attr & 0x80) != 0;
    switch (depth) {
        case ColorDepth::Sixteen:
            s.fg = pcToAnsiColor(fg);
            s.bg = pcToAnsiColor(bg);
            break;
        case ColorDepth::Eight:
            s.fg = pcToAnsiColor(fg & 7);
            s.bg = pcToAnsiColor(bg);
            s.bold = (fg & 8) != 0;
            if (s.fg == s.bg && fg != bg) {
                // Bold alone does not reliably brighten a colour: keep the text visible.
                const bool darkBackground = s.bg == kAnsiBlack || s.bg == kAnsiRed ||
                                            s.bg == kAnsiBlue || s.bg == kAnsiMagenta;
                // A bright foreground keeps its bold, as everywhere else on eight colours.
                s.fg = darkBackground ? kAnsiWhite : kAnsiBlack;
            }
            break;
        case ColorDepth::None:
            s.bold = (fg & 8) != 0;
            s.reverse = bg != 0;
            break;
    }
    return s;
}

}  // namespace platform
