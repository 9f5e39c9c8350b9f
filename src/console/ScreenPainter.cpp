#include "console/ScreenPainter.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

namespace kaldex {

namespace {

// Stands for a cell whose contents on the terminal are not known: no screen cell has bit 7 of
// its colour set, so it differs from every one of them.
constexpr Cell kUnknownCell{0, 0x80};
constexpr Cell kBlankCell{' ', 0x07};

// Cells equal exactly when their bytes are: a line is compared as one block of memory.
static_assert(std::has_unique_object_representations_v<Cell>);

// A gap of unchanged cells up to this wide, in the pen already set, is written again rather
// than jumped over: a cursor move costs more bytes.
constexpr int kLongestGapRewritten = 4;

}  // namespace

ScreenPainter::ScreenPainter(PainterSetup setup)
    : setup_(std::move(setup)), blankPen_(setup_.pens[kBlankCell.colour]) {
    Resize(setup_.lines, setup_.columns);
}

void ScreenPainter::Forget() {
    shownKnown_ = false;
    penKnown_ = false;
    cursorLine_ = -1;
    cursorColumn_ = -1;
}

void ScreenPainter::Resize(int lines, int columns) {
    setup_.lines = std::max(lines, 0);
    setup_.columns = columns;
    const std::size_t cells = static_cast<std::size_t>(setup_.lines) * Screen::kColumns;
    shown_.assign(cells, kUnknownCell);
    moves_.assign(cells, std::string());
    Forget();
}

const std::string& ScreenPainter::Move(int line, int column) {
    std::string& move = moves_[static_cast<std::size_t>(line) * Screen::kColumns +
                               static_cast<std::size_t>(column)];
    if (move.empty()) move = setup_.moveTo(line, column);
    return move;
}

void ScreenPainter::MoveCursor(int line, int column, std::string& out) {
    if (line < 0 || line >= setup_.lines || column < 0 || column >= Screen::kColumns) return;
    if (line == cursorLine_ && column == cursorColumn_) return;
    out += Move(line, column);
    cursorLine_ = line;
    cursorColumn_ = column;
}

void ScreenPainter::SetPen(const Pen& pen, std::string& out) {
    if (penKnown_ && pen == pen_) return;
    // Attributes, and a colour going back to the terminal's own, can only be taken off all
    // together.
    if (!penKnown_ || (pen_.attributes & ~pen.attributes) != 0 ||
        (pen.foreground < 0 && pen_.foreground >= 0) ||
        (pen.background < 0 && pen_.background >= 0)) {
        out += setup_.normalAttributes;
        pen_ = Pen{};
        penKnown_ = true;
    }
    if ((pen.attributes & Pen::kBold) != 0 && (pen_.attributes & Pen::kBold) == 0) {
        out += setup_.bold;
    }
    if ((pen.attributes & Pen::kReverse) != 0 && (pen_.attributes & Pen::kReverse) == 0) {
        out += setup_.reverse;
    }
    if (pen.foreground >= 0 && pen.foreground != pen_.foreground) {
        out += setup_.foregrounds[static_cast<std::size_t>(pen.foreground)];
    }
    if (pen.background >= 0 && pen.background != pen_.background) {
        out += setup_.backgrounds[static_cast<std::size_t>(pen.background)];
    }
    pen_ = pen;
}

bool ScreenPainter::CanErase(const Pen& pen) const {
    // An erased cell takes the background, never reverse video.
    return (pen.attributes & Pen::kReverse) == 0 &&
           (pen.background < 0 || setup_.erasesInBackground);
}

void ScreenPainter::Clear(std::string& out) {
    const bool erasable = !setup_.clearScreen.empty() && CanErase(blankPen_);
    if (!setup_.clearScreen.empty()) {
        SetPen(blankPen_, out);
        out += setup_.clearScreen;
        cursorLine_ = 0;
        cursorColumn_ = 0;
    }
    std::fill(shown_.begin(), shown_.end(), erasable ? kBlankCell : kUnknownCell);
}

void ScreenPainter::ShowText(const std::string& text, std::string& out) {
    Clear(out);
    SetPen(blankPen_, out);
    int line = 0;
    std::size_t start = 0;
    while (start <= text.size() && line < setup_.lines) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        MoveCursor(line, 0, out);
        out.append(text, start, end - start);
        cursorLine_ = -1;
        ++line;
        start = end + 1;
    }
    shownKnown_ = false;
}

