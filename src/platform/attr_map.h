// The PC text attribute byte rendered on a terminal of direct colour, 256, 16, 8 or no
// colours.
#pragma once

#include <cstdint>

namespace platform {

enum class ColorDepth {
    None,        // no colour: the monochrome display
    Eight,       // eight colours: a bright foreground is shown bold
    Sixteen,     // the terminal's own sixteen colours
    Palette256,  // the 256-colour palette: the VGA values by their nearest palette entries
    Direct,      // direct colour: the VGA values themselves
};

// Terminal colour numbers. Eight and Sixteen: the terminal's (ANSI) order, 0 black, 1 red,
// 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white, 8-15 the bright ones. Palette256:
// an index of the 256-colour palette. Direct: a 0xRRGGBB value.
struct TermStyle {
    int fg = -1;  // -1: the terminal's default (no colour)
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const TermStyle&) const = default;
};

// The ANSI colour number of a PC colour 0-15 (PC order: 0 black, 1 blue, 2 green,
// 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, plus 8 for the bright ones).
int pcToAnsiColor(int pcColor);

// The standard VGA value (0xRRGGBB) of a PC colour 0-15: 0xAA for a full component of a
// dark colour, 0x55 added for the bright ones, and brown's green halved to 0x55.
uint32_t vgaRgb(int pcColor);

// The 0xRRGGBB value of an entry 16-255 of the 256-colour palette: the 6 x 6 x 6 colour
// cube (component levels 0, 95, 135, 175, 215, 255), then 24 greys from 8 to 238.
uint32_t paletteRgb(int index);

// The entry 16-255 of the 256-colour palette nearest to rgb (least squared distance in
// RGB). Entries 0-15 are never chosen: the terminal's theme decides what they look like.
int nearestPaletteIndex(uint32_t rgb);

// The style of an attribute byte (bits 0-3 foreground, 4-6 background, 7 blink).
// Direct and Palette256: the VGA values of all 16 foregrounds and 8 backgrounds (as
// nearest palette entries for Palette256), blink. Sixteen: the terminal's 16 colours.
// Eight: the foreground's bright bit becomes bold. None: bright as bold, a non-black
// background as reverse, blink as blink.
// Where the reduction to eight colours makes the foreground equal the background though
// the attribute's differ (dark grey on black, yellow on brown), the foreground changes
// to a contrasting colour so that the text stays readable; a bright foreground is still
// shown bold there.
TermStyle mapAttribute(uint8_t attr, ColorDepth depth);

}  // namespace platform
