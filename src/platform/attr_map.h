// The PC text attribute byte rendered on a terminal of 16, 8 or no colours.
#pragma once

#include <cstdint>

namespace platform {

enum class ColorDepth {
    None,     // no colour: the monochrome display
    Eight,    // eight colours: a bright foreground is shown bold
    Sixteen,  // sixteen colours or more
};

// Terminal colour numbers in the terminal's (ANSI) order: 0 black, 1 red, 2 green,
// 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white; 8-15 the bright ones.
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

// The style of an attribute byte (bits 0-3 foreground, 4-6 background, 7 blink).
// Sixteen: all 16 foregrounds, 8 backgrounds, blink. Eight: the foreground's bright bit
// becomes bold. None: bright as bold, a non-black background as reverse, blink as blink.
// Where the reduction to eight colours makes the foreground equal the background though
// the attribute's differ (dark grey on black, yellow on brown), the foreground changes
// to a contrasting colour so that the text stays readable; a bright foreground is still
// shown bold there.
TermStyle mapAttribute(uint8_t attr, ColorDepth depth);

}  // namespace platform
