#pragma once
// The real terminal, through ncursesw: the screen grid drawn as code page 437 characters in the
// sixteen text colours, keys translated to the program's key codes, the cursor in its two shapes,
// a view that follows the cursor on a terminal of fewer rows, the shell-out, suspend and resume,
// and the terminal given back in its usual state on every way out (normal end, exception,
// termination and crash signals).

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
    void ShellOut(const Screen& screen, std::string_view announcement) override;
    void End(const Screen& screen, std::string_view text) override;

  private:
    struct Session;
    std::unique_ptr<Session> session_;
};

}  // namespace kaldex
