/*
 * Runs the title, status line, pause and prompt routines on a TestKaldex, then compares the
 * screen, the cursor and the answer. Keys are queued with Feed or Type before Run calls the
 * routine. Run returns true once the routine finishes and false if it still waits when the keys
 * are used up, which leaves the screen as it stood in mid-question.
 */
#include "ui/Interaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/ScreenText.h"
#include "support/TestKaldex.h"

namespace kaldex::test {
namespace {

TEST(ShowTitle, CentresOnRowOneRoundingHalfToEven) {
    struct Case {
        std::string title;
        std::string subtitle;
        int column;
    };
    // The start column is (80 - L) / 2, where L counts title and subtitle together and a half goes
    // to the even number: 33 gives 23.5, so 24; 11 gives 34.5, so 34; 25 gives 27.5, so 28; 20 + 6
    // gives exactly 27.
    const Case cases[] = {
        {"Polynomial Program Main Menu v0.2", "", 24},  // L = 33
        {"Explanation", "", 34},                        // L = 11
        {std::string(25, 't'), "", 28},
        {std::string(20, 't'), std::string(6, 's'), 27},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        ShowTitle(t.kaldex.console, c.title, c.subtitle);
        const std::string row = RowText(t.screen(), 1);
        EXPECT_EQ(row.find_first_not_of(' '), static_cast<std::size_t>(c.column - 1)) << c.title;
        EXPECT_EQ(t.screen().WindowTop(), 2);
        EXPECT_EQ(t.screen().CursorRow(), 2);
    }
}

TEST(DrawStatusLine, LegendInYellowOnBlackOnTheLastRow) {
    for (int rows : {25, 50}) {
        TestKaldex t;
        t.screen().SetRows(rows);
        t.screen().SetScreenMode();
        DrawStatusLine(t.kaldex.console);
        EXPECT_EQ(
            RowText(t.screen(), rows),
            " F1=Help     F2=Shell out     F3=Explanation    F4=25/50 row mode    ESC=Cancel ");
        EXPECT_EQ(ColoursAt(t.screen(), rows, 1), (Colours{14, 0}));
        EXPECT_EQ(ColoursAt(t.screen(), rows, 80), (Colours{14, 0}));
        EXPECT_FALSE(t.screen().CursorVisible());
        // Later output must not inherit the yellow, and the window must end above the legend: at
        // row 24 of 25, or 49 of 50.
        EXPECT_EQ(t.screen().Foreground(), 15);
        EXPECT_EQ(t.screen().WindowBottom(), rows - 1);
    }
}

TEST(PressAnyKey, ShowsMessageThenRestoresCursorAndBlanksTheRow) {
    // Read the screen at the moment the key is asked for.
    TestKaldex waiting;
    waiting.screen().MoveCursor(7, 12);
    EXPECT_FALSE(waiting.Run([](Kaldex& k) { PressAnyKey(k); }));
    const std::string whileWaiting = RowText(waiting.screen(), 24);
    const bool visibleWhileWaiting = waiting.screen().CursorVisible();
    // The message has 25 characters, which leaves 55 blanks of the 80 columns: 27 before it and 28
    // after.
    EXPECT_EQ(whileWaiting,
              std::string(27, ' ') + "PRESS ANY KEY TO CONTINUE" + std::string(28, ' '));
    EXPECT_EQ(whileWaiting.find("PRESS"), 27u);
    EXPECT_TRUE(visibleWhileWaiting);

    TestKaldex done;
    // A spot away from the pause row, so that a cursor left on row 24 would be noticed.
    done.screen().MoveCursor(7, 12);
    done.terminal.Feed("x");
    KeyCode key;
    ASSERT_TRUE(done.Run([&](Kaldex& k) { key = PressAnyKey(k); }));
    EXPECT_EQ(key, "x");
    EXPECT_EQ(TrimmedRow(done.screen(), 24), "");
    EXPECT_EQ(done.screen().CursorRow(), 7);
    EXPECT_EQ(done.screen().CursorColumn(), 12);
    EXPECT_FALSE(done.screen().CursorVisible());
    EXPECT_EQ(done.kaldex.flags[kPauseKeyFlag], 1);
}

TEST(PressAnyKey, FiftyRowsPausesOnRow49) {
    TestKaldex t;
    t.screen().SetRows(50);
    t.screen().SetScreenMode();
    EXPECT_FALSE(t.Run([](Kaldex& k) { PressAnyKey(k); }));
    EXPECT_NE(RowText(t.screen(), 49).find("PRESS ANY KEY TO CONTINUE"), std::string::npos);
}

TEST(WaitKey, EchoesTheKeyWithoutServingFunctionKeys) {
    TestKaldex t;
    t.screen().MoveCursor(5, 1);
    t.terminal.Feed(FunctionKey(1));
    KeyCode key;
    ASSERT_TRUE(t.Run([&](Kaldex& k) { key = WaitKey(k.console); }));
    EXPECT_EQ(key, FunctionKey(1));
    // F1 comes back as a plain answer and no help opens; its echo is character 59, the semicolon,
    // which is the PC scan code of F1.
    EXPECT_EQ(TrimmedRow(t.screen(), 5), ";");
    EXPECT_EQ(t.screen().CursorRow(), 6);
}

TEST(TakeAnswer, ParsesTypedLines) {
    struct Case {
        std::string line;
        std::string answer;
        bool valid;
    };
    // A comma outside quotes makes the line invalid, even at its end; inside quotes it is text.
    // Blanks around the answer are dropped, those within it stay. The closing quote may be
    // missing, but after one only blanks may follow.
    const Case cases[] = {
        {"7", "7", true},
        {"   7   ", "7", true},
        {"\t 12abc", "12abc", true},
        {"1,2", "", false},
        {"1,", "", false},
        {"\"a,b\"", "a,b", true},
        {"  \"quoted\"   ", "quoted", true},
        {"\"open", "open", true},
        {"\"a\"b", "", false},
        {"", "", true},
        {"two words", "two words", true},
        // ■ stands for a typed character the code page lacks: "5■" is not 5.
        {"5\xFE", "", false},
        {"\"\xFE\"", "", false},
    };
    for (const Case& c : cases) {
        const PromptAnswer answer = TakeAnswer(c.line);
        EXPECT_EQ(answer.valid, c.valid) << "\"" << c.line << "\"";
        // The text of a refused line is left open, so it is not compared.
        if (c.valid) {
            EXPECT_EQ(answer.text, c.answer) << "\"" << c.line << "\"";
        }
    }
}

TEST(PromptedInput, RedoFromStartThenTheSamePromptAgain) {
    TestKaldex t;
    // The comma gets the first line refused; the second loses its blanks in the answer but keeps
    // them on the screen.
    t.terminal.Type("1,2\r 7 \r");
    std::string answer;
    ASSERT_TRUE(t.Run([&](Kaldex& k) { answer = PromptedInput(k.console, "Degree-->"); }));
    EXPECT_EQ(answer, "7");
    EXPECT_TRUE(
        RowsAre(t.screen(), 1, {"Degree-->? 1,2", "", "Redo from start", "Degree-->?  7", ""}));
}

TEST(PromptedInput, BackspaceRemovesTheLastCharacterTyped) {
    TestKaldex t;
    t.terminal.Type("12");
    // Both codes erase: one takes the 2, the other the 1.
    t.terminal.Feed({keys::kBackspace, "\x7f", "5", keys::kEnter});
    std::string answer;
    ASSERT_TRUE(t.Run([&](Kaldex& k) { answer = PromptedInput(k.console, "n"); }));
    EXPECT_EQ(answer, "5");
    EXPECT_EQ(TrimmedRow(t.screen(), 1), "n? 5");
}

TEST(PromptedLine, StartsFromTheTextGivenWhichTheUserCanEdit) {
    TestKaldex t;
    // Editing starts behind the given text, so Backspace takes the comma and the 2 lands after
    // x^3.
    t.terminal.Feed({keys::kBackspace, "2", keys::kEnter});
    std::string line;
    ASSERT_TRUE(t.Run([&](Kaldex& k) { line = PromptedLine(k.console, "Type", "x^3,"); }));
    EXPECT_EQ(line, "x^32");
    EXPECT_EQ(TrimmedRow(t.screen(), 1), "Type? x^32");
    EXPECT_EQ(t.screen().CursorRow(), 2);
}

TEST(Questions, EscCancelsEveryKindOfQuestion) {
    // Esc must throw even where a text was already filled in, rather than return that text.
    const std::function<void(Kaldex&)> questions[] = {
        [](Kaldex& k) { WaitKey(k.console); },
        [](Kaldex& k) { PromptedInput(k.console, "p-->"); },
        [](Kaldex& k) { PromptedNumber(k.console, "p-->"); },
        [](Kaldex& k) { PromptedLine(k.console, "p-->", "kept"); },
    };
    for (const auto& question : questions) {
        TestKaldex t;
        t.terminal.Feed(keys::kEsc);
        EXPECT_THROW(t.Run(question), QuestionCancelled);
    }
}

}  // namespace
}  // namespace kaldex::test
