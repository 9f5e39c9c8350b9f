#pragma once
// Brings a terminal from what it shows to what the screen holds, in as few bytes as it can: it
// keeps a copy of every cell it has sent and writes only the cells that differ, with the cursor
// moves, colour changes and line erasures they need. It knows the terminal only through the
// strings it is given, and writes into a buffer that the caller sends in one piece.

#include <array>
#include <cstdint>
#include <functional>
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

struct PainterSetup {
    int lines = 25;  // of the terminal
    int columns = Screen::kColumns;
    std::array<Pen, 256> pens{};            // by cell colour
    std::array<std::string, 256> glyphs{};  // the bytes that show each cell character
    std::string clearScreen;                // empty: blank every line cell by cell
    std::string clearToLineEnd;             // empty: write the blanks
    bool erasesInBackground = false;        // an erasure takes the current background
    bool lastCellScrolls = false;           // writing the bottom right cell scrolls the screen
    std::string normalAttributes;
    std::string bold;
    std::string reverse;
    std::array<std::string, 16> foregrounds{};
    std::array<std::string, 16> backgrounds{};
    std::function<std::string(int line, int column)> moveTo;  // from 0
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
    // row on each of its lines; lines below the last row are blank light grey on black.
    void Paint(const Screen::Cells& cells, int rows, int viewTop, std::string& out);
    // Appends a cursor move, nothing when the cursor is there already.
    void MoveCursor(int line, int column, std::string& out);
    // Appends what clears the terminal and writes `text` from its top left corner in light grey
    // on black; what it shows is forgotten afterwards.
    void ShowText(const std::string& text, std::string& out);

  private:
    void SetPen(const Pen& pen, std::string& out);
    void Clear(std::string& out);
    bool CanErase(const Pen& pen) const;
    void PaintLine(int line, const Cell* wanted, std::string& out);
    const std::string& Move(int line, int column);

    PainterSetup setup_;
    Pen blankPen_;
    std::vector<Cell> shown_;  // lines x 80, what the terminal shows
    bool shownKnown_ = false;
    Pen pen_;
    bool penKnown_ = false;
    int cursorLine_ = -1;  // -1: the cursor's place is not known
    int cursorColumn_ = -1;
    std::vector<std::string> moves_;  // cursor moves by line and column, made when first needed
};

}  // namespace kaldex
