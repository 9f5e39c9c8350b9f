#pragma once
// One screen chosen from a menu, run as one operation on the store. Esc at any of its questions
// ends it with nothing changed: the store goes back to what it held when the screen began
// (locations the screen had cleared or half written included), and the menu shows itself again
// at once, without the pause. A run-time failure (an overflow, a lack of memory) ends it the same
// way, with one line saying what happened, and the menu pauses before it comes back. A screen
// that ends as it should leaves the locations it changed as one step that F7 can take back.

#include <functional>
#include <string>
#include <string_view>

namespace kaldex {

struct Kaldex;
class RunTimeError;

enum class ScreenEnd {
    Finished,
    Cancelled,  // a question of it was cancelled with Esc
    Failed,     // a run-time failure ended it
};

// Runs the screen; `change` names what it changes for the line F7 and F8 write ("the
// derivative of f").
ScreenEnd RunCancellable(Kaldex& kaldex, const std::function<void(Kaldex&)>& screen,
                         std::string_view change = {});

// Said by a menu opened within an operation's screen (the input menu of the utilities): its
// items are the operations, each its own step, and the screen that opened it is none.
void OpenedAsMenu(Kaldex& kaldex);

// True while an operation is under way, between its first question and its end: the keys that
// take changes back and do them again refuse to act then.
bool OperationUnderWay(const Kaldex& kaldex);

}  // namespace kaldex
