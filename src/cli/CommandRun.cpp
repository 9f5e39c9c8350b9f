#include "cli/CommandRun.h"

#include <sched.h>

#include <algorithm>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <system_error>
#include <thread>

#include "cli/Commands.h"
#include "cli/InputLines.h"
#include "cli/ParallelLines.h"
#include "store/RunTimeError.h"

namespace kaldex {

namespace {

OperandKind KindOf(const CommandSpec& command, std::size_t index) {
    return index < command.kinds.size() ? command.kinds[index] : command.kinds.back();
}

std::string Usage(const CommandSpec& command) {
    return "kaldex [--json] " + std::string(command.name) + " " + std::string(command.operands);
}

// How many lines a good result of the command has in text mode, as many as a refused line of
// standard input prints empty, so that line N of the output stays the result of line N: one
// per X for eval, two for div, and for a root list the empty line that ends it.
int ResultLineCount(const CommandSpec& command, std::size_t operands) {
    if (command.id == CommandId::Eval) return static_cast<int>(operands) - 1;
    if (command.id == CommandId::Div) return 2;
    return 1;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Results that could not be written (a full disk, a closed pipe whose signal is ignored) are
// not results: the status says so.
int StatusAfterWriting(const CommandStreams& streams, const std::string& prefix, int status) {
    if (streams.out) return status;
    streams.err << prefix << "the results could not be written to standard output\n";
    return std::max(status, kRefused);
}

// The operands given on the command line, read.
struct GivenOperands {
    int status = kDone;  // not kDone after a mistake, told on standard error
    std::vector<Operand> operands;
    std::optional<std::size_t> fromInput;  // the operand that "-" stands for, if one does
};

// The operands given on the command line are read first: a mistake there ends the run before
// standard input is touched.
GivenOperands ReadGivenOperands(const CommandSpec& command, const std::vector<std::string>& given,
                                const std::string& prefix, const CommandStreams& streams,
                                const std::filesystem::path& directory) {
    GivenOperands read;
    const std::size_t needed = command.kinds.size();
    if (command.moreNumbers ? given.size() < needed : given.size() != needed) {
        streams.err << prefix << "expects " << command.operands << "\nUsage: " << Usage(command)
                    << "\n";
        read.status = kMistake;
        return read;
    }
    read.operands.resize(given.size());
    for (std::size_t k = 0; k < given.size(); ++k) {
        if (given[k] == "-") {
            if (read.fromInput || KindOf(command, k) == OperandKind::SaveFile) {
                streams.err << prefix
                            << (read.fromInput ? "at most one operand may be '-'"
                                               : "the save file cannot come from standard input")
                            << "\n";
                read.status = kMistake;
                return read;
            }
            read.fromInput = k;
            continue;
        }
        OperandReading reading = ReadOperand(KindOf(command, k), given[k], directory);
        if (reading.status != kDone) {
            streams.err << prefix << "operand " << k + 1 << ": " << reading.message << "\n";
            read.status = reading.status;
            return read;
        }
        read.operands[k] = std::move(reading.operand);
    }
    return read;
}

// The command to be run on each line of standard input, in place of the operand "-".
struct LineBatch {
    const CommandSpec& command;
    const std::vector<Operand>& operands;
    std::size_t fromInput;
    bool json;
    const std::filesystem::path& directory;
    const std::string& prefix;
    std::string emptyResult;  // what a refused line prints, line for line
};

LineResult RunOnLine(const LineBatch& batch, long number, const std::string& line) {
    const std::string where = batch.prefix + "line " + std::to_string(number) + ": ";
    OperandReading reading =
        ReadOperand(KindOf(batch.command, batch.fromInput), line, batch.directory);
    if (reading.status != kDone)
        return LineResult{reading.status, batch.emptyResult, where + reading.message + "\n"};
    std::vector<Operand> mine = batch.operands;
    mine[batch.fromInput] = std::move(reading.operand);
    const CommandOutput output = RunCommandOn(batch.command, mine, batch.json, number, true);
    return LineResult{output.status,
                      output.lines.empty() ? batch.emptyResult : Joined(output.lines),
                      output.message.empty() ? "" : where + output.message + "\n"};
}

// Standard output is flushed before any message, so that the two streams keep their order where
// they meet; a refusal made as the line was read is written here without memory. False when
// standard output failed.
bool WriteLineResult(const LineBatch& batch, const CommandStreams& streams, long number,
                     const LineResult& result) {
    if (result.refusal == InputLine::Kind::Text) {
        streams.out << result.out;
    } else {
        streams.out << batch.emptyResult;
    }
    if (!result.err.empty() || result.refusal != InputLine::Kind::Text) streams.out.flush();
    if (result.refusal == InputLine::Kind::TooLong)
        streams.err << batch.prefix << "line " << number << ": the line is longer than "
                    << kLineLimit / 1024 << " KiB\n";
    if (result.refusal == InputLine::Kind::OutOfMemory)
        streams.err << batch.prefix << "line " << number << ": " << kOutOfMemoryWords << "\n";
    // Only a message touches the error stream: writing there flushes standard output first (the
    // two are tied), which for every line would be a write a line.
    if (!result.err.empty()) streams.err << result.err << std::flush;
    return static_cast<bool>(streams.out);
}

int RunOnInputLines(const LineBatch& batch, const CommandStreams& streams, int workers) {
    const LineRunner runLine = [&](long number, const std::string& line) {
        return RunOnLine(batch, number, line);
    };
    int worst = kDone;
    const ResultWriter write = [&](long number, const LineResult& result) {
        const bool written = WriteLineResult(batch, streams, number, result);
        worst = std::max(worst, result.status);
        return written;
    };
    InputLines lines(streams.in.rdbuf());
    if (workers <= 1) {
        InputLine line;
        while (lines.Next(line)) {
            const LineResult result = line.kind == InputLine::Kind::Text
                                          ? RunLineOrRefuse(runLine, line.number, line.text)
                                          : RefusedLine(line.kind);
            // Flushed whenever no more input waits, as in parallel: one write for all the
            // lines that came at once, and each result at once to a reader that waits for it.
            if (!write(line.number, result) || (!lines.MoreWaiting() && !streams.out.flush()))
                break;
        }
        streams.out.flush();
    } else {
        // Standard output is flushed whenever the writer waits, not after every result: one
        // write for all the results ready at once.
        RunLinesInParallel(lines, workers, runLine, write, [&] { streams.out.flush(); });
    }
    if (!lines.failure().empty()) {
        streams.err << batch.prefix << "cannot read standard input: " << lines.failure() << "\n";
        worst = std::max(worst, kRefused);
    }
    return StatusAfterWriting(streams, batch.prefix, worst);
}

int RunOnOperands(const CommandSpec& command, const std::vector<std::string>& given, bool json,
                  const CommandStreams& streams, const std::filesystem::path& directory,
                  int workers) {
    const std::string prefix = "kaldex: " + std::string(command.name) + ": ";
    const GivenOperands read = ReadGivenOperands(command, given, prefix, streams, directory);
    if (read.status != kDone) return read.status;
    if (!read.fromInput) {
        const CommandOutput output =
            RunCommandOn(command, read.operands, json, std::nullopt, false);
        streams.out << Joined(output.lines) << std::flush;
        if (!output.message.empty()) streams.err << prefix << output.message << "\n";
        return StatusAfterWriting(streams, prefix, output.status);
    }
    const LineBatch batch{command,
                          read.operands,
                          *read.fromInput,
                          json,
                          directory,
                          prefix,
                          std::string(json ? 0 : ResultLineCount(command, given.size()), '\n')};
    return RunOnInputLines(batch, streams, workers);
}

}  // namespace

std::string CommandsUsage() {
    std::string text;
    for (const CommandSpec& command : CommandTable()) {
        std::string left = "  " + std::string(command.name) + " " + std::string(command.operands);
        left.resize(std::max<std::size_t>(left.size() + 1, 17), ' ');
        text += left + std::string(command.summary) + "\n";
    }
    return text;
}

int AvailableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

int RunCommand(const std::vector<std::string>& words, bool json, const CommandStreams& streams,
               const std::filesystem::path& directory, int workers) {
    // What fails outside a line's own run (no memory for the table of commands, the
    // operands or the slots, no thread to be had) ends the run with its reason.
    const CommandSpec* command = nullptr;
    try {
        command = words.empty() ? nullptr : FindCommand(words.front());
        if (command == nullptr) {
            streams.err << "kaldex: unknown command '" << (words.empty() ? "" : words.front())
                        << "'\nTry 'kaldex --help' for the list of commands.\n";
            return kMistake;
        }
        return RunOnOperands(*command, {words.begin() + 1, words.end()}, json, streams, directory,
                             workers);
    } catch (const std::bad_alloc&) {
        streams.err << "kaldex: " << (command ? command->name : "") << (command ? ": " : "")
                    << kOutOfMemoryWords << "\n";
    } catch (const std::system_error& error) {
        streams.err << "kaldex: " << (command ? command->name : "") << (command ? ": " : "")
                    << error.what() << "\n";
    }
    return kRefused;
}

}  // namespace kaldex
