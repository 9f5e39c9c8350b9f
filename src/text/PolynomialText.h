#pragma once
// The algebraic text form of a stored polynomial, highest power first, laid out so that no term
// is split across an 80-column line (also after a prefix printed before it on the same line); and
// the general-form template shown above the grid editor.

#include <string>
#include <string_view>

#include "store/PolynomialStore.h"

namespace kaldex {

// "" for an empty location, "Indeterminate" / "Undefined" for tags "I" / "U". Fitted as printed
// from column 1: the form export files hold.
std::string PolynomialText(const PolynomialStore& store, int location);
// The text that a screen prints from column 1: the prefix ("f(x) = ", or all of a line so far)
// followed by the text form, fitted from the column where the prefix ends so that no term is
// split across screen lines. Only the prefix for an empty location.
std::string PolynomialLine(std::string_view prefix, const PolynomialStore& store, int location);
// Under a typed polynomial's text: the line saying that its location keeps coefficients a double
// does not hold, beside their rounded doubles; empty when it keeps none.
std::string KeptValuesLine(const PolynomialStore& store, int location);
// For degree 3: "a(3)x^3 + a(2)x^2 + a(1)x + a(0)".
std::string GeneralFormText(int degree);
// The prefix and the general form, fitted as PolynomialLine fits the text form.
std::string GeneralFormLine(std::string_view prefix, int degree);
// Appends a term, first padding the text to the next 80-column line when the term would not fit.
void AppendFitted(std::string& text, std::string_view term);

}  // namespace kaldex
