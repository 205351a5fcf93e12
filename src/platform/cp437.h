// Code page 437: the character set of the screen cells. Cells keep the byte; the terminal
// backend turns it into a glyph only when it writes (Unicode in a UTF-8 locale, the
// terminal's line-drawing set or plain ASCII elsewhere), and typed Unicode characters
// come back as bytes.
#pragma once

#include <cstdint>

namespace platform {

// The Unicode glyph of a code page 437 byte. Byte 0 shows as a blank (U+0020); the
// control bytes 0x01-0x1F and 0x7F show as their pictures (smileys, arrows, the house).
char32_t cp437ToUnicode(uint8_t byte);

// The code page 437 byte whose glyph is the Unicode character, or -1 when the code page
// has no such glyph. U+0020 gives 0x20 (not 0).
int unicodeToCp437(char32_t ch);

// The letter of the terminal line-drawing set (the VT100 alternate character set, the
// same letters ncurses uses for ACS_ULCORNER ('l') and the rest) that stands for the
// byte, or 0 when the set has no glyph for it. Double lines map to the single ones.
char cp437ToAcsLetter(uint8_t byte);

// A printable ASCII character (0x20-0x7E) that stands for the byte on a terminal with
// neither Unicode nor line drawing: frames become + - |, shades #, accented letters lose
// their accents.
char cp437ToAscii(uint8_t byte);

}  // namespace platform
