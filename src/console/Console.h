#pragma once
// The console the screens talk to: the screen model, the terminal behind it and the current
// title. It knows nothing of polynomials.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "console/KeyCode.h"
#include "console/Screen.h"
#include "console/Terminal.h"

namespace kaldex {

struct Console {
    explicit Console(Terminal& t) : terminal(t) {}

    Screen screen;
    Terminal& terminal;
    std::string CurrentTitle;

    // Goes back to 25 rows: set by the function-key service, for F4 at the notice that stands
    // for a screen of 50 rows on a lower window.
    std::function<void()> backTo25Rows;
    // How many rows the screen's lines have moved up since the start: going back to 25 rows
    // moves them where the cursor stood below the rows kept, and a question that keeps rows of
    // its own moves them as well.
    int rowsMovedUp = 0;

    // Called before each wait for a key, when an operation has ended: the top of the program
    // brings the rescue a crash would write up to date there.
    std::function<void()> beforeKey;

    // Seconds on a clock that only goes forward, from the program's clock.
    std::function<double()> monotonicSeconds;
    // When a one-key answer was taken, on that clock, until the next key is read.
    std::optional<double> oneKeyAnswerAt;

    // An Enter typed out of habit after a one-key answer would answer whatever comes next: the
    // next key is dropped when it is an Enter that was typed before the program asked for it,
    // or within this long of the answer.
    static constexpr double kHabitualEnterSeconds = 0.5;

    // Called when a one-key answer has been taken.
    void NoteOneKeyAnswer() {
        if (monotonicSeconds) oneKeyAnswerAt = monotonicSeconds();
    }

    // Waits for the next key; the screen is drawn first.
    KeyCode ReadKey() { return NextKey(false); }

    // The same, or keys::kWindowResized when the window's size changed meanwhile, for a screen
    // drawn to the window's size.
    KeyCode ReadKeyOrResize() { return NextKey(true); }

    KeyCode NextKey(bool resizeEnds) {
        for (;;) {
            if (beforeKey) beforeKey();
            KeyCode key = resizeEnds ? terminal.ReadKeyOrResize(screen) : terminal.ReadKey(screen);
            if (key == keys::kWindowResized) return key;
            const std::optional<double> answeredAt = std::exchange(oneKeyAnswerAt, std::nullopt);
            if (answeredAt && key == keys::kEnter &&
                (terminal.KeyWasWaiting() ||
                 monotonicSeconds() - *answeredAt < kHabitualEnterSeconds)) {
                continue;
            }
            return key;
        }
    }

    // The same for an answer to a question. While the 50-row notice stands the terminal lets F4
    // through alone: it goes back to 25 rows there and then, and the next key is read.
    KeyCode ReadAnswerKey() {
        for (;;) {
            KeyCode key = ReadKey();
            if (FunctionKeyNumber(key) == 4 && backTo25Rows && screen.Rows() == Screen::kMaxRows &&
                terminal.WindowRows() < Screen::kMaxRows) {
                backTo25Rows();
                continue;
            }
            return key;
        }
    }
};

}  // namespace kaldex
