/*
 * Turns the wanted cells into terminal bytes by comparing them with the record in state_ of what
 * the terminal shows. Paint clears the terminal when that record is not known, has FindChanges
 * mark the differing cells, and passes the work to Send, where ChooseNext picks a cell, Follow
 * moves the cursor to it and WriteCell sends it. Later costs and moves are reckoned from the
 * cursor, pen and cells in state_, so bytes and state must change together. Resize sizes the
 * tables indexed by line and must run before a paint; the constructor calls it.
 */
#include "console/ScreenPainter.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "console/ScreenPainterDetail.h"

namespace kaldex {

using namespace painter;

namespace {

// Cells equal exactly when their bytes are: a line is compared as one block of memory.
static_assert(std::has_unique_object_representations_v<Cell>);

}  // namespace

// blankPen_ is read from setup_, not from the parameter, which has been moved from by then; this
// relies on setup_ being declared before blankPen_.
ScreenPainter::ScreenPainter(PainterSetup setup)
    : setup_(std::move(setup)), blankPen_(setup_.pens[kBlankCell.colour]) {
    // Blankness goes by the glyph, not by the character code, so several codes can count as blanks
    // if their glyph is a single space.
    for (std::size_t character = 0; character < blank_.size(); ++character) {
        blank_[character] = setup_.glyphs[character] == " ";
    }
    Resize(setup_.lines, setup_.columns);
}

// The shown cells keep their old values here: the cleared shownKnown_ makes the next Paint call
// Clear, which overwrites them. Until then an unknown pen forces a full colour reset and line -1
// means no cursor place to start from.
void ScreenPainter::Forget() {
    shownKnown_ = false;
    state_.penKnown = false;
    state_.cursorLine = -1;
    state_.cursorColumn = -1;
}

// A negative line count becomes 0, which leaves the tables empty. The cached addresses are dropped
// along with the cell record, and Forget comes last so that the next paint starts with a clear.
void ScreenPainter::Resize(int lines, int columns) {
    setup_.lines = std::max(lines, 0);
    setup_.columns = columns;
    const std::size_t cells = static_cast<std::size_t>(setup_.lines) * Screen::kColumns;
    state_.shown.assign(cells, kUnknownCell);
    moves_.assign(cells, std::string());
    const auto lineCount = static_cast<std::size_t>(setup_.lines);
    state_.pending.assign(lineCount, {0, 0});
    state_.standIns.assign(lineCount, {0, 0});
    state_.pendingCount.assign(lineCount, 0);
    state_.erasures.assign(lineCount, {});
    state_.awaiting.assign(lineCount, {0, 0});
    wanted_.assign(lineCount, nullptr);
    state_.pendingTotal = 0;
    state_.lastLine = 0;
    BuildMoveTable();
    Forget();
}

void ScreenPainter::BuildMoveTable() {
    const CursorMoveStrings& moves = setup_.moves;
    // Entries are indexed by the count or position itself, so right[3] holds the move by three
    // columns and entry 0 of the count tables stays empty. A function that is not set leaves its
    // whole table empty strings, the mark of a move the terminal lacks.
    const auto make = [](const std::function<std::string(int)>& move, int count, int first) {
        std::vector<std::string> made(static_cast<std::size_t>(count));
        if (!move) return made;
        for (int i = first; i < count; ++i) made[static_cast<std::size_t>(i)] = move(i);
        return made;
    };
    // Counts go to 80: a cursor past the last of the 80 columns of a wider terminal.
    const int counts = std::max(setup_.lines, Screen::kColumns + 1);
    table_.toColumn = make(moves.toColumn, Screen::kColumns, 0);
    table_.toLine = make(moves.toLine, setup_.lines, 0);
    table_.right = make(moves.right, counts, 1);
    table_.left = make(moves.left, counts, 1);
    table_.up = make(moves.up, counts, 1);
    table_.down = make(moves.down, counts, 1);
    table_.erase = make(setup_.eraseCharacters, Screen::kColumns + 1, 1);
}

// Measures and sends with the same code, so the cost weighed equals the bytes sent: with a null
// `out` it just counts. It leaves state_ alone; SetPen records the change.
std::size_t ScreenPainter::PenChange(const Pen& pen, std::string* out) const {
    if (state_.penKnown && pen == state_.pen) return 0;
    std::size_t bytes = 0;
    const auto add = [&](const std::string& text) {
        bytes += text.size();
        if (out != nullptr) *out += text;
    };
    Pen from = state_.pen;
    // Attributes, and a colour going back to the terminal's own, can only be taken off all
    // together.
    if (!state_.penKnown || (from.attributes & ~pen.attributes) != 0 ||
        (pen.foreground < 0 && from.foreground >= 0) ||
        (pen.background < 0 && from.background >= 0)) {
        add(setup_.normalAttributes);
        // The reset also took off colours that were right, so the comparisons below start from an
        // empty pen. Going from bold with foreground 7 to plain foreground 7 sends the reset and
        // then foreground 7 again.
        from = Pen{};
    }
    if ((pen.attributes & Pen::kBold) != 0 && (from.attributes & Pen::kBold) == 0) {
        add(setup_.bold);
    }
    if (Reversed(pen) && !Reversed(from)) add(setup_.reverse);
    if (pen.foreground >= 0 && pen.foreground != from.foreground) {
        add(setup_.foregrounds[static_cast<std::size_t>(pen.foreground)]);
    }
    if (pen.background >= 0 && pen.background != from.background) {
        add(setup_.backgrounds[static_cast<std::size_t>(pen.background)]);
    }
    return bytes;
}

// PenChange compares with state_.pen, so it has to run before the new pen is stored.
void ScreenPainter::SetPen(const Pen& pen, std::string& out) {
    PenChange(pen, &out);
    state_.pen = pen;
    state_.penKnown = true;
}

bool ScreenPainter::CanErase(const Pen& pen) const {
    // An erased cell takes the background, never reverse video.
    return !Reversed(pen) && (pen.background < 0 || setup_.erasesInBackground);
}

bool ScreenPainter::IsBlank(const Cell& cell) const {
    return blank_[cell.character];
}

// Lets a blank follow text without a colour change when their pens share a background and neither
// is reversed. The cell the cursor will stand on must have its own pen.
bool ScreenPainter::Fits(int line, int column, const Cell& cell, const Pen& pen) const {
    const Pen& own = setup_.pens[cell.colour];
    return own == pen || (IsBlank(cell) && SameBlank(own, pen) &&
                          !(line == cursorCellLine_ && column == cursorCellColumn_));
}

// Compares with state_.pen, so it must be called while the pen that wrote the cell is still set.
void ScreenPainter::NoteWritten(int line, int column, const Cell& cell) {
    Put(state_.standIns[static_cast<std::size_t>(line)], column,
        setup_.pens[cell.colour] != state_.pen);
}

const std::string& ScreenPainter::Move(int line, int column) const {
    std::string& move = moves_[static_cast<std::size_t>(line) * Screen::kColumns +
                               static_cast<std::size_t>(column)];
    if (move.empty()) move = setup_.moves.to(line, column);
    return move;
}

void ScreenPainter::MoveCursor(int line, int column, std::string& out) {
    // Places off the grid are ignored, so -1 for no particular place sends nothing.
    if (line < 0 || line >= setup_.lines || column < 0 || column >= Screen::kColumns) return;
    if (line == state_.cursorLine && column == state_.cursorColumn) return;
    Follow(BestRoute(line, column, nullptr), line, column, out);
}

void ScreenPainter::Clear(std::string& out) {
    const bool erasable = !setup_.clearScreen.empty() && CanErase(blankPen_);
    if (!setup_.clearScreen.empty()) {
        // The pen goes first because a terminal may fill the cleared screen with the current
        // background.
        SetPen(blankPen_, out);
        out += setup_.clearScreen;
        state_.cursorLine = 0;
        state_.cursorColumn = 0;
    }
    // Where the clear cannot be relied on to give the blank background, or there is no clear
    // string, the cells become unknown and so differ from whatever is wanted.
    std::fill(state_.shown.begin(), state_.shown.end(), erasable ? kBlankCell : kUnknownCell);
    std::fill(state_.standIns.begin(), state_.standIns.end(), LineBits{0, 0});
}

void ScreenPainter::ShowText(const std::string& text, std::string& out) {
    Clear(out);
    SetPen(blankPen_, out);
    int line = 0;
    std::size_t start = 0;
    // With "ab\ncd" the passes take bytes 0 to 2 and 3 to 5, then start is 6 and the loop ends.
    // The <= gives an empty text one pass; lines beyond the terminal's last are dropped.
    while (start <= text.size() && line < setup_.lines) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        MoveCursor(line, 0, out);
        out.append(text, start, end - start);
        // The bytes are not counted in columns, so the cursor's place is unknown and the next move
        // cannot be relative.
        state_.cursorLine = -1;
        ++line;
        start = end + 1;
    }
    std::fill(state_.shown.begin(), state_.shown.end(), kUnknownCell);
    shownKnown_ = false;
}

