#pragma once
// The lines of standard input run one by one or several at once, and each line's result: the
// lines wait in a ring of slots made before the threads start, a few per worker, however long
// the input, so that handing a line on needs no memory, and the results are written in the
// order of the lines.

#include <functional>
#include <string>

#include "cli/Commands.h"
#include "cli/InputLines.h"

namespace kaldex {

// What one line of standard input gives.
struct LineResult {
    int status = kDone;
    std::string out;
    std::string err;
    // A line refused before it was run, whose message the writer puts together as it writes,
    // so that no memory is needed to hold it.
    InputLine::Kind refusal = InputLine::Kind::Text;
};

// A line refused as it was read (too long), or for which memory ran out.
LineResult RefusedLine(InputLine::Kind kind);

// Runs the command on one line of standard input: its number and its text.
using LineRunner = std::function<LineResult(long, const std::string&)>;
// Writes one line's result; false when standard output failed, which ends the batch.
using ResultWriter = std::function<bool(long, const LineResult&)>;

// `run` on one line, or the line refused alone when memory ran out.
LineResult RunLineOrRefuse(const LineRunner& run, long number, const std::string& text);

// Runs every line of `lines` on `workers` threads and hands the results to `write` in the order
// of the lines, each as soon as it and all before it are done; `idle` is called whenever no
// result is ready to be written (for a flush). A failed write stops the reading and the workers;
// the threads are joined on every way out.
void RunLinesInParallel(InputLines& lines, int workers, const LineRunner& runLine,
                        const ResultWriter& write, const std::function<void()>& idle);

}  // namespace kaldex
