#include "ui/CancellableScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "arith/ArithmeticMenu.h"
#include "calculus/CalculusMenu.h"
#include "files/InputMenu.h"
#include "files/UtilitiesMenu.h"
#include "roots/RootFinderMenu.h"
#include "shell/Shell.h"
#include "support/ScreenText.h"
#include "support/TempDirectory.h"
#include "support/TestKaldex.h"
#include "ui/Interaction.h"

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
        std::string question;  // what the question shows, for the failure message
    };
    const Case cases[] = {
        {kMain, "x2\r", 2, "the graph's one-key location"},
        {kMain, "x2\r1", 2, "the smallest x of the graph"},
        {kMain, "x2\r1\r", 2, "the largest x of the graph"},
        {kArithmetic, "5\r", 5, "the power"},
        {kArithmetic, "7\r", 7, "the location of input by coefficients"},
        {kArithmetic, "7\r1\r", 7, "the degree"},
        {kArithmetic, "7\r1\r2\r", 7, "modify or overwrite (M/O)"},
        {kArithmetic, "8\r1\r", 8, "the location to copy to"},
        {kArithmetic, "9\r", 9, "the first location to display"},
        {kCalculus, "1\r", 1, "the one-key location of the evaluation"},
        {kCalculus, "1\r1", 1, "a value of x"},
        {kCalculus, "4\r", 4, "the location of input by coefficients"},
        {kRootFinder, "6\r1\r", 6, "the degree"},
        {kRootFinder, "7\r", 7, "the location to copy from"},
        {kUtilities, "4\r", 4, "the number of the save file"},
        {kUtilities, "5\r", 5, "replace the polynomials in memory (y/n)"},
        {kUtilities, "5\ry", 5, "the number of the file to load"},
        {kUtilities, "6\r", 6, "the number of the export file"},
        {kUtilities, "7\r", 7, "clear all polynomials (y/n)"},
        {kInput, "2\r", 2, "the location of input by roots"},
        {kInput, "2\r1\r", 2, "overwrite (y/n) before input by roots"},
        {kInput, "3\r1\r", 3, "overwrite (y/n) before a random polynomial"},
        // From here on the random polynomial has cleared its location.
        {kInput, "3\r1\ry", 3, "limit any parameters (y/n)"},
        {kInput, "3\r1\ryyy", 3, "the highest degree"},
        {kInput, "3\r1\ryyy5\r", 3, "integer or non-integer coefficients (I/N)"},
        {kInput, "3\r1\ryyy5\riy", 3, "the largest coefficient (a number)"},
        {kInput, "4\r", 4, "the location of the polynomial typed as text"},
        {kInput, "4\r1\r", 4, "overwrite (y/n) before the polynomial typed as text"},
        {kInput, "4\r1\ryx^2 +", 4, "the polynomial typed as text"},
        {kInput, "4\r5\rx^101\r", 4, "the polynomial typed as text, asked again"},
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

        t.terminal.Type(c.keys);
        t.terminal.Feed(keys::kEsc);
        EXPECT_FALSE(t.Run([&](Kaldex& k) { c.menu.run(k, directory.path()); }));
        const std::string where = c.menu.title + ", Esc at " + c.question + "\n" + Dump(t.screen());
        EXPECT_EQ(t.terminal.KeysLeft(), 0u) << where;
        EXPECT_TRUE(SameStore(t.store(), before)) << where;
        EXPECT_FALSE(t.kaldex.entryInProgress) << where;
        EXPECT_EQ(LeftTrimmed(TrimmedRow(t.screen(), 1)), c.menu.title) << where;
        EXPECT_TRUE(RowText(t.screen(), 2 + c.item).starts_with("> " + std::to_string(c.item)))
            << where;
        EXPECT_EQ(TrimmedRow(t.screen(), 24).find("PRESS ANY KEY"), std::string::npos) << where;
        EXPECT_FALSE(t.screen().CursorVisible()) << where;
    }
}

// A screen that ends as it should keeps what it did; a question that gives Esc a meaning of its
// own gets it as an answer.
TEST(RunCancellable, ScreensThatEndKeepTheirWork) {
    TestKaldex t;
    bool done = false;
    EXPECT_TRUE(t.Run([&](Kaldex& k) {
        done = RunCancellable(k, [](Kaldex& inner) { SetPolynomial(inner.store, 4, {2}); });
    }));
    EXPECT_TRUE(done);
    EXPECT_EQ(t.store().LocationTag[4], "0");

    t.terminal.Feed(keys::kEsc);
    KeyCode key;
    EXPECT_TRUE(t.Run([&](Kaldex& k) { key = WaitKey(k.console, EscKey::IsAnAnswer); }));
    EXPECT_EQ(key, keys::kEsc);
}

}  // namespace
}  // namespace kaldex::test
