#pragma once
// One random generator for the whole run, as the classroom and the quiz share it.
#include <cstdint>

// A uniform integer from 0 to n - 1; 0 when n is 1 or less (an empty range draws 0).
int Random(int n);
// Seeds the generator from the clock.
void Randomize();
// Seeds the generator with a fixed value (tests).
void RandSeed(std::uint64_t seed);
