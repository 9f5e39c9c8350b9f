#include "text/RootList.h"

#include <cmath>

#include "text/NumberText.h"

namespace kaldex {

std::string RootText(const RootEntry& root) {
    std::string text = "x =";
    if (root.real != 0.0 || root.imaginary == 0.0) {
        text += " " + WithoutLeadingBlank(NumberText(root.real));
    }
    if (root.imaginary > 0.0) text += " + " + WithoutLeadingBlank(NumberText(root.imaginary)) + "i";
    if (root.imaginary < 0.0)
        text += " - " + WithoutLeadingBlank(NumberText(std::fabs(root.imaginary))) + "i";
    return text;
}

}  // namespace kaldex
