#include "entry/TypedEntry.h"

#include <span>
#include <string>
#include <vector>

#include "entry/InputByCoefficients.h"
#include "store/LocationCopy.h"

namespace kaldex {

namespace {

// The line under a refused answer: a marker in the column where reading stopped, and beside it
// what was expected there, after the marker when that fits on the row, otherwise before it; a
// message that fits on neither side stands whole on the row below the marker, so that no word
// is cut where the row ends.
std::vector<std::string> RefusalLines(int markerColumn, const TypedPolynomial& refused) {
    const std::string& message = refused.message;
    const auto width = static_cast<int>(message.size());
    const auto blanks = [](int count) { return std::string(static_cast<std::size_t>(count), ' '); };
    const bool fitsAfter = markerColumn + 1 + width <= Screen::kColumns;
    const bool fitsBefore = markerColumn - 2 >= width;
    if (fitsAfter) return {blanks(markerColumn - 1) + "^ " + message};
    if (fitsBefore) return {blanks(markerColumn - 2 - width) + message + " ^"};
    return {blanks(markerColumn - 1) + "^", message};
}

}  // namespace

void MarkRefusal(Screen& screen, int start, std::string_view prompt, const TypedPolynomial& refused,
                 LineState& line) {
    // The typed text follows the prompt and "? ".
    const int offset = start - 1 + static_cast<int>(prompt.size()) + 2 + refused.column - 1;
    for (const std::string& text : RefusalLines(offset % Screen::kColumns + 1, refused))
        screen.WriteLine(text);
    line.position = static_cast<std::size_t>(refused.column - 1);
    line.recalled = 0;
}

void StoreTypedPolynomial(PolynomialStore& store, int location, const TypedPolynomial& typed) {
    const auto named =
        std::span(typed.coefficients).first(static_cast<std::size_t>(typed.degree) + 1);
    RestoreLocation(store, EnteredLocation(CopyOfLocation(store, location), named, typed.exact));
}

}  // namespace kaldex
