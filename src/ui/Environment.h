#pragma once
// The time of day and the random source, injected so that tests choose what they give.

namespace kaldex {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since midnight, local time.
    virtual double SecondsSinceMidnight() = 0;
    // Seconds from a fixed point in the past on a clock that only goes forward (the time of day
    // may jump), for the time between two keys.
    virtual double MonotonicSeconds() = 0;
};

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Restarts the sequence from a seed.
    virtual void Seed(double seed) = 0;
    // The next value, uniform in [0, 1).
    virtual double Next() = 0;
};

}  // namespace kaldex
