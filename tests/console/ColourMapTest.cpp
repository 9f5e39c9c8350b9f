/*
 * Checks how a screen colour byte becomes what a terminal is told to draw. The three tests cover
 * the steps separately: renumbering the sixteen text colours, building a pen from a colour byte
 * under a given mode, and choosing that mode from the terminal's abilities and NO_COLOR. They
 * share no state, and each walks a table whose failure message names the case.
 */
#include "console/ColourMap.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kaldex {
namespace {

// The two orders differ by swapping bits 0 and 2, with the bright bit 3 kept: 1 becomes 4, 6
// becomes 3, 14 becomes 11.
TEST(ColourMap, TextColoursInTheTerminalsOrder) {
    // Black, blue, green, cyan, red, magenta, brown, light grey, then their bright forms.
    const int terminal[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(TerminalColour(colour), terminal[colour]) << "text colour " << colour;
    }
}

// The low four bits give the foreground and bits 4 to 6 the background, both renumbered. With
// eight colours a bright foreground becomes its base colour in bold: 0x0E is 14, renumbered 11, so
// bold 3. In monochrome both colours stay -1 and only background 7 gives reverse video.
TEST(ColourMap, PensByMode) {
    struct Case {
        ColourMode mode;
        std::uint8_t colour;
        Pen pen;
    };
    const Case cases[] = {
        // Bright white on blue, blue on light grey (the blink bit dropped), yellow on black.
        {ColourMode::Sixteen, 0x1F, {0, 15, 4}},
        {ColourMode::Sixteen, 0xF1, {0, 4, 7}},
        {ColourMode::Sixteen, 0x0E, {0, 11, 0}},
        {ColourMode::Sixteen, 0x07, {0, 7, 0}},
        {ColourMode::EightBold, 0x1F, {Pen::kBold, 7, 4}},
        {ColourMode::EightBold, 0xF1, {0, 4, 7}},
        {ColourMode::EightBold, 0x0E, {Pen::kBold, 3, 0}},
        {ColourMode::EightBold, 0x07, {0, 7, 0}},
        {ColourMode::Monochrome, 0x1F, {0, -1, -1}},
        {ColourMode::Monochrome, 0xF1, {Pen::kReverse, -1, -1}},
        {ColourMode::Monochrome, 0x71, {Pen::kReverse, -1, -1}},
        {ColourMode::Monochrome, 0x0E, {0, -1, -1}},
    };
    for (const Case& c : cases) {
        const Pen pen = PenOf(c.mode, c.colour);
        // Cast to int because a stream would print an 8-bit value as a character.
        EXPECT_EQ(pen, c.pen) << "mode " << static_cast<int>(c.mode) << " colour "
                              << static_cast<int>(c.colour) << ": attributes "
                              << static_cast<int>(pen.attributes) << " foreground "
                              << static_cast<int>(pen.foreground) << " background "
                              << static_cast<int>(pen.background);
    }
}

TEST(ColourMap, ModeFromWhatTheTerminalOffersAndNoColour) {
    struct Case {
        int colours;
        bool setsColours;
        const char* noColour;  // NO_COLOR's value, nullptr when unset
        ColourMode mode;
    };
    // The pairs 16 and 15, then 8 and 7, pin both thresholds from either side.
    const Case cases[] = {
        {256, true, nullptr, ColourMode::Sixteen},
        {16, true, nullptr, ColourMode::Sixteen},
        {15, true, nullptr, ColourMode::EightBold},
        {8, true, nullptr, ColourMode::EightBold},
        {7, true, nullptr, ColourMode::Monochrome},
        {-1, true, nullptr, ColourMode::Monochrome},
        {256, false, nullptr, ColourMode::Monochrome},
        {8, false, nullptr, ColourMode::Monochrome},
        // NO_COLOR set and not empty, whatever its value, takes the colours away; empty, it is
        // as if unset.
        {256, true, "1", ColourMode::Monochrome},
        {8, true, "0", ColourMode::Monochrome},
        {256, true, "", ColourMode::Sixteen},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseColourMode(c.colours, c.setsColours, c.noColour), c.mode)
            << c.colours << " colours, sets colours " << c.setsColours << ", NO_COLOR "
            << (c.noColour != nullptr ? c.noColour : "unset");
    }
}

}  // namespace
}  // namespace kaldex
