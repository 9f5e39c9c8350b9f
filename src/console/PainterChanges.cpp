// The painter's first stage: which cells of a line differ from what the terminal shows, and
// which stretches of blanks are erased rather than written.

#include <algorithm>
#include <bit>
#include <cstring>

#include "console/ScreenPainter.h"
#include "console/ScreenPainterDetail.h"

namespace kaldex {

using namespace painter;

void ScreenPainter::MarkPending(int line, int column) {
    const auto index = static_cast<std::size_t>(line);
    Put(state_.pending[index], column, true);
    ++state_.pendingCount[index];
    ++state_.pendingTotal;
}

void ScreenPainter::MarkErasure(int line, int column, int length) {
    const auto index = static_cast<std::size_t>(line);
    MarkPending(line, column);
    state_.erasures[index][static_cast<std::size_t>(column)] = static_cast<std::uint8_t>(length);
    for (int c = column; c < column + length; ++c) Put(state_.awaiting[index], c, true);
}

int ScreenPainter::TailErasure(const Cell* shown, const Cell* wanted, int first, int last) const {
    const Pen& tailPen = setup_.pens[wanted[Screen::kColumns - 1].colour];
    int tail = Screen::kColumns;
    while (tail > 0 && IsBlank(wanted[tail - 1]) &&
           setup_.pens[wanted[tail - 1].colour] == tailPen) {
        --tail;
    }
    const int eraseFrom = std::max(tail, first);
    // Erasing pays where it costs less than writing the changed blanks, with a move (a few
    // bytes) over each stretch of unchanged ones.
    std::size_t writing = 0;
    for (int column = eraseFrom; column <= last; ++column) {
        if (shown[column] == wanted[column]) continue;
        writing += column > eraseFrom && shown[column - 1] == wanted[column - 1] ? 4 : 1;
    }
    // Past the 80 columns a wider terminal shows light grey on black: erasing may not colour it.
    const bool erase = !setup_.clearToLineEnd.empty() && last >= tail && CanErase(tailPen) &&
                       (setup_.columns == Screen::kColumns || tailPen == blankPen_) &&
                       writing > setup_.clearToLineEnd.size();
    return erase ? eraseFrom : -1;
}

int ScreenPainter::MarkChange(int line, const Cell* shown, const Cell* wanted, int column,
                              int end) {
    // A stretch of changed blanks of one pen is erased where that is shorter.
    const Pen& pen = setup_.pens[wanted[column].colour];
    int length = 0;
    while (column + length < end && shown[column + length] != wanted[column + length] &&
           IsBlank(wanted[column + length]) && setup_.pens[wanted[column + length].colour] == pen) {
        ++length;
    }
    // To the 80th column it is an erasure to the line's end, which on a wider terminal would
    // colour the cells past it.
    const auto erasure = static_cast<std::size_t>(length);
    if (length > 0 && CanErase(pen) &&
        (column + length < Screen::kColumns || setup_.columns == Screen::kColumns) &&
        !table_.erase[erasure].empty() &&
        table_.erase[erasure].size() + kErasureLeavesCursor < erasure) {
        MarkErasure(line, column, length);
        changedGlyphBytes_ += erasure;
        return length;
    }
    // Where the terminal would scroll, the bottom right cell is left as it is.
    if (setup_.lastCellScrolls && line == setup_.lines - 1 && column == Screen::kColumns - 1) {
        return 1;
    }
    MarkPending(line, column);
    changedGlyphBytes_ += setup_.glyphs[wanted[column].character].size();
    return 1;
}

void ScreenPainter::FindChanges(int line, const Cell* wanted) {
    const auto index = static_cast<std::size_t>(line);
    wanted_[index] = wanted;
    state_.pending[index] = {0, 0};
    state_.pendingCount[index] = 0;
    state_.erasures[index] = {};
    state_.awaiting[index] = {0, 0};
    const Cell* shown = &state_.shown[index * Screen::kColumns];
    // The cell the cursor is to stand on shows its own foreground: some terminals draw the
    // cursor in it.
    const bool cursorCellStandsIn =
        line == cursorCellLine_ && Has(state_.standIns[index], cursorCellColumn_);
    // Most lines are as they were at the last paint: one comparison of the whole line settles it.
    if (std::memcmp(shown, wanted, sizeof(Cell) * Screen::kColumns) == 0) {
        if (cursorCellStandsIn) MarkPending(line, cursorCellColumn_);
        return;
    }
    int first = 0;
    while (shown[first] == wanted[first]) ++first;
    int last = Screen::kColumns - 1;
    while (shown[last] == wanted[last]) --last;

    // The blanks of one pen that end the line are erased in one go where the terminal can.
    const int eraseFrom = TailErasure(shown, wanted, first, last);
    const int end = eraseFrom >= 0 ? eraseFrom : last + 1;
    for (int column = first; column < end; ++column) {
        if (shown[column] == wanted[column]) continue;
        column += MarkChange(line, shown, wanted, column, end) - 1;
    }
    if (eraseFrom >= 0) MarkErasure(line, eraseFrom, Screen::kColumns - eraseFrom);
    // A run starts at a changed cell whose left neighbour is not changed.
    const auto& bits = state_.pending[index];
    changedRuns_ +=
        static_cast<std::size_t>(std::popcount(bits[0] & ~(bits[0] << 1)) +
                                 std::popcount(bits[1] & ~((bits[1] << 1) | (bits[0] >> 63))));
    if (cursorCellStandsIn && !Pending(line, cursorCellColumn_) &&
        !Has(state_.awaiting[index], cursorCellColumn_)) {
        MarkPending(line, cursorCellColumn_);
    }
}

}  // namespace kaldex
