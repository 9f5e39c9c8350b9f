/*
 * Checks EditField, the editor of one text field, on a scripted terminal: keys are fed first, then
 * TestKaldex::Run calls the editor, which takes them in order. The table cases end on a key that
 * closes the field and compare the text, cursor offset, returned key and keys left over. The two
 * single tests look at the screen, while the editor still waits for a key and after it has
 * returned. Run gives false when the script ends before the editor does.
 */
#include "entry/FieldEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScreenText.h"
#include "support/TestKaldex.h"
#include "text/NumberValidation.h"

namespace kaldex {
namespace {

using test::Colours;
using test::ColoursAt;
using test::TestKaldex;
using test::Typed;

// Joins key lists so that a repeated key fits in a table row: Keys({Repeat(kRight, 6), {kEnter}})
// is seven keys.
std::vector<KeyCode> Keys(std::initializer_list<std::vector<KeyCode>> parts) {
    std::vector<KeyCode> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<KeyCode> Repeat(const KeyCode& key, int times) {
    return std::vector<KeyCode>(static_cast<std::size_t>(times), key);
}

// position counts from 0 at the field's first column. It may equal the text's length while there
// is room, so "12" in width 5 allows 2, but it stays below width, so "12345" stops at 4.
struct FieldCase {
    const char* name;
    std::string start;
    FieldMode mode;  // Insert: the Insert key is pressed first
    int width;
    std::vector<KeyCode> keys;  // the last one ends the editing
    std::string text;
    int position;
    KeyCode returned;
};

// gtest finds this through the argument's namespace and shows a failing case by name instead of as
// raw bytes.
void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.name;
}

const KeyCode kF1 = FunctionKey(1);

class FieldKeys : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldKeys, EditsTheTextAndEndsOnTheRightKey) {
    const FieldCase& c = GetParam();
    TestKaldex t;
    // The editor starts in overwrite mode, so one press is enough; InsertKeyTogglesBack presses it
    // a second time and overwrites again.
    if (c.mode == FieldMode::Insert) t.terminal.Feed(keys::kInsert);
    t.terminal.Feed(c.keys);
    std::string text = c.start;
    const int firstColumn = 10;
    KeyCode returned;
    // If the script ran out, returned would never be assigned, hence an ASSERT before the
    // comparisons.
    ASSERT_TRUE(t.Run([&](Kaldex& k) {
        returned = EditField(k.console, text, 5, firstColumn, c.width, NumberCharacters);
    }));
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(t.screen().CursorColumn() - firstColumn, c.position);
    EXPECT_EQ(returned, c.returned);
    // Shows that the editor ended on the last key and not on an earlier one.
    EXPECT_EQ(t.terminal.KeysLeft(), 0u);
}

using keys::kBackspace, keys::kDelete, keys::kDown, keys::kEnd, keys::kEnter, keys::kEsc,
    keys::kHome, keys::kLeft, keys::kPgDn, keys::kPgUp, keys::kRight, keys::kShiftTab, keys::kTab,
    keys::kUp;
// Starting modes for the table. Typing 1234 in width 3 puts the 3 on the last column without
// advancing, so the 4 replaces it: "124" at offset 2. Inserting 9 after the 1 of "1234" in width 5
// gives "19234", and because that fills the field the cursor stays at 1.
constexpr FieldMode O = FieldMode::Overwrite;
constexpr FieldMode I = FieldMode::Insert;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, FieldKeys,
    ::testing::Values(
        //        name                                     start    mode width keys                                  text         pos returned
        FieldCase{"OverwriteReplacesAndAdvances",          "123",   O, 5, {"9", kEnter},                           "923",      1, kEnter},
        FieldCase{"InsertPushesRight",                     "123",   I, 5, {"9", kTab},                             "9123",     1, kTab},
        FieldCase{"OverwriteAtEndAppends",                 "12",    O, 5, {kEnd, "3", kUp},                        "123",      3, kUp},
        FieldCase{"FullFieldInsertChangesNothing",         "12345", I, 5, {"9", kDown},                            "12345",    0, kDown},
        FieldCase{"FullFieldOverwriteReplaces",            "12345", O, 5, {"9", kEnter},                           "92345",    1, kEnter},
        FieldCase{"InsertFillingLastPlaceDoesNotAdvance",  "1234",  I, 5, {kEnd, "5", kEnter},                     "12345",    4, kEnter},
        FieldCase{"InsertFillingFromMiddleDoesNotAdvance", "1234",  I, 5, {kRight, "9", kEnter},                   "19234",    1, kEnter},
        FieldCase{"OverwriteOnLastColumnStays",            "12345", O, 5, {kEnd, "9", kEnter},                     "12349",    4, kEnter},
        FieldCase{"TypingPastWidthOverwritesLastColumn",   "",      O, 3, Typed("1234\r"),                         "124",      2, kEnter},
        FieldCase{"RightStopsOnLastColumnOfFullField",     "12345", O, 5, Keys({Repeat(kRight, 6), {kEnter}}),     "12345",    4, kEnter},
        FieldCase{"RightStopsAfterShortText",              "12",    O, 5, Keys({Repeat(kRight, 3), {kEnter}}),     "12",       2, kEnter},
        FieldCase{"EndOfFullFieldIsLastCharacter",         "12345", O, 5, {kEnd, kEnter},                          "12345",    4, kEnter},
        FieldCase{"EndOfShortTextIsAfterIt",               "12",    O, 5, {kEnd, kEnter},                          "12",       2, kEnter},
        FieldCase{"HomeAndLeftAtStart",                    "123",   O, 5, {kEnd, kHome, kLeft, kEnter},            "123",      0, kEnter},
        FieldCase{"LeftMovesBack",                         "123",   O, 5, {kEnd, kLeft, kShiftTab},                "123",      2, kShiftTab},
        FieldCase{"BackspaceAtStartDoesNothing",           "12",    O, 5, {kBackspace, kEnter},                    "12",       0, kEnter},
        FieldCase{"BackspaceRemovesBefore",                "123",   O, 5, {kRight, kRight, kBackspace, kEnter},    "13",       1, kEnter},
        FieldCase{"DelCharacterIsBackspace",               "123",   O, 5, {kEnd, "\x7f", kEnter},                  "12",       2, kEnter},
        FieldCase{"DeleteAtEndDoesNothing",                "12",    O, 5, {kEnd, kDelete, kEnter},                 "12",       2, kEnter},
        FieldCase{"DeleteRemovesUnder",                    "123",   O, 5, {kRight, kDelete, kPgDn},                "13",       1, kPgDn},
        FieldCase{"InsertKeyTogglesBack",                  "12",    I, 5, {keys::kInsert, "9", kPgUp},             "92",       1, kPgUp},
        FieldCase{"LettersAndFunctionKeysIgnored",         "1",     O, 5, {"x", "a", kF1, "\x01", kEnter},         "1",        0, kEnter},
        FieldCase{"NumberCharactersAccepted",              "",      O, 10, Typed("-1.5D+2 e\r"),                   "-1.5D+2 e", 9, kEnter},
        FieldCase{"EscKeepsTheEdit",                       "1",     O, 5, {"7", "8", kEsc},                        "78",       2, kEsc}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(FieldEditor, DrawsHighlightedFieldWithModeCursor) {
    TestKaldex t;
    t.terminal.Feed({"9", keys::kRight});  // the script runs out while the editor waits
    std::string text = "123";
    EXPECT_FALSE(t.Run([&](Kaldex& k) { EditField(k.console, text, 5, 10, 6, NumberCharacters); }));
    Screen& s = t.screen();
    // The unfinished run leaves the field as drawn during editing. substr(9, 6) takes columns 10
    // to 15, so the blanks that pad the text to the width are compared too.
    EXPECT_EQ(test::RowText(s, 5).substr(9, 6), "923   ");
    EXPECT_EQ(ColoursAt(s, 5, 10), (Colours{1, 7}));
    EXPECT_EQ(ColoursAt(s, 5, 15), (Colours{1, 7}));
    EXPECT_TRUE(s.CursorVisible());
    // The 9 moves the cursor from column 10 to 11, and Right moves it to 12.
    EXPECT_EQ(s.CursorColumn(), 12);
    EXPECT_EQ(s.GetCursorShape(), CursorShape::Normal);

    // A new terminal and screen, so the cursor above cannot carry over. text may still hold the
    // first run's edit, which the checks below do not read.
    TestKaldex insert;
    insert.terminal.Feed(keys::kInsert);
    EXPECT_FALSE(
        insert.Run([&](Kaldex& k) { EditField(k.console, text, 5, 10, 6, NumberCharacters); }));
    EXPECT_TRUE(insert.screen().CursorVisible());
    EXPECT_EQ(insert.screen().GetCursorShape(), CursorShape::Insert);
}

TEST(FieldEditor, ReturnsWithCursorHiddenAndNormalColours) {
    TestKaldex t;
    // Without the Insert key the shape check below could not tell a kept shape from a reset one.
    t.terminal.Feed({keys::kInsert, keys::kEnter});
    std::string text = "12345678";
    ASSERT_TRUE(t.Run([&](Kaldex& k) { EditField(k.console, text, 5, 10, 4, NumberCharacters); }));
    Screen& s = t.screen();
    EXPECT_EQ(test::RowText(s, 5).substr(9, 5), "1234 ");  // cut to the width
    EXPECT_FALSE(s.CursorVisible());
    EXPECT_EQ(s.GetCursorShape(), CursorShape::Insert);  // the shape is not set back
    // These colours apply to what is written next; the cells already drawn keep their highlight.
    EXPECT_EQ(s.Foreground(), 15);
    EXPECT_EQ(s.Background(), 1);
    EXPECT_EQ(ColoursAt(s, 5, 10), (Colours{1, 7}));  // not redrawn after the last key
}

}  // namespace
}  // namespace kaldex
