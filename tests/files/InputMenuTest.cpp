/*
 * Runs the menu for entering polynomials with scripted keys. The first test carries an item
 * through to a stored polynomial and the pause after it; the second checks that each of the four
 * items opens its own screen. A false result means the program was waiting for another key.
 */
#include "files/InputMenu.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ScreenText.h"
#include "support/TestKaldex.h"

namespace kaldex {
namespace {

using test::RowsAre;
using test::TestKaldex;
using test::TrimmedRow;

TEST(InputMenu, RunsTheChosenItemAndPauses) {
    TestKaldex t;
    t.kaldex.console.CurrentTitle = "Utilities Menu";
    // The first Enter picks the item already highlighted, and Esc closes the grid. The run then
    // stops at the pause, which is why it returns false.
    t.terminal.Type("\r1\r0\r5\x1b");  // item 1: location 1, degree 0, a(0) = 5
    EXPECT_FALSE(t.Run([](Kaldex& k) { InputPolynomialsMenu(k); }));
    EXPECT_EQ(t.store().LocationTag[1], "0");
    EXPECT_EQ(TrimmedRow(t.screen(), 24), "                           PRESS ANY KEY TO CONTINUE");
    t.terminal.Type("x\x1b");
    ASSERT_TRUE(t.Run([](Kaldex& k) { InputPolynomialsMenu(k); }));
    EXPECT_EQ(TrimmedRow(t.screen(), 1),
              std::string(21, ' ') + "Utilities Menu: Imputting Polynomials");
    EXPECT_EQ(TrimmedRow(t.screen(), 3), "> 1. Input by coefficients        <");
}

// Each item leads to its own screen, which shows its subtitle and asks for the location.
TEST(InputMenu, EachItemReachesItsScreen) {
    struct Case {
        const char* keys;
        std::string title;  // "Polynomial Utilities Menu" and the subtitle, centred
    };
    // The blanks put a title at column 40 minus half its length, with halves rounded to the even
    // number. 51 characters give 40 - 26 = 14, so 13 blanks; 45 characters give 40 - 22 = 18, so
    // 17 blanks.
    const Case cases[] = {
        {"1\r", std::string(13, ' ') + "Polynomial Utilities Menu: Imputing by coefficients"},
        {"2\r", std::string(17, ' ') + "Polynomial Utilities Menu: Inputting by roots"},
        {"3\r", std::string(11, ' ') + "Polynomial Utilities Menu: Generating a random polynomial"},
        {"4\r", std::string(11, ' ') + "Polynomial Utilities Menu: Inputting a polynomial as text"},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        t.kaldex.console.CurrentTitle = "Polynomial Utilities Menu";
        t.terminal.Type(c.keys);
        EXPECT_FALSE(t.Run([](Kaldex& k) { InputPolynomialsMenu(k); }));  // waits for the answer
        EXPECT_TRUE(RowsAre(t.screen(), 1,
                            {c.title, "", "Input the Location of the polynomial (0-10)-->?", ""}))
            << "keys \"" << c.keys << '"';
    }
}

}  // namespace
}  // namespace kaldex
