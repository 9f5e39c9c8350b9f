#pragma once
// Reading the screen back in tests: a row as text, the colours of a cell, and a comparison of
// rows that marks the first differing column when it fails.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/Screen.h"

namespace kaldex::test {

// The 80 characters of a row.
std::string RowText(const Screen& screen, int row);
// The row without its trailing blanks.
std::string TrimmedRow(const Screen& screen, int row);
struct Colours {
    int foreground;
    int background;
    bool operator==(const Colours&) const = default;
};
Colours ColoursAt(const Screen& screen, int row, int column);
std::ostream& operator<<(std::ostream& out, const Colours& colours);

// Compares TrimmedRow(screen, firstRow + i) with expected[i] for every i, and on a difference
// shows both rows with a caret under the first differing column.
::testing::AssertionResult RowsAre(const Screen& screen, int firstRow,
                                   const std::vector<std::string>& expected);

// The whole screen, one trimmed row per line, for failure messages.
std::string Dump(const Screen& screen);

}  // namespace kaldex::test
