// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the classroom's chance comes from: which question, which praise or consolation, which
// way the bee turns, which shape the quiz asks. One source serves the run (shared()); a test
// seeds it to make a run repeat, or makes a source of its own.
#include <cstdint>
#include <random>

class RandomSource {
public:
    // A source that draws the same numbers for the same seed.
    explicit RandomSource(std::uint64_t seed = kDefaultSeed) : engine_(seed) {}

    // A uniform integer from 0 to n - 1; 0 when n is 1 or less (an empty range draws 0).
    int below(int n);
    // Starts again from `seed`.
    void seed(std::uint64_t seed) { engine_.seed(seed); }
    // Starts from the clock, so each run draws differently.
    void seedFromClock();

    // The run's one source, seeded with kDefaultSeed until someone seeds it.
    static RandomSource& shared();

    static constexpr std::uint64_t kDefaultSeed = 0x5eed;

private:
    std::mt19937_64 engine_;
};
