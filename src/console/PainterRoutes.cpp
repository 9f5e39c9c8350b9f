// The painter's second stage: which changed cell to write next, and the cheapest way for the
// cursor to get there (a move of the terminal's, or the cells in between written again).

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/ScreenPainter.h"
#include "console/ScreenPainterDetail.h"

namespace kaldex {

using namespace painter;

namespace {

// Unchanged cells written again to reach a changed one: longer gaps always cost more than a move.
constexpr int kLongestGapRewritten = 10;

// Adds two costs without losing kNoWay. The searches below start from kNoWay and accept only what
// is smaller, so it must exceed real costs, and a plain sum with it could wrap round to a small
// number.
std::size_t Plus(std::size_t a, std::size_t b) {
    return a == kNoWay || b == kNoWay ? kNoWay : a + b;
}

}  // namespace

// Adds up the bytes of the glyphs from one column up to, but not including, another, as written in
// the given pen; one unsuitable cell rules out the whole stretch. Callers ask only for moves to
// the right, as an empty or backward range would cost 0.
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

namespace {

// Keeps the cheaper of the way found so far and a candidate.
template <class Way>
void Consider(std::size_t& bytes, Way& way, std::size_t candidate, Way how) {
    // The comparison is strict, so on a tie the way considered first stays, and the order of the
    // calls decides.
    if (candidate < bytes) {
        bytes = candidate;
        way = how;
    }
}

// An empty entry means there is no such sequence; its size of 0 would otherwise make the move look
// free.
std::size_t SizeOf(const std::vector<std::string>& table, int i) {
    const std::string& text = table[static_cast<std::size_t>(i)];
    return text.empty() ? kNoWay : text.size();
}

}  // namespace

// Compares repeated single steps, one counted move and a move to an absolute line. Two lines down
// with a one-byte step cost 2. The cursor's line must be known, which BestRoute checks first; the
// result is kNoWay where none of the three exists.
std::size_t ScreenPainter::VerticalRoute(int line, Route::Way& way) const {
    using Way = Route::Way;
    way = Way::Stay;
    const int down = line - state_.cursorLine;
    if (down == 0) return 0;
    const CursorMoveStrings& moves = setup_.moves;
    std::size_t vertical = kNoWay;
    const std::string& step = down > 0 ? moves.stepDown : moves.stepUp;
    const int count = std::abs(down);
    if (!step.empty()) {
        Consider(vertical, way, step.size() * static_cast<std::size_t>(count), Way::Steps);
    }
    Consider(vertical, way, SizeOf(down > 0 ? table_.down : table_.up, count), Way::Count);
    Consider(vertical, way, SizeOf(table_.toLine, line), Way::Absolute);
    return vertical;
}

// Prices the move along the line and fills in only the horizontal part of the route. The pen is
// that of the target cell, or null when there is none to prepare for.
std::size_t ScreenPainter::HorizontalRoute(int line, int column, const Pen* pen,
                                           Route& route) const {
    using Way = Route::Way;
    route.horizontal = Way::Stay;
    route.rewriteInNewPen = false;
    const int right = column - state_.cursorColumn;
    if (right == 0) return 0;
    const CursorMoveStrings& moves = setup_.moves;
    std::size_t horizontal = kNoWay;
    Way& way = route.horizontal;
    Consider(horizontal, way, SizeOf(table_.toColumn, column), Way::Absolute);
    // Going back to the line's start and then right again depends on the second move too, unless
    // the target is column 0; Plus rules the way out where the table has no move that far.
    if (!moves.lineStart.empty()) {
        Consider(horizontal, way,
                 column == 0 ? moves.lineStart.size()
                             : Plus(moves.lineStart.size(), SizeOf(table_.right, column)),
                 Way::LineStart);
    }
    // Moves to the left end here, because writing cells again only carries the cursor to the
    // right.
    if (right < 0) {
        if (!moves.stepLeft.empty()) {
            Consider(horizontal, way, moves.stepLeft.size() * static_cast<std::size_t>(-right),
                     Way::Steps);
        }
        Consider(horizontal, way, SizeOf(table_.left, -right), Way::Count);
        return horizontal;
    }
    Consider(horizontal, way, SizeOf(table_.right, right), Way::Count);
    if (state_.penKnown) {
        Consider(horizontal, way, RewriteCost(line, state_.cursorColumn, column, state_.pen),
                 Way::Rewrite);
    }
    // The cells in between may fit the target's pen where they do not fit the present one.
    // Switching early adds nothing here, since BestRoute charges the pen change to every route
    // anyway.
    const std::size_t inPen = pen != nullptr && !(state_.penKnown && *pen == state_.pen)
                                  ? RewriteCost(line, state_.cursorColumn, column, *pen)
                                  : kNoWay;
    if (inPen < horizontal) {
        horizontal = inPen;
        way = Way::Rewrite;
        route.rewriteInNewPen = true;
    }
    return horizontal;
}

ScreenPainter::Route ScreenPainter::BestRoute(int line, int column, const Pen* pen) const {
    const std::size_t penBytes = pen != nullptr ? PenChange(*pen, nullptr) : 0;
    Route best;
    // The full address is the route to beat and the only one that does not depend on where the
    // cursor is, so each early return below falls back on it.
    best.bytes = Move(line, column).size() + penBytes;
    if (state_.cursorLine < 0) return best;
    Route::Way verticalWay = Route::Way::Stay;
    const std::size_t vertical = VerticalRoute(line, verticalWay);
    // Both parts must be ruled out separately, because the sum below is a plain addition that does
    // not respect kNoWay.
    if (vertical == kNoWay) return best;
    Route along;
    const std::size_t horizontal = HorizontalRoute(line, column, pen, along);
    if (horizontal == kNoWay) return best;
    // The pen's bytes are on both sides and do not decide here, but they stay in the total because
    // ChooseNext compares cells that may need different pens.
    if (vertical + horizontal + penBytes < best.bytes) {
        best.vertical = verticalWay;
        best.horizontal = along.horizontal;
        best.rewriteInNewPen = along.rewriteInNewPen;
        best.bytes = vertical + horizontal + penBytes;
    }
    return best;
}

// Appends the route's bytes and moves the recorded cursor to the target, without writing the
// target cell itself. The distances are worked out again from the recorded cursor, so it must not
// have changed since the route was chosen.
void ScreenPainter::Follow(const Route& route, int line, int column, std::string& out) {
    using Way = Route::Way;
    const CursorMoveStrings& moves = setup_.moves;
    if (route.vertical == Way::Address) {
        out += Move(line, column);
    } else {
        const int down = line - state_.cursorLine;
        const auto count = static_cast<std::size_t>(std::abs(down));
        // The vertical part comes first: a rewrite writes cells of the target line, so the cursor
        // must already be on it.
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
                // The switch has to precede the first glyph, as the cells were priced in this pen.
                // It is the pen of the target cell, the one Weigh passes to BestRoute.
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
    // Recorded only now, since the distances and the rewrite loop above start from the old
    // position.
    state_.cursorLine = line;
    state_.cursorColumn = column;
}

// Searches the line's bits, 64 columns to a word, for the first pending column at or after the
// given one and the last strictly before it; -1 means none.
void ScreenPainter::Nearest(int line, int at, int& after, int& before) const {
    const auto& bits = state_.pending[static_cast<std::size_t>(line)];
    after = -1;
    before = -1;
    for (int word = at / 64; word < 2 && after < 0; ++word) {
        std::uint64_t w = bits[static_cast<std::size_t>(word)];
        // Clears the columns left of the start in its own word only. For column 70, bits 0 to 5 of
        // the second word go, which are columns 64 to 69.
        if (word == at / 64) w &= ~std::uint64_t{0} << (at % 64);
        if (w != 0) after = word * 64 + std::countr_zero(w);
    }
    for (int word = std::min(at, Screen::kColumns) / 64; word >= 0 && before < 0; --word) {
        std::uint64_t w = bits[static_cast<std::size_t>(word)];
        // Keeps only the columns below the start: for 70 the mask is 0x3F, columns 64 to 69. At 64
        // the mask is 0 and the search passes on to the first word.
        if (word == at / 64) w &= (std::uint64_t{1} << (at % 64)) - 1;
        // Finds the highest bit set: bit 5 of the second word has 58 zeros above it, and 64 + 63 -
        // 58 = 69.
        if (w != 0) before = word * 64 + 63 - std::countl_zero(w);
    }
}

// Prices a cell as the route to it, pen included, plus the erasure sequence where one starts
// there. The glyph of an ordinary cell is not counted.
ScreenPainter::Candidate ScreenPainter::Weigh(int line, int column) const {
    Candidate candidate{line, column, BestRoute(line, column, &PenFor(line, column)), 0};
    candidate.bytes = candidate.route.bytes;
    if (const int length = ErasureAt(line, column); length > 0) {
        candidate.bytes += ErasureText(column, length).size();
    }
    return candidate;
}

// Gives at most one candidate: the next change to the right on the cursor's line, or else the
// leftmost change of the next line that has one.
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
        // This relies on pendingCount agreeing with the bits: a line counted as changed must have
        // one set, or the column would be -1.
        found[0] = Weigh(line, after);
        return 1;
    }
    return 0;
}