void ScreenPainter::Paint(const Screen::Cells& cells, int rows, int viewTop, std::string& out) {
    if (!shownKnown_) {
        Clear(out);
        shownKnown_ = true;
    }
    static constexpr std::array<Cell, Screen::kColumns> kBlankLine = [] {
        std::array<Cell, Screen::kColumns> line{};
        line.fill(kBlankCell);
        return line;
    }();
    for (int line = 0; line < setup_.lines; ++line) {
        const int row = viewTop + line;
        PaintLine(line,
                  row >= 0 && row < rows ? &cells[static_cast<std::size_t>(row) * Screen::kColumns]
                                         : kBlankLine.data(),
                  out);
    }
}

void ScreenPainter::PaintLine(int line, const Cell* wanted, std::string& out) {
    Cell* shown = &shown_[static_cast<std::size_t>(line) * Screen::kColumns];
    // Most lines are as they were at the last paint: one comparison of the whole line settles it.
    if (std::memcmp(shown, wanted, sizeof(Cell) * Screen::kColumns) == 0) return;
    int first = 0;
    while (first < Screen::kColumns && shown[first] == wanted[first]) ++first;
    if (first == Screen::kColumns) return;
    int last = Screen::kColumns - 1;
    while (shown[last] == wanted[last]) --last;

    // The blanks of one pen that end the line are erased in one go where the terminal can.
    const auto blank = [&](int column) { return setup_.glyphs[wanted[column].character] == " "; };
    const Pen& tailPen = setup_.pens[wanted[Screen::kColumns - 1].colour];
    int tail = Screen::kColumns;
    while (tail > 0 && blank(tail - 1) && setup_.pens[wanted[tail - 1].colour] == tailPen) --tail;
    const int eraseFrom = std::max(tail, first);
    // Past the 80 columns a wider terminal shows light grey on black: erasing may not colour it.
    const bool erase =
        !setup_.clearToLineEnd.empty() && last >= tail && CanErase(tailPen) &&
        (setup_.columns == Screen::kColumns || tailPen == blankPen_) &&
        Screen::kColumns - eraseFrom > static_cast<int>(setup_.clearToLineEnd.size());
    const int end = erase ? eraseFrom : last + 1;

    for (int column = first; column < end; ++column) {
        if (shown[column] == wanted[column]) continue;
        const bool onLine = cursorLine_ == line && cursorColumn_ >= 0 && cursorColumn_ < column;
        const int gap = onLine ? column - cursorColumn_ : 0;
        bool rewrite = onLine && gap <= kLongestGapRewritten && penKnown_;
        for (int c = cursorColumn_; rewrite && c < column; ++c) {
            rewrite = setup_.pens[wanted[c].colour] == pen_;
        }
        if (rewrite) {
            for (int c = cursorColumn_; c < column; ++c) out += setup_.glyphs[wanted[c].character];
            cursorColumn_ = column;
        } else {
            MoveCursor(line, column, out);
        }
        // Where the terminal would scroll, the bottom right cell is left as it is.
        if (setup_.lastCellScrolls && line == setup_.lines - 1 && column == Screen::kColumns - 1) {
            continue;
        }
        SetPen(setup_.pens[wanted[column].colour], out);
        out += setup_.glyphs[wanted[column].character];
        shown[column] = wanted[column];
        cursorColumn_ = column + 1;
        // After the last column the cursor waits to wrap: where it stands depends on the
        // terminal.
        if (cursorColumn_ >= std::min(setup_.columns, Screen::kColumns)) cursorLine_ = -1;
    }
    if (erase) {
        MoveCursor(line, eraseFrom, out);
        SetPen(tailPen, out);
        out += setup_.clearToLineEnd;
        std::copy(wanted + eraseFrom, wanted + Screen::kColumns, shown + eraseFrom);
    }
}

}  // namespace kaldex
