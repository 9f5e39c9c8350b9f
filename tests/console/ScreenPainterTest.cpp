#include "console/ScreenPainter.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace kaldex {
namespace {

// The painter's output fed to an emulated terminal, which is then read back cell by cell and
// compared with what the screen holds: the bytes are judged by what a terminal makes of them.
struct TerminalKind {
    const char* name;
    int lines = 25;
    int columns = 80;
    bool monochrome = false;         // the highlight in reverse video, no colours
    bool erasesInBackground = true;  // bce
    bool lastCellScrolls = false;    // am without xenl
    bool eightColours = false;       // bright foregrounds as their base colour in bold
};

PainterSetup SetupFor(const TerminalKind& kind) {
    PainterSetup setup;
    setup.lines = kind.lines;
    setup.columns = kind.columns;
    for (int colour = 0; colour < 256; ++colour) {
        Pen pen;
        if (kind.monochrome) {
            if (((colour >> 4) & 7) == 7) pen.attributes = Pen::kReverse;
        } else {
            // Colour numbers go through unchanged: the terminal's order is not the point here.
            pen.foreground = static_cast<std::int8_t>(colour & (kind.eightColours ? 0x07 : 0x0F));
            if (kind.eightColours && (colour & 0x08) != 0) pen.attributes = Pen::kBold;
            pen.background = static_cast<std::int8_t>((colour >> 4) & 0x07);
        }
        setup.pens[static_cast<std::size_t>(colour)] = pen;
        std::string glyph(1, static_cast<char>(colour));
        if (colour == 0) glyph = " ";
        if (colour < 0x20 || colour >= 0x7F) glyph = "\xE2\x96\x88";  // a full block
        setup.glyphs[static_cast<std::size_t>(colour)] = glyph;
    }
    setup.clearScreen = "\x1b[H\x1b[2J";
    setup.clearToLineEnd = "\x1b[K";
    setup.erasesInBackground = kind.erasesInBackground;
    setup.lastCellScrolls = kind.lastCellScrolls;
    setup.normalAttributes = "\x1b[m";
    setup.bold = "\x1b[1m";
    setup.reverse = "\x1b[7m";
    for (int colour = 0; colour < 16; ++colour) {
        const auto index = static_cast<std::size_t>(colour);
        setup.foregrounds[index] = "\x1b[38;5;" + std::to_string(colour) + "m";
        setup.backgrounds[index] = "\x1b[48;5;" + std::to_string(colour) + "m";
    }
    setup.moveTo = [](int line, int column) {
        return "\x1b[" + std::to_string(line + 1) + ";" + std::to_string(column + 1) + "H";
    };
    return setup;
}

class EmulatedTerminal {
  public:
    explicit EmulatedTerminal(const TerminalKind& kind)
        : kind_(kind), vterm_(vterm_new(kind.lines, kind.columns), vterm_free) {
        vterm_set_utf8(vterm_.get(), 1);
        screen_ = vterm_obtain_screen(vterm_.get());
        vterm_screen_reset(screen_, 1);
    }

    void Feed(const std::string& bytes) {
        vterm_input_write(vterm_.get(), bytes.data(), bytes.size());
    }

    // Every cell the terminal shows against rows viewTop.. of the screen (blank light grey on
    // black below its last row and right of its 80 columns).
    void ExpectShows(const Screen& screen, int viewTop, const std::string& where) {
        for (int line = 0; line < kind_.lines; ++line) {
            for (int column = 0; column < kind_.columns; ++column) {
                if (kind_.lastCellScrolls && line == kind_.lines - 1 &&
                    column == Screen::kColumns - 1) {
                    continue;  // left alone on purpose
                }
                const int row = viewTop + line + 1;
                Cell wanted{' ', 0x07};
                if (row <= screen.Rows() && column < Screen::kColumns) {
                    wanted = screen.At(row, column + 1);
                }
                if (!Matches(line, column, wanted)) {
                    ADD_FAILURE() << where << ": line " << line << ", column " << column
                                  << " should hold " << int{wanted.character} << " in colour "
                                  << int{wanted.colour} << ", not " << Describe(line, column);
                    return;
                }
            }
        }
    }

  private:
    bool Matches(int line, int column, const Cell& wanted) {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{line, column}, &cell);
        const bool blank = wanted.character == 0 || wanted.character == ' ';
        const std::uint32_t character = cell.chars[0] == 0 ? ' ' : cell.chars[0];
        const std::uint32_t expected = blank ? U' '
                                       : wanted.character < 0x20 || wanted.character >= 0x7F
                                           ? U'\u2588'
                                           : wanted.character;
        if (character != expected) return false;
        if (kind_.monochrome) {
            return (cell.attrs.reverse != 0) == (((wanted.colour >> 4) & 7) == 7);
        }
        const auto index = [](const VTermColor& colour, bool isDefault) {
            return isDefault || !VTERM_COLOR_IS_INDEXED(&colour) ? -1 : colour.indexed.idx;
        };
        if (index(cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) != ((wanted.colour >> 4) & 7)) {
            return false;
        }
        // A blank shows no foreground.
        if (blank) return true;
        if (kind_.eightColours) {
            return index(cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)) == (wanted.colour & 0x07) &&
                   (cell.attrs.bold != 0) == ((wanted.colour & 0x08) != 0);
        }
        return index(cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)) == (wanted.colour & 0x0F);
    }

    std::string Describe(int line, int column) {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{line, column}, &cell);
        char text[96];
        std::snprintf(text, sizeof text, "U+%04X fg %d bg %d reverse %d",
                      static_cast<unsigned>(cell.chars[0]),
                      VTERM_COLOR_IS_INDEXED(&cell.fg) ? cell.fg.indexed.idx : -1,
                      VTERM_COLOR_IS_INDEXED(&cell.bg) ? cell.bg.indexed.idx : -1,
                      static_cast<int>(cell.attrs.reverse));
        return text;
    }

    TerminalKind kind_;
    std::unique_ptr<VTerm, void (*)(VTerm*)> vterm_;
    VTermScreen* screen_ = nullptr;
};

