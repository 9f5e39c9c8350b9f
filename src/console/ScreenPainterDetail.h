#pragma once
// What the painter's three stages share (finding the changed cells, choosing the way to each,
// writing them): the stand-in cells, the bits kept per line, and how a blank shows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "console/ScreenPainter.h"

namespace kaldex::painter {

// Stands for a cell whose contents on the terminal are not known: no screen cell has bit 7 of
// its colour set, so it differs from every one of them.
inline constexpr Cell kUnknownCell{0, 0x80};
inline constexpr Cell kBlankCell{' ', 0x07};

// The cost of a way the terminal does not have.
inline constexpr std::size_t kNoWay = std::numeric_limits<std::size_t>::max();

// An erasure of a stretch leaves the cursor at its start: it pays only where it saves more than
// the longer move that follows may cost.
inline constexpr std::size_t kErasureLeavesCursor = 1;
// About what a short cursor move costs, in bytes.
inline constexpr std::size_t kAddressBytes = 4;

inline bool Reversed(const Pen& pen) {
    return (pen.attributes & Pen::kReverse) != 0;
}

// A blank written in `pen` shows as one written in `own`: only its background is seen.
inline bool SameBlank(const Pen& own, const Pen& pen) {
    return !Reversed(own) && !Reversed(pen) && own.background == pen.background;
}

inline bool Has(const std::array<std::uint64_t, 2>& bits, int column) {
    return ((bits[static_cast<std::size_t>(column / 64)] >> (column % 64)) & 1U) != 0;
}

inline void Put(std::array<std::uint64_t, 2>& bits, int column, bool on) {
    const std::uint64_t bit = std::uint64_t{1} << (column % 64);
    std::uint64_t& word = bits[static_cast<std::size_t>(column / 64)];
    word = on ? word | bit : word & ~bit;
}

}  // namespace kaldex::painter
