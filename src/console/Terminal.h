#pragma once
// What the program needs of a real terminal: show the screen and wait for a key, hand the
// terminal to an interactive shell and take it back, and give it back for good at the end.
// CursesTerminal is the real one; tests use a scripted one.

#include <stdexcept>
#include <string>
#include <string_view>

#include "console/KeyCode.h"
#include "console/Screen.h"

namespace kaldex {

// Thrown by ReadKey when no key can come any more: the terminal went away (hang-up, end of
// input) or a termination signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) arrived. `signal` is 0 when
// the input simply ended.
class InputEnded : public std::runtime_error {
  public:
    explicit InputEnded(int signal) : std::runtime_error("input ended"), signal_(signal) {}
    int Signal() const { return signal_; }

  private:
    int signal_;
};

class Terminal {
  public:
    virtual ~Terminal() = default;

    // Draws the screen as it stands (only what changed) and waits for one key.
    virtual KeyCode ReadKey(const Screen& screen) = 0;

    // The same, but a change of the window's size ends the wait too, as keys::kWindowResized,
    // for a screen that fits itself to the window. A terminal whose window never changes
    // waits for a key alone.
    virtual KeyCode ReadKeyOrResize(const Screen& screen) { return ReadKey(screen); }

    // Leaves the full-screen mode, shows the announcement lines in light grey on black, runs the
    // user's interactive shell until it exits, and resumes the full-screen mode. Returns the
    // line that says why when the shell could not be started, otherwise nothing; throws
    // RunTimeError(kErrorOutOfMemory) when memory ran out for it.
    virtual std::string ShellOut(const Screen& screen, std::string_view announcement) = 0;

    // Shows the final screen, leaves the full-screen mode for good and writes `text` (complete
    // lines) on the terminal's normal screen, so that the last words stay readable.
    virtual void End(const Screen& screen, std::string_view text) = 0;

    // The rows of the terminal's window as last seen, so that a screen mode it cannot show is
    // not chosen.
    virtual int WindowRows() const = 0;

    // Whether the key ReadKey returned last was already waiting in the input when it was asked
    // for, typed ahead of the program. A terminal that cannot tell says no.
    virtual bool KeyWasWaiting() const { return false; }
};

}  // namespace kaldex
