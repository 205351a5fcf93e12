#include "platform/cp437.h"

#include <array>

namespace platform {

namespace {

// Glyphs of the bytes 0x00-0x1F (control bytes show as pictures on the PC display).
constexpr std::array<char32_t, 32> kLowGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00-07
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08-0F
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10-17
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18-1F
};

// Glyphs of the upper half, 0x80-0xFF.
constexpr std::array<char32_t, 128> kHighGlyphs = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Line-drawing letters for the bytes that have one (0 = none). Double lines use the
// single-line glyphs: the set has no double lines.
constexpr std::array<char, 256> makeAcsTable() {
    std::array<char, 256> t{};
    t[0x04] = '`';  // diamond
    t[0x07] = '~';  // bullet
    t[0x10] = '+';  // right-pointing triangle, shown as the right arrow
    t[0x11] = ',';
    t[0x18] = '-';  // arrows
    t[0x19] = '.';
    t[0x1A] = '+';
    t[0x1B] = ',';
    t[0x1E] = '-';
    t[0x1F] = '.';
    t[0x9C] = '}';  // pound sign
    t[0xB0] = 'a';  // shades
    t[0xB1] = 'a';
    t[0xB2] = 'h';
    t[0xDB] = '0';  // full block
    // Verticals and horizontals.
    t[0xB3] = t[0xBA] = 'x';
    t[0xC4] = t[0xCD] = 'q';
    // Corners.
    t[0xDA] = t[0xC9] = t[0xD5] = t[0xD6] = 'l';
    t[0xBF] = t[0xBB] = t[0xB7] = t[0xB8] = 'k';
    t[0xC0] = t[0xC8] = t[0xD3] = t[0xD4] = 'm';
    t[0xD9] = t[0xBC] = t[0xBD] = t[0xBE] = 'j';
    // Tees and crossings.
    t[0xC3] = t[0xCC] = t[0xC6] = t[0xC7] = 't';
    t[0xB4] = t[0xB9] = t[0xB5] = t[0xB6] = 'u';
    t[0xC2] = t[0xCB] = t[0xD1] = t[0xD2] = 'w';
    t[0xC1] = t[0xCA] = t[0xCF] = t[0xD0] = 'v';
    t[0xC5] = t[0xCE] = t[0xD7] = t[0xD8] = 'n';
    t[0xE3] = '{';  // pi
    t[0xF1] = 'g';  // plus-minus
    t[0xF2] = 'z';  // greater or equal
    t[0xF3] = 'y';  // less or equal
    t[0xF8] = 'f';  // degree
    t[0xF9] = t[0xFA] = t[0xFE] = '~';
    return t;
}
constexpr std::array<char, 256> kAcs = makeAcsTable();

// Plain ASCII stand-ins for the bytes outside 0x20-0x7E.
constexpr char kAsciiLow[33] = " oo******oo*****><|!PS-|^v><L-^v";
constexpr char kAsciiHigh[129] =
    "CueaaaaceeeiiiAA"   // 80
    "EaAooouuyOUcLYPf"   // 90
    "aiounNao?--%%!<>"   // A0
    "::#|++++++|+++++"   // B0
    "++++-++++++++=++"   // C0
    "+++++++++++#####"   // D0
    "aBGpSsutFTOd8fen"   // E0
    "=+><()/~o..vn2# ";  // F0
constexpr bool allPrintable(const char* s, int n) {
    for (int i = 0; i < n; ++i)
        if (s[i] < 0x20 || s[i] > 0x7E) return false;
    return true;
}
static_assert(allPrintable(kAsciiLow, 32) && allPrintable(kAsciiHigh, 128),
              "every stand-in is a printable ASCII character");

}  // namespace

char32_t cp437ToUnicode(uint8_t byte) {
    if (byte < 0x20) return kLowGlyphs[byte];
    if (byte < 0x7F) return byte;
    if (byte == 0x7F) return 0x2302;  // house
    return kHighGlyphs[byte - 0x80];
}

int unicodeToCp437(char32_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return static_cast<int>(ch);
    if (ch == 0x2302) return 0x7F;
    for (int b = 1; b < 0x20; ++b)
        if (kLowGlyphs[b] == ch) return b;
    for (int i = 0; i < 128; ++i)
        if (kHighGlyphs[i] == ch) return 0x80 + i;
    // Look-alikes that keyboards and fonts use for the same glyphs.
    switch (ch) {
        case 0x03B2:
            return 0xE1;  // Greek beta for sharp s
        case 0x03BC:
            return 0xE6;  // Greek mu for micro sign
        case 0x2126:
            return 0xEA;  // ohm sign for omega
        default:
            return -1;
    }
}

char cp437ToAcsLetter(uint8_t byte) {
    return kAcs[byte];
}

char cp437ToAscii(uint8_t byte) {
    if (byte < 0x20) return kAsciiLow[byte];
    if (byte < 0x7F) return static_cast<char>(byte);
    if (byte == 0x7F) return '^';
    return kAsciiHigh[byte - 0x80];
}

}  // namespace platform
