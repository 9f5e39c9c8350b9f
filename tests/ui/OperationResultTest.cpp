/*
 * Checks the screen that follows an operation: both operands, the result and its classification,
 * as well as the classification kept in Kaldex. Run gets no keys and must still finish, so
 * ShowOperationResult itself waits for none.
 */
#include "ui/OperationResult.h"

#include <gtest/gtest.h>

#include "support/ScreenText.h"
#include "support/TestKaldex.h"
#include "ui/Interaction.h"

namespace kaldex::test {
namespace {

TEST(ShowOperationResult, ShowsOperandsResultAndClassification) {
    TestKaldex t;
    SetPolynomial(t.store(), 1, {1, 0, 1});
    SetPolynomial(t.store(), 2, {2, -3});
    // Coefficients start with the constant term, so this is x^2 - 3x + 3, the sum of the two
    // above: 1 + 2, 0 - 3 and 1 + 0.
    SetPolynomial(t.store(), 3, {3, -3, 1});
    ShowTitle(t.kaldex.console, "Polynomial Arithmetic Menu", ": Adding Polynomials");
    ASSERT_TRUE(t.Run([](Kaldex& k) { ShowOperationResult(k, "+"); }));
    EXPECT_TRUE(RowsAre(t.screen(), 2,
                        {
                            "",
                            "[x^2 + 1] +",
                            "[- 3x + 2] =",
                            "x^2 - 3x + 3",
                            "",
                            "The resulting polynomial is a:",
                            "",
                            "2ND DEGREE EQUATION, and has the form:",
                            "",
                            "x^2 - 3x + 3",
                            "",
                        }));
    EXPECT_EQ(t.kaldex.LastClassification, "2ND DEGREE EQUATION");
    EXPECT_EQ(t.screen().CursorRow(), 12);
}

}  // namespace
}  // namespace kaldex::test
