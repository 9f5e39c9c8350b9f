#pragma once
// Brings a terminal from what it shows to what the screen holds, in as few bytes as it can: it
// keeps a copy of every cell it has sent and writes only the cells that differ, with the cursor
// moves, colour changes and line erasures they need. It knows the terminal only through the
// strings it is given, and writes into a buffer that the caller sends in one piece.
//
// The changed cells are not sent strictly row after row: from where the cursor stands the
// painter goes on with the changed cell that is cheapest to reach, by the shortest move the
// terminal has or by writing again the few unchanged cells in between, so that a column of
// changes (a graph's steep curve, its axis) costs a step down per cell rather than an address.
// A blank shows only its background: it is written, or erased, in whatever colours are set when
// their background is its own; except under the cursor, which some terminals draw in the
// foreground of its cell.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "console/Screen.h"

namespace kaldex {

// How a cell colour is shown: attributes, and terminal colour numbers (-1: none set).
struct Pen {
    static constexpr std::uint8_t kBold = 1;
    static constexpr std::uint8_t kReverse = 2;
    std::uint8_t attributes = 0;
    std::int8_t foreground = -1;
    std::int8_t background = -1;
    bool operator==(const Pen&) const = default;
};

// The strings that move the cursor by a count or to a line or column (from 0); a function left
// empty, or a string left empty, is a move the terminal does not have.
struct CursorMoveStrings {
    std::function<std::string(int line, int column)> to;  // every terminal has this one
    std::function<std::string(int column)> toColumn;
    std::function<std::string(int line)> toLine;
    std::function<std::string(int count)> right;
    std::function<std::string(int count)> left;
    std::function<std::string(int count)> up;
    std::function<std::string(int count)> down;
    std::string stepLeft;
    std::string stepUp;    // never sent on the first line, where it may scroll
    std::string stepDown;  // only where it keeps the column and the line does not scroll
    std::string lineStart;
};

struct PainterSetup {
    int lines = 25;  // of the terminal
    int columns = Screen::kColumns;
    std::array<Pen, 256> pens{};            // by cell colour
    std::array<std::string, 256> glyphs{};  // the bytes that show each cell character
    std::string clearScreen;                // empty: blank every line cell by cell
    std::string clearToLineEnd;             // empty: write the blanks
    std::function<std::string(int count)> eraseCharacters;  // from the cursor on; empty: none
    bool erasesInBackground = false;  // an erasure takes the current background
    bool lastCellScrolls = false;     // writing the bottom right cell scrolls the screen
    std::string normalAttributes;
    std::string bold;
    std::string reverse;
    std::array<std::string, 16> foregrounds{};
    std::array<std::string, 16> backgrounds{};
    CursorMoveStrings moves;
};

class ScreenPainter {
  public:
    explicit ScreenPainter(PainterSetup setup);

    // What the terminal shows is no longer known (a new size, a shell-out): the next paint
    // clears it first. Resizing does this too.
    void Forget();
    void Resize(int lines, int columns);
    int Lines() const { return setup_.lines; }
    int Columns() const { return setup_.columns; }

    // Appends what turns the terminal into rows viewTop.. of `cells` (`rows` rows in all), one
    // row on each of its lines; lines below the last row are blank light grey on black. The
    // cursor is to stand on line `cursorLine`, column `cursorColumn` (from 0) afterwards, -1 for
    // nowhere in particular.
    void Paint(const Screen::Cells& cells, int rows, int viewTop, std::string& out,
               int cursorLine = -1, int cursorColumn = -1);
    // Appends a cursor move, nothing when the cursor is there already.
    void MoveCursor(int line, int column, std::string& out);
    // Appends what clears the terminal and writes `text` from its top left corner in light grey
    // on black; what it shows is forgotten afterwards.
    void ShowText(const std::string& text, std::string& out);

  private:
    using LineBits = std::array<std::uint64_t, 2>;  // a bit for each of the 80 columns of a line

    // A way from the cursor to a cell: the cursor address alone, or the line and then the
    // column reached each its own way; and the bytes of the move and of the colour change.
    struct Route {
        enum class Way : std::uint8_t { Stay, Address, Steps, Count, Absolute, LineStart, Rewrite };
        Way vertical = Way::Address;
        Way horizontal = Way::Stay;
        bool rewriteInNewPen = false;  // the gap is written in the cell's pen, set before it
        std::size_t bytes = std::numeric_limits<std::size_t>::max();
    };
    // A changed cell (or the start of an erasure) that could be written next, and its cost.
    struct Candidate {
        int line = 0;
        int column = 0;
        Route route;
        std::size_t bytes = 0;
    };
    // The orders in which the changed cells can be sent; each paint keeps the shorter.
    enum class Order { RowByRow, Nearest };
    // How many lines above and below the cursor the next changed cell is looked for first; two
    // candidates on each, one on either side of the cursor's column.
    static constexpr int kLinesLookedAt = 8;
    static constexpr std::size_t kMostCandidates = 2 * (2 * kLinesLookedAt + 1) + 2;

