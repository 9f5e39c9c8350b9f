#pragma once
// What the questions that take a polynomial typed as one line share: a refusal marked where it
// was typed (a marker under the column where reading stopped, with what was expected there, and
// the line given back for mending with the cursor at the mark), and the polynomial read stored.

#include <string_view>

#include "console/Screen.h"
#include "store/PolynomialStore.h"
#include "text/TypedPolynomial.h"
#include "ui/LineEditor.h"

namespace kaldex {

// `line` was edited after `prompt` and "? " from screen column `start`, wrapping at column 80 as
// it was echoed; writes the marker's line under it and puts the line's cursor at the marker.
void MarkRefusal(Screen& screen, int start, std::string_view prompt, const TypedPolynomial& refused,
                 LineState& line);

// Stores the polynomial read in the location as an entry leaves it (EnteredLocation), with the
// exact values it was computed as.
void StoreTypedPolynomial(PolynomialStore& store, int location, const TypedPolynomial& typed);

}  // namespace kaldex
