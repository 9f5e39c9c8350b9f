/*
 * Feeds RunLinesInParallel 48 numbered lines, odd ones short and even ones one character over the
 * limit, and checks what reaches its two callbacks. The line runner notes each number it is given
 * and echoes the text, which the writer then compares with the number it receives. The same input
 * is read afresh for five rounds with one worker and five with four.
 */
#include "cli/ParallelLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace kaldex {
namespace {

TEST(RunLinesInParallel, EachLineRunOnceAndWrittenOnceInOrderRefusedOnesNeverRun) {
    // Every other line is too long: refused as it is read, its result is written without a
    // worker, and no worker may take its slot after the writer has passed it.
    const std::string tooLong(kLineLimit + 1, 'x');
    std::string input;
    std::vector<long> textLines, allLines;
    for (long number = 1; number <= 48; ++number) {
        const bool refused = number % 2 == 0;
        input += (refused ? tooLong : "line " + std::to_string(number)) + "\n";
        if (!refused) textLines.push_back(number);
        allLines.push_back(number);
    }
    for (int workers : {1, 4}) {
        for (int round = 0; round < 5; ++round) {
            std::istringstream in(input);
            InputLines lines(in.rdbuf());
            std::mutex mutex;
            std::vector<long> run, written;
            bool wrong = false;
            const LineRunner runLine = [&](long number, const std::string& text) {
                // Workers may call this at the same time, so the lock guards run. The writer takes
                // no lock, so its calls must not overlap.
                std::lock_guard lock(mutex);
                run.push_back(number);
                return LineResult{kDone, text, ""};
            };
            const ResultWriter write = [&](long number, const LineResult& result) {
                written.push_back(number);
                const bool refused = result.refusal == InputLine::Kind::TooLong;
                if (refused != (number % 2 == 0) ||
                    (!refused && result.out != "line " + std::to_string(number)))
                    wrong = true;
                return true;
            };
            RunLinesInParallel(lines, workers, runLine, write, [] {});
            // Workers may finish in any order, so only run is sorted; a line run twice still shows
            // as a duplicate.
            std::sort(run.begin(), run.end());
            EXPECT_EQ(run, textLines) << workers << " workers, round " << round;
            EXPECT_EQ(written, allLines) << workers << " workers, round " << round;
            EXPECT_FALSE(wrong) << workers << " workers, round " << round;
        }
    }
}

}  // namespace
}  // namespace kaldex
