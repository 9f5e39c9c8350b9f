/*
 * Screen cells are turned into text and colour pairs that tests can compare and print. TrimmedRow
 * builds on RowText, and RowsAre and Dump build on TrimmedRow, so trailing blanks never cause a
 * mismatch in RowsAre.
 */
#include "support/ScreenText.h"

#include <ostream>
#include <sstream>

namespace kaldex::test {

std::string RowText(const Screen& screen, int row) {
    std::string text;
    for (int c = 1; c <= Screen::kColumns; ++c) {
        // One byte per cell keeps string index c - 1 in step with column c.
        text += static_cast<char>(screen.At(row, c).character);
    }
    return text;
}

std::string TrimmedRow(const Screen& screen, int row) {
    std::string text = RowText(screen, row);
    // On a blank row the search gives npos, and adding 1 wraps to 0, so the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

Colours ColoursAt(const Screen& screen, int row, int column) {
    const std::uint8_t colour = screen.At(row, column).colour;
    // The low four bits are the foreground and the next three the background, so 0x1B reads as 11
    // on 1. The top bit is dropped.
    return Colours{colour & 0x0F, (colour >> 4) & 0x07};
}

std::ostream& operator<<(std::ostream& out, const Colours& colours) {
    return out << colours.foreground << " on " << colours.background;
}

::testing::AssertionResult RowsAre(const Screen& screen, int firstRow,
                                   const std::vector<std::string>& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int row = firstRow + static_cast<int>(i);
        const std::string actual = TrimmedRow(screen, row);
        if (actual == expected[i]) continue;
        std::size_t column = 0;
        // If one row is the beginning of the other, this stops at the shorter length, and the
        // caret points just past its end.
        while (column < actual.size() && column < expected[i].size() &&
               actual[column] == expected[i][column]) {
            ++column;
        }
        // The fixed blanks before the caret match the 13 characters that precede the text in the
        // two lines above it.
        return ::testing::AssertionFailure()
               << "row " << row << " differs at column " << column + 1 << "\n  expected: \""
               << expected[i] << "\"\n  actual:   \"" << actual << "\"\n             "
               << std::string(column, ' ') << "^\nscreen:\n"
               << Dump(screen);
    }
    return ::testing::AssertionSuccess();
}

std::string Dump(const Screen& screen) {
    std::ostringstream out;
    for (int r = 1; r <= screen.Rows(); ++r) {
        out << (r < 10 ? " " : "") << r << "|" << TrimmedRow(screen, r) << "\n";
    }
    return out.str();
}

}  // namespace kaldex::test
