#include "ui/CancellableScreen.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "store/RunTimeError.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"

namespace kaldex {

namespace {

// Notes the operation in the Kaldex for as long as it runs.
class RunningOperation {
  public:
    explicit RunningOperation(Kaldex& kaldex) : kaldex_(kaldex) {
        kaldex_.operationsRunning.push_back(true);
    }
    ~RunningOperation() { kaldex_.operationsRunning.pop_back(); }
    RunningOperation(const RunningOperation&) = delete;
    RunningOperation& operator=(const RunningOperation&) = delete;
    // False once it has opened a menu: its items have recorded their own steps.
    bool IsOperation() const { return kaldex_.operationsRunning.back(); }

  private:
    Kaldex& kaldex_;
};

// The screen as its menu draws itself: normal colours, the text window from below the title to
// above the status line, the cursor hidden.
void ResetScreenState(Screen& display) {
    display.MoveCursor(display.CursorRow(), display.CursorColumn(), false);
    display.SetColours(kNormalColours);
    display.SetTextWindow(2, display.Rows() - 1);
}

// The line goes below what the operation wrote last, in the text window the menus use.
void ShowFailure(Kaldex& kaldex, const std::string& line) {
    Screen& display = kaldex.console.screen;
    // A failure with the cursor on the title or the status line writes from the row nearest it.
    const int row = std::clamp(display.CursorRow(), 2, display.Rows() - 1);
    const int column = row == display.CursorRow() ? display.CursorColumn() : 1;
    ResetScreenState(display);
    display.MoveCursor(row, column, false);
    display.WriteLine("");
    display.WriteLine(line);
}

}  // namespace

ScreenEnd RunCancellable(Kaldex& kaldex, const std::function<void(Kaldex&)>& screen,
                         std::string_view change) {
    // The whole store is copied: a screen may clear or write several locations before it asks
    // its last question (the overwrite, the random polynomial, the arithmetic's location 3).
    // Only the locations it changed are kept as its step.
    const PolynomialStore before = kaldex.store;
    const UserLocationContents savedBefore = kaldex.savedOrLoaded;
    RunningOperation running(kaldex);
    const auto putBack = [&] {
        kaldex.store = before;
        kaldex.savedOrLoaded = savedBefore;
        // An entry given up is no longer under way: a rescue file holds the store as it is again.
        kaldex.entryInProgress.reset();
    };
    try {
        screen(kaldex);
    } catch (const QuestionCancelled&) {
        putBack();
        ResetScreenState(kaldex.console.screen);
        return ScreenEnd::Cancelled;
    } catch (const RunTimeError& error) {
        putBack();
        ShowFailure(kaldex, FailureLine(error));
        return ScreenEnd::Failed;
    } catch (const std::bad_alloc&) {
        putBack();
        ShowFailure(kaldex, std::string(kOutOfMemoryWords));
        return ScreenEnd::Failed;
    }
    if (running.IsOperation()) {
        try {
            std::optional<ChangeStep> step =
                StepBetween(before, kaldex.store, savedBefore, kaldex.savedOrLoaded,
                            change.empty() ? "the last change" : std::string(change));
            if (step) RecordStep(kaldex.changes, std::move(*step));
        } catch (const std::bad_alloc&) {
            // The change is made; without the memory to keep it, no step before it can be taken
            // back in order either.
            kaldex.changes = ChangeHistory{};
        }
    }
    return ScreenEnd::Finished;
}

void OpenedAsMenu(Kaldex& kaldex) {
    if (!kaldex.operationsRunning.empty()) kaldex.operationsRunning.back() = false;
}

bool OperationUnderWay(const Kaldex& kaldex) {
    return std::find(kaldex.operationsRunning.begin(), kaldex.operationsRunning.end(), true) !=
           kaldex.operationsRunning.end();
}

}  // namespace kaldex
