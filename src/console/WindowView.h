#pragma once
// Which rows of the screen a terminal window shows. A window at least as tall as the screen
// shows it whole from its top. The 25-row screen on a lower window keeps its status line, with
// the keys it names, on the window's last line, and shows above it the rows that hold the
// cursor: from the title down while the cursor's row fits, otherwise the rows ending at the
// cursor's row. Screens are written from the top down, so what goes with the cursor (a menu above
// its bar, a result above its pause on the last row of the text window) stands above it.

#include <vector>

#include "console/Screen.h"

namespace kaldex {

// Below this the band above the status line is too short to hold a menu or a question with what
// it asks about; a lower window gets a notice instead of the screen.
inline constexpr int kLowestWindowRows = 10;

struct WindowSize {
    int lines = 0;
    int columns = 0;
    bool operator==(const WindowSize&) const = default;
};

// The size the program works with for a window of the reported size: no more than one line
// below the tallest screen and one column beyond the screen's width. The program draws nothing
// there, so a window any larger looks the same to it (taller than 50 rows, wider than 80
// columns), and no size a terminal reports costs memory beyond that.
WindowSize DrawnWindowSize(WindowSize reported);

struct WindowView {
    // The screen row (from 1) each line of the window shows, top line first; 0 for a line
    // below the screen, shown blank.
    std::vector<int> rows;
    int cursorLine = 0;  // from 0
};

WindowView ViewOnWindow(const Screen& screen, int lines);

// Where the cursor puts a window of `lines` lines, lower than the screen, on the rows from
// `top` down (top up to the screen's rows minus those lines).
constexpr int CursorRowForViewFrom(int top, int lines) {
    return top + lines - 2;
}

// The cells of the view, one screen row after another in the order of its lines.
void CopyView(const Screen& screen, const WindowView& view, Screen::Cells& into);

}  // namespace kaldex
