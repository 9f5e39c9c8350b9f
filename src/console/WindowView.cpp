/*
 * Chooses which screen row each line of a terminal window shows and copies the cells to match.
 * ViewOnWindow builds the list of rows from the cursor's place, and CopyView follows that list
 * without looking at the cursor again.
 */
#include "console/WindowView.h"

#include <algorithm>
#include <cstddef>

namespace kaldex {

WindowView ViewOnWindow(const Screen& screen, int lines) {
    const int rows = screen.Rows();
    const int cursorRow = std::clamp(screen.CursorRow(), 1, rows);
    WindowView view;
    lines = std::max(lines, 0);
    if (lines >= rows || lines < 2) {
        for (int line = 0; line < lines; ++line) view.rows.push_back(line < rows ? line + 1 : 0);
        view.cursorLine = cursorRow - 1;
        return view;
    }
    // The band above the status line holds the cursor's row; a cursor on the status line itself
    // shows it there.
    const int band = lines - 1;
    const int above = rows - 1;
    // The cursor's row goes on the band's last line unless the band would then start above row 1
    // or run into the status line. With 25 rows and 20 lines the band is 19: a cursor on row 22
    // gives top 4 (rows 4 to 22), and one on row 25 gives 7, held to 6 (rows 6 to 24).
    const int top = std::clamp(cursorRow - band + 1, 1, above - band + 1);
    for (int line = 0; line < band; ++line) view.rows.push_back(top + line);
    view.rows.push_back(rows);
    view.cursorLine = cursorRow == rows ? band : cursorRow - top;
    return view;
}

void CopyView(const Screen& screen, const WindowView& view, Screen::Cells& into) {
    const Screen::Cells& cells = screen.AllCells();
    const Cell blank{' ', 0x07};
    for (std::size_t line = 0; line < view.rows.size() && line < Screen::kMaxRows; ++line) {
        Cell* target = &into[line * Screen::kColumns];
        const int row = view.rows[line];
        if (row == 0) {
            std::fill(target, target + Screen::kColumns, blank);
        } else {
            const auto from = static_cast<std::size_t>(row - 1) * Screen::kColumns;
            std::copy(&cells[from], &cells[from] + Screen::kColumns, target);
        }
    }
}

WindowSize DrawnWindowSize(WindowSize reported) {
    return {std::clamp(reported.lines, 1, Screen::kMaxRows + 1),
            std::clamp(reported.columns, 1, Screen::kColumns + 1)};
}

}  // namespace kaldex
