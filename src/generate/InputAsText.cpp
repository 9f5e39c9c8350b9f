/*
 * Asks for a location, then edits and parses one line until it can be read or is empty, and shows
 * the stored result. The store changes only after a successful parse, so agreeing to overwrite
 * does not yet cost the old polynomial.
 */
#include "generate/InputAsText.h"

#include <string_view>

#include "entry/TypedEntry.h"
#include "generate/GeneratedEntry.h"
#include "text/TypedPolynomial.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/LineEditor.h"

namespace kaldex {

namespace {

constexpr std::string_view kSubtitle = ": Inputting a polynomial as text";
constexpr std::string_view kPrompt = "Type the polynomial, for example 3x^2 - 2x + 1";

}  // namespace

void InputAsText(Kaldex& kaldex) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;

    const int location = AskLocation(kaldex, kSubtitle);
    screen.MoveCursor(screen.CursorRow(), screen.CursorColumn(), true);
    const bool overwrite = ConfirmOverwrite(kaldex, location);
    // Taken back before the answer is tested, so that a refusal does not return with the cursor
    // flag still set.
    screen.MoveCursor(screen.CursorRow(), screen.CursorColumn(), false);
    if (!overwrite) return;

    // Declared outside the loop so that a refused text is still there to correct on the next pass.
    LineState line;
    for (;;) {
        screen.WriteLine("");
        // Read before EditLine moves the cursor, because MarkRefusal needs the column where the
        // prompt began.
        const int start = screen.CursorColumn();
        line.text = EditLine(console, kPrompt, line, kaldex.typedPolynomialLines);
        RememberLine(kaldex.typedPolynomialLines, line.text);
        const TypedPolynomial typed = ReadTypedPolynomial(line.text);
        if (typed.outcome == TypedPolynomial::Outcome::Empty) return;
        if (typed.outcome == TypedPolynomial::Outcome::Read) {
            StoreTypedPolynomial(kaldex.store, location, typed);
            break;
        }
        MarkRefusal(screen, start, kPrompt, typed, line);
    }

    ShowTitle(console, console.CurrentTitle, kSubtitle);
    ShowGeneratedPolynomial(kaldex, location);
}

}  // namespace kaldex
