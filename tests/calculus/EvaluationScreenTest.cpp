/*
 * Drives the evaluation screen with scripted keys against an in-memory console and compares the
 * rows it leaves, the values it prints and the way it ends. A test fills locations of the
 * polynomial store, queues the keys for the location question and then for x, and calls Run. Run
 * gives false when the keys are used up while the screen still waits for one, and true when the
 * screen has returned. An overflow comes out of Run as a RunTimeError instead. Keys are taken in
 * order, so those for the location must be queued before the answers for x.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculus/CalculusMenu.h"
#include "calculus/CalculusScreens.h"
#include "store/RunTimeError.h"
#include "support/ProductOfRoots.h"
#include "support/ScreenText.h"
#include "support/TestKaldex.h"

namespace kaldex {
namespace {

using test::RowsAre;
using test::TestKaldex;
using test::TrimmedRow;

// The trailing blank matters: typed answers are appended straight to this text. A question still
// waiting is compared with a literal lacking that blank, because rows are trimmed before
// comparison.
constexpr const char* kPrompt = "Input a value for x (or q to quit) -->? ";
constexpr const char* kInvalid = "Invalid input, Please enter agin!";
constexpr const char* kLocPrompt = "Input the polynomial Loc (0-9)-->";
constexpr const char* kNoPolynomial = "There is no polynomial in this Loc.";
constexpr const char* kPause = "PRESS ANY KEY TO CONTINUE";

// f(x) = x^2 + 1 in location 1, chosen at the location question.
void ChooseXSquaredPlusOne(TestKaldex& t) {
    // Coefficients run from the constant term upwards, so {1, 0, 1} is 1 + 0x + 1x^2.
    test::SetPolynomial(t.store(), 1, {1, 0, 1});
    t.kaldex.console.CurrentTitle = "Calculus of Polynomials Menu";
    // The location question takes a single key without Enter. What a test types after this goes to
    // the question for x and needs "\r".
    t.terminal.Type("1");
}

// Location 1 is already chosen when a test body starts, so the tests using this fixture type
// answers for x only.
struct EvaluationOfXSquaredPlusOne : ::testing::Test {
    TestKaldex t;
    void SetUp() override { ChooseXSquaredPlusOne(t); }
};

TEST_F(EvaluationOfXSquaredPlusOne, ShowsThePolynomialAndItsClassAboveTheDialogue) {
    EXPECT_FALSE(t.Run(EvaluationScreen));
    // This fixes the layout that other tests rely on: the polynomial in row 5, its class in row 7
    // and the first question for x in row 9.
    EXPECT_TRUE(RowsAre(t.screen(), 2,
                        {"", std::string(kLocPrompt) + "1", "The polynomial in the given Loc is:",
                         "f(x) = x^2 + 1,", "", "and is a 2ND DEGREE EQUATION.", "",
                         "Input a value for x (or q to quit) -->?"}))
        << test::Dump(t.screen());
    EXPECT_EQ(t.kaldex.LastClassification, "2ND DEGREE EQUATION");
}

// Each answer gets a fresh console, so its question stands in row 9, its line in row 10 and the
// next question in row 11. That next question also shows that a refused answer does not end the
// dialogue. For example, &H10 is 16, and 16^2 + 1 gives 257.
TEST(EvaluationScreen, EachAnswerPrintsItsLine) {
    struct Case {
        std::string typed;
        std::string printed;
    };
    const std::vector<Case> cases = {
        {"2", "f(2) = 5"},
        {".5", "f(.5) = 1.25"},
        {"-3", "f(-3) = 10"},
        {"+1.5", "f(1.5) = 3.25"},
        {"  2", "f(2) = 5"},             // the prompt drops leading blanks
        {"1 000", "f(1000) = 1000001"},  // blanks inside a number are set aside
        {"\" 2\"", "f(2) = 5"},          // and so are those inside quotes
        {"1D2", "f(100) = 10001"},
        {"&H10", "f(16) = 257"},
        {"x", kInvalid},
        {"quit", kInvalid},  // only q alone quits
        // Nothing that is not a number through to its end is read as one.
        {"2abc", kInvalid},
        {"1/3", kInvalid},
        {"2x", kInvalid},
        {".5.5", kInvalid},
        {"-", kInvalid},
        {"*", kInvalid},
        {"/2", kInvalid},
        {")2", kInvalid},
        {":", kInvalid},
        {"1D", kInvalid},
        {".", kInvalid},
        {"&H1G", kInvalid},
        {"1D400", kInvalid},  // beyond the range of a double: a typing error, not a failure
        {"-1e999", kInvalid},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        ChooseXSquaredPlusOne(t);
        t.terminal.Type(c.typed + "\r");
        EXPECT_FALSE(t.Run(EvaluationScreen)) << c.typed;
        EXPECT_TRUE(
            RowsAre(t.screen(), 9,
                    {kPrompt + c.typed, c.printed, "Input a value for x (or q to quit) -->?"}))
            << "typed " << c.typed << "\n"
            << test::Dump(t.screen());
    }
}

// The value printed is that of the polynomial the root finder solves, at x as typed, rounded
// once: where Horner's rule in doubles prints -465.5889659896493 for (x - 1)^50 at 1.5 and
// 5.551115123125783D-17 for 10x - 1 at .1, and for a coefficient typed beyond a double.
TEST(EvaluationScreen, ValuesAreRoundedOnceFromTheExactValue) {
    // An empty kept list leaves the stored doubles as the polynomial. At 1.5 the first case is
    // .5^50 = 2^-50, and in the second .1 counts as exactly 1/10, so 10x - 1 is 0. In the third
    // the kept constant is -(1 + 1D-19) while its double is -1: only the kept value gives -1D-19
    // at 1, the doubles would give 0.
    const struct {
        std::vector<double> coefficients;
        std::vector<mpq_class> kept;
        std::string typed;
        std::string printed;
    } cases[] = {
        {test::ProductOfRoots(std::vector<double>(50, 1.0)),
         {},
         "1.5",
         "f(1.5) = 8.881784197001252D-16"},
        {{-1, 10}, {}, ".1", "f(.1) = 0"},
        {{-1, 1},
         {mpq_class("-10000000000000000001/10000000000000000000"), 1},
         "1",
         "f(1) = -1D-19"},
    };
    for (const auto& c : cases) {
        TestKaldex t;
        PolynomialStore& store = t.store();
        ClearLocation(store, 1);
        for (std::size_t k = 0; k < c.coefficients.size(); ++k)
            store.CoefficientTable[1][k] = c.coefficients[k];
        // The degree is one less than the number of coefficients: the 51 of (x - 1)^50 give 50.
        // The tag is derived from the degree, so it has to be set after it.
        store.DegreeTable[1] = static_cast<std::int16_t>(c.coefficients.size() - 1);
        store.LocationTag[1] = DegreeTag(store.DegreeTable[1]);
        KeepExactValues(store, 1, c.kept);
        t.terminal.Type("1" + c.typed + "\r");
        EXPECT_FALSE(t.Run(EvaluationScreen)) << c.typed;
        // The polynomial's text takes a different number of rows in each case, so the answered
        // question is searched for. The question that follows it cannot match, having no answer
        // after it.
        int row = 1;
        while (row < t.screen().Rows() && TrimmedRow(t.screen(), row) != kPrompt + c.typed) ++row;
        EXPECT_EQ(TrimmedRow(t.screen(), row + 1), c.printed) << test::Dump(t.screen());
    }
}

TEST(EvaluationScreen, AnswersThatEndTheDialogue) {
    struct Case {
        std::string typed;
        EvaluationEnd end;
    };
    // Three blanks count as an empty answer because the prompt drops leading blanks. Q quits just
    // as q does.
    const std::vector<Case> cases = {
        {"q", EvaluationEnd::Quit},
        {"Q", EvaluationEnd::Quit},
        {"", EvaluationEnd::EmptyAnswer},
        {"   ", EvaluationEnd::EmptyAnswer},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        ChooseXSquaredPlusOne(t);
        t.terminal.Type(c.typed + "\r");
        EvaluationEnd end{};
        // Run reports only whether the screen returned, so the lambda carries out which ending it
        // was.
        EXPECT_TRUE(t.Run([&](Kaldex& k) { end = EvaluationScreen(k); })) << c.typed;
        EXPECT_EQ(end, c.end) << "typed '" << c.typed << "'";
    }
}

TEST_F(EvaluationOfXSquaredPlusOne, ThePolynomialStaysInSightWhileTheDialogueScrolls) {
    // Twenty answers need 40 rows, a question and a value each, far more than lie between row 9
    // and row 24, so the dialogue has to scroll. The last value is 19^2 + 1 = 362.
    for (int i = 0; i < 20; ++i) t.terminal.Type(std::to_string(i) + "\r");
    EXPECT_FALSE(t.Run(EvaluationScreen));
    EXPECT_EQ(TrimmedRow(t.screen(), 5), "f(x) = x^2 + 1,");
    EXPECT_EQ(TrimmedRow(t.screen(), 7), "and is a 2ND DEGREE EQUATION.");
    EXPECT_TRUE(RowsAre(t.screen(), 23, {"f(19) = 362", "Input a value for x (or q to quit) -->?"}))
        << test::Dump(t.screen());
    EXPECT_EQ(TrimmedRow(t.screen(), 25), "") << "the status row is outside the dialogue";
}

// A polynomial whose text fills the window leaves the cursor on its last row; the value printed
// must still be on the screen when the next question waits.
TEST(EvaluationScreen, TheValueOfALongPolynomialStaysInSight) {
    for (int rows : {25, 50}) {
        TestKaldex t;
        t.screen().SetRows(rows);
        t.screen().SetScreenMode();
        PolynomialStore& store = t.store();
        ClearLocation(store, 1);
        // A long coefficient for each of the 101 powers makes the text fill even the 50-row
        // window. With the constant set to 1 below, the value at 0 is exactly 1, since the other
        // terms vanish.
        for (int k = 0; k <= 100; ++k) store.CoefficientTable[1][k] = -1.234567890123456e-300;
        store.CoefficientTable[1][0] = 1.0;
        store.DegreeTable[1] = 100;
        store.LocationTag[1] = "100";
        t.kaldex.console.CurrentTitle = "Calculus of Polynomials Menu";
        // Two answers, not the number ten: location 1, then x = 0.
        t.terminal.Type("10\r");
        EXPECT_FALSE(t.Run(EvaluationScreen));
        const Screen& screen = t.screen();
        // Without this the rows below could match although the text was too short to put the
        // cursor on the last row of the window. With 25 rows the class stands in row 22, the value
        // in row 23 and the waiting question in row 24; the answered question has scrolled away.
        ASSERT_EQ(screen.CursorRow(), rows - 1) << "the case needs a text that fills the window";
        EXPECT_TRUE(RowsAre(screen, rows - 3,
                            {"and is a 100TH DEGREE EQUATION.", "f(0) = 1",
                             "Input a value for x (or q to quit) -->?"}))
            << rows << " rows\n"
            << test::Dump(screen);
    }
}

TEST_F(EvaluationOfXSquaredPlusOne, AnOverflowingValueEndsTheProgramThroughTheErrorPolicy) {
    // 1D200 itself fits a double, so it is accepted as x; its square, 1D+400, does not. This
    // differs from typing 1D400, which is refused as invalid input and asked again.
    t.terminal.Type("1D200\r");
    try {
        t.Run(EvaluationScreen);
        // Reached only if Run returns normally, so a missing error fails the test too.
        FAIL() << "(1e200)^2 was shown";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number(), kErrorOverflow);
    }
}

TEST(EvaluationScreen, AConstantIsShownWithItsOwnValue) {
    TestKaldex t;
    test::SetPolynomial(t.store(), 0, {-2.5});
    // The 0 picks the location and the 3 is x, which a constant ignores.
    t.terminal.Type("03\r");
    EXPECT_FALSE(t.Run(EvaluationScreen));
    EXPECT_TRUE(RowsAre(t.screen(), 5,
                        {"f(x) = -2.5,", "", "and is a 0TH DEGREE EQUATION.", "",
                         std::string(kPrompt) + "3", "f(3) = -2.5"}))
        << test::Dump(t.screen());
}

TEST(EvaluationScreen, LocationQuestion) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        bool locationZeroHolds;  // x^2 + 1 in location 1 always
        std::vector<std::string> rowsFrom3;
        bool pauseShown;
    };
    // A key that is no digit stands for location 0, so its effect depends on whether that location
    // is in use: empty, it gives the message and the pause; in use, the question simply waits
    // again with nothing echoed. Function keys are passed over in silence. In the case with the
    // pause, the blank after 7 is used up by the pause and 1 answers the repeated question, which
    // is written in row 3 again.
    const std::vector<Case> cases = {
        {"an empty location",
         {"7"},
         false,
         {std::string(kLocPrompt) + "7", "", kNoPolynomial},
         true},
        {"a letter is location 0, empty",
         {"x"},
         false,
         {std::string(kLocPrompt) + "x", "", kNoPolynomial},
         true},
        {"a letter with location 0 in use is asked again", {"x"}, true, {kLocPrompt, ""}, false},
        {"an arrow key likewise", {keys::kUp}, true, {kLocPrompt, ""}, false},
        {"a function key does nothing, location 0 empty",
         {FunctionKey(7), FunctionKey(1), "1"},
         false,
         {std::string(kLocPrompt) + "1", "The polynomial in the given Loc is:"},
         false},
        {"after the pause the question comes again",
         {"7", " ", "1"},
         false,
         {std::string(kLocPrompt) + "1", "The polynomial in the given Loc is:"},
         false},
        {"location 0 when it holds a polynomial",
         {"0"},
         true,
         {std::string(kLocPrompt) + "0", "The polynomial in the given Loc is:", "f(x) = 4,"},
         false},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        test::SetPolynomial(t.store(), 1, {1, 0, 1});
        if (c.locationZeroHolds) test::SetPolynomial(t.store(), 0, {4});
        t.terminal.Feed(c.keys);
        EXPECT_FALSE(t.Run(EvaluationScreen)) << c.name;
        EXPECT_TRUE(RowsAre(t.screen(), 3, c.rowsFrom3)) << c.name << "\n"
                                                         << test::Dump(t.screen());
        // The pause text may stand anywhere in row 24, and its absence is checked as well as its
        // presence.
        EXPECT_EQ(TrimmedRow(t.screen(), 24).find(kPause) != std::string::npos, c.pauseShown)
            << c.name;
    }
}

TEST(EvaluationScreen, EscAtTheLocationQuestionLeavesAtOnce) {
    TestKaldex t;
    t.terminal.Feed(keys::kEsc);
    EvaluationEnd end{};
    EXPECT_TRUE(t.Run([&](Kaldex& k) { end = EvaluationScreen(k); }));
    EXPECT_EQ(end, EvaluationEnd::Esc);
    // Esc leaves no echo after the question and brings up no message below it.
    EXPECT_TRUE(RowsAre(t.screen(), 3, {kLocPrompt, ""})) << test::Dump(t.screen());
}

}  // namespace
}  // namespace kaldex