// A menu as the program draws it: a title, items, a bar, a legend on the last row.
Screen Menu(int barRow, int rows = 25) {
    Screen screen;
    screen.SetRows(rows);
    screen.SetScreenMode();
    screen.SetColours(15, 1);
    screen.ClearScreen();
    screen.MoveCursor(1, 27);
    screen.Write("Polynomial Arithmetic Menu");
    for (int item = 1; item <= 9; ++item) {
        screen.SetColours(item + 2 == barRow ? 1 : 15, item + 2 == barRow ? 7 : 1);
        screen.MoveCursor(item + 2, 1);
        screen.Write((item + 2 == barRow ? "> " : "  ") + std::to_string(item) +
                     ". Add two polynomials" + (item + 2 == barRow ? "   <" : ""));
    }
    screen.SetColours(14, 0);
    screen.MoveCursor(rows, 1);
    screen.Write(" F1=Help     F2=Shell out");
    return screen;
}

TEST(ScreenPainter, OnlyTheChangedCellsAreSentAndTheTerminalShowsTheScreen) {
    const TerminalKind kind{"xterm"};
    ScreenPainter painter(SetupFor(kind));
    EmulatedTerminal terminal(kind);
    std::string out;

    painter.Paint(Menu(3).AllCells(), 25, 0, out);
    terminal.Feed(out);
    terminal.ExpectShows(Menu(3), 0, "first paint");

    out.clear();
    painter.Paint(Menu(3).AllCells(), 25, 0, out);
    EXPECT_EQ(out, "") << "nothing changed";

    // Moving the bar changes two rows: their text is sent, and little besides.
    out.clear();
    painter.Paint(Menu(4).AllCells(), 25, 0, out);
    terminal.Feed(out);
    terminal.ExpectShows(Menu(4), 0, "bar moved");
    EXPECT_LT(out.size(), 2 * 2 * std::string("> 1. Add two polynomials   <").size());

    // Forgotten (after a shell-out): cleared and sent again in full.
    out.clear();
    painter.Forget();
    terminal.Feed("\x1b[H\x1b[2Jshell output");
    painter.Paint(Menu(4).AllCells(), 25, 0, out);
    terminal.Feed(out);
    terminal.ExpectShows(Menu(4), 0, "after forgetting");
}

TEST(ScreenPainter, TheViewOfATallScreenFollowsItsTopRow) {
    const TerminalKind kind{"short", 24};
    ScreenPainter painter(SetupFor(kind));
    EmulatedTerminal terminal(kind);
    const Screen screen = Menu(5, 50);
    for (const int viewTop : {0, 26, 10, 0}) {
        std::string out;
        painter.Paint(screen.AllCells(), 50, viewTop, out);
        terminal.Feed(out);
        terminal.ExpectShows(screen, viewTop, "view from row " + std::to_string(viewTop + 1));
    }
    // Back to 25 rows: the lines below are blanked.
    std::string out;
    painter.Paint(Menu(5).AllCells(), 25, 1, out);
    terminal.Feed(out);
    terminal.ExpectShows(Menu(5), 1, "25 rows again");
}

// Random rectangles of random cells, blanks among them, or a few cells of a rectangle changed
// here and there in their own colours, painted one after the other: every kind of terminal must
// end up showing each screen exactly.
TEST(ScreenPainter, RandomChangesOnEveryKindOfTerminal) {
    const TerminalKind kinds[] = {
        {"colour, erasing in the background"},
        {"colour, erasing in the default background", 25, 80, false, false},
        {"wider than the screen", 30, 100},
        {"monochrome", 25, 80, true},
        {"scrolling at its last cell", 25, 80, false, true, true},
        {"eight colours and bold", 25, 80, false, true, false, true},
    };
    for (const TerminalKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ScreenPainter painter(SetupFor(kind));
        EmulatedTerminal terminal(kind);
        std::mt19937 random(20261223);
        Screen screen;
        for (int round = 0; round < 60; ++round) {
            const int top = 1 + static_cast<int>(random() % 25);
            const int left = 1 + static_cast<int>(random() % 80);
            const int bottom = std::min(25, top + static_cast<int>(random() % 6));
            const int right = std::min(80, left + static_cast<int>(random() % 40));
            const std::uint8_t colour = static_cast<std::uint8_t>(random() % 128);
            const int kind = static_cast<int>(random() % 3);
            const bool blanks = kind == 0;
            const bool scattered = kind == 1;
            for (int row = top; row <= bottom; ++row) {
                for (int column = left; column <= right; ++column) {
                    const auto character =
                        static_cast<unsigned char>(blanks ? ' ' : 'A' + random() % 60);
                    if (!scattered) {
                        screen.Put(row, column, Cell{character, colour});
                    } else if (random() % 3 == 0) {
                        screen.Put(row, column, Cell{character, screen.At(row, column).colour});
                    }
                }
                if (random() % 4 == 0) {
                    for (int column = right; column <= 80; ++column) {
                        screen.Put(row, column, Cell{' ', colour});
                    }
                }
            }
            std::string out;
            painter.Paint(screen.AllCells(), 25, 0, out);
            terminal.Feed(out);
            terminal.ExpectShows(screen, 0, "round " + std::to_string(round));
            if (testing::Test::HasFailure()) break;
        }
    }
}

}  // namespace
}  // namespace kaldex
