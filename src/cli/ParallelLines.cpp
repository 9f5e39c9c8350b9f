#include "cli/ParallelLines.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "roots/RootFinderLibrary.h"

namespace kaldex {

namespace {

struct Slot {
    long number = 0;
    std::string text;
    bool done = false;
    LineResult result;
};

// Runs `end` when it goes out of scope, whichever way.
template <typename End>
struct AtScopeEnd {
    End end;
    ~AtScopeEnd() { end(); }
};

// The ring of slots shared by the reader (the calling thread), the workers and the writer. Each
// kind of waiter has its own signal, so that a result done wakes the writer alone, and only when
// it is the next to be written.
class LineRing {
  public:
    LineRing(int workers, const LineRunner& runLine, const ResultWriter& write,
             const std::function<void()>& idle)
        : slots_(static_cast<std::size_t>(workers) * 16),
          runLine_(runLine),
          write_(write),
          idle_(idle) {}

    // A worker: runs the lines in turn until the input ends or the run stops.
    void Work();
    // The writer: hands each result on as soon as it and all before it are done.
    void WriteInOrder();
    // The reader: puts each line into the next free slot, a refused one done at once.
    void Fill(InputLines& lines);
    // No more lines come; unless the reader `finished`, every thread leaves at once.
    void End(bool finished);

  private:
    Slot& At(std::size_t count) { return slots_[count % slots_.size()]; }
    // The next line to run; nullptr when the worker is to leave.
    Slot* TakeLine();
    // The next result in the order of the lines; false when the writer is to leave.
    bool TakeResult(LineResult& result, long& number);
    void Stop();

    std::vector<Slot> slots_;
    const LineRunner& runLine_;
    const ResultWriter& write_;
    const std::function<void()>& idle_;
    std::mutex mutex_;
    std::condition_variable work_, written_, room_;  // for the workers, the writer, the reader
    std::size_t filled_ = 0, taken_ = 0, writtenOut_ = 0;  // slots so far, counted without end
    bool inputEnded_ = false;
    bool stopped_ = false;  // the output failed, or something went wrong here: leave at once
};

Slot* LineRing::TakeLine() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return taken_ < filled_ || inputEnded_ || stopped_; });
        if (stopped_ || taken_ == filled_) return nullptr;
        Slot* line = &At(taken_++);
        if (!line->done) return line;  // else refused as it was read
    }
}

void LineRing::Work() {
    while (Slot* line = TakeLine()) {
        LineResult done = RunLineOrRefuse(runLine_, line->number, line->text);
        bool next = false;
        {
            std::lock_guard lock(mutex_);
            line->result = std::move(done);
            line->done = true;
            next = line == &At(writtenOut_);
        }
        if (next) written_.notify_one();
    }
    // The root finder's caches for this thread, where it was loaded.
    if (const RootFinderLibrary* roots = LoadedRootFinder()) roots->releaseThreadCaches();
}

bool LineRing::TakeResult(LineResult& result, long& number) {
    std::unique_lock lock(mutex_);
    const auto ready = [&] {
        return stopped_ || (writtenOut_ < filled_ && At(writtenOut_).done) ||
               (inputEnded_ && writtenOut_ == filled_);
    };
    if (!ready()) {
        lock.unlock();
        idle_();
        lock.lock();
        written_.wait(lock, ready);
    }
    if (stopped_ || writtenOut_ == filled_) return false;
    Slot& first = At(writtenOut_++);
    // A line refused as it was read may be written before a worker has passed over it; its slot
    // is free from now on, and no worker may take it for a line to run.
    taken_ = std::max(taken_, writtenOut_);
    result = std::move(first.result);
    number = first.number;
    first.done = false;
    return true;
}

void LineRing::WriteInOrder() {
    LineResult result;
    long number = 0;
    while (TakeResult(result, number)) {
        room_.notify_one();
        if (!write_(number, result)) {
            Stop();
            break;
        }
    }
    idle_();
}

void LineRing::Fill(InputLines& lines) {
    InputLine line;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopped_) return;
        }
        if (!lines.Next(line)) return;
        {
            std::unique_lock lock(mutex_);
            room_.wait(lock, [&] { return filled_ - writtenOut_ < slots_.size() || stopped_; });
            if (stopped_) return;
            Slot& free = At(filled_++);
            free.number = line.number;
            free.text.swap(line.text);
            free.done = line.kind != InputLine::Kind::Text;
            if (free.done) free.result = RefusedLine(line.kind);
        }
        work_.notify_one();
        if (line.kind != InputLine::Kind::Text) written_.notify_one();
    }
}

void LineRing::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    work_.notify_all();
    room_.notify_one();
}

void LineRing::End(bool finished) {
    {
        std::lock_guard lock(mutex_);
        inputEnded_ = true;
        if (!finished) stopped_ = true;
    }
    work_.notify_all();
    written_.notify_all();
}

}  // namespace

LineResult RefusedLine(InputLine::Kind kind) {
    LineResult result;
    result.status = kind == InputLine::Kind::TooLong ? kMistake : kRefused;
    result.refusal = kind;
    return result;
}

LineResult RunLineOrRefuse(const LineRunner& run, long number, const std::string& text) {
    try {
        return run(number, text);
    } catch (const std::bad_alloc&) {
        return RefusedLine(InputLine::Kind::OutOfMemory);
    }
}

void RunLinesInParallel(InputLines& lines, int workers, const LineRunner& runLine,
                        const ResultWriter& write, const std::function<void()>& idle) {
    LineRing ring(workers, runLine, write, idle);
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(workers) + 1);
    bool finished = false;
    const auto joinAll = [&] {
        ring.End(finished);
        for (std::thread& thread : threads)
            if (thread.joinable()) thread.join();
    };
    const AtScopeEnd<decltype(joinAll)> joinOnEveryWayOut{joinAll};
    for (int k = 0; k < workers; ++k) threads.emplace_back([&ring] { ring.Work(); });
    threads.emplace_back([&ring] { ring.WriteInOrder(); });
    ring.Fill(lines);
    finished = true;
}

}  // namespace kaldex
