/*
 * Drives the root finder's menu and its method screens with typed keys, then checks the text left
 * on the screen and the tables of the store. A test makes a fresh TestKaldex, puts a polynomial
 * into a location, types the keys and calls Run; only after that does it read the screen. The keys
 * have to be queued before Run, because nothing is typed while it works. Run is expected to give
 * true where the screen comes to its end, and false where the keys run out first, as at a pause or
 * in the menu. Rows count from 1, which leaves 0 free to mean that a text was not found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roots/RootFinderMenu.h"
#include "roots/RootFinderScreens.h"
#include "support/ProductOfRoots.h"
#include "support/ScreenText.h"
#include "support/TestKaldex.h"
#include "support/UncertifiedRoots.h"

namespace kaldex {
namespace {

using test::RowsAre;
using test::RowText;
using test::TestKaldex;
using test::TrimmedRow;

// Looked for in row 24 only. Its presence there is how these tests tell that a screen still waits
// for a key, its absence that the pause was passed or never came.
constexpr const char* kPause = "PRESS ANY KEY TO CONTINUE";

// The row whose text starts with the highlight marker, or 0.
int HighlightedRow(const Screen& screen) {
    // Only rows 3 to 11 are searched. The tests expect menu item n on row 2 + n, so item 1 gives 3
    // and item 5 gives 7.
    for (int r = 3; r < 12; ++r)
        if (RowText(screen, r).rfind("> ", 0) == 0) return r;
    return 0;
}

// Gives the first row from the top that holds the text anywhere in it, or 0. A text that the
// screen breaks over two rows is not found, so such lines are looked up by their beginning and
// compared row by row.
int RowWith(const Screen& screen, const std::string& text) {
    for (int r = 1; r <= screen.Rows(); ++r)
        if (RowText(screen, r).find(text) != std::string::npos) return r;
    return 0;
}

// Coefficients go in from the lowest power up: {-1, -1, 6} is 6x^2 - x - 1. The loop writes only
// the entries it is given, which is why the location is cleared first.
void Put(TestKaldex& t, int location, const std::vector<double>& coefficients) {
    PolynomialStore& store = t.store();
    ClearLocation(store, location);
    for (std::size_t i = 0; i < coefficients.size(); ++i)
        store.CoefficientTable[location][i] = coefficients[i];
    // The degree is the count less one, with no look at the values: {7, 0} is stored with degree 1
    // although its leading coefficient is 0. Two refusal cases need just that. An empty list would
    // give -1, so callers must not pass one.
    const int degree = static_cast<int>(coefficients.size()) - 1;
    // The degree and the tag made from it are set together, so that the location's two records of
    // its degree agree.
    store.DegreeTable[location] = static_cast<std::int16_t>(degree);
    store.LocationTag[location] = DegreeTag(degree);
}

// Runs each refusal twice. The first run ends at the pause and shows the message; the second has
// one more key, which must lead back to the menu with the same item highlighted.
TEST(RootFinderScreens, RefusalsPauseAndComeBackToTheItem) {
    struct Case {
        // Used in two ways: typed as the key that picks the item, and read as a number to work out
        // the row where the highlight should be. It must therefore be a plain number.
        const char* item;
        std::vector<double> coefficients;  // none: an empty location
        const char* line;
    };
    // 52 coefficients make degree 51, the first one above the limit of 50.
    std::vector<double> degree51(52, 1.0);
    const std::vector<Case> cases = {
        {"1", {}, "There is no polynomial in this Loc."},
        {"5", {0, 0}, "This is the zero polynomial: it has no roots to find."},  // x - x
        {"2", {7, 0}, "This is a constant: it has no roots to find."},
        {"5", degree51, "Its degree is above 50, the limit for finding roots."},
        {"3", {1, 0, 0, 0, 0, 1}, "The formulas go up to a degree of 4."},
        {"4", {1, 1, 1}, "De Moivre's theorem needs the form a x^n + b, times x^k if need be."},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        // An empty list means that the location stays untouched, which is the state the first case
        // is about.
        if (!c.coefficients.empty()) Put(t, 7, c.coefficients);
        t.terminal.Type(c.item);
        // Enter opens the chosen item and 7 answers the question for the location. No key is left
        // for the pause, so the run stops there.
        t.terminal.Type("\r7");
        EXPECT_FALSE(t.Run(RootFinderMenu));
        EXPECT_NE(RowWith(t.screen(), c.line), 0) << c.line << "\n" << test::Dump(t.screen());
        EXPECT_NE(RowText(t.screen(), 24).find(kPause), std::string::npos) << c.line;

        // A second object starts from a fresh screen and store, so nothing shown by the first run
        // can satisfy the checks below.
        TestKaldex again;
        if (!c.coefficients.empty()) Put(again, 7, c.coefficients);
        again.terminal.Type(c.item);
        // The x after the location digit serves as the any key of the pause.
        again.terminal.Type("\r7x");
        EXPECT_FALSE(again.Run(RootFinderMenu));
        EXPECT_EQ(HighlightedRow(again.screen()), 2 + std::stoi(c.item)) << c.line;
    }
}

// The limit itself is within it: x^50 - 1 gets its rational roots.
TEST(RootFinderScreens, ADegreeOfFiftyIsSolved) {
    TestKaldex t;
    // 51 entries, the powers 0 to 50. Setting only the two ends gives x^50 - 1.
    std::vector<double> degree50(51, 0.0);
    degree50[0] = -1;
    degree50[50] = 1;
    Put(t, 7, degree50);
    t.terminal.Type("1\r7");
    EXPECT_FALSE(t.Run(RootFinderMenu));
    // The fragment is part of the refusal for degree 51, so its absence shows that degree 50 was
    // let through. The next check then proves that work was done: 50 is even, so -1 is a root.
    EXPECT_EQ(RowWith(t.screen(), "the limit for finding roots"), 0) << test::Dump(t.screen());
    EXPECT_NE(RowWith(t.screen(), "x = -1, M = 1"), 0) << test::Dump(t.screen());
}

// Esc in place of a location digit is no refusal: the menu returns at once with item 5 still
// highlighted on row 7, and no message waits for a key.
TEST(RootFinderScreens, EscAtTheLocationQuestionLeavesWithoutAPause) {
    TestKaldex t;
    t.terminal.Type("5\r\x1b");
    EXPECT_FALSE(t.Run(RootFinderMenu));
    EXPECT_EQ(HighlightedRow(t.screen()), 7);
    EXPECT_EQ(RowText(t.screen(), 24).find(kPause), std::string::npos);
}

// Compares the whole text from row 5 down, blank rows included. The candidate counts come from the
// divisors: 6 has four and 1 has one, which with two signs makes 8; 41 and 5 have two each, again
// 8.
TEST(RootFinderScreens, RationalRootTheorem) {
    struct Case {
        std::vector<double> coefficients;
        // Blanks before a comma are part of the expected text: shorter values are filled up to the
        // widest one so that the multiplicities stand in one column.
        std::vector<std::string> lines;  // from the polynomial's line on
    };
    // The stored 8.2 shows as 8.199999999999999, yet stands for 41/5: the screen must not say
    // that it scales the digits shown.
    const std::vector<Case> cases = {
        {{-1, -1, 6},
         {"f(x) = 6x^2 - x - 1,", "", "and is a 2ND DEGREE EQUATION.", "",
          "The exact coefficients, scaled to integers:", "constant term p = -1",
          "leading coefficient q = 6", "The candidates +-p/q number 8.", "",
          "x = -1/3 = -.3333333333333333, M = 1", "x = 1/2 = .5                 , M = 1", "",
          "All roots are rational."}},
        {{-8.2, 1},
         {"f(x) = x - 8.199999999999999,", "", "and is a 1ST DEGREE EQUATION.", "",
          "The exact coefficients, scaled to integers:", "constant term p = -41",
          "leading coefficient q = 5", "The candidates +-p/q number 8.", "",
          "x = 41/5 = 8.2, M = 1", "", "All roots are rational."}},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        Put(t, 1, c.coefficients);
        t.kaldex.console.CurrentTitle = "Root Finder Menu";
        t.terminal.Type("1");
        // Two results are checked: inside, what the screen itself returns; outside, that Run came
        // to the end without lacking a key.
        EXPECT_TRUE(t.Run([](Kaldex& k) { EXPECT_TRUE(RationalRootScreen(k)); }));
        EXPECT_TRUE(RowsAre(t.screen(), 5, c.lines)) << test::Dump(t.screen());
    }
}

// Covers each way a run can end, with the distance to the nearest root. The lines before the
// ending differ in number with the steps, so only the last lines are compared.
TEST(RootFinderScreens, NewtonStepsAndFailures) {
    struct Case {
        std::vector<double> coefficients;
        // Real part, then imaginary part, each closed by Enter. An empty answer counts as 0: two
        // bare Enters start at x = 0, where the derivative 2x of x^2 + 1 vanishes.
        const char* start;               // the two answers
        std::vector<std::string> lines;  // the last lines, from the one that says how it ended
    };
    // Expected as the last line where the run delivered an approximation. It is missing from the
    // two cases that ended without one, the vanished derivative and the step limit.
    const char* const approximation = "(an approximation in double precision)";
    // In the last case x is 1D-07 from a triple root, so the exact f(x) is 1D-21. The terms being
    // added are of size 1 to 3, where doubles lie about 2D-16 apart, so the sum comes out as 0
    // before a first step.
    const std::vector<Case> cases = {
        {{-2, 0, 1},
         "1\r\r",
         {"Converged in 6 steps: x = 1.414213562373095",
          "x is 1.3D-16 from the root 1.414213562373095 of multiplicity 1", approximation}},
        {{-3, 1},
         "3\r\r",
         {"Converged in 0 steps: x = 3", "x is 0 from the root 3 of multiplicity 1",
          approximation}},
        {{1, 0, 1},
         "\r\r",
         {"The derivative vanished at x = 0: no step can follow.",
          "x is 1 from the root 1i of multiplicity 1"}},
        {{1, 0, 1},
         ".5\r\r",
         {"No convergence within 100 steps.", "x is 2.1 from the root 1i of multiplicity 1"}},
        {{1, 0, 1},
         ".5\r.5\r",
         {"Converged in 7 steps: x = + 1i", "x is 0 from the root 1i of multiplicity 1",
          approximation}},
        // A triple root: the steps shrink below four units long before x reaches it.
        {{-8, 12, -6, 1},
         ".4\r.9\r",
         {"The step fell below four units in the last place after 77 steps, at",
          "x = 2.000011833080524 + 2.308779724194571D-27i",
          "x is 1.2D-05 from the root 2 of multiplicity 3", approximation}},
        // (x - 1)^3: near the triple root f(x) rounds to 0 long before x reaches it.
        {{-1, 3, -3, 1},
         "2\r\r",
         {"f(x) = 0 in double precision after 45 steps, at", "x = .9999934959616394",
          "x is 6.5D-06 from the root 1 of multiplicity 3", approximation}},
        {{-1, 3, -3, 1},
         "1.0000001\r\r",
         {"f(x) = 0 in double precision after 0 steps, at", "x = 1.0000001",
          "x is 1D-07 from the root 1 of multiplicity 3", approximation}},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        Put(t, 2, c.coefficients);
        t.terminal.Type("2");
        t.terminal.Type(c.start);
        EXPECT_TRUE(t.Run([](Kaldex& k) { EXPECT_TRUE(NewtonScreen(k)); }));
        // The cursor stands on the row after the last line. With the cursor on row 20 and three
        // expected lines, the comparison starts at row 17.
        const int first = t.screen().CursorRow() - static_cast<int>(c.lines.size());
        EXPECT_TRUE(RowsAre(t.screen(), first, c.lines)) << test::Dump(t.screen());
        // The search text fits because the leading coefficient is 1 in each case above. A case
        // with another one, shown as 2x^2 for example, would need a different text.
        EXPECT_NE(RowWith(t.screen(), "f(x) = x"), 0) << "the polynomial stays in sight";
    }
}

// The same Enter is tried on two screens. All methods would take it for the key that ends its
// pause, Newton's method for an empty real part, so a stray Enter would do harm in both.
TEST(RootFinderScreens, AnEnterRightAfterTheLocationDigitIsDropped) {
    struct Case {
        const char* name;
        // Keys that already wait count as typed too early whatever the clock says; the first case
        // pairs them with 2 seconds a key to show this. The other two cases lie on either side of
        // half a second.
        bool typedAhead;
        double secondsPerKey;
        bool dropped;
    };
    const std::vector<Case> cases = {
        {"already waiting", true, 2.0, true},
        {"within half a second", false, 0.4, true},
        {"after a longer wait", false, 0.6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestKaldex all;
        all.terminal.keysWaiting = c.typedAhead;
        all.clock.secondsPerKey = c.secondsPerKey;
        Put(all, 1, {-2, 1});
        all.kaldex.console.CurrentTitle = "Root Finder Menu";
        // Item 5, Enter, location 1, and then the Enter in question. If it is not dropped, it
        // answers the pause and the menu replaces the results, so the checks below look for both
        // the pause and the root x = 2.
        all.terminal.Type("5\r1\r");
        EXPECT_FALSE(all.Run(RootFinderMenu));
        // Dropped, the Enter leaves All methods on the screen with its pause.
        EXPECT_EQ(RowText(all.screen(), 24).find(kPause) != std::string::npos, c.dropped)
            << test::Dump(all.screen());
        EXPECT_EQ(RowWith(all.screen(), "x = 2, M = 1") != 0, c.dropped);

        TestKaldex newton;
        newton.terminal.keysWaiting = c.typedAhead;
        newton.clock.secondsPerKey = c.secondsPerKey;
        Put(newton, 1, {1, 0, 1});
        // After location 1 comes the Enter in question. Dropped, -3 answers the real part and the
        // last Enter leaves the imaginary part empty. Kept, it leaves the real part empty and -3
        // moves on to the imaginary part.
        newton.terminal.Type("1\r-3\r\r");
        EXPECT_TRUE(newton.Run([](Kaldex& k) { NewtonScreen(k); }));
        const int real = RowWith(newton.screen(), "Real part? ");
        // The imaginary part is read from the row after this one, so the test stops here if the
        // question was not found.
        ASSERT_NE(real, 0) << test::Dump(newton.screen());
        EXPECT_EQ(TrimmedRow(newton.screen(), real), c.dropped ? "Real part? -3" : "Real part?");
        EXPECT_EQ(TrimmedRow(newton.screen(), real + 1),
                  c.dropped ? "Imaginary part?" : "Imaginary part? -3");
    }
}

TEST(RootFinderScreens, AllMethodsListPausesWhenTheWindowFillsAndKeepsTheList) {
    // The product of x - k, k = 1 to 15, twice over: 15 roots, then the other lines.
    const std::vector<double> c =
        test::ProductOfRoots({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    TestKaldex t;
    Put(t, 3, c);
    // Only the location digit is typed. The run must end at the pause of a full window, with the
    // start of the list still in view.
    t.terminal.Type("3");
    EXPECT_FALSE(t.Run([](Kaldex& k) { AllMethodsScreen(k); }));
    EXPECT_NE(RowText(t.screen(), 24).find(kPause), std::string::npos) << test::Dump(t.screen());
    EXPECT_NE(RowWith(t.screen(), "x = 1 , M = 1"), 0) << test::Dump(t.screen());

    TestKaldex whole;
    Put(whole, 3, c);
    // The added blank passes that pause, after which the end of the list and the closing line must
    // appear.
    whole.terminal.Type("3 ");
    EXPECT_TRUE(whole.Run([](Kaldex& k) { AllMethodsScreen(k); }));
    EXPECT_NE(RowWith(whole.screen(), "x = 15, M = 1"), 0) << test::Dump(whole.screen());
    EXPECT_NE(
        RowWith(whole.screen(), "The list is now the root list of Loc 3, as the nearest doubles."),
        0);
    // The count is asserted before the table is read. The list starts at index 1, so its last
    // entry, x = 15 with multiplicity 1, is at index 15.
    ASSERT_EQ(whole.store().RootCountTable[3], 15);
    EXPECT_EQ(whole.store().RootTable[3][15], (RootEntry{15, 0, 1}));
}

// All methods asks for no starting point and begins Newton's method at .4 + .9i. The first case
// therefore has to end as the Newton screen does when that start is typed: 77 steps and the same
// digits.
TEST(RootFinderScreens, AllMethodsSaysHowNearNewtonCame) {
    // Roots near 3D-07 that the bound leaves uncertified: the distance is to an approximation.
    const std::vector<double> uncertified = test::UncertifiedRoots();
    const struct {
        std::vector<double> coefficients;
        std::vector<std::string> rows;  // from the line that names the start
    } cases[] = {
        {{-8, 12, -6, 1},
         {"Newton's method from x = .4 + .9i:",
          "The step fell below four units in the last place after 77 steps, at",
          "x = 2.000011833080524 + 2.308779724194571D-27i",
          "x is 1.2D-05 from the root 2 of multiplicity 3",
          "(an approximation in double precision)"}},
        {{1, 0, 1},
         {"Newton's method from x = .4 + .9i:", "Converged in 6 steps: x = + 1i",
          "x is 0 from the root 1i of multiplicity 1", "(an approximation in double precision)"}},
        {uncertified,
         {"Newton's method from x = .4 + .9i:",
          "x or f(x) left the range of a double: no step can follow.",
          "x is .98 from an approximation of a root of multiplicity 1:",
          "1.139197841290303D-07 + 2.751548824423528D-07i"}},
    };
    for (const auto& [coefficients, rows] : cases) {
        TestKaldex t;
        Put(t, 4, coefficients);
        t.terminal.Type("4    ");  // and past the pauses of a long list
        // The result of Run is left unchecked, because the four blanks may or may not take a list
        // of a given length to its end. What counts is that Newton's lines are on the screen.
        t.Run([](Kaldex& k) { AllMethodsScreen(k); });
        const int row = RowWith(t.screen(), "Newton's method from");
        // A row of 0 means that the line was not found; testing it first keeps RowsAre from being
        // asked about a row that does not exist.
        EXPECT_TRUE(row > 0 && RowsAre(t.screen(), row, rows)) << test::Dump(t.screen());
    }
}

TEST(RootFinderScreens, AllMethodsBeyondADouble) {
    TestKaldex t;
    // The only root is 1D+300 / 1D-300 = 1D+600. It can be shown as a decimal but no double can
    // hold it.
    Put(t, 4, {-1e300, 1e-300});
    // A list is planted that does not belong to this polynomial: the root 5, twice. It must still
    // be there at the end, which shows that a list that does not fit leaves the old one alone.
    t.store().RootCountTable[4] = 1;
    t.store().RootTable[4][1] = {5, 0, 2};
    t.terminal.Type("4");
    EXPECT_TRUE(t.Run([](Kaldex& k) { AllMethodsScreen(k); }));
    EXPECT_NE(RowWith(t.screen(), "x = 1D+600, M = 1"), 0) << test::Dump(t.screen());
    EXPECT_NE(RowWith(t.screen(),
                      "The list is not kept in Loc 4: a root lies beyond the range of a double."),
              0);
    EXPECT_EQ(t.store().RootTable[4][1], (RootEntry{5, 0, 2}));

    // The closing line names the part that does not fit.
    const struct {
        std::vector<double> coefficients;
        std::vector<std::string> rows;
    } unfit[] = {
        {{1e-320, 1}, {"The list is not kept in Loc 4: a root lies below the range of a double."}},
        {{1e300, 0, 1e-320},
         {"The list is not kept in Loc 4: the imaginary part of a root",
          "lies beyond the range of a double."}},
        {{1, -2e-320, 1},  // 1D-320 +- i
         {"The list is not kept in Loc 4: the real part of a root",
          "lies below the range of a double."}},
    };
    // The roots are -1D-320, then +-1D+310 i, then a pair with real part 1D-320. Doubles end near
    // 1.8D+308, and below about 2.2D-308 they lose digits, so the first and last fail at the lower
    // end.
    for (const auto& [coefficients, rows] : unfit) {
        TestKaldex u;
        Put(u, 4, coefficients);
        u.terminal.Type("4");
        EXPECT_TRUE(u.Run([](Kaldex& k) { AllMethodsScreen(k); }));
        const int row = RowWith(u.screen(), "The list is not kept");
        EXPECT_TRUE(row > 0 && RowsAre(u.screen(), row, rows)) << test::Dump(u.screen());
    }

    // Rational roots whose fractions run to hundreds of digits are named by their values, as
    // the rational root screen names them, not written out across four rows.
    TestKaldex tiny;
    // The roots are +-1D-300. Written as fractions they would be 1 over a number of 301 digits.
    Put(tiny, 4, {-1e-300, 0, 1e300});
    tiny.terminal.Type("4");
    EXPECT_TRUE(tiny.Run([](Kaldex& k) { AllMethodsScreen(k); }));
    EXPECT_NE(RowWith(tiny.screen(), "Rational root theorem: -1D-300, 1D-300."), 0)
        << test::Dump(tiny.screen());
}

// Checks the closed formulas from row 9 on: name, discriminant, roots and comparison. For x^3 + q
// the discriminant is -27q^2, so x^3 - 1 gives -27.
TEST(RootFinderScreens, FormulaAndDeMoivre) {
    TestKaldex t;
    Put(t, 5, {-1, 0, 0, 1});
    t.terminal.Type("5");
    EXPECT_TRUE(t.Run([](Kaldex& k) { FormulaScreen(k); }));
    EXPECT_TRUE(
        RowsAre(t.screen(), 9,
                {"Cardano's formula, in double precision:",
                 "discriminant D = -27: one real root, two complex.", "",
                 "x = 1                       , M = 1", "x = -.5 + .8660254037844386i, M = 1",
                 "x = -.5 - .8660254037844386i, M = 1", "",
                 "From the certified roots: largest relative difference 0."}))
        << test::Dump(t.screen());

    // 1D-300 times x^2 + 1: the roots of x^2 + 1, and the discriminant's exact value.
    TestKaldex tiny;
    // The discriminant is 0 - 4 * 1D-300 * 1D-300 = -4D-600, far below what a double can hold, so
    // a screen that worked it out in doubles would show 0 and a double root.
    Put(tiny, 2, {1e-300, 0, 1e-300});
    tiny.terminal.Type("2");
    EXPECT_TRUE(tiny.Run([](Kaldex& k) { EXPECT_TRUE(FormulaScreen(k)); }));
    EXPECT_TRUE(RowsAre(
        tiny.screen(), 9,
        {"The quadratic formula, in double precision:",
         "discriminant D = -4D-600: two complex roots.", "", "x = + 1i, M = 1", "x = - 1i, M = 1"}))
        << test::Dump(tiny.screen());

    // A multiple root is listed once with its multiplicity; the quartic's discriminant; the
    // correction of Newton's method is told.
    const struct {
        std::vector<double> coefficients;
        std::vector<std::string> rows;
    } formulas[] = {
        {{-2, 5, -4, 1},
         {"Cardano's formula, in double precision:", "discriminant D = 0: a multiple root.", "",
          "x = 1, M = 2", "x = 2, M = 1"}},
        {{1, 0, -1e8, 0, 1},
         {"Ferrari's formula, in double precision:",
          "discriminant D = 1.599999999999999D+33: four real roots.", "",
          "x = -9999.999999999999, M = 1", "x = -.0001            , M = 1",
          "x = .0001             , M = 1", "x = 9999.999999999999 , M = 1", "",
          "Newton's method on the exact polynomial corrected 1 root by up to 1.4D-16.",
          "From the certified roots: largest relative difference 0."}},
        {{1, 0, 2, 0, 1},
         {"Ferrari's formula, in double precision:", "discriminant D = 0: a multiple root.", "",
          "x = + 1i, M = 2", "x = - 1i, M = 2"}},
        // The digits of x^4 + 1's roots are those of the roots, not of their doubles
        // (.7071067811865476).
        {{1, 0, 0, 0, 1},
         {"Ferrari's formula, in double precision:",
          "discriminant D = 256: two pairs of complex roots.", "",
          "x = -.7071067811865475 + .7071067811865475i, M = 1",
          "x = -.7071067811865475 - .7071067811865475i, M = 1",
          "x = .7071067811865475 + .7071067811865475i , M = 1",
          "x = .7071067811865475 - .7071067811865475i , M = 1", "",
          "Newton's method on the exact polynomial corrected 2 roots by up to 2.2D-16.",
          "From the certified roots: largest relative difference 0."}},
    };
    // The quartics here are x^4 + px^2 + r, whose discriminant is 16r(p^2 - 4r)^2. For x^4 + 1
    // that is 16 * 16 = 256; for p = 2 and r = 1 the bracket is 0, hence the multiple root.
    for (const auto& [coefficients, rows] : formulas) {
        TestKaldex formula;
        Put(formula, 3, coefficients);
        formula.terminal.Type("3");
        EXPECT_TRUE(formula.Run([](Kaldex& k) { FormulaScreen(k); }));
        EXPECT_TRUE(RowsAre(formula.screen(), 9, rows)) << test::Dump(formula.screen());
    }

    TestKaldex d;
    // -b/a is -1, so r = 1 and t = 180 degrees, and the roots lie at 45, 135, 225 and 315 degrees.
    // The screen lists them by real part, not by k: 135 and 225 come first.
    Put(d, 6, {1, 0, 0, 0, 1});
    d.terminal.Type("6");
    EXPECT_TRUE(d.Run([](Kaldex& k) { DeMoivreScreen(k); }));
    // The digits of the roots, not of their doubles (.7071067811865476).
    EXPECT_TRUE(
        RowsAre(d.screen(), 9,
                {"a = 1, b = 1, n = 4", "-b/a = r (cos t + i sin t) with r = 1, t = 180 degrees",
                 "x = r^(1/n) (cos((t + 360k)/n) + i sin((t + 360k)/n)), k = 0 to n - 1:", "",
                 "x = -.7071067811865475 + .7071067811865475i, M = 1",
                 "x = -.7071067811865475 - .7071067811865475i, M = 1",
                 "x = .7071067811865475 + .7071067811865475i , M = 1",
                 "x = .7071067811865475 - .7071067811865475i , M = 1"}))
        << test::Dump(d.screen());
    // All methods compares the digits shown: x^3 - 1D+30's doubles are 1.3D-15 from its roots.
    TestKaldex all;
    // The real root is 1D+10. The line is looked up with the theorem's name in front, because
    // other methods may print a difference of their own.
    Put(all, 6, {-1e30, 0, 0, 1});
    all.terminal.Type("6");
    EXPECT_TRUE(all.Run([](Kaldex& k) { AllMethodsScreen(k); }));
    EXPECT_NE(RowWith(all.screen(), "De Moivre's theorem: largest relative difference 0."), 0)
        << test::Dump(all.screen());
}

}  // namespace
}  // namespace kaldex
