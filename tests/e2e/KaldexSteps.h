#pragma once
// Steps and texts that many end-to-end tests share: the start-up explanation passed and the main
// menu on the screen, settled, so that a test begins where its subject begins.

#include <gtest/gtest.h>

#include <string_view>

#include "e2e/PtyHarness.h"

namespace kaldex::e2e {

inline constexpr std::string_view kMainTitle = "Polynomial Program Main Menu v0.2";
inline constexpr std::string_view kPause = "PRESS ANY KEY TO CONTINUE";
inline constexpr std::string_view kLegend =
    " F1=Help     F2=Shell out     F3=Explanation    F4=25/50 row mode    ESC=Cancel ";
inline constexpr std::string_view kQuitQuestion = "Are you sure you want to quit (y/n)-->";

// Starts the program, passes the pause after the explanation and waits until the main menu,
// status line included, is drawn and the program waits for a key.
inline ::testing::AssertionResult ReachMainMenu(PtyHarness& pty) {
    pty.Start();
    if (auto paused = pty.WaitForTextAt(pty.Rows() < 25 ? pty.Rows() : 24, 28, kPause); !paused) {
        return paused;
    }
    pty.SendText(" ");
    if (auto title = pty.WaitForTextAt(1, 24, kMainTitle); !title) return title;
    if (pty.Rows() >= 25) {
        if (auto legend = pty.WaitForTextAt(25, 1, kLegend); !legend) return legend;
    }
    return pty.WaitForQuiet();
}

}  // namespace kaldex::e2e
