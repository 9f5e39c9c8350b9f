#pragma once
// The real terminal: the program's one curses session, and the one file that knows curses. It
// sets the terminal's modes, reads the keys (curses decodes their sequences), learns the
// terminal's strings and sends the screen through a painter, with the cursor in its two shapes,
// a view that follows the cursor on a terminal of fewer rows than 25, and a notice instead of
// the screen while the window is narrower than 80 columns or, in 50-row mode, shorter than 50
// rows. It carries out suspend and resume and the shell-out, and gives the terminal back in its
// usual state on every way out (normal end, exception, termination and crash signals). What
// needs no curses lives beside it: CodePage437 (the cells' characters), ColourMap (their
// colours), KeyTranslation (what each key means), SignalHandling (the handlers and their marks)
// and UserShell (running the shell).

#include <memory>
#include <string_view>

#include "console/Terminal.h"

namespace kaldex {

class CursesTerminal : public Terminal {
  public:
    // Takes over the terminal (full-screen mode, signal handlers). Throws std::runtime_error
    // when the terminal cannot be set up (unknown TERM, no terminal at all).
    CursesTerminal();
    // Gives the terminal back if End was not called.
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    // Throws InputEnded when a termination signal arrived or the terminal went away.
    KeyCode ReadKey(const Screen& screen) override;
    KeyCode ReadKeyOrResize(const Screen& screen) override;
    std::string ShellOut(const Screen& screen, std::string_view announcement) override;
    void End(const Screen& screen, std::string_view text) override;
    int WindowRows() const override;
    bool KeyWasWaiting() const override;

  private:
    KeyCode NextKey(const Screen& screen, bool resizeEnds);
    struct Session;
    std::unique_ptr<Session> session_;
};

}  // namespace kaldex
