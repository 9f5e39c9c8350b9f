#include "generate/InputAsText.h"

#include <span>
#include <string>
#include <string_view>

#include "entry/InputByCoefficients.h"
#include "generate/GeneratedEntry.h"
#include "store/LocationCopy.h"
#include "text/TypedPolynomial.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/LineEditor.h"

namespace kaldex {

namespace {

constexpr std::string_view kSubtitle = ": Inputting a polynomial as text";
constexpr std::string_view kPrompt = "Type the polynomial, for example 3x^2 - 2x + 1";

// The line under a refused answer: a marker in the column where reading stopped, and beside it
// what was expected there, after the marker when that fits on the row, otherwise before it.
std::string RefusalLine(int markerColumn, const TypedPolynomial& refused) {
    const std::string& message = refused.message;
    const auto width = static_cast<int>(message.size());
    const auto blanks = [](int count) { return std::string(static_cast<std::size_t>(count), ' '); };
    const bool fitsAfter = markerColumn + 1 + width <= Screen::kColumns;
    const bool fitsBefore = markerColumn - 2 >= width;
    if (!fitsAfter && fitsBefore) return blanks(markerColumn - 2 - width) + message + " ^";
    return blanks(markerColumn - 1) + "^ " + message;
}

void StoreTyped(PolynomialStore& store, int location, const TypedPolynomial& typed) {
    const auto named =
        std::span(typed.coefficients).first(static_cast<std::size_t>(typed.degree) + 1);
    RestoreLocation(store, EnteredLocation(CopyOfLocation(store, location), named, typed.exact));
}

}  // namespace

void InputAsText(Kaldex& kaldex) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;

    const int location = AskLocation(kaldex, kSubtitle);
    screen.MoveCursor(screen.CursorRow(), screen.CursorColumn(), true);
    const bool overwrite = ConfirmOverwrite(kaldex, location);
    screen.MoveCursor(screen.CursorRow(), screen.CursorColumn(), false);
    if (!overwrite) return;

    LineState line;
    for (;;) {
        screen.WriteLine("");
        const int start = screen.CursorColumn();
        line.text = EditLine(console, kPrompt, line, kaldex.typedPolynomialLines);
        RememberLine(kaldex.typedPolynomialLines, line.text);
        const TypedPolynomial typed = ReadTypedPolynomial(line.text);
        if (typed.outcome == TypedPolynomial::Outcome::Empty) return;
        if (typed.outcome == TypedPolynomial::Outcome::Read) {
            StoreTyped(kaldex.store, location, typed);
            break;
        }
        // The typed text follows the prompt and "? ", and wraps at column 80 as it was echoed.
        const int offset = start - 1 + static_cast<int>(kPrompt.size()) + 2 + typed.column - 1;
        screen.WriteLine(RefusalLine(offset % Screen::kColumns + 1, typed));
        // The line comes back with the cursor where the marker points.
        line.position = static_cast<std::size_t>(typed.column - 1);
        line.recalled = 0;
    }

    ShowTitle(console, console.CurrentTitle, kSubtitle);
    ShowGeneratedPolynomial(kaldex, location);
}

}  // namespace kaldex
