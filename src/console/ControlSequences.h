#pragma once
// Where the escape sequences and multibyte characters of terminal output end, so that output
// cut short (a terminal that stops taking it) can be cut where a terminal will not take what
// follows for part of what came before.

#include <cstddef>
#include <string_view>

namespace kaldex {

// The first place at or after `at` in `bytes` that is not inside an escape sequence (CSI, OSC,
// DCS, a character set choice and the like) or a UTF-8 character begun before `at`; `at`
// itself when it is not inside one, the end of `bytes` when what began is not finished there.
std::size_t SequenceBoundaryFrom(std::string_view bytes, std::size_t at);

}  // namespace kaldex
