#pragma once
// Entering a polynomial typed as one line of text, such as `3x^2 - 2x + 1`, or pasted from an
// export file.

namespace kaldex {

struct Kaldex;

// Asks the location (and whether to overwrite the polynomial there), then the line; a line that
// cannot be read is answered with what was expected where, and asked again with the text kept.
// An empty line changes nothing.
void InputAsText(Kaldex& kaldex);

}  // namespace kaldex
