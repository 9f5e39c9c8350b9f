#pragma once
// The algebraic text form of a stored polynomial, highest power first, laid out so that no term
// is split across an 80-column line; and the general-form template shown above the grid editor.

#include <string>
#include <string_view>

#include "store/PolynomialStore.h"

namespace kaldex {

// "" for an empty location, "Indeterminate" / "Undefined" for tags "I" / "U".
std::string PolynomialText(const PolynomialStore& store, int location);
// «a(3)x^3 + a(2)x^2 + a(1)x + a(0)».
std::string GeneralFormText(int degree);
// Appends a term, first padding the text to the next 80-column line when the term would not fit.
void AppendFitted(std::string& text, std::string_view term);

}  // namespace kaldex
