#pragma once
// How the colour byte of a cell (foreground in the low four bits, background in the next three)
// is shown on a terminal. The screens number the sixteen text colours in the PC order (blue 1,
// red 4, bright colours 8 to 15); terminals number them in the ANSI order (red 1, blue 4), and
// not every terminal has sixteen: with eight, a bright foreground is its base colour in bold,
// and with none the highlight (a light grey background) is shown in reverse video.

#include <cstdint>

#include "console/ScreenPainter.h"

namespace kaldex {

enum class ColourMode {
    Sixteen,     // foregrounds 0..15 as terminal colours 0..15
    EightBold,   // foregrounds 8..15 as their base colour in bold
    Monochrome,  // no colour: the highlight (a light background) in reverse video
};

// From what the terminal offers (how many colours it has, and whether it can set both the
// foreground and the background colour) and what the user asks: `noColour` is the value of
// NO_COLOR (nullptr when unset), which, set and not empty, asks for no colour at all.
ColourMode ChooseColourMode(int colours, bool setsColours, const char* noColour);

// A text colour (0..15) as the terminal numbers it: bits 0 and 2 change places, the
// brightness bit stays.
constexpr int TerminalColour(int textColour) {
    const int base = textColour & 7;
    return ((base & 1) << 2) | (base & 2) | ((base & 4) >> 2) | (textColour & 8);
}

// How a cell of colour byte `colour` is drawn in the given mode.
Pen PenOf(ColourMode mode, std::uint8_t colour);

}  // namespace kaldex
