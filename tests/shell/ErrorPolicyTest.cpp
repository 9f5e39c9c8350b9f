/*
 * Failing steps are run against a scripted terminal to check what a fatal error leaves behind.
 * RunFailingStep catches the RunTimeError, has the policy write its message into the screen, and
 * passes the returned text to the terminal's End, which records it. The tests then compare the
 * screen's rows and colours with that recorded text, first in mid-window and then at the window's
 * bottom row.
 */
#include "shell/ErrorPolicy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "store/PolynomialStore.h"
#include "store/RunTimeError.h"
#include "support/ScreenText.h"
#include "support/TestKaldex.h"

namespace kaldex::test {
namespace {

// Runs a failing step the way the top of the program does: the failure's message goes into the
// screen and the same lines to the terminal's normal screen at the end.
void RunFailingStep(TestKaldex& t, const std::function<void(Kaldex&)>& step) {
    ASSERT_TRUE(t.Run([&](Kaldex& k) {
        try {
            step(k);
            FAIL() << "the step did not fail";
        } catch (const RunTimeError& error) {
            // The policy call is an argument of End, so the message is already in the screen and
            // its text formed before End runs.
            k.console.terminal.End(k.console.screen, ApplyFatalErrorPolicy(k, error.Number()));
        }
    }));
}

TEST(ApplyFatalErrorPolicy, MessagesAtTheCursorInTheCurrentColours) {
    struct Case {
        std::function<void(Kaldex&)> step;
        std::vector<std::string> rows;  // from the cursor's row on
        std::string endText;
    };
    const auto raise = [](std::int16_t number) {
        return [number](Kaldex&) { throw RunTimeError(number); };
    };
    // The line ends that open endText match the empty strings that open rows: two for the messages
    // with wording of their own, one for the numbered message. The first case reaches its error
    // through StoreCoefficient instead of throwing a number directly.
    const std::vector<Case> cases = {
        {[](Kaldex& k) { StoreCoefficient(k.store, 1, 0, HUGE_VAL); },
         {"", "", "Overflow error, program aborted!"},
         "\n\nOverflow error, program aborted!\n"},
        {raise(kErrorOutOfMemory),
         {"", "", "Out of memory error, program aborted!"},
         "\n\nOut of memory error, program aborted!\n"},
        {raise(kErrorOutOfStringSpace),
         {"", "", "Out of string space, program aborted!"},
         "\n\nOut of string space, program aborted!\n"},
        {raise(kErrorDivisionByZero),
         {"", "Undefined error # 11 program terminated!"},
         "\nUndefined error # 11 program terminated!\n"},
        {raise(kErrorInputPastEndOfFile),
         {"", "Undefined error # 62 program terminated!"},
         "\nUndefined error # 62 program terminated!\n"},
        {raise(kErrorIllegalFunctionCall),
         {"", "Undefined error # 5 program terminated!"},
         "\nUndefined error # 5 program terminated!\n"},
    };
    for (const Case& c : cases) {
        TestKaldex t;
        t.screen().SetTextWindow(2, 24);
        t.screen().SetColours(14, 4);
        t.screen().MoveCursor(5, 1);
        t.screen().Write("before");
        // The cursor goes to the row below the text, so row 5 shows whether the message left
        // earlier output alone.
        t.screen().MoveCursor(6, 1);
        RunFailingStep(t, c.step);
        EXPECT_TRUE(RowsAre(t.screen(), 5, {"before"}));
        EXPECT_TRUE(RowsAre(t.screen(), 6, c.rows));
        // The message is the last expected row: three rows from row 6 put it on row 8, two put it
        // on row 7.
        const int messageRow = 6 + static_cast<int>(c.rows.size()) - 1;
        EXPECT_EQ(ColoursAt(t.screen(), messageRow, 1), (Colours{14, 4}));
        EXPECT_TRUE(t.terminal.ended);
        EXPECT_EQ(t.terminal.endText, c.endText);
    }
}

TEST(ApplyFatalErrorPolicy, MessageAtTheWindowBottomScrollsTheWindow) {
    TestKaldex t;
    t.screen().SetTextWindow(2, 24);
    t.screen().MoveCursor(24, 1);
    t.screen().Write("last line");
    // The message's leading line end scrolls the text from row 24 to 23, and its closing one moves
    // it on to 22, leaving the message on 23 and row 24 blank.
    RunFailingStep(t, [](Kaldex&) { throw RunTimeError(kErrorDivisionByZero); });
    // The first line end closes the line the cursor stood in.
    EXPECT_TRUE(
        RowsAre(t.screen(), 22, {"last line", "Undefined error # 11 program terminated!", ""}));
}

}  // namespace
}  // namespace kaldex::test
