/*
 * Runs the random polynomial routine with scripted keys, clock and random numbers, so that each
 * stored coefficient can be worked out by hand and compared exactly. The routine asks for the
 * location, then for the limits, seeds the source from the clock, draws the degree and then the
 * coefficients from power 0 up. Integer coefficients use one draw for each power, the others two.
 * Runs whose keys end at a question come back false and leave that question on the screen; a "no"
 * to overwriting ends the routine before anything is drawn or stored.
 */
#include "generate/RandomPolynomial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScreenText.h"
#include "support/TestKaldex.h"
#include "ui/UnsavedChanges.h"

namespace kaldex::test {
namespace {

// Every case fills location 0 (asked first with an invalid answer) from a scripted source.
struct RandomCase {
    std::string name;
    std::string keys;  // after the location
    // The count must match exactly: one for the degree n, then n + 1 for integer coefficients or 2
    // × (n + 1) for the others. Degree 2 takes 7 numbers without integers, degree 3 takes 5 with
    // them.
    std::vector<double> draws;
    std::vector<double> coefficients;  // powers 0 up; the stored degree is their count - 1
    std::string tag;
};

TEST(GenerateRandomPolynomial, DrawsDegreeThenEachCoefficientInOrder) {
    // In the first case the pairs (.25, .5), (.75, 0) and (0, .99) give .5 × 10^1, -.5 × 10^11 and
    // 1 × 10^floor(-8.8) = 10^-9. The keys answer in the order of the questions: limit anything,
    // limit the degree and to what, integers or not, limit the range and to what. For integers up
    // to 2 the draw .7 gives floor(2 - 5 × .7) + 1 = -1, while a draw of 0 would give 3 and has to
    // be held to 2.
    const std::vector<RandomCase> cases = {
        // n = floor(.05 × 51) = 2; (1 - 2 r1) × 10^floor(11 - 20 r2) for each power.
        {"default ranges, no further question",
         "x",
         {0.05, 0.25, 0.5, 0.75, 0.0, 0.0, 0.99},
         {0.5 * 10, -0.5 * 1e11, 1e-9},
         "2"},
        // c = 1: floor(1 - 3r) + 1; the zero leading coefficient still counts for the degree.
        {"integer coefficients up to 1", "YniY1\r", {0.02, 0.9, 0.5}, {-1, 0}, "1"},
        // c = 1: e = 0, m = 1, so k = floor(1 - 0) = 1 for every power: 10 × (1 - 2 r1).
        {"non-integer coefficients with e = 0",
         "ynNy1\r",
         {0.05, 0.25, 0.0, 0.75, 0.99, 0.5, 0.3},
         {5, -5, 0},
         "2"},
        // c = 10^-5: e = -5, m = 1, so k = floor(-4 - 10 r2): at most 10^-4, never above.
        {"non-integer coefficients below 1",
         "yy1\rny1e-5\r",
         {0.99, 0.0, 0.0, 0.75, 0.5},
         {1e-4, -0.5e-9},
         "1"},
        // n = floor(r × 1) = 0; (1 - 2 × .5) = 0: the zero polynomial.
        {"degree limited to 0 drawing 0", "yy0\rnn", {0.99, 0.5, 0.1}, {0}, "Z"},
        // c typed 0 counts as 10^11: floor(10^11 - (2 × 10^11 + 1) × .25) + 1 = 5 × 10^10, and
        // floor(10^11 - 199800000000.999) + 1 = -9.98 × 10^10.
        {"largest coefficient typed as 0",
         "yy1\riy0\r",
         {0.75, 0.25, 0.999},
         {5e10, -9.98e10},
         "1"},
        // Out of range and malformed limits are asked again; r = 0 stays within c = 2.
        {"limits asked again until valid",
         "yy51\ra\r2.5\r3\riy-1\r1e12\rabc\r2\r",
         {0.99, 0.0, 0.99, 0.5, 0.7},
         {2, -2, 0, -1},
         "3"},
        // c = 2.5 bounds integers by 2: floor(2 - 5 × .01) + 1 = 2, where 2.5 would give 3.
        {"integer coefficients up to 2.5", "yy1\riy2.5\r", {0.99, 0.01, 0.999}, {2, -2}, "1"},
        // Below 1 every integer coefficient is 0: the zero polynomial, whatever degree was drawn.
        {"integer coefficients below 1", "yy3\riy.5\r", {0.99, 0.0, 0.3, 0.6, 0.9}, {0}, "Z"},
    };
    for (const RandomCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new set of keys, draws and store for each case, so nothing carries over from the one
        // before.
        TestKaldex t;
        t.kaldex.console.CurrentTitle = "Input Polynomials Menu";
        t.clock.seconds = 4321.5;
        t.random.values.assign(c.draws.begin(), c.draws.end());
        // 11 is outside 0 to 10, so the location is asked again before 0 is taken.
        t.terminal.Type("11\r0\r" + c.keys);
        ASSERT_TRUE(t.Run(GenerateRandomPolynomial)) << Dump(t.screen());
        // Too few draws would otherwise go unnoticed where the remaining coefficients happen to
        // agree.
        EXPECT_TRUE(t.random.values.empty()) << "draws left over";
        // The source is seeded exactly once, with the clock's seconds.
        EXPECT_EQ(t.random.seeds, std::vector<double>{4321.5});
        // A zero in the highest place still counts: {5, -5, 0} is stored with degree 2. When every
        // coefficient is 0 the expected list is just {0}, so the degree must fall back to 0
        // whatever was drawn.
        const int degree = static_cast<int>(c.coefficients.size()) - 1;
        EXPECT_EQ(t.store().DegreeTable[0], degree);
        // Goes on past the degree up to kMaxDegree, where the table must hold zeros.
        for (int k = 0; k <= kMaxDegree; ++k) {
            const double expected = k <= degree ? c.coefficients[k] : 0.0;
            EXPECT_EQ(t.store().CoefficientTable[0][k], expected) << "power " << k;
        }
        EXPECT_EQ(t.store().LocationTag[0], c.tag);
        EXPECT_TRUE(ChangedSinceSaveOrLoad(t.kaldex));
        EXPECT_EQ(TrimmedRow(t.screen(), 1),
                  std::string(12, ' ') + "Input Polynomials Menu: Generating a random polynomial");
        EXPECT_FALSE(t.screen().CursorVisible());
    }
}

TEST(GenerateRandomPolynomial, OpeningQuestionAndResult) {
    TestKaldex t;
    t.kaldex.console.CurrentTitle = "Input Polynomials Menu";
    t.random.values = {0.0, 0.5, 0.5};  // degree 0, coefficient (1 - 2 × .5) = 0
    t.terminal.Type("7\r");
    // The keys end at the question about limits, so the run is unfinished and the cursor stays
    // visible.
    EXPECT_FALSE(t.Run(GenerateRandomPolynomial));
    EXPECT_TRUE(RowsAre(
        t.screen(), 2,
        {"", "This routine will create a polynomial of random degree between 0 and 50, with",
         "random coefficients between -9.999999999999*10^10 to -10^(-11), 0 and",
         "10^(-11) to 9.999999999999*10^10.  Do you wish to limit any of these",
         "parameters(y/n)-->"}));
    EXPECT_TRUE(t.screen().CursorVisible());

    // The first run stopped in the middle of a question, so the answered one starts afresh with
    // the same draws.
    TestKaldex r;
    r.kaldex.console.CurrentTitle = "Input Polynomials Menu";
    r.random.values = {0.0, 0.5, 0.5};
    r.terminal.Type("7\rn");
    ASSERT_TRUE(r.Run(GenerateRandomPolynomial));
    EXPECT_TRUE(RowsAre(
        r.screen(), 2,
        {"", "Your polynomial is a ZERO POLYNOMIAL, and has the form:", "", "f(x) = 0", ""}));
}

TEST(GenerateRandomPolynomial, LimitQuestionsRepeatUntilValid) {
    TestKaldex t;
    t.kaldex.console.CurrentTitle = "Input Polynomials Menu";
    t.terminal.Type("7\ryy51\r5\rxiy1,2\rabc\r-1\r");
    EXPECT_FALSE(t.Run(GenerateRandomPolynomial));
    EXPECT_TRUE(
        RowsAre(t.screen(), 2,
                {"",
                 "Do you wish to limit the degree? (y/n)-->y",
                 "",
                 "What do you wish to limit the degree up to? 51",
                 "",
                 "What do you wish to limit the degree up to? 5",
                 "",
                 "Do you want (I)nteger coefficients, or (N)on Integer coefficients? (I/N)-->x",
                 "",
                 "Do you want (I)nteger coefficients, or (N)on Integer coefficients? (I/N)-->i",
                 "",
                 "Do you want the limit the coefficients' range? (y/n)-->y",
                 "",
                 "What is largest possible coefficient desirable? (0 to 10^11)-->? 1,2",
                 "",
                 "Redo from start",
                 "What is largest possible coefficient desirable? (0 to 10^11)-->? abc",
                 "",
                 "Redo from start",
                 "What is largest possible coefficient desirable? (0 to 10^11)-->? -1",
                 "",
                 "What is largest possible coefficient desirable? (0 to 10^11)-->?"}));
}

TEST(GenerateRandomPolynomial, NoAtOverwriteQuestionChangesNothing) {
    for (const std::string answer : {"n", "N"}) {
        SCOPED_TRACE(answer);
        TestKaldex t;
        SetPolynomial(t.store(), 4, {1, 2, 3});
        t.store().RootCountTable[4] = 1;
        NoteSavedOrLoaded(t.kaldex);
        const PolynomialStore before = t.store();
        // The second "n" would answer the question about limits if that were still asked; it has
        // to be left over.
        t.terminal.Type("4\r" + answer + "n");
        ASSERT_TRUE(t.Run(GenerateRandomPolynomial));
        EXPECT_TRUE(
            RowsAre(t.screen(), 2,
                    {"", "Input the Location of the polynomial (0-10)-->? 4", "",
                     "There is a polynomial already at this location, do you really wish to",
                     "overwrite it? (y/n)-->" + answer}));
        EXPECT_EQ(t.store().CoefficientTable, before.CoefficientTable);
        EXPECT_EQ(t.store().DegreeTable, before.DegreeTable);
        EXPECT_EQ(t.store().LocationTag, before.LocationTag);
        EXPECT_EQ(t.store().RootCountTable, before.RootCountTable);
        // The overwrite question comes before seeding, so a refusal does not touch the random
        // source at all.
        EXPECT_TRUE(t.random.seeds.empty());
        EXPECT_FALSE(ChangedSinceSaveOrLoad(t.kaldex));
        EXPECT_EQ(t.terminal.KeysLeft(), 1u) << "nothing more is asked";
        EXPECT_FALSE(t.screen().CursorVisible());
    }
}

TEST(GenerateRandomPolynomial, OtherKeyAtOverwriteQuestionOverwritesKeepingRoots) {
    TestKaldex t;
    SetPolynomial(t.store(), 4, {1, 2, 3});
    t.store().RootCountTable[4] = 1;
    t.store().RootTable[4][1] = RootEntry{2, 0, 1};
    t.random.values = {0.0, 0.25, 0.5};  // degree 0, coefficient .5 × 10
    // A key other than n or N counts as consent here; the "n" after it then declines the limits.
    t.terminal.Type("4\rxn");
    ASSERT_TRUE(t.Run(GenerateRandomPolynomial));
    // A constant other than zero has the tag "0", its degree, unlike the zero polynomial with its
    // "Z".
    EXPECT_EQ(t.store().LocationTag[4], "0");
    EXPECT_EQ(t.store().DegreeTable[4], 0);
    EXPECT_EQ(t.store().CoefficientTable[4][0], 5.0);
    // Power 1 held 2 before, so this shows that the longer old polynomial was cleared above the
    // new degree.
    EXPECT_EQ(t.store().CoefficientTable[4][1], 0.0);
    EXPECT_EQ(t.store().RootCountTable[4], 1) << "the root list is not touched";
    EXPECT_EQ(t.store().RootTable[4][1], (RootEntry{2, 0, 1}));
}

}  // namespace
}  // namespace kaldex::test