// Collects candidates around the cursor for ChooseNext to compare, up to two from each line it
// looks at; the caller's array must have room for them all.
int ScreenPainter::Nearby(Candidate* found) const {
    if (state_.cursorLine < 0) return RowByRow(found);
    const int lines = setup_.lines;
    const int at = state_.cursorColumn;
    // A change right under the cursor needs no move and is taken without comparison, which keeps a
    // run going once it has begun.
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
            // Both searches can end in the same run: with columns 10 to 20 changed and the cursor
            // at 15, they find 15 and 14, and both walk back to 10. It is weighed once.
            if (count > 0 && found[count - 1].line == line && found[count - 1].column == column) {
                continue;
            }
            found[count++] = Weigh(line, column);
        }
    };
    const int cursorLine = state_.cursorLine;
    for (int line = std::max(0, cursorLine - kLinesLookedAt);
         line <= std::min(lines - 1, cursorLine + kLinesLookedAt); ++line) {
        weighLine(line);
    }
    // Nothing near: the nearest lines that have changes.
    for (int distance = kLinesLookedAt + 1; count == 0 && distance < lines; ++distance) {
        // Both lines at the same distance are weighed before the loop looks at the count, so a
        // change above competes with one below.
        if (cursorLine + distance < lines) weighLine(cursorLine + distance);
        if (cursorLine - distance >= 0) weighLine(cursorLine - distance);
    }
    return count;
}

