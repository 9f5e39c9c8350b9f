/*
 * Works out the bytes that turn what a terminal shows now into the wanted grid of cells, and tries
 * to keep them few. Paint compares each line with the remembered screen in FindChanges, which
 * marks the cells still to be sent. Send then picks a marked cell, moves to it by the cheapest
 * route and writes it, until none is left. Costs are worked out from the remembered pen, cursor
 * and cells in state_, so whatever sends bytes must also update it. Paint may run Send twice from
 * the same starting state and keep the shorter result.
 */
#include "console/ScreenPainter.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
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

// The largest value there is, so a route with this cost loses any "less than" comparison. It must
// not be added to, because the sum would wrap round to a small number and win; Plus exists for
// that.
constexpr std::size_t kNoWay = std::numeric_limits<std::size_t>::max();

std::size_t Plus(std::size_t a, std::size_t b) {
    return a == kNoWay || b == kNoWay ? kNoWay : a + b;
}

// Unchanged cells written again to reach a changed one: longer gaps always cost more than a move.
constexpr int kLongestGapRewritten = 10;
// An erasure of a stretch leaves the cursor at its start: it pays only where it saves more than
// the longer move that follows may cost.
constexpr std::size_t kErasureLeavesCursor = 1;
// About what a short cursor move costs, in bytes.
constexpr std::size_t kAddressBytes = 4;

// A reversed blank shows its foreground colour, which is why erasing and the comparison of blanks
// both ask for this first.
bool Reversed(const Pen& pen) {
    return (pen.attributes & Pen::kReverse) != 0;
}

// A blank written in `pen` shows as one written in `own`: only its background is seen.
bool SameBlank(const Pen& own, const Pen& pen) {
    return !Reversed(own) && !Reversed(pen) && own.background == pen.background;
}

// The 80 columns of a line take two words: column 70 is bit 6 of word 1. A column below 0 or above
// 127 would index outside the array.
bool Has(const std::array<std::uint64_t, 2>& bits, int column) {
    return ((bits[static_cast<std::size_t>(column / 64)] >> (column % 64)) & 1U) != 0;
}

void Put(std::array<std::uint64_t, 2>& bits, int column, bool on) {
    // The one has to be 64 bits wide before it is shifted, since shifting a plain int by 32 or
    // more is undefined.
    const std::uint64_t bit = std::uint64_t{1} << (column % 64);
    std::uint64_t& word = bits[static_cast<std::size_t>(column / 64)];
    word = on ? word | bit : word & ~bit;
}

}  // namespace

// blankPen_ is read from setup_, not from the moved-from parameter. Members are initialised in the
// order of their declaration, so setup_ has to be declared before blankPen_.
ScreenPainter::ScreenPainter(PainterSetup setup)
    : setup_(std::move(setup)), blankPen_(setup_.pens[kBlankCell.colour]) {
    // Blankness goes by the glyph, not the code: any character whose glyph is a single space
    // counts, so it can be erased or written in another pen of the same background.
    for (std::size_t character = 0; character < blank_.size(); ++character) {
        blank_[character] = setup_.glyphs[character] == " ";
    }
    Resize(setup_.lines, setup_.columns);
}

// Drops all knowledge of the terminal's state. The next Paint clears first, the next pen change
// starts from normalAttributes, and the next move is a full address, since a relative one would
// have no starting point. The shown cells can stay as they are because that Clear overwrites them.
void ScreenPainter::Forget() {
    shownKnown_ = false;
    state_.penKnown = false;
    state_.cursorLine = -1;
    state_.cursorColumn = -1;
}

