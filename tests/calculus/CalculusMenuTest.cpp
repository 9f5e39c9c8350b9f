/*
 * Drives the calculus menu with scripted keys and checks the screen and the store it leaves
 * behind. Each case builds its own TestKaldex, so no store, screen or key queue carries over to
 * the next. Keys are fed before Run, which gives false when they run out while the menu or one of
 * its screens still waits, and true when Esc leaves the menu. The length of a key list therefore
 * decides which screen is left to inspect.
 */
#include "calculus/CalculusMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScreenText.h"
#include "support/TestKaldex.h"
#include "ui/UnsavedChanges.h"

namespace kaldex {
namespace {

using test::RowsAre;
using test::TestKaldex;
using test::TrimmedRow;

constexpr const char* kPause = "PRESS ANY KEY TO CONTINUE";

// Searches within the row, so the column of the prompt and any text around it do not matter.
bool PauseShownOn(const Screen& screen, int row) {
    return TrimmedRow(screen, row).find(kPause) != std::string::npos;
}

// The keys run out either at a pause or back in the menu; which one shows on the screen.
TEST(CalculusMenu, PausesAfterAnItemUnlessTheEvaluationWasLeftWithEscOrQ) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        int rows;
        bool pause;
    };
    const KeyCode enter = keys::kEnter;
    // The first Enter takes the item highlighted at the start, the evaluation, and the "1" after
    // it is answered by that key alone; in the fourth case the next Enter is thus already the
    // empty answer. The two cases that go on to a second item check that leaving an evaluation
    // early does not suppress the pause of the item after it.
    const std::vector<Case> cases = {
        {"evaluation ended with q", {enter, "1", "q", enter}, 25, false},
        {"evaluation ended with Q", {enter, "1", "Q", enter}, 25, false},
        {"evaluation left with Esc", {enter, keys::kEsc}, 25, false},
        {"evaluation ended with an empty answer", {enter, "1", enter}, 25, true},
        {"after values, an empty answer", {enter, "1", "2", enter, enter}, 25, true},
        {"derivative", {"2", enter}, 25, true},
        {"integral", {"3", enter}, 25, true},
        {"derivative after an evaluation left with q",
         {enter, "1", "q", enter, "2", enter},
         25,
         true},
        {"integral after an evaluation left with Esc", {enter, keys::kEsc, "3", enter}, 25, true},
        {"50 rows: the pause sits above the status line", {"2", enter}, 50, true},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        if (c.rows == 50) {
            t.screen().SetRows(50);
            t.screen().SetScreenMode();
        }
        // Coefficients run from the constant upwards, so this is x^2 + 1.
        test::SetPolynomial(t.store(), 1, {1, 0, 1});
        t.terminal.Feed(c.keys);
        EXPECT_FALSE(t.Run(CalculusMenu)) << c.name;
        // The pause belongs on the last row but one: row 24 of 25, or row 49 of 50.
        EXPECT_EQ(PauseShownOn(t.screen(), c.rows - 1), c.pause) << c.name << "\n"
                                                                 << test::Dump(t.screen());
        // A missing pause alone could also mean a run stopped inside the evaluation; the plain
        // title, without a subtitle, proves that control came back to the menu.
        if (!c.pause) {
            EXPECT_EQ(TrimmedRow(t.screen(), 1),
                      std::string(25, ' ') + "Calculus of Polynomials Menu")
                << c.name << ": the menu is shown again";
        }
    }
}

TEST(CalculusMenu, EscReturnsWithTheCursorOnRow23AndNoPause) {
    TestKaldex t;
    t.terminal.Feed({keys::kDown, keys::kEsc});
    EXPECT_TRUE(t.Run(CalculusMenu));
    EXPECT_EQ(t.screen().CursorRow(), 23);
    EXPECT_EQ(t.screen().CursorColumn(), 1);
    EXPECT_FALSE(t.screen().CursorVisible());
    // Two keys read and a true result show that Esc itself ended the menu, with no pause waiting
    // for another key.
    EXPECT_EQ(t.terminal.KeysRead(), 2);
}

TEST(CalculusMenu, TheChosenItemStaysHighlightedWhenTheMenuReturns) {
    TestKaldex t;
    // The space answers the pause after the integral, so the keys run out in the redrawn menu,
    // where item 3 stands on row 5.
    t.terminal.Feed({"3", keys::kEnter, " "});
    EXPECT_FALSE(t.Run(CalculusMenu));
    EXPECT_EQ(TrimmedRow(t.screen(), 5).substr(0, 2), "> ") << test::Dump(t.screen());
}

