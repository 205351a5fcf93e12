#include "platform/attr_map.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// ANSI colour numbers.
enum { BLACK, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE };
constexpr int BRIGHT = 8;

struct AttrCase {
    uint8_t attr;
    TermStyle sixteen;
    TermStyle eight;
    TermStyle none;
};

// {fg, bg, bold, blink, reverse}
const AttrCase kAttrs[] = {
    // Light grey on black: the plain screen.
    {0x07, {WHITE, BLACK}, {WHITE, BLACK}, {}},
    // Black on light grey: the menu bar; reverse without colour.
    {0x70, {BLACK, WHITE}, {BLACK, WHITE}, {-1, -1, false, false, true}},
    // Red on light grey: PC red is 4, ANSI red is 1.
    {0x74, {RED, WHITE}, {RED, WHITE}, {-1, -1, false, false, true}},
    // White on red: bright white; bold at eight colours and without colour.
    {0x4F, {WHITE + BRIGHT, RED}, {WHITE, RED, true}, {-1, -1, true, false, true}},
    // Yellow on black: PC bright brown.
    {0x0E, {YELLOW + BRIGHT, BLACK}, {YELLOW, BLACK, true}, {-1, -1, true}},
    // Blinking yellow on black.
    {0x8E,
     {YELLOW + BRIGHT, BLACK, false, true},
     {YELLOW, BLACK, true, true},
     {-1, -1, true, true, false}},
    // Blue and cyan swap places between PC and ANSI order.
    {0x13, {CYAN, BLUE}, {CYAN, BLUE}, {-1, -1, false, false, true}},
    {0x31, {BLUE, CYAN}, {BLUE, CYAN}, {-1, -1, false, false, true}},
    {0x1E, {YELLOW + BRIGHT, BLUE}, {YELLOW, BLUE, true}, {-1, -1, true, false, true}},
    {0x6B, {CYAN + BRIGHT, YELLOW}, {CYAN, YELLOW, true}, {-1, -1, true, false, true}},
    {0x5D, {MAGENTA + BRIGHT, MAGENTA}, {WHITE, MAGENTA, true}, {-1, -1, true, false, true}},
    // Dark grey on black (drop shadow): bold black would vanish where bold does not
    // brighten, so eight colours show it light grey, still bold for its bright bit.
    {0x08, {BLACK + BRIGHT, BLACK}, {WHITE, BLACK, true}, {-1, -1, true}},
    // Other pairs that eight colours would make invisible: the colour changes, the bright
    // foreground stays bold.
    {0x19, {BLUE + BRIGHT, BLUE}, {WHITE, BLUE, true}, {-1, -1, true, false, true}},
    {0x6E, {YELLOW + BRIGHT, YELLOW}, {BLACK, YELLOW, true}, {-1, -1, true, false, true}},
    {0x7F, {WHITE + BRIGHT, WHITE}, {BLACK, WHITE, true}, {-1, -1, true, false, true}},
    {0x2A, {GREEN + BRIGHT, GREEN}, {BLACK, GREEN, true}, {-1, -1, true, false, true}},
    // Equal colours in the attribute stay equal: the program asked for hidden text.
    {0x00, {BLACK, BLACK}, {BLACK, BLACK}, {}},
    {0x77, {WHITE, WHITE}, {WHITE, WHITE}, {-1, -1, false, false, true}},
    // Blink with a bright background bit is not a thing: bit 7 is blink.
    {0xF0, {BLACK, WHITE, false, true}, {BLACK, WHITE, false, true}, {-1, -1, false, true, true}},
};

void expectStyle(const TermStyle& got, const TermStyle& want, const char* depth, int attr) {
    SCOPED_TRACE(testing::Message() << depth << " attr 0x" << std::hex << attr);
    EXPECT_EQ(got.fg, want.fg);
    EXPECT_EQ(got.bg, want.bg);
    EXPECT_EQ(got.bold, want.bold);
    EXPECT_EQ(got.blink, want.blink);
    EXPECT_EQ(got.reverse, want.reverse);
}

TEST(AttrMap, AttributesAtEachColourDepth) {
    for (const AttrCase& c : kAttrs) {
        expectStyle(mapAttribute(c.attr, ColorDepth::Sixteen), c.sixteen, "16 colours", c.attr);
        expectStyle(mapAttribute(c.attr, ColorDepth::Eight), c.eight, "8 colours", c.attr);
        expectStyle(mapAttribute(c.attr, ColorDepth::None), c.none, "no colour", c.attr);
    }
}