bool ScreenPainter::Pending(int line, int column) const {
    return Has(state_.pending[static_cast<std::size_t>(line)], column);
}

// Keeps the bit, the line's count and the total in step. Call it once for a pending change: a
// second call would take the counts too low.
void ScreenPainter::Settle(int line, int column) {
    Put(state_.pending[static_cast<std::size_t>(line)], column, false);
    --state_.pendingCount[static_cast<std::size_t>(line)];
    --state_.pendingTotal;
}

int ScreenPainter::ErasureAt(int line, int column) const {
    return state_.erasures[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)];
}

const std::string& ScreenPainter::ErasureText(int column, int length) const {
    // A stretch from column 60 of length 20 reaches 80 and uses the clear to line end; length 10
    // uses the erase string for 10.
    return column + length == Screen::kColumns ? setup_.clearToLineEnd
                                               : table_.erase[static_cast<std::size_t>(length)];
}

const Pen& ScreenPainter::PenFor(int line, int column) const {
    const auto index = static_cast<std::size_t>(line);
    const Cell* wanted = wanted_[index];
    const Pen& pen = state_.pen;
    // An erasure takes the pen of the blanks it makes, or one of the same background.
    if (const int length = ErasureAt(line, column); length > 0) {
        const Pen& own = setup_.pens[wanted[column].colour];
        const bool coversCursor = line == cursorCellLine_ && cursorCellColumn_ >= column &&
                                  cursorCellColumn_ < column + length;
        // Keeping the current pen saves a colour change, but not if the stretch includes the
        // cursor's final cell.
        return state_.penKnown && CanErase(pen) && SameBlank(own, pen) && !coversCursor ? pen : own;
    }
    const Cell& cell = wanted[column];
    return state_.penKnown && Fits(line, column, cell, pen) ? pen : setup_.pens[cell.colour];
}

