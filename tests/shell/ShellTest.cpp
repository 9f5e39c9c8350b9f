#include "shell/Shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScreenText.h"
#include "support/TestKaldex.h"
#include "ui/UnsavedChanges.h"

namespace kaldex::test {
namespace {

// Exactly 80 characters with its outer blanks, because it is compared with an untrimmed row.
const std::string kStatusLine =
    " F1=Help     F2=Shell out     F3=Explanation    F4=25/50 row mode    ESC=Cancel ";

// A program straight from start-up: nothing is set up yet.
struct Fresh : TestKaldex {
    // The base class is constructed first, so this replaces whatever screen it prepared with a
    // default one in colours 7 on 0.
    Fresh() {
        kaldex.console.screen = Screen{};
        kaldex.console.screen.SetColours(7, 0);
    }
};

// The row whose text starts with the highlight marker, or 0.
int HighlightedRow(const Screen& screen) {
    for (int r = 3; r < 12; ++r) {
        // Searching backwards from position 0 can match only at the start, so a marker further
        // along the row does not count.
        if (RowText(screen, r).rfind("> ", 0) == 0) return r;
    }
    return 0;
}

TEST(StartUp, ExplanationFirstWithoutStatusLine) {
    Fresh t;
    // No key is fed, so the run stops at the first wait, the pause under the explanation.
    EXPECT_FALSE(t.Run(RunKaldex));
    const Screen& s = t.screen();
    // The index from find counts from 0 and columns count from 1: index 33 is column 34, the cell
    // whose colours are checked below.
    EXPECT_EQ(RowText(s, 1).find("Explanation"), 33u);
    EXPECT_EQ(TrimmedRow(s, 2),
              "  This program will allow you to input a polynomial of degree, n <= 50.  With");
    EXPECT_EQ(RowText(s, 11),
              "  You will be able to save a total of 10 polynomials in memory.  The first 3 in ");
    EXPECT_EQ(TrimmedRow(s, 12),
              "memory are respectively used for: The main polynomial you are working with (all");
    EXPECT_EQ(TrimmedRow(s, 23), "will the value of n > 100.");
    EXPECT_NE(RowText(s, 24).find("PRESS ANY KEY TO CONTINUE"), std::string::npos);
    EXPECT_EQ(TrimmedRow(s, 25), "");
    EXPECT_EQ(ColoursAt(s, 1, 34), (Colours{11, 1}));
    EXPECT_EQ(ColoursAt(s, 12, 5), (Colours{11, 1}));
    EXPECT_EQ(ColoursAt(s, 25, 1), (Colours{11, 1}));
}

// A window lower than the screen keeps the status line on its last line: at the start-up
// explanation and the quit question too, which clear it on a window that shows the whole screen.
TEST(StartUp, TheStatusLineStaysOnALowWindow) {
    const struct {
        const char* where;
        std::vector<KeyCode> keys;
    } places[] = {
        {"the explanation", {}},
        {"the quit question", {"x", keys::kEsc}},
    };
    for (const auto& place : places) {
        for (const int windowRows : {24, 25}) {
            SCOPED_TRACE(testing::Message() << place.where << ", " << windowRows << " rows");
            Fresh t;
            t.terminal.windowRows = windowRows;
            t.terminal.Feed(place.keys);
            EXPECT_FALSE(t.Run(RunKaldex));
            EXPECT_EQ(RowText(t.screen(), 25), windowRows < 25 ? kStatusLine : std::string(80, ' '))
                << Dump(t.screen());
        }
    }
    // The explanation keeps its colours, the quit question its place.
    Fresh low;
    low.terminal.windowRows = 24;
    EXPECT_FALSE(low.Run(RunKaldex));
    EXPECT_EQ(ColoursAt(low.screen(), 12, 5), (Colours{11, 1}));
    EXPECT_EQ(ColoursAt(low.screen(), 25, 1), (Colours{14, 0}));
    Fresh quit;
    quit.terminal.windowRows = 24;
    quit.terminal.Feed({"x", keys::kEsc});
    EXPECT_FALSE(quit.Run(RunKaldex));
    EXPECT_EQ(TrimmedRow(quit.screen(), 12), "Are you sure you want to quit (y/n)-->");
    EXPECT_EQ(quit.screen().WindowTop(), 1);
}

TEST(StartUp, MainMenuAfterThePauseWithStatusLine) {
    Fresh t;
    // One key gets past the pause, and the run then stops where the menu waits for its first key.
    t.terminal.Feed("x");
    EXPECT_FALSE(t.Run(RunKaldex));
    const Screen& s = t.screen();
    EXPECT_EQ(RowText(s, 1).find("Polynomial Program Main Menu v0.2"), 23u);
    EXPECT_EQ(RowText(s, 25), kStatusLine);
    EXPECT_EQ(HighlightedRow(s), 3);
    EXPECT_EQ(TrimmedRow(s, 8), "");
}

TEST(MainLoop, QuitQuestionAnswers) {
    struct Case {
        std::vector<KeyCode> answers;
        bool ended;
    };
    // In the last case neither q nor F1 answers the question, so it is still open when y arrives.
    const Case cases[] = {
        {{"y"}, true},
        {{"Y"}, true},
        {{"n"}, false},
        {{"N"}, false},
        {{keys::kEsc}, false},  // Esc takes back the wish to quit
        {{"q", FunctionKey(1), "y"}, true},
    };
    for (const Case& c : cases) {
        Fresh t;
        // The x passes the pause, 3 moves the highlight off the first item, and Esc brings up the
        // quit question. Without the 3, a menu that kept its old position would look the same as
        // one started afresh.
        t.terminal.Feed({"x", "3", keys::kEsc});
        t.terminal.Feed(c.answers);
        const bool ended = t.Run(RunKaldex);
        EXPECT_EQ(ended, c.ended);
        if (c.ended) {
            EXPECT_EQ(TrimmedRow(t.screen(), 1), "Thank you for using KALDEX.");
            // The farewell must stand alone, so every row below it has to be blank, the status
            // line's row included.
            for (int r = 2; r <= 25; ++r) EXPECT_EQ(TrimmedRow(t.screen(), r), "");
            EXPECT_EQ(ColoursAt(t.screen(), 1, 1), (Colours{7, 0}));
            EXPECT_EQ(ColoursAt(t.screen(), 25, 80), (Colours{7, 0}));
        } else {
            EXPECT_EQ(HighlightedRow(t.screen()), 3) << "back with item 1, not item 3";
        }
    }
}

TEST(MainLoop, OtherKeysAskTheQuitQuestionAgainOnTheMiddleRow) {
    for (int rows : {25, 50}) {
        Fresh t;
        t.terminal.Feed({"x", keys::kEsc, "q"});
        EXPECT_FALSE(t.Run([&](Kaldex& k) {
            // The row count is set before the program starts, so the question is placed for that
            // mode.
            k.console.screen.SetRows(rows);
            RunKaldex(k);
        }));
        // Half the row count in whole numbers: 25 gives 12 and 50 gives 25.
        const int row = rows == 25 ? 12 : 25;
        // The row must end at the arrow, so the rejected q may not be left on it.
        EXPECT_EQ(TrimmedRow(t.screen(), row), "Are you sure you want to quit (y/n)-->")
            << "the screen was cleared and the question asked again";
        EXPECT_EQ(TrimmedRow(t.screen(), row + 1), "");
        EXPECT_EQ(TrimmedRow(t.screen(), rows), "") << "the status line is cleared";
        EXPECT_TRUE(t.screen().CursorVisible());
    }
}

// With polynomials changed since the last save or load, one line under the quit question says
// they will be lost; the question, where it stands and its answers stay as they are.
TEST(MainLoop, QuitQuestionWarnsOfUnsavedPolynomials) {
    const std::string warning =
        "Polynomials changed since the last save or load will be lost unless saved.";
    const struct {
        const char* what;
        bool changed;
        int rows;
        std::string under;  // the row under the question
    } cases[] = {
        {"changed", true, 25, warning},
        {"changed, 50 rows", true, 50, warning},
        {"nothing changed", false, 25, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh t;
        // A polynomial stored before the run counts as changed, as nothing has been noted as saved
        // or loaded since.
        if (c.changed) SetPolynomial(t.store(), 6, {1, 2});
        t.terminal.Feed({"x", keys::kEsc, "q"});
        EXPECT_FALSE(t.Run([&](Kaldex& k) {
            k.console.screen.SetRows(c.rows);
            RunKaldex(k);
        }));
        const int row = c.rows / 2;
        EXPECT_EQ(TrimmedRow(t.screen(), row), "Are you sure you want to quit (y/n)-->");
        EXPECT_EQ(TrimmedRow(t.screen(), row + 1), c.under);
        // The colours are checked in the case without a warning too, where the row is blank.
        EXPECT_EQ(ColoursAt(t.screen(), row + 1, 1), (Colours{15, 1}));
        EXPECT_EQ(t.screen().CursorRow(), row);
        // The question takes 38 columns, so the cursor waits in column 39 of its row, even when
        // the warning has been written underneath.
        EXPECT_EQ(t.screen().CursorColumn(), 39);
    }
    // Saved or loaded since: no warning; emptied since: nothing left to lose, no warning.
    for (const bool emptied : {false, true}) {
        Fresh t;
        SetPolynomial(t.store(), 6, {1, 2});
        NoteSavedOrLoaded(t.kaldex);
        // The store now differs from what was noted as saved, so this case shows that a difference
        // alone does not bring the warning.
        if (emptied) ClearLocation(t.store(), 6);
        t.terminal.Feed({"x", keys::kEsc});
        EXPECT_FALSE(t.Run(RunKaldex));
        // With 25 rows the question is on row 12, which puts any warning on row 13.
        EXPECT_EQ(TrimmedRow(t.screen(), 13), "") << emptied;
    }
}

}  // namespace
}  // namespace kaldex::test
