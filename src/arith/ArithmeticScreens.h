#pragma once
// The screens of the arithmetic menu's division, power and substitution items: each runs its
// operation on f (location 1) and g (location 2) into location 3 and shows the result with its
// classification. The menu draws the title with the item's subtitle before calling them.

namespace kaldex {

struct Kaldex;

// f / g: quotient into location 3, remainder into location 4. A zero divisor shows
// "Undefined" or "Indeterminate" and leaves location 3 empty afterwards.
void DivisionScreen(Kaldex& kaldex);

// Asks for a power within the bound for f and shows f^p in location 3; location 2 is used as
// work space and left empty.
void PowerScreen(Kaldex& kaldex);

// f[g(x)] into location 3, location 4 as work space; a constant g is evaluated instead.
void SubstitutionScreen(Kaldex& kaldex);

}  // namespace kaldex
