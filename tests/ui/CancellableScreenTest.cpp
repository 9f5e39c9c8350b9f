#include "ui/CancellableScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "arith/ArithmeticMenu.h"
#include "calculus/CalculusMenu.h"
#include "console/Colours.h"
#include "files/InputMenu.h"
#include "files/UtilitiesMenu.h"
#include "roots/RootFinderMenu.h"
#include "shell/Shell.h"
#include "store/RunTimeError.h"
#include "support/ScreenText.h"
#include "support/TempDirectory.h"
#include "support/TestKaldex.h"
#include "ui/Interaction.h"
#include "ui/TakeBack.h"

namespace kaldex::test {
namespace {

using MenuRoutine = std::function<void(Kaldex&, const std::filesystem::path&)>;

struct Menu {
    MenuRoutine run;
    std::string title;  // row 1 as the menu draws it, without its leading blanks
};

// The main menu after the start-up explanation (its pause takes the first key).
const Menu kMain{[](Kaldex& k, const auto&) { RunKaldex(k); }, "Polynomial Program Main Menu v0.2"};
const Menu kArithmetic{[](Kaldex& k, const auto&) { ArithmeticMenu(k); },
                       "Polynomial Arithmetic Menu"};
const Menu kCalculus{[](Kaldex& k, const auto&) { CalculusMenu(k); },
                     "Calculus of Polynomials Menu"};
const Menu kRootFinder{[](Kaldex& k, const auto&) { RootFinderMenu(k); }, "Root Finder Menu"};
const Menu kUtilities{[](Kaldex& k, const auto& directory) { UtilitiesMenu(k, directory); },
                      "Polynomial Utilities Menu"};
const Menu kInput{[](Kaldex& k, const auto&) { InputPolynomialsMenu(k); },
                  "Polynomial Utilities Menu: Imputting Polynomials"};

bool SameStore(const PolynomialStore& a, const PolynomialStore& b) {
    return a.CoefficientTable == b.CoefficientTable && a.DegreeTable == b.DegreeTable &&
           a.LocationTag == b.LocationTag && a.RootCountTable == b.RootCountTable &&
           a.RootTable == b.RootTable;
}

std::string LeftTrimmed(std::string row) {
    return row.erase(0, row.find_first_not_of(' '));
}

// Esc at one question of each kind on each screen that asks one: the screen ends with the store
// as it found it, and its menu is back at once, the item highlighted, with no pause between.
TEST(RunCancellable, EscAtAnyQuestionLeavesTheStoreAndReturnsToTheMenu) {
    struct Case {
        const Menu& menu;
        std::string keys;  // the item's digit, Enter, then the answers before the question
        int item;
        std::string question;            // on the cursor's row while the question waits
        std::vector<KeyCode> more = {};  // keys after the typed ones, function keys among them
    };
    const std::string location = "Input the Location of the polynomial (0-10)-->? ";
    const std::string oneKey = "Input the polynomial Loc (0-9)-->";
    const std::string degree = "Input the degree of the polynomial (0-50)-->? ";
    const std::string fileNumber = "(0000-9999)-->? ";
    const std::string overwrite = "overwrite it? (y/n)-->";
    const std::string typed = "Type the polynomial, for example 3x^2 - 2x + 1? ";
    const Case cases[] = {
        {kMain, "x2\r", 2, oneKey},
        {kMain, "x2\r1", 2, "Input the smallest x (Enter for automatic) -->? "},
        {kMain, "x2\r1\r", 2, "Input the largest x (Enter for automatic) -->? "},
        {kArithmetic, "5\r", 5, "Input the power, p-->? "},
        {kArithmetic, "7\r", 7, location},
        {kArithmetic, "7\r1\r", 7, degree},
        {kArithmetic, "7\r1\r2\r", 7, "or (O)verwrite from scratch (M/O)-->"},
        {kArithmetic, "8\r1\r", 8, "To   Location (0-10)-->? "},
        {kArithmetic, "9\r", 9, "Display the Location from (0-10)-->? "},
        {kCalculus, "1\r", 1, oneKey},
        {kCalculus, "1\r1", 1, "Input a value for x (or q to quit) -->? "},
        {kCalculus, "4\r", 4, location},
        {kRootFinder, "1\r", 1, oneKey},
        {kRootFinder, "2\r1", 2, "Real part? "},
        {kRootFinder, "2\r1\r", 2, "Imaginary part? "},
        {kRootFinder, "5\r", 5, oneKey},
        {kRootFinder, "6\r1\r", 6, degree},
        {kRootFinder, "7\r", 7, "From Location (0-10)-->? "},
        {kUtilities, "4\r", 4, fileNumber},
        {kUtilities, "5\r", 5, "do you wish to overwrite ALL of them?(y/n)-->"},
        {kUtilities, "5\ry", 5, fileNumber},
        {kUtilities, "6\r", 6, fileNumber},
        {kUtilities, "7\r", 7, "Are you sure you want to clear all polynomials (y/n)-->"},
        {kInput, "2\r", 2, location},
        {kInput, "2\r1\r", 2, overwrite},
        // The pause under the explanation of input by roots, also when it waits again after a
        // function key's service: F1's page, the memory report, a dump taken back, a shell-out.
        {kInput, "2\r5\r", 2, "PRESS ANY KEY TO CONTINUE"},
        {kInput, "2\r5\r", 2, "PRESS ANY KEY TO CONTINUE", {FunctionKey(1), " "}},
        {kInput, "2\r5\r", 2, "PRESS ANY KEY TO CONTINUE", {FunctionKey(6), " "}},
        // Esc at the report's own wait brings the pause back, where Esc cancels.
        {kInput, "2\r5\r", 2, "PRESS ANY KEY TO CONTINUE", {FunctionKey(6), keys::kEsc}},
        {kInput, "2\r5\r", 2, "PRESS ANY KEY TO CONTINUE", {FunctionKey(3), " "}},
        {kInput, "2\r5\r", 2, "PRESS ANY KEY TO CONTINUE", {FunctionKey(5), keys::kEsc}},
        {kInput, "2\r5\r", 2, "PRESS ANY KEY TO CONTINUE", {FunctionKey(5), "3", keys::kEsc}},
        {kInput, "2\r5\r", 2, "PRESS ANY KEY TO CONTINUE", {FunctionKey(2)}},
        {kInput, "3\r1\r", 3, overwrite},
        // From here on the random polynomial has cleared its location.
        {kInput, "3\r1\ry", 3, "parameters(y/n)-->"},
        {kInput, "3\r1\ryyy", 3, "What do you wish to limit the degree up to? "},
        {kInput, "3\r1\ryyy5\r", 3, "(N)on Integer coefficients? (I/N)-->"},
        {kInput, "3\r1\ryyy5\riy", 3, "What is largest possible coefficient desirable?"},
        {kInput, "4\r", 4, location},
        {kInput, "4\r1\r", 4, overwrite},
        {kInput, "4\r1\ryx^2 +", 4, typed + "x^2 +"},
        {kInput, "4\r5\rx^101\r", 4, typed + "x^101"},
        // F5's two questions, at a menu and at the pause after a screen, where the pause waits
        // again after the dump is taken back and Esc there ends it.
        {kMain, "x", 1, "Loc-->", {FunctionKey(5)}},
        {kMain, "x", 1, "Degree-->", {FunctionKey(5), "3"}},
        {kArithmetic, "9\r0\r10\r", 9, "PRESS ANY KEY TO CONTINUE", {FunctionKey(5), keys::kEsc}},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        TempDirectory directory;
        t.kaldex.console.CurrentTitle = "Polynomial Utilities Menu";
        SetPolynomial(t.store(), 1, {-1, 0, 1});
        SetPolynomial(t.store(), 2, {1, 1});
        t.store().RootCountTable[2] = 1;
        t.store().RootTable[2][1] = {-1, 0, 1};
        SetPolynomial(t.store(), 3, {5});
        const PolynomialStore before = t.store();
        const auto run = [&](Kaldex& k) { c.menu.run(k, directory.path()); };
        const std::string where = c.menu.title + ", keys \"" + c.keys + "\", " +
                                  std::to_string(c.more.size()) + " more, then Esc\n";

        // First without Esc: the keys end at the question.
        TestKaldex probe;
        probe.kaldex.console.CurrentTitle = t.kaldex.console.CurrentTitle;
        probe.store() = before;
        probe.terminal.Type(c.keys);
        probe.terminal.Feed(c.more);
        EXPECT_FALSE(probe.Run(run));
        EXPECT_NE(RowText(probe.screen(), probe.screen().CursorRow()).find(c.question),
                  std::string::npos)
            << where << Dump(probe.screen());

        t.terminal.Type(c.keys);
        t.terminal.Feed(c.more);
        t.terminal.Feed(keys::kEsc);
        EXPECT_FALSE(t.Run(run));
        EXPECT_EQ(t.terminal.KeysLeft(), 0u) << where << Dump(t.screen());
        EXPECT_TRUE(SameStore(t.store(), before)) << where;
        EXPECT_EQ(directory.Names(), "") << where;
        EXPECT_FALSE(t.kaldex.entryInProgress) << where;
        // A function key at the menu is not one read at a pause.
        EXPECT_EQ(t.kaldex.flags[kPauseKeyFlag], 0) << where;
        EXPECT_EQ(LeftTrimmed(TrimmedRow(t.screen(), 1)), c.menu.title) << where;
        EXPECT_TRUE(RowText(t.screen(), 2 + c.item).starts_with("> " + std::to_string(c.item)))
            << where;
        EXPECT_EQ(TrimmedRow(t.screen(), 24).find("PRESS ANY KEY"), std::string::npos) << where;
        EXPECT_FALSE(t.screen().CursorVisible()) << where;
    }
}

// Whatever the screen had set when its question was cancelled, its menu finds the screen as it
// draws itself: normal colours, the text window from below the title to above the status line,
// and the cursor hidden.
TEST(RunCancellable, EscPutsTheScreenStateBack) {
    for (const int rows : {25, 50}) {
        TestKaldex t;
        t.screen().SetRows(rows);
        t.screen().SetScreenMode();
        t.terminal.Feed(keys::kEsc);
        ScreenEnd end = ScreenEnd::Finished;
        EXPECT_TRUE(t.Run([&](Kaldex& k) {
            end = RunCancellable(k, [](Kaldex& inner) {
                Screen& screen = inner.console.screen;
                screen.SetTextWindow(5, 10);
                screen.SetColours(kHighlightColours);
                screen.MoveCursor(7, 3, true);
                PromptedInput(inner.console, "Answer");
            });
        }));
        EXPECT_EQ(end, ScreenEnd::Cancelled);
        const Screen& screen = t.screen();
        EXPECT_EQ(screen.Colour(), ColourByte(kNormalColours)) << rows << " rows";
        EXPECT_EQ(screen.WindowTop(), 2) << rows << " rows";
        EXPECT_EQ(screen.WindowBottom(), rows - 1) << rows << " rows";
        EXPECT_FALSE(screen.CursorVisible()) << rows << " rows";
    }
}

// A screen that ends as it should keeps what it did; a question that gives Esc a meaning of its
// own gets it as an answer.
TEST(RunCancellable, ScreensThatEndKeepTheirWork) {
    TestKaldex t;
    ScreenEnd end = ScreenEnd::Cancelled;
    EXPECT_TRUE(t.Run([&](Kaldex& k) {
        end = RunCancellable(k, [](Kaldex& inner) { SetPolynomial(inner.store, 4, {2}); });
    }));
    EXPECT_EQ(end, ScreenEnd::Finished);
    EXPECT_EQ(t.store().LocationTag[4], "0");

    t.terminal.Feed(keys::kEsc);
    KeyCode key;
    EXPECT_TRUE(t.Run([&](Kaldex& k) { key = WaitKey(k.console, EscKey::IsAnAnswer); }));
    EXPECT_EQ(key, keys::kEsc);
}

}  // namespace
}  // namespace kaldex::test