// Every grid here is 80 cells wide whatever `columns` is; the real width only decides about
// erasing and wrapping. All that depends on the line count is rebuilt together, and the cached
// addresses are dropped with it.
void ScreenPainter::Resize(int lines, int columns) {
    // A negative count would become a huge size in the casts below, so it is taken as no lines.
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

// Makes the strings once, so that BestRoute can compare lengths without building text. A move the
// terminal lacks leaves a table of empty strings, which BestRoute reads as no way.
void ScreenPainter::BuildMoveTable() {
    const CursorMoveStrings& moves = setup_.moves;
    const auto make = [](const std::function<std::string(int)>& move, int count, int first) {
        std::vector<std::string> made(static_cast<std::size_t>(count));
        if (!move) return made;
        for (int i = first; i < count; ++i) made[static_cast<std::size_t>(i)] = move(i);
        return made;
    };
    // Counts go to 80: a cursor past the last of the 80 columns of a wider terminal.
    const int counts = std::max(setup_.lines, Screen::kColumns + 1);
    // Columns and lines are positions and start at 0. The other tables are indexed by a distance
    // or length, so their entry 0 stays empty.
    table_.toColumn = make(moves.toColumn, Screen::kColumns, 0);
    table_.toLine = make(moves.toLine, setup_.lines, 0);
    table_.right = make(moves.right, counts, 1);
    table_.left = make(moves.left, counts, 1);
    table_.up = make(moves.up, counts, 1);
    table_.down = make(moves.down, counts, 1);
    // Indexed by length, 1 to 80, hence the extra entry.
    table_.erase = make(setup_.eraseCharacters, Screen::kColumns + 1, 1);
}

// Adds up the bytes that change the terminal's pen to `pen`, and appends them where `out` is
// given. Counting and writing share this code, so an estimate matches what is sent later. It
// leaves state_ alone; SetPen records the change.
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
        // The reset takes off everything, so what the new pen needs is sent again. Going from bold
        // on blue to plain on blue sends normalAttributes and then the blue background once more.
        from = Pen{};
    }
    // Only attributes to be switched on are left here: one to be switched off has already forced
    // the reset.
    if ((pen.attributes & Pen::kBold) != 0 && (from.attributes & Pen::kBold) == 0) {
        add(setup_.bold);
    }
    if (Reversed(pen) && !Reversed(from)) add(setup_.reverse);
    // A negative colour is the terminal's own. It has no string and must not be used as an index;
    // the reset above has already brought it back where needed.
    if (pen.foreground >= 0 && pen.foreground != from.foreground) {
        add(setup_.foregrounds[static_cast<std::size_t>(pen.foreground)]);
    }
    if (pen.background >= 0 && pen.background != from.background) {
        add(setup_.backgrounds[static_cast<std::size_t>(pen.background)]);
    }
    return bytes;
}