    // What the terminal shows and where its cursor and colours stand, with the paint under way:
    // per line the cells that still differ, their count, the erasures due (by their first
    // column, the cells they cover) and the cells they are to blank.
    struct State {
        std::vector<Cell> shown;  // lines x 80
        Pen pen;
        bool penKnown = false;
        int cursorLine = -1;  // -1: the cursor's place is not known
        int cursorColumn = -1;
        int lastLine = 0;  // where the last cell was written
        std::vector<LineBits> pending;
        std::vector<LineBits> standIns;  // blanks shown in a foreground not their own
        std::vector<int> pendingCount;
        std::vector<std::array<std::uint8_t, Screen::kColumns>> erasures;
        std::vector<LineBits> awaiting;
        int pendingTotal = 0;
    };
    // Moves by a count, made once per terminal size: the same few are asked for on every paint.
    struct MoveTable {
        std::vector<std::string> toColumn, toLine, right, left, up, down, erase;
    };

    void BuildMoveTable();
    const std::string& Move(int line, int column) const;
    std::size_t PenChange(const Pen& pen, std::string* out) const;
    void SetPen(const Pen& pen, std::string& out);
    void Clear(std::string& out);
    bool CanErase(const Pen& pen) const;
    bool IsBlank(const Cell& cell) const;
    // Whether the cell at `column` of `line` may be written in `pen`: its own, or for a blank one
    // of the same background.
    bool Fits(int line, int column, const Cell& cell, const Pen& pen) const;
    // Notes whether a cell just written stands in colours not its own.
    void NoteWritten(int line, int column, const Cell& cell);

    void FindChanges(int line, const Cell* wanted);
    void MarkPending(int line, int column);
    // An erasure of `length` cells from `column`, sent as one change.
    void MarkErasure(int line, int column, int length);
    // Where the blanks of one pen that end the line are erased in one go, -1 where writing them
    // costs less or the terminal cannot.
    int TailErasure(const Cell* shown, const Cell* wanted, int first, int last) const;
    // Marks the change at `column` (an erasure of the changed blanks from there where that is
    // shorter) and returns how many columns it covers.
    int MarkChange(int line, const Cell* shown, const Cell* wanted, int column, int end);
    bool Pending(int line, int column) const;
    void Settle(int line, int column);
    // The cells covered by the erasure that starts at `column` of `line`, 0 for none; and the
    // bytes that erase them.
    int ErasureAt(int line, int column) const;
    const std::string& ErasureText(int column, int length) const;
    // The pen the cell or erasure at `column` of `line` is sent in.
    const Pen& PenFor(int line, int column) const;
    // The cheapest way to the cell with its colours set to `pen`; to the place alone for none.
    Route BestRoute(int line, int column, const Pen* pen) const;
    // The cheapest way from the cursor's line to `line`, and from its column to `column` along
    // the line (the cells between written again in `pen`, when given, included); kNoWay where
    // the terminal has none.
    std::size_t VerticalRoute(int line, Route::Way& way) const;
    std::size_t HorizontalRoute(int line, int column, const Pen* pen, Route& route) const;
    std::size_t RewriteCost(int line, int from, int to, const Pen& pen) const;
    void Follow(const Route& route, int line, int column, std::string& out);
    void WriteCell(int line, int column, std::string& out);

    Candidate Weigh(int line, int column) const;
    // The changed cells of `line` nearest to `at` on its right (at included) and its left.
    void Nearest(int line, int at, int& after, int& before) const;
    // The candidates of each order; they return how many they found.
    int RowByRow(Candidate* found) const;
    int Nearby(Candidate* found) const;
    // The changed cell to write next, false when none is left.
    bool ChooseNext(Order order, Candidate& chosen) const;
    void Send(Order order, std::string& out);

    PainterSetup setup_;
    Pen blankPen_;
    std::array<bool, 256> blank_{};  // by cell character: shown as a blank
    State state_;
    bool shownKnown_ = false;
    std::vector<const Cell*> wanted_;  // the wanted cells by line, for the paint under way
    // Cursor addresses by line and column, made when first used.
    mutable std::vector<std::string> moves_;
    MoveTable table_;
    std::size_t changedGlyphBytes_ = 0;  // of the cells the paint under way changes
    std::size_t changedRuns_ = 0;        // runs of changed cells along the lines
    int cursorCellLine_ = -1;            // where the cursor is to stand after the paint
    int cursorCellColumn_ = -1;
    State trialState_;  // kept between paints to spare allocations
    std::string trial_;
};

}  // namespace kaldex
