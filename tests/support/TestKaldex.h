#pragma once
// A fresh program for one test: a scripted terminal, a clock and a random source whose values the
// test chooses, and the menu tables read from the project's own menu file.

#include <deque>
#include <functional>

#include "support/ScriptedTerminal.h"
#include "ui/Kaldex.h"

namespace kaldex::test {

// The time of day stands still; the monotonic clock moves on by `secondsPerKey` at each key the
// scripted terminal hands out, a person typing at that pace.
class FixedClock : public Clock {
  public:
    double seconds = 0.0;
    double monotonic = 0.0;
    double secondsPerKey = 1.0;
    double SecondsSinceMidnight() override { return seconds; }
    double MonotonicSeconds() override { return monotonic; }
};

// Hands out the queued values in order (0 once they run out) and records every seed.
class ScriptedRandom : public RandomSource {
  public:
    std::deque<double> values;
    std::vector<double> seeds;
    void Seed(double seed) override { seeds.push_back(seed); }
    double Next() override;
};

MenuTables ProjectMenus();

struct TestKaldex {
    TestKaldex();
    ScriptedTerminal terminal;
    FixedClock clock;
    ScriptedRandom random;
    Kaldex kaldex;

    Screen& screen() { return kaldex.console.screen; }
    PolynomialStore& store() { return kaldex.store; }
    // Runs the routine until it returns or the key script runs out; true when it returned.
    bool Run(const std::function<void(Kaldex&)>& routine);
};

// Puts a polynomial into a location with the tag of its degree (coefficients from power 0 up).
void SetPolynomial(PolynomialStore& store, int location,
                   std::initializer_list<double> coefficients);

}  // namespace kaldex::test
