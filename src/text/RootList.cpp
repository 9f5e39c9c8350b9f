#include "text/RootList.h"

#include <cmath>

#include "text/NumberText.h"

namespace kaldex {

std::string RootText(const RootEntry& root) {
    std::string text = "x =";
    if (root.real != 0.0 || root.imaginary == 0.0) {
        const std::string real = NumberText(root.real);
        text += " " + (real[0] == ' ' ? real.substr(1) : real);
    }
    if (root.imaginary > 0.0) text += " + " + NumberText(root.imaginary).substr(1) + "i";
    if (root.imaginary < 0.0) text += " - " + NumberText(std::fabs(root.imaginary)).substr(1) + "i";
    return text;
}

}  // namespace kaldex