// The cursor must already stand on the cell. An erasure is settled once for its whole length,
// while a run of cells is settled cell by cell.
void ScreenPainter::WriteCell(int line, int column, std::string& out) {
    const auto index = static_cast<std::size_t>(line);
    const Cell* wanted = wanted_[index];
    Cell* shown = &state_.shown[index * Screen::kColumns];
    SetPen(PenFor(line, column), out);
    Settle(line, column);
    state_.lastLine = line;
    // An erasure leaves the cursor where it is.
    if (const int length = ErasureAt(line, column); length > 0) {
        out += ErasureText(column, length);
        std::copy(wanted + column, wanted + column + length, shown + column);
        for (int c = column; c < column + length; ++c) {
            NoteWritten(line, c, wanted[c]);
            Put(state_.awaiting[index], c, false);
        }
        // Zero marks the erasure as done; left in place, it would make this column look like the
        // start of another.
        state_.erasures[index][static_cast<std::size_t>(column)] = 0;
        return;
    }
    // The cell, and the changed cells after it that take the same pen, one after the other.
    const Pen& pen = state_.pen;
    auto& pending = state_.pending[index];
    auto& standIns = state_.standIns[index];
    int c = column;
    do {
        const Cell& cell = wanted[c];
        out += setup_.glyphs[cell.character];
        shown[c] = cell;
        Put(standIns, c, setup_.pens[cell.colour] != pen);
        // The first cell was settled before the loop, so it must not be settled again.
        if (c > column) Settle(line, c);
        ++c;
    } while (c < Screen::kColumns && Has(pending, c) && ErasureAt(line, c) == 0 &&
             Fits(line, c, wanted[c], pen));
    state_.cursorColumn = c;
    // After the last column the cursor waits to wrap: where it stands depends on the terminal.
    if (state_.cursorColumn >= std::min(setup_.columns, Screen::kColumns)) state_.cursorLine = -1;
}

