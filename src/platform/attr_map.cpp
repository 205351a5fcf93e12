#include "platform/attr_map.h"

#include <array>
#include <cstddef>

namespace platform {

namespace {
// PC colour order (blue is bit 0, red bit 2) to ANSI order (red is bit 0, blue bit 2).
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kAnsiBlack = 0, kAnsiRed = 1, kAnsiBlue = 4, kAnsiMagenta = 5, kAnsiWhite = 7;

constexpr std::array<uint32_t, 16> kVga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int kFirstFixedEntry = 16;
constexpr int kFirstGrey = 232;

// A direct-colour terminal takes the values below 8 for its own eight colours, so pure
// black goes out as the nearest value above them (a trace of blue no eye can see).
constexpr uint32_t kFirstDirectValue = 8;

constexpr int component(uint32_t rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFF);
}

constexpr int squaredDistance(uint32_t a, uint32_t b) {
    int sum = 0;
    for (int shift : {16, 8, 0}) {
        const int d = component(a, shift) - component(b, shift);
        sum += d * d;
    }
    return sum;
}

int directValue(int pcColor) {
    const uint32_t rgb = vgaRgb(pcColor);
    return static_cast<int>(rgb < kFirstDirectValue ? kFirstDirectValue : rgb);
}

// The reduction to eight colours, keeping text whose colours differ readable.
TermStyle eightColourStyle(int fg, int bg) {
    TermStyle s;
    s.fg = pcToAnsiColor(fg & 7);
    s.bg = pcToAnsiColor(bg);
    s.bold = (fg & 8) != 0;
    if (s.fg == s.bg && fg != bg) {
        // Bold alone does not reliably brighten a colour: keep the text visible.
        const bool darkBackground =
            s.bg == kAnsiBlack || s.bg == kAnsiRed || s.bg == kAnsiBlue || s.bg == kAnsiMagenta;
        // A bright foreground keeps its bold, as everywhere else on eight colours.
        s.fg = darkBackground ? kAnsiWhite : kAnsiBlack;
    }
    return s;
}

constexpr uint32_t paletteValue(int index) {
    if (index >= kFirstGrey) {
        const auto grey = static_cast<uint32_t>(8 + 10 * (index - kFirstGrey));
        return grey << 16 | grey << 8 | grey;
    }
    const int cube = index - kFirstFixedEntry;
    const auto level = [](int n) { return static_cast<uint32_t>(kCubeLevels[n]); };
    return level(cube / 36) << 16 | level(cube / 6 % 6) << 8 | level(cube % 6);
}

constexpr int nearestPaletteEntry(uint32_t rgb) {
    int best = kFirstFixedEntry;
    int bestDistance = squaredDistance(rgb, paletteValue(best));
    for (int index = kFirstFixedEntry + 1; index < 256; ++index) {
        const int d = squaredDistance(rgb, paletteValue(index));
        if (d < bestDistance) {
            best = index;
            bestDistance = d;
        }
    }
    return best;
}

// The palette entries of the 16 VGA colours, worked out by the compiler: searching the
// palette for each attribute on its first use cost the first frame noticeably.
constexpr std::array<int, 16> kNearestOfVga = [] {
    std::array<int, 16> nearest{};
    for (std::size_t i = 0; i < nearest.size(); ++i) nearest[i] = nearestPaletteEntry(kVga[i]);
    return nearest;
}();

}  // namespace

int pcToAnsiColor(int pcColor) {
    return kPcToAnsi[pcColor & 7] + (pcColor & 8);
}

uint32_t vgaRgb(int pcColor) {
    return kVga[pcColor & 15];
}

uint32_t paletteRgb(int index) {
    return paletteValue(index);
}

int nearestPaletteIndex(uint32_t rgb) {
    return nearestPaletteEntry(rgb);
}

TermStyle mapAttribute(uint8_t attr, ColorDepth depth) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    TermStyle s;
    switch (depth) {
        case ColorDepth::Direct:
            s.fg = directValue(fg);
            s.bg = directValue(bg);
            break;
        case ColorDepth::Palette256:
            s.fg = kNearestOfVga[static_cast<std::size_t>(fg)];
            s.bg = kNearestOfVga[static_cast<std::size_t>(bg)];
            break;
        case ColorDepth::Sixteen:
            s.fg = pcToAnsiColor(fg);
            s.bg = pcToAnsiColor(bg);
            break;
        case ColorDepth::Eight:
            s = eightColourStyle(fg, bg);
            break;
        case ColorDepth::None:
            s.bold = (fg & 8) != 0;
            s.reverse = bg != 0;
            break;
    }
    s.blink = (attr & 0x80) != 0;
    return s;
}

}  // namespace platform
