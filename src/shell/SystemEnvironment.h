#pragma once
// The time of day and the random source of the running program: the local clock and a seeded
// pseudo-random generator. Tests inject their own instead.

#include <cstdint>
#include <random>

#include "ui/Environment.h"

namespace kaldex {

class SystemClock : public Clock {
  public:
    // Local time, with the fraction of the current second.
    double SecondsSinceMidnight() override;
    double MonotonicSeconds() override;
};

class SystemRandom : public RandomSource {
  public:
    void Seed(double seed) override;
    double Next() override;

  private:
    std::mt19937_64 engine_{};
};

}  // namespace kaldex
