#include "support/FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace kaldex::test {

namespace {

// Allocations left before the one that fails; -1 when none is to fail. Counted by every
// thread, so that the failure may come in a routine's own threads.
std::atomic<long> allocationsLeft = -1;

void* Allocate(std::size_t size) {
    long left = allocationsLeft.load();
    while (left >= 0 && !allocationsLeft.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 0) throw std::bad_alloc();  // the count is now -1: one failure only
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

FailingAllocation::FailingAllocation(long allowed) {
    allocationsLeft = allowed;
}

FailingAllocation::~FailingAllocation() {
    allocationsLeft = -1;
}

}  // namespace kaldex::test

// Every form but the aligned ones, which keep the library's own pair.
void* operator new(std::size_t size) {
    return kaldex::test::Allocate(size);
}
void* operator new[](std::size_t size) {
    return kaldex::test::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return kaldex::test::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
