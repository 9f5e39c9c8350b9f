/*
 * Keeps a grid of coloured character cells and writes text into it at a cursor. Written text goes
 * through PutCharacter, which wraps by calling LineEnd, which in turn scrolls the text window when
 * the cursor stands on its bottom row. Rows and columns count from 1.
 */
#include "console/Screen.h"

namespace kaldex {

namespace {
constexpr int kZoneWidth = 14;
constexpr int kLastZoneStart = 71;
}  // namespace

Screen::Screen() {
    cells_.fill(Cell{' ', 0x07});
}

void Screen::SetScreenMode() {
    // Setting the same mode again keeps the contents, window and cursor.
    if (modeRows_ == rows_) return;
    modeRows_ = rows_;
    cells_.fill(Cell{' ', 0x07});
    windowTop_ = 1;
    windowBottom_ = rows_ - 1;
    row_ = 1;
    column_ = 1;
}

void Screen::SetTextWindow(int top, int bottom) {
    windowTop_ = top;
    windowBottom_ = bottom;
    row_ = top;
    column_ = 1;
}

void Screen::BlankRow(int row) {
    for (int c = 1; c <= kColumns; ++c) Put(row, c, Cell{' ', colour_});
}

void Screen::ClearTextWindow() {
    for (int r = windowTop_; r <= windowBottom_; ++r) BlankRow(r);
    row_ = windowTop_;
    column_ = 1;
}

void Screen::ClearScreen() {
    ClearTextWindow();
    BlankRow(rows_);
}

void Screen::SetColours(int foreground, int background) {
    colour_ = ColourByte({foreground, background});
}

void Screen::MoveCursor(int row, int column) {
    row_ = row;
    column_ = column;
}

void Screen::MoveCursor(int row, int column, bool visible) {
    MoveCursor(row, column);
    cursorVisible_ = visible;
}

void Screen::ScrollWindow() {
    // Runs from the top down, so each row is copied before it is overwritten.
    for (int r = windowTop_; r < windowBottom_; ++r) {
        for (int c = 1; c <= kColumns; ++c) Put(r, c, At(r + 1, c));
    }
    BlankRow(windowBottom_);
}

void Screen::LineEnd() {
    column_ = 1;
    if (row_ == windowBottom_) {
        ScrollWindow();
    } else if (row_ < rows_) {
        ++row_;
    }
}

void Screen::PutCharacter(unsigned char c) {
    // The wrap waits for the next character, so text that just fills a row does not scroll yet.
    if (column_ > kColumns) LineEnd();
    Put(row_, column_, Cell{c, colour_});
    ++column_;
}

void Screen::Write(std::string_view text) {
    for (char c : text) PutCharacter(static_cast<unsigned char>(c));
}

void Screen::WriteLine(std::string_view text) {
    Write(text);
    LineEnd();
}

void Screen::WriteBlanks(int count) {
    for (int i = 0; i < count; ++i) PutCharacter(' ');
}

void Screen::TabTo(int column) {
    // A column left of the cursor is reached on the next line.
    if (column < column_) LineEnd();
    while (column_ < column) PutCharacter(' ');
}

void Screen::WriteZoned(std::string_view text) {
    Write(text);
    if (column_ > kLastZoneStart) {
        LineEnd();
        return;
    }
    // Rounds up to a zone start: column 6 gives 15, and 15 stays 15.
    const int zone = ((column_ - 1 + kZoneWidth - 1) / kZoneWidth) * kZoneWidth + 1;
    while (column_ < zone) PutCharacter(' ');
}

}  // namespace kaldex
