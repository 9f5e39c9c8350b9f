#include "files/ExportText.h"

#include "files/SaveFile.h"
#include "text/PolynomialText.h"

namespace kaldex {

std::string ExportText(std::string_view text) {
    // An exponent is "D", a sign and two or three digits; `DBefore(k, d)` says whether the
    // character d places before position k (counted from 0) is that "D".
    const auto dBefore = [text](std::size_t k, std::size_t distance) {
        return k >= distance && text[k - distance] == 'D';
    };
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == 'D') {
            out += "*10^(";
        } else if (c == 'x') {
            out += k >= 5 && (dBefore(k, 4) || dBefore(k, 5)) ? ")*x" : "x";
        } else if (c != ' ') {
            out += c;
            if (k + 1 == text.size() && (dBefore(k, 3) || dBefore(k, 4))) out += ')';
        }
    }
    return out;
}

std::string ExportFileText(const PolynomialStore& store) {
    std::string file;
    for (char character : LocationList(store)) {
        file += '"';
        file += ExportText(PolynomialText(store, ListedLocation(character)));
        file += "\"\r\n";
    }
    return file;
}

}  // namespace kaldex
