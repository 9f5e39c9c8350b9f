#include "ui/LineEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScreenText.h"
#include "support/TestKaldex.h"

namespace kaldex::test {
namespace {

// Key by key from a line and a cursor, with two lines typed earlier ("3x + 2" the most recent).
TEST(ApplyLineKey, KeysInLineAndCursorOut) {
    using namespace keys;
    const std::vector<std::string> earlier = {"x^2 - 1", "3x + 2"};
    struct Case {
        std::string text;
        std::size_t position;
        std::vector<KeyCode> keys;
        std::string line;
        std::size_t cursor;
        std::size_t maxLength = 100;
    };
    const Case cases[] = {
        {"", 0, {"2", "x"}, "2x", 2},
        // Typing inserts at the cursor, wherever it stands.
        {"x^2 1", 4, {"+", " "}, "x^2 + 1", 6},
        {"2x", 2, {kHome, "-"}, "-2x", 1},
        {"2x", 0, {kEnd, "+", "1"}, "2x+1", 4},
        {"x +", 3, {kLeft, kLeft, kLeft, kLeft}, "x +", 0},
        {"ab", 0, {kRight, kRight, kRight}, "ab", 2},
        // Delete takes the character at the cursor, Backspace the one before it.
        {"x+1", 1, {kDelete, kDelete, kDelete}, "x", 1},
        {"x^^2", 3, {kBackspace}, "x^2", 2},
        {"x^^2", 3, {"\x7f"}, "x^2", 2},
        {"x", 0, {kBackspace}, "x", 0},
        // Insert switches to overwriting, which adds at the end, and back.
        {"x^3 + 1", 2, {kInsert, "2"}, "x^2 + 1", 3},
        {"x", 1, {kInsert, "2"}, "x2", 2},
        {"x^3", 2, {kInsert, kInsert, "1"}, "x^13", 3},
        // Up and Down: the earlier lines, most recent first, then back to the line being typed,
        // the cursor at the end of each.
        {"2x", 1, {kUp}, "3x + 2", 6},
        {"2x", 1, {kUp, kUp}, "x^2 - 1", 7},
        {"2x", 1, {kUp, kUp, kUp}, "x^2 - 1", 7},
        {"2x", 1, {kUp, kUp, kDown}, "3x + 2", 6},
        {"2x", 1, {kUp, kDown}, "2x", 2},
        {"2x", 1, {kDown}, "2x", 1},
        // A refused line that comes back is the most recent one: Up goes past it.
        {"3x + 2", 3, {kUp}, "x^2 - 1", 7},
        {"", 0, {kUp, kBackspace, "5"}, "3x + 5", 6},
        // Nothing beyond the longest line; other keys do nothing; ■ is a character like any.
        {"ab", 2, {"c", "d", kHome, kInsert, "z"}, "zbc", 1, 3},
        {"a", 1, {FunctionKey(1), kTab, kPgUp, kShiftTab, "\x01"}, "a", 1},
        {"x", 1, {"\xFE"}, "x\xFE", 2},
    };
    for (const Case& c : cases) {
        LineState state;
        state.text = c.text;
        state.position = c.position;
        std::string trace = "\"" + c.text + "\"";
        for (const KeyCode& key : c.keys) {
            EXPECT_FALSE(ApplyLineKey(state, key, earlier, c.maxLength)) << trace;
            trace += " +key";
        }
        EXPECT_EQ(state.text, c.line) << trace;
        EXPECT_EQ(state.position, c.cursor) << trace;
        LineState entered = state;
        EXPECT_TRUE(ApplyLineKey(entered, kEnter, earlier, c.maxLength)) << trace;
        EXPECT_EQ(entered.text, state.text) << trace;
    }
}

// The numbers first to last, each a line.
std::vector<std::string> Numbered(int first, int last) {
    std::vector<std::string> lines;
    for (int k = first; k <= last; ++k) lines.push_back(std::to_string(k));
    return lines;
}

// A line remembered once per entry: blanks and a repeat of the last line are not. The 50 most
// recent lines are kept, the oldest going first.
TEST(RememberLine, KeepsEachNewLineUpToFifty) {
    const struct {
        std::vector<std::string> entered;
        std::vector<std::string> kept;
    } cases[] = {
        {{"x", "", "  ", "\t", "x", "2x", "x"}, {"x", "2x", "x"}},
        {Numbered(1, 50), Numbered(1, 50)},
        {Numbered(1, 51), Numbered(2, 51)},
        {Numbered(1, 120), Numbered(71, 120)},
    };
    for (const auto& c : cases) {
        std::vector<std::string> earlier;
        for (const std::string& line : c.entered) RememberLine(earlier, line);
        EXPECT_EQ(earlier, c.kept) << c.entered.size() << " lines entered";
    }
}

// On the screen the line is one text that wraps at column 80: the cursor follows it across the
// rows, and a line drawn shorter leaves no trace of the longer one.
TEST(EditLine, CursorAndTextAcrossTheWrap) {
    TestKaldex t;
    const std::string prompt(70, 'p');
    const std::string typed = "x^2 + x^3 + x^4";  // 8 characters on the first row, 7 below
    t.terminal.Type(typed);
    t.terminal.Feed({keys::kHome});
    ASSERT_FALSE(t.Run([&](Kaldex& k) { EditLine(k.console, prompt, {}, {}); }));
    EXPECT_EQ(TrimmedRow(t.screen(), 1), prompt + "? " + typed.substr(0, 8));
    EXPECT_EQ(TrimmedRow(t.screen(), 2), typed.substr(8));
    EXPECT_EQ(t.screen().CursorRow(), 1);
    EXPECT_EQ(t.screen().CursorColumn(), 73);

    TestKaldex shorter;
    std::string line;
    shorter.terminal.Type(typed);
    shorter.terminal.Feed({keys::kHome, keys::kEnd, keys::kLeft, keys::kLeft, keys::kLeft,
                           keys::kLeft, keys::kLeft, keys::kLeft, keys::kBackspace,
                           keys::kBackspace, keys::kEnter});
    ASSERT_TRUE(shorter.Run([&](Kaldex& k) { line = EditLine(k.console, prompt, {}, {}); }));
    EXPECT_EQ(line, "x^2 + x + x^4");
    EXPECT_EQ(TrimmedRow(shorter.screen(), 1), prompt + "? x^2 + x");
    EXPECT_EQ(TrimmedRow(shorter.screen(), 2), "+ x^4");
    EXPECT_EQ(shorter.screen().CursorRow(), 3);
    EXPECT_EQ(shorter.screen().CursorColumn(), 1);
}

}  // namespace
}  // namespace kaldex::test
