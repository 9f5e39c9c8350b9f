#pragma once
// The characters of the cells. A cell holds one byte of code page 437, the character set the
// screens are written in (box lines, shades, accented letters, Greek letters); these functions
// turn a cell byte into what a terminal shows for it, and a typed character back into its byte.
// Where the terminal's locale is not UTF-8 only printable ASCII can be shown or typed as itself.

#include <string>

namespace kaldex {

// The character drawn for a cell byte: its code page 437 character where the locale is UTF-8,
// otherwise the byte itself when it is printable ASCII, a blank for 0 and '?' for the rest.
char32_t Glyph(unsigned char byte, bool utf8);

// A typed character back to its code page 437 byte: ASCII as it is, the characters of bytes
// 128 to 255 only where the locale is UTF-8; -1 when the code page has no byte for it.
int CodePageByte(char32_t typed, bool utf8);

// The bytes that write a glyph: its UTF-8 form, or outside UTF-8 the single byte it is.
std::string GlyphBytes(char32_t glyph, bool utf8);

}  // namespace kaldex
