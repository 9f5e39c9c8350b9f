#include "ui/CancellableScreen.h"

#include "ui/Interaction.h"
#include "ui/Kaldex.h"

namespace kaldex {

bool RunCancellable(Kaldex& kaldex, const std::function<void(Kaldex&)>& screen) {
    // The whole store is copied: a screen may clear or write several locations before it asks
    // its last question (the overwrite, the random polynomial, the arithmetic's location 3).
    const PolynomialStore before = kaldex.store;
    try {
        screen(kaldex);
        return true;
    } catch (const QuestionCancelled&) {
        kaldex.store = before;
        // An entry given up is no longer under way: a rescue file holds the store as it is again.
        kaldex.entryInProgress.reset();
        Screen& display = kaldex.console.screen;
        display.MoveCursor(display.CursorRow(), display.CursorColumn(), false);
        display.SetColours(kNormalColours);
        display.SetTextWindow(2, display.Rows() - 1);
        return false;
    }
}

}  // namespace kaldex
