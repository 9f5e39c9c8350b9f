#pragma once
// The bytes of code page 437 that typed answers give a meaning of their own.

namespace kaldex {

// Stands in an answer for a typed character the code page has no byte for (■): it shows that
// something was typed there, and no reader of an answer accepts it, so the answer is refused
// rather than read as something other than what was typed.
inline constexpr char kUnreadableCharacter = '\xFE';

// ², which a typed polynomial reads as the power 2.
inline constexpr char kSuperscriptTwo = '\xFD';

}  // namespace kaldex