void ScreenPainter::SetPen(const Pen& pen, std::string& out) {
    // This must come before the new pen is stored, because PenChange measures from state_.pen.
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

// Tells whether a cell may be written without leaving `pen`. A blank in yellow on blue can go out
// in white on blue, which saves a pen change. The cell the cursor will stand on must have exactly
// its own pen.
bool ScreenPainter::Fits(int line, int column, const Cell& cell, const Pen& pen) const {
    const Pen& own = setup_.pens[cell.colour];
    return own == pen || (IsBlank(cell) && SameBlank(own, pen) &&
                          !(line == cursorCellLine_ && column == cursorCellColumn_));
}

// Remembers whether the cell went out in a pen other than its own, so that FindChanges can write
// it again if the cursor comes to stand there. It compares with state_.pen, so SetPen has to come
// first.
void ScreenPainter::NoteWritten(int line, int column, const Cell& cell) {
    Put(state_.standIns[static_cast<std::size_t>(line)], column,
        setup_.pens[cell.colour] != state_.pen);
}

// Each address is made on first use and kept until Resize, since BestRoute asks for one for every
// candidate it weighs.
const std::string& ScreenPainter::Move(int line, int column) const {
    std::string& move = moves_[static_cast<std::size_t>(line) * Screen::kColumns +
                               static_cast<std::size_t>(column)];
    if (move.empty()) move = setup_.moves.to(line, column);
    return move;
}

// A target outside the grid is ignored. No pen is passed on, so the route can rewrite cells only
// in the current pen and never changes it.
void ScreenPainter::MoveCursor(int line, int column, std::string& out) {
    if (line < 0 || line >= setup_.lines || column < 0 || column >= Screen::kColumns) return;
    if (line == state_.cursorLine && column == state_.cursorColumn) return;
    Follow(BestRoute(line, column, nullptr), line, column, out);
}

void ScreenPainter::Clear(std::string& out) {
    // Without a clear string nothing is sent and each cell becomes unknown, so Paint writes them
    // all. If the terminal clears but cannot give the pen's background, the cells count as unknown
    // too, because their colour is not certain.
    const bool erasable = !setup_.clearScreen.empty() && CanErase(blankPen_);
    if (!setup_.clearScreen.empty()) {
        // The pen goes first because an erasure fills with the background in force when it
        // arrives.
        SetPen(blankPen_, out);
        out += setup_.clearScreen;
        state_.cursorLine = 0;
        state_.cursorColumn = 0;
    }
    std::fill(state_.shown.begin(), state_.shown.end(), erasable ? kBlankCell : kUnknownCell);
    std::fill(state_.standIns.begin(), state_.standIns.end(), LineBits{0, 0});
}

// Puts plain text on the terminal outside the cell grid. Afterwards the whole screen counts as
// unknown, so the next Paint clears it and draws everything again.
void ScreenPainter::ShowText(const std::string& text, std::string& out) {
    Clear(out);
    SetPen(blankPen_, out);
    int line = 0;
    std::size_t start = 0;
    // A start equal to the size is still handled, as an empty last piece; then start passes the
    // size and the loop ends. Empty text thus only moves to the first line.
    while (start <= text.size() && line < setup_.lines) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        MoveCursor(line, 0, out);
        out.append(text, start, end - start);
        // The columns the text took are not counted, so the cursor's place is unknown and the next
        // line is reached by its full address.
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

// Takes one marked cell off the bitmap and both counts. The cell must still be marked: settling
// one twice would make the total reach zero early and leave changes unsent.
void ScreenPainter::Settle(int line, int column) {
    Put(state_.pending[static_cast<std::size_t>(line)], column, false);
    --state_.pendingCount[static_cast<std::size_t>(line)];
    --state_.pendingTotal;
}

// Decides what has to be sent for one line. Cells to be written get a pending bit; a stretch to be
// erased gets one pending bit at its start, its length in erasures, and awaiting bits over all its
// cells. The total, the glyph bytes and the runs are added to, so Paint zeroes them before the
// first line.
void ScreenPainter::FindChanges(int line, const Cell* wanted) {
    const auto index = static_cast<std::size_t>(line);
    wanted_[index] = wanted;
    state_.pending[index] = {0, 0};
    state_.pendingCount[index] = 0;
    state_.erasures[index] = {};
    state_.awaiting[index] = {0, 0};
    const Cell* shown = &state_.shown[index * Screen::kColumns];
    // Must be called once at most for a column, as the counts go up even if the bit is already
    // set.
    const auto mark = [&](int column) {
        Put(state_.pending[index], column, true);
        ++state_.pendingCount[index];
        ++state_.pendingTotal;
    };
    // The cell the cursor is to stand on shows its own foreground: some terminals draw the
    // cursor in it.
    const bool cursorCellStandsIn =
        line == cursorCellLine_ && Has(state_.standIns[index], cursorCellColumn_);
    // Most lines are as they were at the last paint: one comparison of the whole line settles it.
    if (std::memcmp(shown, wanted, sizeof(Cell) * Screen::kColumns) == 0) {
        // The contents are right, but a blank written in another pen would give the cursor a wrong
        // foreground, so this one cell is sent again.
        if (cursorCellStandsIn) mark(cursorCellColumn_);
        return;
    }
    // The comparison above found a difference, so this scan and the one from the right both stop
    // inside the line without a bounds check.
    int first = 0;
    while (shown[first] == wanted[first]) ++first;
    int last = Screen::kColumns - 1;
    while (shown[last] == wanted[last]) --last;

    // The blanks of one pen that end the line are erased in one go where the terminal can.
    const Pen& tailPen = setup_.pens[wanted[Screen::kColumns - 1].colour];
    // Ends as the first column of the closing blanks: "AB" and 78 blanks of one pen give 2. A line
    // that does not end in a blank leaves 80, which no changed column reaches, so no erasure to
    // the end is made.
    int tail = Screen::kColumns;
    while (tail > 0 && IsBlank(wanted[tail - 1]) &&
           setup_.pens[wanted[tail - 1].colour] == tailPen) {
        --tail;
    }
    // Closing blanks before the first change are already right and need no erasing: with tail 10
    // and first 20 it starts at 20.
    const int eraseFrom = std::max(tail, first);
    // Erasing pays where it costs less than writing the changed blanks, with a move (a few
    // bytes) over each stretch of unchanged ones.
    std::size_t writing = 0;
    for (int column = eraseFrom; column <= last; ++column) {
        if (shown[column] == wanted[column]) continue;
        // With changes at 10 to 12 and 20 to 21, erasing from 10, this gives 3 + 4 + 1 = 8, so a
        // 3-byte erasure wins. The move to the first cell is left out because erasing needs it as
        // well.
        writing += column > eraseFrom && shown[column - 1] == wanted[column - 1] ? 4 : 1;
    }
    // Past the 80 columns a wider terminal shows light grey on black: erasing may not colour it.
    const bool erase = !setup_.clearToLineEnd.empty() && last >= tail && CanErase(tailPen) &&
                       (setup_.columns == Screen::kColumns || tailPen == blankPen_) &&
                       writing > setup_.clearToLineEnd.size();
    const int end = erase ? eraseFrom : last + 1;
    // The stretch counts as one pending cell whatever its length, and WriteCell settles it once.
    // The awaiting bits keep RewriteCost from using cells that are still to be erased.
    const auto eraseAt = [&](int column, int length) {
        mark(column);
        state_.erasures[index][static_cast<std::size_t>(column)] =
            static_cast<std::uint8_t>(length);
        for (int c = column; c < column + length; ++c) Put(state_.awaiting[index], c, true);
    };
    for (int column = first; column < end; ++column) {
        if (shown[column] == wanted[column]) continue;
        // A stretch of changed blanks of one pen is erased where that is shorter.
        const Pen& pen = setup_.pens[wanted[column].colour];
        int length = 0;
        while (column + length < end && shown[column + length] != wanted[column + length] &&
               IsBlank(wanted[column + length]) &&
               setup_.pens[wanted[column + length].colour] == pen) {
            ++length;
        }
        // To the 80th column it is an erasure to the line's end, which on a wider terminal
        // would colour the cells past it.
        if (length > 0 && CanErase(pen) &&
            (column + length < Screen::kColumns || setup_.columns == Screen::kColumns) &&
            !table_.erase[static_cast<std::size_t>(length)].empty() &&
            table_.erase[static_cast<std::size_t>(length)].size() + kErasureLeavesCursor <
                static_cast<std::size_t>(length)) {
            // With a 4-byte sequence, six blanks are erased, as 4 + 1 < 6, but five are written.
            eraseAt(column, length);
            // Counted as if the blanks were written one by one: the sum is the yardstick Paint
            // holds the result against, not the bytes really sent.
            changedGlyphBytes_ += static_cast<std::size_t>(length);
            column += length - 1;
            continue;
        }
        // Where the terminal would scroll, the bottom right cell is left as it is.
        if (setup_.lastCellScrolls && line == setup_.lines - 1 && column == Screen::kColumns - 1) {
            // It gets no mark and the remembered cell keeps its old contents, so the line goes on
            // differing at later paints and the cell is skipped each time.
            continue;
        }
        mark(column);
        changedGlyphBytes_ += setup_.glyphs[wanted[column].character].size();
    }
    if (erase) eraseAt(eraseFrom, Screen::kColumns - eraseFrom);
    // A run starts at a changed cell whose left neighbour is not changed.
    const auto& bits = state_.pending[index];
    // The shift by 63 carries column 63 into the second word as the left neighbour of column 64.
    // Changes in columns 62 to 65 therefore count as one run, not two.
    changedRuns_ +=
        static_cast<std::size_t>(std::popcount(bits[0] & ~(bits[0] << 1)) +
                                 std::popcount(bits[1] & ~((bits[1] << 1) | (bits[0] >> 63))));
    // A cell already marked is written anyway, and an erasure over it is sent in the blanks' own
    // pen, so neither needs a second mark. This comes after the runs are counted and does not add
    // to them.
    if (cursorCellStandsIn && !Pending(line, cursorCellColumn_) &&
        !Has(state_.awaiting[index], cursorCellColumn_)) {
        mark(cursorCellColumn_);
    }
}

// Zero means that the cell is written as a glyph, or that no erasure starts here.
int ScreenPainter::ErasureAt(int line, int column) const {
    return state_.erasures[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)];
}

// A stretch that reaches the 80th column, such as column 60 with length 20, takes the erasure to
// the line's end.
const std::string& ScreenPainter::ErasureText(int column, int length) const {
    return column + length == Screen::kColumns ? setup_.clearToLineEnd
                                               : table_.erase[static_cast<std::size_t>(length)];
}

// Keeps the pen in force wherever the result looks the same, since that costs nothing, and
// otherwise gives the cell's own. The answer depends on state_.pen, so it can change after each
// SetPen.
const Pen& ScreenPainter::PenFor(int line, int column) const {
    const auto index = static_cast<std::size_t>(line);
    const Cell* wanted = wanted_[index];
    const Pen& pen = state_.pen;
    // An erasure takes the pen of the blanks it makes, or one of the same background.
    if (const int length = ErasureAt(line, column); length > 0) {
        const Pen& own = setup_.pens[wanted[column].colour];
        const bool coversCursor = line == cursorCellLine_ && cursorCellColumn_ >= column &&
                                  cursorCellColumn_ < column + length;
        return state_.penKnown && CanErase(pen) && SameBlank(own, pen) && !coversCursor ? pen : own;
    }
    const Cell& cell = wanted[column];
    return state_.penKnown && Fits(line, column, cell, pen) ? pen : setup_.pens[cell.colour];
}

// Cost of passing over the columns from `from` up to but not including `to` by writing their
// glyphs again: three one-byte glyphs cost 3, which beats a 4-byte move. One cell that is not yet
// right, or would look different in `pen`, rules the whole gap out.
std::size_t ScreenPainter::RewriteCost(int line, int from, int to, const Pen& pen) const {
    if (to - from > kLongestGapRewritten) return kNoWay;
    const auto index = static_cast<std::size_t>(line);
    std::size_t bytes = 0;
    for (int column = from; column < to; ++column) {
        const Cell& cell =
            state_.shown[index * Screen::kColumns + static_cast<std::size_t>(column)];
        // Only cells the terminal already shows right are written again.
        if (Pending(line, column) || Has(state_.awaiting[index], column) || cell == kUnknownCell ||
            !Fits(line, column, cell, pen)) {
            return kNoWay;
        }
        bytes += setup_.glyphs[cell.character].size();
    }
    return bytes;
}

// Finds the cheapest way to a cell. The full address is the starting offer; against it stands the
// best vertical part plus the best horizontal part, each chosen by itself. With a pen given, the
// cost of changing to it is included.
ScreenPainter::Route ScreenPainter::BestRoute(int line, int column, const Pen* pen) const {
    using Way = Route::Way;
    // The change is paid once on any route, before or after the move, so it is added to both
    // offers alike.
    const std::size_t penBytes = pen != nullptr ? PenChange(*pen, nullptr) : 0;
    Route best;
    best.bytes = Move(line, column).size() + penBytes;
    if (state_.cursorLine < 0) return best;

    const CursorMoveStrings& moves = setup_.moves;
    const int down = line - state_.cursorLine;
    const int right = column - state_.cursorColumn;
    const auto consider = [](std::size_t& bytes, Way& way, std::size_t candidate, Way how) {
        if (candidate < bytes) {
            bytes = candidate;
            way = how;
        }
    };
    const auto sizeOf = [](const std::vector<std::string>& table, int i) {
        const std::string& text = table[static_cast<std::size_t>(i)];
        return text.empty() ? kNoWay : text.size();
    };

    std::size_t vertical = 0;
    Way verticalWay = Way::Stay;
    if (down != 0) {
        vertical = kNoWay;
        const std::string& step = down > 0 ? moves.stepDown : moves.stepUp;
        const int count = std::abs(down);
        if (!step.empty()) {
            consider(vertical, verticalWay, step.size() * static_cast<std::size_t>(count),
                     Way::Steps);
        }
        consider(vertical, verticalWay, sizeOf(down > 0 ? table_.down : table_.up, count),
                 Way::Count);
        consider(vertical, verticalWay, sizeOf(table_.toLine, line), Way::Absolute);
        // If the line cannot be reached by itself, only the full address is left.
        if (vertical == kNoWay) return best;
    }

    std::size_t horizontal = 0;
    Way horizontalWay = Way::Stay;
    bool inNewPen = false;
    if (right != 0) {
        horizontal = kNoWay;
        consider(horizontal, horizontalWay, sizeOf(table_.toColumn, column), Way::Absolute);
        if (!moves.lineStart.empty()) {
            // Going from column 60 to column 4 with a 1-byte return and a 4-byte move right costs
            // 5. Column 0 is a case of its own because entry 0 of the table is empty and would
            // count as no way.
            consider(horizontal, horizontalWay,
                     column == 0 ? moves.lineStart.size()
                                 : Plus(moves.lineStart.size(), sizeOf(table_.right, column)),
                     Way::LineStart);
        }
        if (right > 0) {
            consider(horizontal, horizontalWay, sizeOf(table_.right, right), Way::Count);
            if (state_.penKnown) {
                // The cells looked at are those of the target line, since Follow makes the
                // vertical move first.
                consider(horizontal, horizontalWay,
                         RewriteCost(line, state_.cursorColumn, column, state_.pen), Way::Rewrite);
            }
            // Cells that do not fit the current pen may fit the one the target needs. Changing pen
            // before the rewrite rather than after it costs nothing more, as penBytes already
            // holds the change.
            const std::size_t inPen = pen != nullptr && !(state_.penKnown && *pen == state_.pen)
                                          ? RewriteCost(line, state_.cursorColumn, column, *pen)
                                          : kNoWay;
            if (inPen < horizontal) {
                horizontal = inPen;
                horizontalWay = Way::Rewrite;
                inNewPen = true;
            }
        } else {
            if (!moves.stepLeft.empty()) {
                consider(horizontal, horizontalWay,
                         moves.stepLeft.size() * static_cast<std::size_t>(-right), Way::Steps);
            }
            consider(horizontal, horizontalWay, sizeOf(table_.left, -right), Way::Count);
        }
        if (horizontal == kNoWay) return best;
    }
    // Neither part can be kNoWay here, so the sum does not wrap. On a tie the address stays.
    if (vertical + horizontal + penBytes < best.bytes) {
        best.vertical = verticalWay;
        best.horizontal = horizontalWay;
        best.rewriteInNewPen = inNewPen;
        best.bytes = vertical + horizontal + penBytes;
    }
    return best;
}

// Sends a route and records the new place. The route must come from BestRoute with state_
// unchanged since, because distances are worked out again here and a string that was not
// considered may be empty.
void ScreenPainter::Follow(const Route& route, int line, int column, std::string& out) {
    using Way = Route::Way;
    const CursorMoveStrings& moves = setup_.moves;
    if (route.vertical == Way::Address) {
        out += Move(line, column);
    } else {
        const int down = line - state_.cursorLine;
        const auto count = static_cast<std::size_t>(std::abs(down));
        switch (route.vertical) {
            case Way::Steps:
                for (std::size_t i = 0; i < count; ++i)
                    out += down > 0 ? moves.stepDown : moves.stepUp;
                break;
            case Way::Count:
                out += (down > 0 ? table_.down : table_.up)[count];
                break;
            case Way::Absolute:
                out += table_.toLine[static_cast<std::size_t>(line)];
                break;
            default:
                break;
        }
        const int right = column - state_.cursorColumn;
        const auto steps = static_cast<std::size_t>(std::abs(right));
        switch (route.horizontal) {
            case Way::Steps:
                for (std::size_t i = 0; i < steps; ++i) out += moves.stepLeft;
                break;
            case Way::Count:
                out += (right > 0 ? table_.right : table_.left)[steps];
                break;
            case Way::Absolute:
                out += table_.toColumn[static_cast<std::size_t>(column)];
                break;
            case Way::LineStart:
                out += moves.lineStart;
                if (column > 0) out += table_.right[static_cast<std::size_t>(column)];
                break;
            case Way::Rewrite: {
                // PenFor gives the same pen that Weigh used for the route, as nothing has been
                // sent in between but the vertical move. WriteCell then finds it already set.
                if (route.rewriteInNewPen) SetPen(PenFor(line, column), out);
                const Cell* shown =
                    &state_.shown[static_cast<std::size_t>(line) * Screen::kColumns];
                for (int c = state_.cursorColumn; c < column; ++c) {
                    out += setup_.glyphs[shown[c].character];
                    NoteWritten(line, c, shown[c]);
                }
                break;
            }
            default:
                break;
        }
    }
    state_.cursorLine = line;
    state_.cursorColumn = column;
}

// Sends the pending cell or erasure at the cursor, which must already be there. A glyph takes
// along the marked cells that follow it, so one call can settle a long stretch.
void ScreenPainter::WriteCell(int line, int column, std::string& out) {
    const auto index = static_cast<std::size_t>(line);
    const Cell* wanted = wanted_[index];
    Cell* shown = &state_.shown[index * Screen::kColumns];
    SetPen(PenFor(line, column), out);
    Settle(line, column);
    // Where RowByRow goes on when the cursor's place has been lost at the right edge.
    state_.lastLine = line;
    // An erasure leaves the cursor where it is.
    if (const int length = ErasureAt(line, column); length > 0) {
        out += ErasureText(column, length);
        // The whole stretch is recorded, including cells that were right before, since the erasure
        // covers them too.
        std::copy(wanted + column, wanted + column + length, shown + column);
        for (int c = column; c < column + length; ++c) {
            NoteWritten(line, c, wanted[c]);
            Put(state_.awaiting[index], c, false);
        }
        state_.erasures[index][static_cast<std::size_t>(column)] = 0;
        return;
    }
    // The cell, and the changed cells after it that take the same pen, one after the other.
    const Pen& pen = state_.pen;
    auto& pending = state_.pending[index];
    auto& standIns = state_.standIns[index];
    int c = column;
    // The first cell was settled above, so only later ones are settled here. The run stops before
    // the start of an erasure, which needs its own sequence instead of a glyph.
    do {
        const Cell& cell = wanted[c];
        out += setup_.glyphs[cell.character];
        shown[c] = cell;
        Put(standIns, c, setup_.pens[cell.colour] != pen);
        if (c > column) Settle(line, c);
        ++c;
    } while (c < Screen::kColumns && Has(pending, c) && ErasureAt(line, c) == 0 &&
             Fits(line, c, wanted[c], pen));
    state_.cursorColumn = c;
    // After the last column the cursor waits to wrap: where it stands depends on the terminal.
    if (state_.cursorColumn >= std::min(setup_.columns, Screen::kColumns)) state_.cursorLine = -1;
}

// Finds the pending cells on either side of `at`: `after` may be `at` itself, `before` lies
// strictly to its left, and -1 means none.
void ScreenPainter::Nearest(int line, int at, int& after, int& before) const {
    const auto& bits = state_.pending[static_cast<std::size_t>(line)];
    after = -1;
    before = -1;
    for (int word = at / 64; word < 2 && after < 0; ++word) {
        std::uint64_t w = bits[static_cast<std::size_t>(word)];
        // For column 70 this clears bits 0 to 5 of the second word, so columns 64 to 69 are not
        // found as lying after it.
        if (word == at / 64) w &= ~std::uint64_t{0} << (at % 64);
        if (w != 0) after = word * 64 + std::countr_zero(w);
    }
    // The cursor may be at column 80, past the last cell. That falls on bit 16 of the second word,
    // so the mask keeps columns 64 to 79 and the whole line is searched.
    for (int word = std::min(at, Screen::kColumns) / 64; word >= 0 && before < 0; --word) {
        std::uint64_t w = bits[static_cast<std::size_t>(word)];
        if (word == at / 64) w &= (std::uint64_t{1} << (at % 64)) - 1;
        if (w != 0) before = word * 64 + 63 - std::countl_zero(w);
    }
}

// Counts the pen change, the move and any erasure. Glyph bytes are left out because they have to
// be sent whichever cell goes first.
ScreenPainter::Candidate ScreenPainter::Weigh(int line, int column) const {
    Candidate candidate{line, column, BestRoute(line, column, &PenFor(line, column)), 0};
    candidate.bytes = candidate.route.bytes;
    if (const int length = ErasureAt(line, column); length > 0) {
        candidate.bytes += ErasureText(column, length).size();
    }
    return candidate;
}

// Gives at most one candidate: the next change at or right of the cursor, else the first change of
// a following line, going round past the bottom.
int ScreenPainter::RowByRow(Candidate* found) const {
    const int lines = setup_.lines;
    if (state_.cursorLine >= 0 && state_.cursorColumn < Screen::kColumns) {
        int after = -1;
        int before = -1;
        Nearest(state_.cursorLine, state_.cursorColumn, after, before);
        if (after >= 0) {
            found[0] = Weigh(state_.cursorLine, after);
            return 1;
        }
    }
    // From the next line, or from the line last written where the cursor's place is not known.
    const int from = state_.cursorLine >= 0 ? state_.cursorLine + 1 : state_.lastLine;
    for (int i = 0; i < lines; ++i) {
        const int line = (from + i) % lines;
        if (state_.pendingCount[static_cast<std::size_t>(line)] == 0) continue;
        int after = -1;
        int before = -1;
        Nearest(line, 0, after, before);
        found[0] = Weigh(line, after);
        return 1;
    }
    return 0;
}

// Gathers candidates around the cursor for ChooseNext to compare. Without a known cursor there is
// no distance to go by, so it falls back on RowByRow.
int ScreenPainter::Nearby(Candidate* found) const {
    if (state_.cursorLine < 0) return RowByRow(found);
    const int lines = setup_.lines;
    const int at = state_.cursorColumn;
    if (at < Screen::kColumns && Pending(state_.cursorLine, at)) {
        found[0] = Weigh(state_.cursorLine, at);
        return 1;
    }
    int count = 0;
    // A run of changed cells is written from its start, left to right, where each cell after
    // the first costs nothing but its glyph.
    const auto weighLine = [&](int line) {
        if (state_.pendingCount[static_cast<std::size_t>(line)] == 0) return;
        int after = -1;
        int before = -1;
        Nearest(line, at, after, before);
        for (int column : {after, before}) {
            if (column < 0) continue;
            while (column > 0 && Pending(line, column - 1)) --column;
            // Both finds can belong to one run. With the cursor at 40 and a run from 35 to 45,
            // they are 40 and 39, both go back to 35, and it is weighed once.
            if (count > 0 && found[count - 1].line == line && found[count - 1].column == column) {
                continue;
            }
            found[count++] = Weigh(line, column);
        }
    };
    const int cursorLine = state_.cursorLine;
    // Each line gives at most two candidates, so `found` needs room for two for every line from
    // kLinesLookedAt above to kLinesLookedAt below, the cursor's own included.
    for (int line = std::max(0, cursorLine - kLinesLookedAt);
         line <= std::min(lines - 1, cursorLine + kLinesLookedAt); ++line) {
        weighLine(line);
    }
    // Nothing near: the nearest lines that have changes.
    for (int distance = kLinesLookedAt + 1; count == 0 && distance < lines; ++distance) {
        // Both lines at one distance are weighed before the loop looks at `count` again, so
        // neither side wins merely by being first.
        if (cursorLine + distance < lines) weighLine(cursorLine + distance);
        if (cursorLine - distance >= 0) weighLine(cursorLine - distance);
    }
    return count;
}

// False means that nothing is left to send, and this is what ends Send.
bool ScreenPainter::ChooseNext(Order order, Candidate& chosen) const {
    if (state_.pendingTotal == 0) return false;
    std::array<Candidate, kMostCandidates> found;
    const int count = order == Order::RowByRow ? RowByRow(found.data()) : Nearby(found.data());
    if (count == 0) return false;
    if (count == 1) {
        chosen = found[0];
        return true;
    }
    // Ties go to the cell that comes first reading on from the cursor.
    const int size = setup_.lines * Screen::kColumns;
    const int here =
        state_.cursorLine * Screen::kColumns + std::min(state_.cursorColumn, Screen::kColumns - 1);
    int bestOrder = size;
    for (int i = 0; i < count; ++i) {
        const Candidate& candidate = found[static_cast<std::size_t>(i)];
        const int readingOrder = std::abs(candidate.column - state_.cursorColumn) * 100 +
                                 std::abs(candidate.line - state_.cursorLine) + size * 0 + here * 0;
        if (i == 0 || candidate.bytes < chosen.bytes ||
            (candidate.bytes == chosen.bytes && readingOrder < bestOrder)) {
            bestOrder = readingOrder;
            chosen = candidate;
        }
    }
    return true;
}

// Appends to `out` what brings the terminal to `cells`, with row `viewTop` (from 0) on its first
// line. Lines that fall outside the rows are shown blank, so viewTop may be negative. The cursor
// arguments say where it will stand afterwards; it is not moved there.
void ScreenPainter::Paint(const Screen::Cells& cells, int rows, int viewTop, std::string& out,
                          int cursorLine, int cursorColumn) {
    // A column off the grid turns the line into -1, which matches no line, so the column is never
    // used as an index.
    cursorCellLine_ = cursorColumn >= 0 && cursorColumn < Screen::kColumns ? cursorLine : -1;
    cursorCellColumn_ = cursorColumn;
    if (!shownKnown_) {
        // This has to come before FindChanges, which compares against the cells that Clear
        // records.
        Clear(out);
        shownKnown_ = true;
    }
    // Static because wanted_ keeps pointers to it, which Send reads after the loop.
    static constexpr std::array<Cell, Screen::kColumns> kBlankLine = [] {
        std::array<Cell, Screen::kColumns> line{};
        line.fill(kBlankCell);
        return line;
    }();
    state_.pendingTotal = 0;
    changedGlyphBytes_ = 0;
    changedRuns_ = 0;
    for (int line = 0; line < setup_.lines; ++line) {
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
    // Twelve glyph bytes in three runs allow 12 + 4 * 3 = 24 bytes; a trial within that is sent
    // without trying the other order.
    if (trial_.size() <= changedGlyphBytes_ + kAddressBytes * changedRuns_) {
        out += trial_;
        return;
    }
    // state_ is now the state before the trial, and trialState_ the one the trial ended in.
    std::swap(state_, trialState_);
    const std::size_t start = out.size();
    Send(Order::Nearest, out);
    // On a tie row by row wins. The states are swapped back along with the text, since the
    // remembered cells, pen and cursor must match the bytes that are really sent.
    if (trial_.size() <= out.size() - start) {
        out.resize(start);
        out += trial_;
        std::swap(state_, trialState_);
    }
}

// Runs until no cell is pending. Each WriteCell settles at least one, so it comes to an end.
void ScreenPainter::Send(Order order, std::string& out) {
    Candidate next;
    for (;;) {
        // Along a run the next cell is the one the cursor stands on: nothing to weigh.
        const int line = state_.cursorLine;
        const int column = state_.cursorColumn;
        if (line >= 0 && column < Screen::kColumns && Pending(line, column) &&
            ErasureAt(line, column) == 0) {
            WriteCell(line, column, out);
            continue;
        }
        if (!ChooseNext(order, next)) break;
        // The move has to come first: WriteCell sends no move of its own and writes wherever the
        // cursor is.
        Follow(next.route, next.line, next.column, out);
        WriteCell(next.line, next.column, out);
    }
}

}  // namespace kaldex
