#pragma once
// What the export writes for other programs to read: a polynomial's text with its blanks taken
// out and each D exponent spelled as a product with a power of ten, since other programs do not
// read the D ("1.5D+20x^2" turns into "1.5*10^(+20)*x^2"); and the whole file, one quoted line
// for each user location in use.

#include <string>
#include <string_view>

#include "store/PolynomialStore.h"

namespace kaldex {

// Rewrites a text made by PolynomialText.
std::string ExportText(std::string_view polynomialText);

// Every user location in use, ascending, as its quoted export line ending in CR LF.
std::string ExportFileText(const PolynomialStore& store);

}  // namespace kaldex
