#pragma once
// The export line of a polynomial: its algebraic text without blanks, with the exponent form of
// coefficients written as explicit powers of ten («1.5D+20x^2» becomes «1.5*10^(+20)*x^2»), for
// other programs to read. Also the whole export file, one quoted line per user location in use.

#include <string>
#include <string_view>

#include "store/PolynomialStore.h"

namespace kaldex {

// Rewrites a text made by PolynomialText.
std::string ExportText(std::string_view polynomialText);

// Every user location in use, ascending, as its quoted export line ending in CR LF.
std::string ExportFileText(const PolynomialStore& store);

}  // namespace kaldex