namespace kaldex::test {
namespace {

// The first row that holds the text, 0 when none does.
int RowOf(const Screen& screen, const std::string& text) {
    for (int row = 1; row <= screen.Rows(); ++row) {
        if (TrimmedRow(screen, row).find(text) != std::string::npos) return row;
    }
    return 0;
}

// A run-time failure inside an operation ends it, not the program: one line says what happened,
// every location it was writing is as it was, the menu pauses and then comes back, and the
// failure is no change that F7 takes back (what F8 could do again stays).
TEST(RunCancellable, AFailureEndsTheOperationWithItsLocationsPutBack) {
    struct Case {
        const Menu& menu;
        std::string keys;  // up to the pause after the failure
        std::string line;
        std::string above = {};  // a row the line stands below
    };
    const Case cases[] = {
        {kCalculus, "1\r11D+200\r", "Overflow error: f(1D+200) is beyond the range of a double.",
         "Input a value for x (or q to quit) -->? 1D+200"},
        {kCalculus, "1\r1-1D300\r", "Overflow error: f(-1D+300) is beyond the range of a double."},
        // Input by roots: (x - 1D200)^2 has a coefficient beyond a double.
        {kInput, "2\r7\r 1D200\t\t2\x1b",
         "Overflow error: the polynomial of these roots is beyond the range of a double."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TestKaldex t;
        TempDirectory directory;
        t.kaldex.console.CurrentTitle = "Polynomial Utilities Menu";
        SetPolynomial(t.store(), 1, {1, 0, 1});
        SetPolynomial(t.store(), 6, {2, 3});
        // A change taken back, which F8 could do again.
        ASSERT_TRUE(t.Run([](Kaldex& k) {
            RunCancellable(k, [](Kaldex& inner) { SetPolynomial(inner.store, 3, {4}); });
            TakeBackLastChange(k);
        }));
        const PolynomialStore before = t.store();
        const auto run = [&](Kaldex& k) { c.menu.run(k, directory.path()); };

        t.terminal.Type(c.keys);
        EXPECT_FALSE(t.Run(run));
        EXPECT_NE(Dump(t.screen()).find("|" + c.line + "\n"), std::string::npos)
            << Dump(t.screen());
        EXPECT_NE(TrimmedRow(t.screen(), 24).find("PRESS ANY KEY"), std::string::npos);
        if (!c.above.empty()) {
            EXPECT_LT(RowOf(t.screen(), c.above), RowOf(t.screen(), c.line)) << Dump(t.screen());
        }
        EXPECT_TRUE(t.store() == before);
        EXPECT_FALSE(t.kaldex.entryInProgress);
        EXPECT_TRUE(t.kaldex.changes.done.empty());
        EXPECT_EQ(t.kaldex.changes.undone.size(), 1u);

        t.terminal.Type(c.keys + " ");
        EXPECT_FALSE(t.Run(run));
        EXPECT_EQ(LeftTrimmed(TrimmedRow(t.screen(), 1)), c.menu.title);
        EXPECT_TRUE(t.screen().At(2 + (c.keys[0] - '0'), 1).character == '>') << Dump(t.screen());
    }
}

// Failures of every kind the operation may meet, each in its own words.
TEST(RunCancellable, EachFailureSaysWhatHappened) {
    const struct {
        std::function<void()> fail;
        std::string line;
    } cases[] = {
        {[] { throw RunTimeError(kErrorOverflow); },
         "Overflow error: a value is beyond the range of a double."},
        {[] { throw std::bad_alloc(); }, "Out of memory error."},
        {[] { throw RunTimeError(kErrorOutOfMemory); }, "Out of memory error."},
        {[] { throw RunTimeError(kErrorIllegalFunctionCall); }, "Illegal function call error."},
        {[] { throw RunTimeError(kErrorOverflow, "Overflow error: f(2) is too much."); },
         "Overflow error: f(2) is too much."},
    };
    for (const auto& c : cases) {
        TestKaldex t;
        SetPolynomial(t.store(), 3, {1});
        const PolynomialStore before = t.store();
        ScreenEnd end = ScreenEnd::Finished;
        ASSERT_TRUE(t.Run([&](Kaldex& k) {
            end = RunCancellable(k, [&](Kaldex& inner) {
                SetPolynomial(inner.store, 3, {2});
                SetPolynomial(inner.store, 11, {2});
                inner.console.screen.SetColours(kHighlightColours);
                c.fail();
            });
        }));
        EXPECT_EQ(end, ScreenEnd::Failed) << c.line;
        EXPECT_TRUE(t.store() == before) << c.line;
        EXPECT_NE(Dump(t.screen()).find("|" + c.line + "\n"), std::string::npos)
            << Dump(t.screen());
        EXPECT_EQ(t.screen().Colour(), ColourByte(kNormalColours));
        EXPECT_TRUE(t.kaldex.operationsRunning.empty());
    }
}

// A failure with the cursor on the title or the status line writes its line inside the text
// window, from the row nearest the cursor.
TEST(RunCancellable, AFailureOffTheTextWindowWritesInIt) {
    const struct {
        int cursorRow;
        int lineRow;
    } cases[] = {{1, 3}, {25, 23}};
    for (const auto& c : cases) {
        TestKaldex t;
        ASSERT_TRUE(t.Run([&](Kaldex& k) {
            RunCancellable(k, [&](Kaldex& inner) {
                inner.console.screen.MoveCursor(c.cursorRow, 40);
                throw RunTimeError(kErrorOverflow);
            });
        }));
        EXPECT_EQ(RowOf(t.screen(), "Overflow error: a value is beyond the range of a double."),
                  c.lineRow)
            << Dump(t.screen());
    }
}

}  // namespace
}  // namespace kaldex::test
