#include "console/SignalHandling.h"

#include <gtest/gtest.h>

#include <csignal>
#include <limits>
#include <string>

#include "support/TempDirectory.h"

namespace kaldex {
namespace {

// Goes deeper until the stack runs out; the end test only keeps the compiler from seeing that.
volatile long deepest = std::numeric_limits<long>::max();

long OverflowTheStack(long depth) {
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth == deepest) return frame[0];
    return OverflowTheStack(depth + 1) + frame[0];
}

// A crash from a stack overflow leaves no stack to run a handler on but the handlers' own: the
// rescue file prepared beforehand is still written, and the program still dies by the signal.
TEST(SignalHandlingDeathTest, AStackOverflowStillWritesTheRescue) {
    // Forked only, so that the child writes into the directory made here.
    GTEST_FLAG_SET(death_test_style, "fast");
    const test::TempDirectory directory;
    const std::string text = "1\r\n1\r\n0\r\n7\r\n";
    EXPECT_EXIT(
        {
            SavedSignalActions saved;
            InstallSignalHandlers(saved);
            SetCrashRescue(text, {directory.path().string()});
            OverflowTheStack(0);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EQ(directory.Read("SAVE0000.KLD"), text);
}

}  // namespace
}  // namespace kaldex
