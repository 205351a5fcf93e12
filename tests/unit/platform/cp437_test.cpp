#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace platform {
namespace {

struct GlyphCase {
    uint8_t byte;
    char32_t glyph;
    char acs;
    char ascii;
};

// The bytes the program draws with, and a few of each other kind.
constexpr GlyphCase kGlyphs[] = {
    {0xC9, 0x2554, 'l', '+'},  // double frame: top-left
    {0xBB, 0x2557, 'k', '+'},  // top-right
    {0xC8, 0x255A, 'm', '+'},  // bottom-left
    {0xBC, 0x255D, 'j', '+'},  // bottom-right
    {0xBA, 0x2551, 'x', '|'},  // vertical
    {0xCD, 0x2550, 'q', '='},  // horizontal
    {0xDA, 0x250C, 'l', '+'},  // single frame: top-left
    {0xBF, 0x2510, 'k', '+'}, {0xC0, 0x2514, 'm', '+'},
    {0xD9, 0x2518, 'j', '+'}, {0xB3, 0x2502, 'x', '|'},
    {0xC4, 0x2500, 'q', '-'}, {0xC3, 0x251C, 't', '+'},  // tees and cross
    {0xB4, 0x2524, 'u', '+'}, {0xC5, 0x253C, 'n', '+'},
    {0xB0, 0x2591, 'a', ':'},                            // scroll bar track
    {0xB2, 0x2593, 'h', '#'},                            // scroll bar thumb
    {0xDB, 0x2588, '0', '#'}, {0x18, 0x2191, '-', '^'},  // arrows of the file picker's prompts
    {0x19, 0x2193, '.', 'v'}, {0x1A, 0x2192, '+', '>'},
    {0x1B, 0x2190, ',', '<'}, {0x01, 0x263A, 0, 'o'},  // control bytes show as pictures
    {0x03, 0x2665, 0, '*'},   {0x7F, 0x2302, 0, '^'},
    {0x82, 0x00E9, 0, 'e'},  // accented letters
    {0x9C, 0x00A3, '}', 'L'}, {0xE3, 0x03C0, '{', 'p'},
    {0xF8, 0x00B0, 'f', 'o'}, {0xFF, 0x00A0, 0, ' '},
    {'A', U'A', 0, 'A'},      {' ', U' ', 0, ' '},
    {'~', U'~', 0, '~'},
};

TEST(Cp437, GlyphsLineDrawingAndAsciiOfKnownBytes) {
    for (const GlyphCase& c : kGlyphs) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int{c.byte});
        EXPECT_EQ(cp437ToUnicode(c.byte), c.glyph);
        EXPECT_EQ(cp437ToAcsLetter(c.byte), c.acs);
        EXPECT_EQ(cp437ToAscii(c.byte), c.ascii);
    }
}

TEST(Cp437, EveryByteExceptZeroRoundTripsThroughItsGlyph) {
    std::set<char32_t> seen;
    for (int b = 1; b < 256; ++b) {
        const char32_t u = cp437ToUnicode(static_cast<uint8_t>(b));
        EXPECT_EQ(unicodeToCp437(u), b) << "byte " << b;
        EXPECT_TRUE(seen.insert(u).second) << "glyph of byte " << b << " used twice";
    }
}

TEST(Cp437, ZeroShowsBlankAndNothingMapsBackToIt) {
    EXPECT_EQ(cp437ToUnicode(0), U' ');
    EXPECT_EQ(unicodeToCp437(U' '), 0x20);
    EXPECT_EQ(cp437ToAscii(0), ' ');
}

TEST(Cp437, UnknownCharactersAndLookAlikes) {
    EXPECT_EQ(unicodeToCp437(0x20AC), -1);  // euro sign
    EXPECT_EQ(unicodeToCp437(0x4E00), -1);
    EXPECT_EQ(unicodeToCp437(0x0000), -1);
    EXPECT_EQ(unicodeToCp437(0x03B2), 0xE1);  // beta shares the sharp s
    EXPECT_EQ(unicodeToCp437(0x03BC), 0xE6);  // mu shares the micro sign
}

TEST(Cp437, AsciiStandInsArePrintableEverywhere) {
    for (int b = 0; b < 256; ++b) {
        const char a = cp437ToAscii(static_cast<uint8_t>(b));
        EXPECT_GE(a, 0x20) << "byte " << b;
        EXPECT_LE(a, 0x7E) << "byte " << b;
    }
}

TEST(Cp437, EveryFrameCharacterHasALineDrawingGlyph) {
    // Both frame styles of the screen layer, and every other box-drawing byte.
    for (int b = 0xB3; b <= 0xDA; ++b) {
        EXPECT_NE(cp437ToAcsLetter(static_cast<uint8_t>(b)), 0) << "byte " << b;
        const char32_t u = cp437ToUnicode(static_cast<uint8_t>(b));
        EXPECT_TRUE(u >= 0x2500 && u <= 0x257F) << "byte " << b;
    }
}

}  // namespace
}  // namespace platform
