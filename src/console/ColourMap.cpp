/*
 * Picks a colour mode from what the terminal offers, and turns a cell's colour byte into the pen
 * that mode draws with.
 */
#include "console/ColourMap.h"

namespace kaldex {

ColourMode ChooseColourMode(int colours, bool setsColours, const char* noColour) {
    if (noColour != nullptr && noColour[0] != '\0') return ColourMode::Monochrome;
    if (!setsColours) return ColourMode::Monochrome;
    if (colours >= 16) return ColourMode::Sixteen;
    if (colours >= 8) return ColourMode::EightBold;
    return ColourMode::Monochrome;
}

Pen PenOf(ColourMode mode, std::uint8_t colour) {
    const int foreground = colour & 0x0F;
    // Bit 7 is masked off, so a background is 0 to 7 and needs no bright form.
    const int background = (colour >> 4) & 0x07;
    Pen pen;
    switch (mode) {
        case ColourMode::Sixteen:
            pen.foreground = static_cast<std::int8_t>(TerminalColour(foreground));
            pen.background = static_cast<std::int8_t>(TerminalColour(background));
            break;
        case ColourMode::EightBold:
            // Byte 0x1F, white on blue, becomes terminal colour 7 in bold on terminal colour 4.
            pen.foreground = static_cast<std::int8_t>(TerminalColour(foreground & 7));
            pen.background = static_cast<std::int8_t>(TerminalColour(background));
            if (foreground >= 8) pen.attributes = Pen::kBold;
            break;
        case ColourMode::Monochrome:
            // Background 7 alone decides, as in 0x71; the pen's colours keep their defaults.
            if (background == 7) pen.attributes = Pen::kReverse;
            break;
    }
    return pen;
}

}  // namespace kaldex
