#pragma once
// The powers of ten a 64-bit word holds, for exact decimal arithmetic in machine words.

#include <array>
#include <cstdint>

namespace kaldex {

// 10^0 to 10^19.
inline constexpr std::array<std::uint64_t, 20> kWordPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
    return powers;
}();

}  // namespace kaldex
