// The top of the program: how each way of ending becomes the words left on the terminal and the
// exit status.

#include "shell/TopLevel.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "store/RunTimeError.h"
#include "support/TestKaldex.h"

namespace kaldex::test {
namespace {

TEST(RunProgram, QuittingEndsWithTheFarewellAndStatusZero) {
    ScriptedTerminal terminal;
    FixedClock clock;
    ScriptedRandom random;
    terminal.Feed({" ", keys::kEsc, "y"});
    EXPECT_EQ(RunProgram(terminal, clock, random, ProjectMenus()), 0);
    EXPECT_TRUE(terminal.ended);
    EXPECT_EQ(terminal.endText, "Thank you for using KALDEX.\n");
}

// A failure raised from the shell-out at the start-up pause (F2) reaches the top of the program.
TEST(RunProgram, EachFailureEndsWithItsWordsAndStatus) {
    struct Case {
        const char* name;
        std::function<void()> failure;
        std::string endText;
        int status;
    };
    const std::vector<Case> cases = {
        {"shell cannot start", [] { throw RunTimeError(5); },
         "\nUndefined error # 5 program terminated!\n", 1},
        {"overflow", [] { throw RunTimeError(6); }, "\n\nOverflow error, program aborted!\n", 1},
        {"allocation failed", [] { throw std::bad_alloc(); },
         "\n\nOut of memory error, program aborted!\n", 1},
        {"SIGTERM", [] { throw InputEnded(SIGTERM); }, "", 128 + SIGTERM},
        {"terminal gone", [] { throw InputEnded(0); }, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTerminal terminal;
        FixedClock clock;
        ScriptedRandom random;
        terminal.Feed(FunctionKey(2));
        terminal.onShellOut = c.failure;
        EXPECT_EQ(RunProgram(terminal, clock, random, ProjectMenus()), c.status);
        EXPECT_TRUE(terminal.ended);
        EXPECT_EQ(terminal.endText, c.endText);
    }
}

}  // namespace
}  // namespace kaldex::test