void ScreenPainter::Paint(const Screen::Cells& cells, int rows, int viewTop, std::string& out,
                          int cursorLine, int cursorColumn) {
    // Line -1 matches no line, so a cursor column off the grid gives no cell the special
    // treatment. The cursor arguments influence pens here; Paint sends no closing move, which is
    // left to MoveCursor.
    cursorCellLine_ = cursorColumn >= 0 && cursorColumn < Screen::kColumns ? cursorLine : -1;
    cursorCellColumn_ = cursorColumn;
    if (!shownKnown_) {
        Clear(out);
        shownKnown_ = true;
    }
    // Static because wanted_ keeps pointers to the line after the loop that sets them, until the
    // cells are sent.
    static constexpr std::array<Cell, Screen::kColumns> kBlankLine = [] {
        std::array<Cell, Screen::kColumns> line{};
        line.fill(kBlankCell);
        return line;
    }();
    state_.pendingTotal = 0;
    changedGlyphBytes_ = 0;
    changedRuns_ = 0;
    for (int line = 0; line < setup_.lines; ++line) {
        // With viewTop 25 the terminal's first line takes row 25, which starts at cell 2000. Rows
        // outside the grid, negative ones included, are wanted blank.
        const int row = viewTop + line;
        FindChanges(line, row >= 0 && row < rows
                              ? &cells[static_cast<std::size_t>(row) * Screen::kColumns]
                              : kBlankLine.data());
    }
    if (state_.pendingTotal == 0) return;
    // Row by row suits text, the nearest cell first suits columns of changes (a graph's axis
    // and steep curve). Row by row is tried first; where it spends more than an address on
    // each run of changes, the other order is tried too and the shorter is sent.
    trialState_ = state_;
    trial_.clear();
    Send(Order::RowByRow, trial_);
    // For example, 30 glyph bytes in 3 runs allow 30 + 4 * 3 = 42 bytes before the second order is
    // tried.
    if (trial_.size() <= changedGlyphBytes_ + kAddressBytes * changedRuns_) {
        out += trial_;
        return;
    }
    // The first trial advanced state_, so the swap brings back the starting state for the second
    // and keeps the first result aside.
    std::swap(state_, trialState_);
    const std::size_t start = out.size();
    Send(Order::Nearest, out);
    // A tie goes to row by row. Cutting back to `start` keeps what came before, such as the clear,
    // and the swap makes state_ match the bytes kept.
    if (trial_.size() <= out.size() - start) {
        out.resize(start);
        out += trial_;
        std::swap(state_, trialState_);
    }
}

void ScreenPainter::Send(Order order, std::string& out) {
    Candidate next;
    for (;;) {
        // Along a run the next cell is the one the cursor stands on: nothing to weigh.
        const int line = state_.cursorLine;
        const int column = state_.cursorColumn;
        if (line >= 0 && column < Screen::kColumns && Pending(line, column) &&
            ErasureAt(line, column) == 0) {
            // This shortcut needs a known cursor line. An erasure starting here is not taken at
            // once but weighed by ChooseNext against the other candidates.
            WriteCell(line, column, out);
            continue;
        }
        if (!ChooseNext(order, next)) break;
        Follow(next.route, next.line, next.column, out);
        WriteCell(next.line, next.column, out);
    }
}

}  // namespace kaldex