struct ScreenCase {
    const char* name;
    KeyCode item;
    std::vector<double> f;  // empty: location 1 is empty
    // Entry k is expected on row 2 + k, and the empty strings are rows that must be blank.
    std::vector<std::string> rowsFrom2;
    bool changed;
};

TEST(CalculusMenu, DerivativeAndIntegralScreens) {
    const char* note = "Note: Don't forget to add the constant of integration, C, to F(x).";
    std::vector<double> degree100(101, 0.0);
    // The integral of x^100 would have degree 101, one more than a location holds, so the menu
    // must refuse it.
    degree100[100] = 1.0;
    const std::vector<ScreenCase> cases = {
        {"derivative",
         "2",
         {1, 2, 3},
         {"", "f(x) = 3x^2 + 2x + 1", "", "f'(x) = 6x + 2", ""},
         true},
        {"derivative of a constant", "2", {7}, {"", "f(x) = 7", "", "f'(x) = 0", ""}, true},
        {"derivative of an empty f", "2", {}, {"", "f(x) = 0", "", "f'(x) = 0", ""}, true},
        {"integral",
         "3",
         {2, 6},
         {"", "f(x) = 6x + 2", "", "F(x) = 3x^2 + 2x", "", "Where F'(x) = f(x).", "", note, ""},
         true},
        {"integral of an empty f",
         "3",
         {},
         {"", "f(x) = 0", "", "F(x) = 0", "", "Where F'(x) = f(x).", "", note, ""},
         true},
        {"integral of degree 100",
         "3",
         degree100,
         {"", "The resulting integral will be of a degree > 100", "", ""},
         false},
    };
    for (const ScreenCase& c : cases) {
        TestKaldex t;
        PolynomialStore& store = t.store();
        // An empty list leaves location 1 as the fresh store has it. Otherwise the degree is one
        // less than the number of coefficients: {1, 2, 3} gives degree 2, and the 101 entries of
        // degree100 give 100.
        if (!c.f.empty()) {
            ClearLocation(store, 1);
            for (std::size_t k = 0; k < c.f.size(); ++k) store.CoefficientTable[1][k] = c.f[k];
            store.DegreeTable[1] = static_cast<std::int16_t>(c.f.size() - 1);
            store.LocationTag[1] = DegreeTag(static_cast<int>(c.f.size()) - 1);
        }
        test::SetPolynomial(store, 3, {5, 5});  // an older result: kept only by a refusal
        // Comes after the setup, so that only what the menu does can count as a change, and before
        // the copy that a refusal is compared with.
        NoteSavedOrLoaded(t.kaldex);
        const PolynomialStore before = store;
        t.terminal.Feed({c.item, keys::kEnter});
        EXPECT_FALSE(t.Run(CalculusMenu)) << c.name;
        EXPECT_TRUE(RowsAre(t.screen(), 2, c.rowsFrom2)) << c.name << "\n"
                                                         << test::Dump(t.screen());
        EXPECT_EQ(ChangedSinceSaveOrLoad(t.kaldex), c.changed) << c.name;
        // Using an empty f stores it as the zero polynomial.
        if (c.f.empty()) {
            EXPECT_EQ(store.LocationTag[1], "Z") << c.name << ": f is now zero";
        }
        if (!c.changed) {
            EXPECT_EQ(store.LocationTag, before.LocationTag) << c.name;
            EXPECT_EQ(store.CoefficientTable, before.CoefficientTable) << c.name;
        }
    }
}

TEST(CalculusMenu, SubtitlesNameTheScreen) {
    // Centred: 52 characters start in column 14, 50 in column 15.
    const std::vector<std::pair<KeyCode, std::string>> cases = {
        {"1", std::string(13, ' ') + "Calculus of Polynomials Menu: Evaluating Polynomials"},
        {"2", std::string(13, ' ') + "Calculus of Polynomials Menu: finding the Derivative"},
        {"3", std::string(14, ' ') + "Calculus of Polynomials Menu: finding the Integral"},
    };
    for (const auto& [item, title] : cases) {
        TestKaldex t;
        // With no key left after Enter, the run stops inside the chosen screen, while its subtitle
        // is still on row 1.
        t.terminal.Feed({item, keys::kEnter});
        EXPECT_FALSE(t.Run(CalculusMenu));
        EXPECT_EQ(TrimmedRow(t.screen(), 1), title) << item;
    }
}

}  // namespace
}  // namespace kaldex
