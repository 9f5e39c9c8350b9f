// Makes the pictures of the README from a real run: the built kaldex on a pseudo-terminal,
// driven with the keyboard, each screen written as an SVG with its cell colours.
// Usage: kaldex_pictures DIRECTORY

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "e2e/KaldexSteps.h"
#include "e2e/PtyHarness.h"

namespace kaldex::e2e {
namespace {

// Bit 0 of the index is blue, bit 1 green, bit 2 red, so 3 is cyan. Entries 8 to 15 are brighter
// by 0x55 per channel, except that 6 is brown while 14 is yellow.
constexpr const char* kPalette[16] = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};
constexpr int kCellWidth = 9;
constexpr int kCellHeight = 18;

// One code point per column, from the row's UTF-8 text.
std::vector<std::string> Glyphs(const std::string& row) {
    std::vector<std::string> glyphs;
    for (std::size_t i = 0; i < row.size();) {
        const unsigned char lead = static_cast<unsigned char>(row[i]);
        // The lead byte alone gives the length: 0xC3 means two bytes, 0xE2 three. The row has to
        // be valid UTF-8, since a stray continuation byte would count as a two-byte character and
        // shift the columns after it.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        glyphs.push_back(row.substr(i, length));
        i += length;
    }
    return glyphs;
}

// Compares the whole string, so it works only on single glyphs as Glyphs cuts them; "a<b" would
// come back unchanged.
std::string Escaped(const std::string& glyph) {
    if (glyph == "&") return "&amp;";
    if (glyph == "<") return "&lt;";
    if (glyph == ">") return "&gt;";
    return glyph;
}

// A number outside 0 to 15, such as -1, takes the fallback, which is not checked itself and has to
// be a valid index.
const char* Colour(int number, int fallback) {
    return kPalette[number >= 0 && number < 16 ? number : fallback];
}

// The screen as an SVG: a rectangle per run of cells with one background, text per run of
// cells with one foreground.
std::string ScreenSvg(const PtyHarness& pty) {
    const int rows = pty.Rows();
    const int columns = pty.Columns();
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        std::to_string(columns * kCellWidth) + "\" height=\"" + std::to_string(rows * kCellHeight) +
        "\" font-family=\"DejaVu Sans Mono, Consolas, monospace\" font-size=\"15\">\n";
    for (int r = 1; r <= rows; ++r) {
        const std::vector<std::string> glyphs = Glyphs(pty.RowText(r));
        const int y = (r - 1) * kCellHeight;
        for (int c = 1; c <= columns;) {
            const int background = pty.ColoursAt(r, c).background;
            // The first test compares the cell with itself, so end passes c and the outer loop
            // always advances. A run over columns 1 to 10 ends with end = 11 and is 10 * 9 = 90
            // pixels wide.
            int end = c;
            while (end <= columns && pty.ColoursAt(r, end).background == background) ++end;
            svg += "<rect x=\"" + std::to_string((c - 1) * kCellWidth) + "\" y=\"" +
                   std::to_string(y) + "\" width=\"" + std::to_string((end - c) * kCellWidth) +
                   "\" height=\"" + std::to_string(kCellHeight) + "\" fill=\"" +
                   Colour(background, 0) + "\"/>\n";
            c = end;
        }
        for (int c = 1; c <= columns; ++c) {
            const std::string glyph = c <= static_cast<int>(glyphs.size()) ? glyphs[c - 1] : " ";
            if (glyph == " ") continue;
            // Placing each glyph at its own x keeps the columns aligned whatever the font's
            // advance: column 27 starts at 26 * 9 = 234. The y is the baseline, 4 pixels above the
            // cell's bottom. Text follows the row's rectangles because SVG paints in document
            // order.
            svg += "<text x=\"" + std::to_string((c - 1) * kCellWidth) + "\" y=\"" +
                   std::to_string(y + kCellHeight - 4) + "\" fill=\"" +
                   Colour(pty.ColoursAt(r, c).foreground, 7) + "\">" + Escaped(glyph) + "</text>\n";
        }
    }
    svg += "</svg>\n";
    return svg;
}

bool Write(const std::string& path, const std::string& text) {
    // The directory must already exist, since the stream creates only the file; a failed open
    // makes the result false. Binary mode leaves the line ends untranslated.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// No gtest test is running here to record a failure, so the message goes to stderr and Run turns
// the false into exit code 1.
bool Require(const ::testing::AssertionResult& result) {
    if (!result) std::cerr << result.message() << "\n";
    return static_cast<bool>(result);
}

// Input by coefficients from the arithmetic menu, then back to that menu.
bool EnterIntoArithmeticMenu(PtyHarness& pty, char location,
                             const std::vector<std::string>& coefficients) {
    if (!Require(EnterPolynomial(pty, location, coefficients))) return false;
    pty.SendText(" ");
    return Require(pty.WaitForTextAt(1, 27, "Polynomial Arithmetic Menu"));
}

int Run(const std::string& directory) {
    PtyHarness pty;
    if (!Require(ReachMainMenu(pty))) return 1;
    pty.SendKey(Key::Down);
    pty.SendKey(Key::Up);
    if (!Require(pty.WaitForSettled())) return 1;
    if (!Write(directory + "/main-menu.svg", ScreenSvg(pty))) return 1;

    pty.SendText("1\r");
    if (!Require(pty.WaitForTextAt(1, 27, "Polynomial Arithmetic Menu"))) return 1;
    if (!EnterIntoArithmeticMenu(pty, '1', {"1", "0", "1"})) return 1;
    if (!EnterIntoArithmeticMenu(pty, '2', {"2", "-3"})) return 1;
    pty.SendText("1\r");
    if (!Require(pty.WaitForTextAnywhere("The resulting polynomial is a:"))) return 1;
    if (!Require(pty.WaitForSettled())) return 1;
    if (!Write(directory + "/result.svg", ScreenSvg(pty))) return 1;

    // (x - 1)^2 (x + 2) in location 5 from the root finder menu, and its roots by all methods.
    pty.SendText(" ");
    if (!Require(pty.WaitForTextAt(1, 27, "Polynomial Arithmetic Menu"))) return 1;
    pty.SendKey(Key::Esc);
    if (!Require(pty.WaitForTextAt(1, 24, kMainTitle))) return 1;
    pty.SendText("4\r");
    if (!Require(pty.WaitForText(1, "Root Finder Menu"))) return 1;
    if (!Require(EnterPolynomial(pty, '5', {"2", "-3", "0", "1"}, '6'))) return 1;
    pty.SendText(" ");
    if (!Require(pty.WaitForText(1, "Root Finder Menu"))) return 1;
    pty.SendText("5\r5");
    if (!Require(pty.WaitForTextAnywhere("M = 2"))) return 1;
    if (!Require(pty.WaitForTextAt(24, 28, kPause))) return 1;
    if (!Require(pty.WaitForSettled())) return 1;
    if (!Write(directory + "/all-methods.svg", ScreenSvg(pty))) return 1;

    // Its graph over the automatic ranges.
    pty.SendText(" ");
    if (!Require(pty.WaitForText(1, "Root Finder Menu"))) return 1;
    pty.SendKey(Key::Esc);
    if (!Require(pty.WaitForTextAt(1, 24, kMainTitle))) return 1;
    // The Enter after the location's digit is dropped; the next four take the automatic ranges.
    pty.SendText("2\r5\r\r\r\r\r");
    if (!Require(pty.WaitForText(25, "Left/Right=Pan"))) return 1;
    if (!Require(pty.WaitForSettled())) return 1;
    if (!Write(directory + "/graph.svg", ScreenSvg(pty))) return 1;
    return 0;
}

}  // namespace
}  // namespace kaldex::e2e

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    return kaldex::e2e::Run(argv[1]);
}
