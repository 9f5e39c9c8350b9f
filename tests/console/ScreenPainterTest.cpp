#include "console/ScreenPainter.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "support/AnsiPainterStrings.h"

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
    bool shortMoves = true;          // relative moves and line and column addresses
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
    UseAnsiStrings(setup, kind.shortMoves);
    setup.erasesInBackground = kind.erasesInBackground;
    setup.lastCellScrolls = kind.lastCellScrolls;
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
                if (LeftAlone(line, column)) continue;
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

    // Terminals that draw the cursor in its cell's foreground show it in the cell's own colour.
    bool ForegroundIsItsOwn(int line, int column, const Cell& wanted) {
        if (LeftAlone(line, column)) return true;
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{line, column}, &cell);
        const int own = wanted.colour & (kind_.eightColours ? 0x07 : 0x0F);
        return kind_.monochrome || (VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx == own);
    }

  private:
    // Where the terminal would scroll, the bottom right cell is left as it is on purpose.
    bool LeftAlone(int line, int column) const {
        return kind_.lastCellScrolls && line == kind_.lines - 1 && column == Screen::kColumns - 1;
    }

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

Screen BlankScreen() {
    Screen screen;
    screen.SetColours(15, 1);
    screen.ClearScreen();
    return screen;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// What a graph changes when it pans or zooms: columns of cells down the screen, blanks beside
// cells of another colour. Each case changes `before` into `after`, and the bytes must stay
// within the bound with the terminal showing `after` exactly.
TEST(ScreenPainter, ColumnsOfChangesAndRunsOfOneColourAreSentCheaply) {
    constexpr unsigned char kBlock = 0xDB;
    constexpr std::uint8_t kCurve = 0x1E;  // yellow on blue, beside the normal white on blue
    const auto column = [&](int at) {
        Screen screen = BlankScreen();
        for (int row = 2; row <= 21; ++row) screen.Put(row, at, Cell{kBlock, kCurve});
        return screen;
    };
    const auto alternating = [&] {
        Screen screen = BlankScreen();
        for (int i = 0; i < 20; ++i) screen.Put(5, 10 + 2 * i, Cell{kBlock, kCurve});
        return screen;
    };
    const auto labelled = [&](bool withLabel) {
        Screen screen = column(40);
        screen.MoveCursor(10, 1);
        if (withLabel) screen.Write("-2.113264D+9");
        return screen;
    };
    const struct {
        const char* name;
        Screen before;
        Screen after;
        std::size_t mostBytes;
        std::size_t mostColourChanges;
    } cases[] = {
        // A block and a step down and back (2 bytes) per cell, one move and one colour first.
        {"a column of 20 blocks", BlankScreen(), column(40), 20 * (3 + 2) + 20, 1},
        // The old cell blanked and the new one drawn, in one colour, then down to the next.
        {"the column moved right by one", column(40), column(41), 20 * (1 + 3 + 3) + 20, 1},
        {"the column taken away", column(40), BlankScreen(), 20 * (1 + 2) + 20, 1},
        // The blanks between the blocks are written in the blocks' colour: one colour change.
        {"blocks and blanks along a row", BlankScreen(), alternating(), 40 + 20 * 2 + 20, 1},
        // The label's twelve cells erased in one go: a move and five bytes.
        {"a label taken away", labelled(true), labelled(false), 8 + 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TerminalKind kind{"xterm"};
        ScreenPainter painter(SetupFor(kind));
        EmulatedTerminal terminal(kind);
        std::string out;
        painter.Paint(c.before.AllCells(), 25, 0, out);
        terminal.Feed(out);
        out.clear();
        painter.Paint(c.after.AllCells(), 25, 0, out);
        terminal.Feed(out);
        terminal.ExpectShows(c.after, 0, c.name);
        EXPECT_LE(out.size(), c.mostBytes);
        EXPECT_LE(Count(out, "\x1b[38;5;") + Count(out, "\x1b[48;5;"), c.mostColourChanges);
    }
}

// A blank written in another foreground is written again in its own once the cursor is to stand
// on it: some terminals draw the cursor in its cell's foreground.
TEST(ScreenPainter, TheCellUnderTheCursorHasItsOwnForeground) {
    const TerminalKind kind{"xterm"};
    ScreenPainter painter(SetupFor(kind));
    EmulatedTerminal terminal(kind);
    Screen screen = BlankScreen();
    for (int column = 10; column <= 30; column += 2) screen.Put(5, column, Cell{0xDB, 0x1E});
    std::string out;
    painter.Paint(screen.AllCells(), 25, 0, out);
    terminal.Feed(out);
    ASSERT_FALSE(terminal.ForegroundIsItsOwn(4, 10, screen.At(5, 11)))
        << "the blanks between the blocks are written in the blocks' colour";

    out.clear();
    painter.Paint(screen.AllCells(), 25, 0, out, 4, 10);
    painter.MoveCursor(4, 10, out);
    terminal.Feed(out);
    terminal.ExpectShows(screen, 0, "cursor between the blocks");
    EXPECT_TRUE(terminal.ForegroundIsItsOwn(4, 10, screen.At(5, 11)));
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
        {"cursor addresses alone", 25, 80, false, true, false, false, false},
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
            const int kind = static_cast<int>(random() % 4);
            const bool blanks = kind == 0;
            const bool scattered = kind == 1;
            // A column of one glyph, as a graph's axis or steep curve, and blanks in another
            // foreground on the same background beside it.
            if (kind == 3) {
                const auto character = static_cast<unsigned char>(random() % 2 ? 0xDB : 'A');
                const auto beside = static_cast<std::uint8_t>((colour & 0x70) | (random() % 16));
                for (int row = top; row <= std::min(25, top + 12); ++row) {
                    screen.Put(row, left, Cell{character, colour});
                    if (left < 80) screen.Put(row, left + 1, Cell{' ', beside});
                }
            }
            for (int row = top; row <= bottom && kind != 3; ++row) {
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
            // The cursor is to stand somewhere, now and then.
            const int cursorLine = random() % 2 ? static_cast<int>(random() % 25) : -1;
            const int cursorColumn = static_cast<int>(random() % 80);
            std::string out;
            painter.Paint(screen.AllCells(), 25, 0, out, cursorLine, cursorColumn);
            terminal.Feed(out);
            terminal.ExpectShows(screen, 0, "round " + std::to_string(round));
            if (cursorLine >= 0) {
                EXPECT_TRUE(terminal.ForegroundIsItsOwn(
                    cursorLine, cursorColumn, screen.At(cursorLine + 1, cursorColumn + 1)))
                    << "round " << round << ": the cell under the cursor";
            }
            if (testing::Test::HasFailure()) break;
        }
    }
}

}  // namespace
}  // namespace kaldex
