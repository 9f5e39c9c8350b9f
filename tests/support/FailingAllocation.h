#pragma once
// Lack of memory on demand: the test binary's operator new counts down and throws
// std::bad_alloc when the count runs out, so a test can make any one allocation in the middle
// of a routine fail and see that the routine frees what it held (the sanitizer build's leak
// check reports anything it did not).

namespace kaldex::test {

// While it lives, the allocation after `allowed` more succeed throws, on whichever thread it
// comes; one failure only.
class FailingAllocation {
  public:
    explicit FailingAllocation(long allowed);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
};

}  // namespace kaldex::test
