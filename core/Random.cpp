// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Random.h"

#include <chrono>

// Draws from one engine that seeding restarts; below() leaves the engine untouched when n is 1 or
// less, so such calls do not shift later draws.
int RandomSource::below(int n) {
    if (n <= 1) return 0;
    std::uniform_int_distribution<int> d(0, n - 1);
    return d(engine_);
}

void RandomSource::seedFromClock() {
    engine_.seed(std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

RandomSource& RandomSource::shared() {
    static RandomSource source;
    return source;
}
