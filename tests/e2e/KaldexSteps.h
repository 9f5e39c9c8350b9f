#pragma once
// Steps and texts that many end-to-end tests share: the start-up explanation passed and the main
// menu on the screen, settled, so that a test begins where its subject begins.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/PtyHarness.h"

namespace kaldex::e2e {

inline constexpr std::string_view kMainTitle = "Polynomial Program Main Menu v0.2";
inline constexpr std::string_view kPause = "PRESS ANY KEY TO CONTINUE";
inline constexpr std::string_view kLegend =
    " F1=Help     F2=Shell out     F3=Explanation    F4=25/50 row mode    ESC=Cancel ";
// The graph's legend, in the row where other screens show the status line.
inline constexpr std::string_view kGraphLegend =
    " Left/Right=Pan    +=Zoom in    -=Zoom out    A=Automatic range   ESC=Main menu ";
inline constexpr std::string_view kQuitQuestion = "Are you sure you want to quit (y/n)-->";

// Starts the program, passes the pause after the explanation and waits until the main menu,
// status line included, is drawn and the program waits for a key.
inline ::testing::AssertionResult ReachMainMenu(PtyHarness& pty) {
    pty.Start();
    // On a window of fewer than 25 rows the status line takes the last one, the pause the one
    // above it.
    const int statusRow = std::min(pty.Rows(), 25);
    if (auto paused = pty.WaitForTextAt(statusRow - 1, 28, kPause); !paused) return paused;
    pty.SendText(" ");
    if (auto title = pty.WaitForTextAt(1, 24, kMainTitle); !title) return title;
    if (auto legend = pty.WaitForTextAt(statusRow, 1, kLegend); !legend) return legend;
    return pty.WaitForSettled();
}

// As ReachMainMenu, then F4: the main menu in 50-row mode on the harness's 50-row window.
inline ::testing::AssertionResult ReachMainMenuInFiftyRows(PtyHarness& pty) {
    if (auto menu = ReachMainMenu(pty); !menu) return menu;
    pty.SendKey(Key::F4);
    return pty.WaitForTextAt(50, 1, kLegend);
}

// The rows from `firstRow` down, each with its trailing blanks taken off, are `expected`.
inline ::testing::AssertionResult RowsAre(const PtyHarness& pty, int firstRow,
                                          const std::vector<std::string>& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int row = firstRow + static_cast<int>(i);
        if (const std::string seen = pty.TrimmedRow(row); seen != expected[i]) {
            return ::testing::AssertionFailure()
                   << "row " << row << " is \"" << seen << "\", not \"" << expected[i] << "\"\n"
                   << pty.ScreenDump();
        }
    }
    return ::testing::AssertionSuccess();
}

// Chooses an item of the menu on the screen by its digit and Enter.
inline void ChooseItem(PtyHarness& pty, char item) {
    pty.SendText(std::string(1, item));
    pty.SendKey(Key::Enter);
}

// From a menu that offers input by coefficients as `item`: location, degree, then the
// coefficients from a(0) up, Esc after the last; waits for the pause under the stored polynomial.
inline ::testing::AssertionResult EnterPolynomial(PtyHarness& pty, char location,
                                                  const std::vector<std::string>& coefficients,
                                                  char item = '7') {
    ChooseItem(pty, item);
    if (auto asked = pty.WaitForTextAnywhere("Input the Location"); !asked) return asked;
    pty.SendText(std::string(1, location) + "\r" + std::to_string(coefficients.size() - 1) + "\r");
    if (auto grid = pty.WaitForTextAnywhere("a(0)"); !grid) return grid;
    for (std::size_t k = 0; k < coefficients.size(); ++k) {
        pty.SendText(coefficients[k]);
        if (k + 1 < coefficients.size()) pty.SendKey(Key::Enter);
    }
    pty.SendKey(Key::Esc);
    return pty.WaitForTextAt(24, 28, kPause);
}

}  // namespace kaldex::e2e