TEST(AttrMap, PcColourOrderBecomesAnsiOrder) {
    const int expected[16] = {BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, YELLOW, WHITE,
                              8,     12,   10,    14,   9,   13,      11,     15};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(pcToAnsiColor(pc), expected[pc]) << pc;
}

// The sixteen colours by their VGA values: the value itself for direct colour, the nearest
// fixed entry of the 256-colour palette otherwise (cube levels 0, 95, 135, 175, 215, 255;
// greys 8, 18 ... 238). Light and dark grey sit nearer the grey ramp than the cube.
struct VgaCase {
    int pc;
    uint32_t rgb;
    int palette;
};
const VgaCase kVgaColours[] = {
    {0, 0x000000, 16},   {1, 0x0000AA, 19},   {2, 0x00AA00, 34},   {3, 0x00AAAA, 37},
    {4, 0xAA0000, 124},  {5, 0xAA00AA, 127},  {6, 0xAA5500, 130},  {7, 0xAAAAAA, 248},
    {8, 0x555555, 240},  {9, 0x5555FF, 63},   {10, 0x55FF55, 83},  {11, 0x55FFFF, 87},
    {12, 0xFF5555, 203}, {13, 0xFF55FF, 207}, {14, 0xFFFF55, 227}, {15, 0xFFFFFF, 231},
};

TEST(AttrMap, VgaValuesAndTheirNearestPaletteEntries) {
    for (const VgaCase& c : kVgaColours) {
        SCOPED_TRACE(c.pc);
        EXPECT_EQ(vgaRgb(c.pc), c.rgb);
        EXPECT_EQ(nearestPaletteIndex(c.rgb), c.palette);
    }
}

TEST(AttrMap, PaletteEntriesAreTheStandardCubeAndGreys) {
    const struct {
        int index;
        uint32_t rgb;
    } kEntries[] = {{16, 0x000000},  {21, 0x0000FF},  {22, 0x005F00},  {52, 0x5F0000},
                    {145, 0xAFAFAF}, {231, 0xFFFFFF}, {232, 0x080808}, {255, 0xEEEEEE}};
    for (const auto& e : kEntries) EXPECT_EQ(paletteRgb(e.index), e.rgb) << e.index;
    // Every fixed entry is its own nearest: the search never strays into the theme's 0-15.
    for (int i = 16; i < 256; ++i) {
        const int found = nearestPaletteIndex(paletteRgb(i));
        EXPECT_EQ(paletteRgb(found), paletteRgb(i)) << i;
        EXPECT_GE(found, 16);
    }
}

TEST(AttrMap, ManyColoursDrawEveryAttributeWithItsVgaValues) {
    for (int a = 0; a < 256; ++a) {
        SCOPED_TRACE(a);
        const auto attr = static_cast<uint8_t>(a);
        const VgaCase& fg = kVgaColours[a & 15];
        const VgaCase& bg = kVgaColours[(a >> 4) & 7];
        const bool blink = (a & 0x80) != 0;
        EXPECT_EQ(mapAttribute(attr, ColorDepth::Palette256),
                  (TermStyle{fg.palette, bg.palette, false, blink}));
        // Pure black is the one value a direct-colour terminal keeps for its own black.
        const auto direct = [](uint32_t rgb) { return static_cast<int>(rgb == 0 ? 8 : rgb); };
        EXPECT_EQ(mapAttribute(attr, ColorDepth::Direct),
                  (TermStyle{direct(fg.rgb), direct(bg.rgb), false, blink}));
    }
}

TEST(AttrMap, NoAttributeWithDifferentColoursBecomesInvisible) {
    for (int a = 0; a < 256; ++a) {
        const int fg = a & 15, bg = (a >> 4) & 7;
        if (fg == bg) continue;
        for (ColorDepth d :
             {ColorDepth::Direct, ColorDepth::Palette256, ColorDepth::Sixteen, ColorDepth::Eight}) {
            const TermStyle s = mapAttribute(static_cast<uint8_t>(a), d);
            EXPECT_NE(s.fg, s.bg) << "attr " << a;
        }
    }
}

TEST(AttrMap, SixteenColoursKeepEveryForeground) {
    for (int a = 0; a < 256; ++a) {
        const TermStyle s = mapAttribute(static_cast<uint8_t>(a), ColorDepth::Sixteen);
        EXPECT_EQ(s.fg, pcToAnsiColor(a & 15));
        EXPECT_EQ(s.bg, pcToAnsiColor((a >> 4) & 7));
        EXPECT_FALSE(s.bold);
        EXPECT_EQ(s.blink, (a & 0x80) != 0);
    }
}

}  // namespace
}  // namespace platform
