#pragma once
// The screen the user sees, as a grid of cells: 80 columns by ScreenRows rows, each cell an
// 8-bit character (code page 437) and a colour byte. It also holds the cursor, the current
// colours and the text window inside which line output scrolls. Everything drawn anywhere in the
// program is drawn here first; the terminal only copies this grid out.

#include <array>
#include <cstdint>
#include <string_view>

#include "console/Colours.h"

namespace kaldex {

struct Cell {
    unsigned char character = ' ';
    std::uint8_t colour = 0x07;  // foreground in bits 0..3, background in bits 4..6
    bool operator==(const Cell&) const = default;
};

enum class CursorShape { Normal, Insert };

class Screen {
  public:
    static constexpr int kColumns = 80;
    static constexpr int kMaxRows = 50;
    using Cells = std::array<Cell, kColumns * kMaxRows>;

    Screen();

    // ScreenRows, 25 or 50. Changing it does not change the display mode; SetScreenMode does.
    int Rows() const { return rows_; }
    void SetRows(int rows) { rows_ = rows; }
    // Selects the 80-column mode with ScreenRows rows: window 1..ScreenRows-1, cursor at 1,1.
    // Does nothing at all when that mode is already set.
    void SetScreenMode();
    int ModeRows() const { return modeRows_; }

    void SetTextWindow(int top, int bottom);
    int WindowTop() const { return windowTop_; }
    int WindowBottom() const { return windowBottom_; }
    void ClearTextWindow();
    // The window rows and the last screen row.
    void ClearScreen();

    // The background keeps only its low three bits.
    void SetColours(int foreground, int background);
    void SetColours(ColourPair colours) { SetColours(colours.foreground, colours.background); }
    int Foreground() const { return colour_ & 0x0F; }
    int Background() const { return (colour_ >> 4) & 0x07; }
    std::uint8_t Colour() const { return colour_; }

    void MoveCursor(int row, int column);
    void MoveCursor(int row, int column, bool visible);
    int CursorRow() const { return row_; }
    // 81 after a character was written in column 80 and before the next one wraps.
    int CursorColumn() const { return column_; }
    bool CursorVisible() const { return cursorVisible_; }
    void SetCursorShape(CursorShape shape) { cursorShape_ = shape; }
    CursorShape GetCursorShape() const { return cursorShape_; }

    void Write(std::string_view text);
    void WriteLine(std::string_view text);
    void WriteBlanks(int count);
    void TabTo(int column);
    // Writes the text, then blanks up to the next 14-column print zone (1, 15, 29, 43, 57, 71).
    void WriteZoned(std::string_view text);

    // Rows and columns count from 1.
    const Cell& At(int row, int column) const { return cells_[Index(row, column)]; }
    void Put(int row, int column, Cell cell) { cells_[Index(row, column)] = cell; }
    const Cells& AllCells() const { return cells_; }
    void RestoreCells(const Cells& cells) { cells_ = cells; }

  private:
    static int Index(int row, int column) { return (row - 1) * kColumns + (column - 1); }
    void LineEnd();
    void PutCharacter(unsigned char c);
    void BlankRow(int row);
    void ScrollWindow();

    Cells cells_{};
    int rows_ = 25;
    int modeRows_ = 0;  // no mode selected yet
    int windowTop_ = 1;
    int windowBottom_ = 24;
    int row_ = 1;
    int column_ = 1;
    bool cursorVisible_ = false;
    CursorShape cursorShape_ = CursorShape::Normal;
    std::uint8_t colour_ = 0x07;
};

}  // namespace kaldex
