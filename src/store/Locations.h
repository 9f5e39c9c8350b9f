#pragma once
// The store's locations by what they hold. Locations 0 to 10 are the user's: the arithmetic and
// calculus screens read f and g there and write their result, and a division its remainder.
// Locations 11 to 13 are work space for the routines that need room of their own; no screen
// shows them and no save file keeps them.

namespace kaldex {

inline constexpr int kLocationCount = 14;
inline constexpr int kUserLocationCount = 11;  // locations 0..10

inline constexpr int kF = 1;          // the polynomial every operation starts from
inline constexpr int kG = 2;          // the second polynomial of a two-polynomial operation
inline constexpr int kResult = 3;     // where the operations put what they compute
inline constexpr int kRemainder = 4;  // the remainder of a division

inline constexpr int kWork11 = 11;
inline constexpr int kWork12 = 12;
inline constexpr int kWork13 = 13;

}  // namespace kaldex
