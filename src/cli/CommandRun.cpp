#include "cli/CommandRun.h"

#include <flint/flint.h>
#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

#include "cli/Commands.h"

namespace kaldex {

namespace {

// What one line of standard input (or the one run without it) gives.
struct Answer {
    int status = kDone;
    std::string out;
    std::string err;
};

// Asks for the next line of standard input, if any; a CR before the line end is dropped (the
// export writes CR LF).
bool NextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

using Answering = std::function<Answer(long, const std::string&)>;

struct Pending {
    long number = 0;
    std::string text;
    bool done = false;
    Answer answer;
};

// Answers every line of `in`, several at once, and hands the answers to `write` in the order of
// the lines, each as soon as it and all before it are done; `idle` is called whenever no
// answer is ready to be written (for a flush). At most a few lines per worker wait in memory,
// however long the input. Each kind of waiter has its own signal, so that an answer done wakes
// the writer alone, and only when it is the next to be written, rather than every thread.
void AnswerInParallel(std::istream& in, int workers, const Answering& answer,
                      const std::function<void(const Answer&)>& write,
                      const std::function<void()>& idle) {
    std::mutex mutex;
    std::condition_variable work, written, room;     // for the workers, the writer, the reader
    std::deque<std::shared_ptr<Pending>> unwritten;  // in the order of the lines
    std::deque<std::shared_ptr<Pending>> waiting;    // not yet taken by a worker
    bool inputEnded = false;
    const std::size_t window = static_cast<std::size_t>(workers) * 16;

    std::vector<std::thread> pool;
    for (int k = 0; k < workers; ++k) {
        pool.emplace_back([&] {
            for (;;) {
                std::shared_ptr<Pending> job;
                {
                    std::unique_lock lock(mutex);
                    work.wait(lock, [&] { return !waiting.empty() || inputEnded; });
                    if (waiting.empty()) break;
                    job = waiting.front();
                    waiting.pop_front();
                }
                Answer done = answer(job->number, job->text);
                bool next = false;
                {
                    std::lock_guard lock(mutex);
                    job->answer = std::move(done);
                    job->done = true;
                    next = unwritten.front() == job;
                }
                if (next) written.notify_one();
            }
            flint_cleanup();  // the thread's own caches
        });
    }
    std::thread writer([&] {
        for (;;) {
            std::shared_ptr<Pending> next;
            {
                std::unique_lock lock(mutex);
                const auto ready = [&] {
                    return (!unwritten.empty() && unwritten.front()->done) ||
                           (inputEnded && unwritten.empty());
                };
                if (!ready()) {
                    lock.unlock();
                    idle();
                    lock.lock();
                    written.wait(lock, ready);
                }
                if (unwritten.empty()) break;
                next = unwritten.front();
                unwritten.pop_front();
            }
            room.notify_one();
            write(next->answer);
        }
        idle();
    });

    // Reading a line flushes the stream the input is tied to (standard output, for standard
    // input), which the writer may be writing at that moment: untied while the lines are read.
    std::ostream* const tied = in.tie(nullptr);
    std::string line;
    for (long number = 1; NextLine(in, line); ++number) {
        auto pending = std::make_shared<Pending>();
        pending->number = number;
        pending->text = line;
        {
            std::unique_lock lock(mutex);
            room.wait(lock, [&] { return unwritten.size() < window; });
            unwritten.push_back(pending);
            waiting.push_back(pending);
        }
        work.notify_one();
    }
    {
        std::lock_guard lock(mutex);
        inputEnded = true;
    }
    work.notify_all();
    written.notify_one();
    for (std::thread& thread : pool) thread.join();
    writer.join();
    in.tie(tied);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

OperandKind KindOf(const CommandSpec& command, std::size_t index) {
    return index < command.kinds.size() ? command.kinds[index] : command.kinds.back();
}

std::string Usage(const CommandSpec& command) {
    return "kaldex [--json] " + std::string(command.name) + " " + std::string(command.operands);
}

// Results that could not be written (a full disk, a closed pipe whose signal is ignored) are
// not results: the status says so.
int Written(const CommandStreams& streams, const std::string& prefix, int status) {
    if (streams.out) return status;
    streams.err << prefix << "the results could not be written to standard output\n";
    return std::max(status, kRefused);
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
    const CommandSpec* command = words.empty() ? nullptr : FindCommand(words.front());
    if (command == nullptr) {
        streams.err << "kaldex: unknown command '" << (words.empty() ? "" : words.front())
                    << "'\nTry 'kaldex --help' for the list of commands.\n";
        return kMistake;
    }
    const std::string prefix = "kaldex: " + std::string(command->name) + ": ";
    const std::vector<std::string> given(words.begin() + 1, words.end());
    const std::size_t needed = command->kinds.size();
    if (command->moreNumbers ? given.size() < needed : given.size() != needed) {
        streams.err << prefix << "expects " << command->operands << "\nUsage: " << Usage(*command)
                    << "\n";
        return kMistake;
    }

    // The operands given on the command line are read first: a mistake there ends the run
    // before standard input is touched.
    std::vector<Operand> operands(given.size());
    std::optional<std::size_t> fromInput;
    for (std::size_t k = 0; k < given.size(); ++k) {
        if (given[k] == "-") {
            if (fromInput || KindOf(*command, k) == OperandKind::SaveFile) {
                streams.err << prefix
                            << (fromInput ? "at most one operand may be '-'"
                                          : "the save file cannot come from standard input")
                            << "\n";
                return kMistake;
            }
            fromInput = k;
            continue;
        }
        OperandReading reading = ReadOperand(KindOf(*command, k), given[k], directory);
        if (reading.status != kDone) {
            streams.err << prefix << "operand " << k + 1 << ": " << reading.message << "\n";
            return reading.status;
        }
        operands[k] = std::move(reading.operand);
    }

    int worst = kDone;
    const auto write = [&](const Answer& answer) {
        streams.out << answer.out << std::flush;
        streams.err << answer.err << std::flush;
        worst = std::max(worst, answer.status);
    };
    if (!fromInput) {
        const CommandOutput output = RunCommandOn(*command, operands, json, std::nullopt, false);
        write({output.status, Joined(output.lines),
               output.message.empty() ? "" : prefix + output.message + "\n"});
        return Written(streams, prefix, worst);
    }

    const Answering answer = [&](long number, const std::string& line) {
        const std::string where = prefix + "line " + std::to_string(number) + ": ";
        OperandReading reading = ReadOperand(KindOf(*command, *fromInput), line, directory);
        if (reading.status != kDone)
            return Answer{reading.status, "", where + reading.message + "\n"};
        std::vector<Operand> mine = operands;
        mine[*fromInput] = std::move(reading.operand);
        const CommandOutput output = RunCommandOn(*command, mine, json, number, true);
        return Answer{output.status, Joined(output.lines),
                      output.message.empty() ? "" : where + output.message + "\n"};
    };
    if (workers <= 1) {
        std::string line;
        for (long number = 1; NextLine(streams.in, line); ++number) write(answer(number, line));
    } else {
        // Standard output is flushed whenever the writer waits, not after every answer: one
        // write for all the answers ready at once. It is flushed before any message, so that
        // the two streams keep their order where they meet.
        const auto writeBuffered = [&](const Answer& a) {
            streams.out << a.out;
            if (!a.err.empty()) {
                streams.out.flush();
                streams.err << a.err << std::flush;
            }
            worst = std::max(worst, a.status);
        };
        AnswerInParallel(streams.in, workers, answer, writeBuffered, [&] { streams.out.flush(); });
    }
    return Written(streams, prefix, worst);
}

}  // namespace kaldex
