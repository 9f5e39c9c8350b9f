/*
 * Builds a root's text from the number texts of its parts, so that signs and zeros are judged by
 * characters and values beyond a double pass through unchanged.
 */
#include "text/RootList.h"

#include "text/NumberText.h"

namespace kaldex {

std::string RootText(const RootEntry& root) {
    return RootTextOfParts(NumberText(root.real), NumberText(root.imaginary));
}

std::string RootTextOfParts(std::string_view real, std::string_view imaginary) {
    std::string text = "x =";
    const bool imaginaryZero = imaginary == " 0";
    // A zero real part is dropped unless the imaginary part is zero too, which leaves "x = 0".
    if (real != " 0" || imaginaryZero) {
        text += ' ';
        text += real.front() == ' ' ? real.substr(1) : real;
    }
    if (!imaginaryZero) {
        text += imaginary.front() == '-' ? " - " : " + ";
        text += imaginary.substr(1);
        text += 'i';
    }
    return text;
}

}  // namespace kaldex