// Picks the next cell without writing anything or moving the cursor. It returns false and leaves
// the chosen candidate untouched when nothing is pending.
bool ScreenPainter::ChooseNext(Order order, Candidate& chosen) const {
    if (state_.pendingTotal == 0) return false;
    std::array<Candidate, kMostCandidates> found;
    const int count = order == Order::RowByRow ? RowByRow(found.data()) : Nearby(found.data());
    if (count == 0) return false;
    if (count == 1) {
        chosen = found[0];
        return true;
    }
    // Of the cheapest, the one nearest the cursor's column, then nearest its line: the next cell
    // of a column of changes before a cell of another column on the same line.
    int bestNearness = 0;
    for (int i = 0; i < count; ++i) {
        const Candidate& candidate = found[static_cast<std::size_t>(i)];
        // One column outweighs any line distance below 100: a cell three lines away in the
        // cursor's column scores 3, one a column aside on the same line scores 100, and the first
        // wins at equal cost.
        const int nearness = std::abs(candidate.column - state_.cursorColumn) * 100 +
                             std::abs(candidate.line - state_.cursorLine);
        // The first candidate is taken unconditionally, because what the caller passed in is no
        // cost to compare with.
        if (i == 0 || candidate.bytes < chosen.bytes ||
            (candidate.bytes == chosen.bytes && nearness < bestNearness)) {
            bestNearness = nearness;
            chosen = candidate;
        }
    }
    return true;
}

}  // namespace kaldex
