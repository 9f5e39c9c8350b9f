#include "shell/SystemEnvironment.h"

#include <time.h>

#include <cstring>

namespace kaldex {

double SystemClock::SecondsSinceMidnight() {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm local {};
    localtime_r(&now.tv_sec, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

double SystemClock::MonotonicSeconds() {
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

void SystemRandom::Seed(double seed) {
    // Every bit of the seed counts, so seeds a fraction of a second apart start apart.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &seed, sizeof bits);
    engine_.seed(bits);
}

double SystemRandom::Next() {
    // The top 53 bits as a fraction: uniform over [0, 1), never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace kaldex
