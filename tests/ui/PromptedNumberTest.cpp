/*
 * Feeds typed answers to a numeric prompt and checks which are taken as numbers and which make it
 * ask again. Each case gets a new TestKaldex with all its keys queued before Run, so the prompt
 * never waits for input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScreenText.h"
#include "support/TestKaldex.h"
#include "ui/Interaction.h"

namespace kaldex::test {
namespace {

TEST(PromptedNumber, AcceptsOnlyTheNumberSyntax) {
    struct Case {
        std::string typed;
        bool accepted;
        double value;
    };
    const std::vector<Case> cases = {
        {"12", true, 12},    {"  -2.5  ", true, -2.5},
        {"+.5", true, 0.5},  {"1.5D+3", true, 1500},
        {"2e-1", true, 0.2}, {"1 000", true, 1000},
        {"&H1F", true, 31},  {"&O17", true, 15},
        {"&17", true, 15},   {"", true, 0},
        {"abc", false, 0},   {"12abc", false, 0},
        {"1.5.3", false, 0}, {"-", false, 0},
        {".", false, 0},     {"1e", false, 0},
        {"1e+", false, 0},   {"&H", false, 0},
        {"&O8", false, 0},   {"1,2", false, 0},
        {"1e999", false, 0},  // beyond the range of a double
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        TestKaldex t;
        // The spare answer 7 reveals the outcome: after an accepted entry, "7" and its return stay
        // queued, hence two keys left; after a rejected one, the repeated prompt consumes them and
        // returns 7.
        t.terminal.Type(c.typed + "\r7\r");
        // No case expects -1, so a value never assigned cannot pass.
        double value = -1;
        ASSERT_TRUE(t.Run([&value](Kaldex& k) { value = PromptedNumber(k.console, "c-->"); }));
        if (c.accepted) {
            EXPECT_EQ(value, c.value);
            EXPECT_EQ(t.terminal.KeysLeft(), 2u);
        } else {
            EXPECT_EQ(value, 7);
            EXPECT_TRUE(
                RowsAre(t.screen(), 1, {"c-->? " + c.typed, "", "Redo from start", "c-->? 7"}));
        }
    }
}

}  // namespace
}  // namespace kaldex::test
