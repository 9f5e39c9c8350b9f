#pragma once
// The colour pairs of the screens, named by what they are for. The numbers are the sixteen
// text-mode colours (0 black, 1 blue, 7 grey, 11 light cyan, 14 yellow, 15 white); a background
// keeps only its low three bits, so 15 behind the text shows as grey.

#include <cstdint>

namespace kaldex {

struct ColourPair {
    int foreground;
    int background;
};

// White on blue: the text of every screen.
inline constexpr ColourPair kNormalColours{15, 1};
// Blue on grey: the menu bar, the field being edited and the grid's current cell.
inline constexpr ColourPair kHighlightColours{1, 15};
// Yellow on black: the function-key legend on the last row.
inline constexpr ColourPair kStatusLineColours{14, 0};
// Grey on black: what the terminal shows outside the program (the shell, the save file listing
// written as a directory listing would be, the farewell).
inline constexpr ColourPair kShellColours{7, 0};
// Light cyan on blue: the explanation screen.
inline constexpr ColourPair kExplanationColours{11, 1};
// Yellow on blue: the curve of a graph.
inline constexpr ColourPair kCurveColours{14, 1};

// The colour byte of a cell: the foreground in bits 0..3, the background in bits 4..6.
constexpr std::uint8_t ColourByte(ColourPair colours) {
    return static_cast<std::uint8_t>((colours.foreground & 0x0F) |
                                     ((colours.background & 0x07) << 4));
}

}  // namespace kaldex
