#include "ui/MemoryFigures.h"

#include <malloc.h>
#include <pthread.h>

#include <fstream>
#include <sstream>
#include <string>

namespace kaldex {

namespace {

// The distance from this frame down to the lowest address the stack may grow to. For the main
// thread the C library works that address out from the stack limit (RLIMIT_STACK) and the
// mappings below the stack, so this is the limit minus the depth already in use.
std::int64_t StackSpaceLeft() {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    void* lowest = nullptr;
    std::size_t size = 0;
    const int status = pthread_attr_getstack(&attributes, &lowest, &size);
    pthread_attr_destroy(&attributes);
    if (status != 0) return 0;
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    const auto bottom = reinterpret_cast<std::uintptr_t>(lowest);
    return here > bottom ? static_cast<std::int64_t>(here - bottom) : 0;
}

// MemAvailable of /proc/meminfo in bytes, 0 when it cannot be read.
std::int64_t AvailableMemory() {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        std::int64_t kilobytes = 0;
        if (fields >> name >> kilobytes && name == "MemAvailable:") return kilobytes * 1024;
    }
    return 0;
}

}  // namespace

MemoryFigures ReadMemoryFigures() {
    MemoryFigures figures;
    figures.stackSpace = StackSpaceLeft();
    figures.arraySpace = static_cast<std::int64_t>(mallinfo2().fordblks);
    figures.stringSpace = AvailableMemory();
    malloc_trim(0);
    figures.compactedStringSpace = AvailableMemory();
    return figures;
}

}  // namespace kaldex
