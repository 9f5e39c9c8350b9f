#pragma once
// The four free-memory figures of the memory report (F6), read from the running system. Reading
// them is kept apart from the report itself, so the report's layout can be checked with figures
// chosen by hand.

#include <cstdint>

namespace kaldex {

// Every figure is a count of bytes.
struct MemoryFigures {
    std::int64_t stackSpace = 0;            // stack still usable below the stack limit
    std::int64_t arraySpace = 0;            // free memory held inside the heap allocator
    std::int64_t stringSpace = 0;           // memory the system can still hand out
    std::int64_t compactedStringSpace = 0;  // the same after the heap gave its free memory back
};

// Returns the heap's free memory to the system for the fourth figure; nothing else changes.
MemoryFigures ReadMemoryFigures();

}  // namespace kaldex
