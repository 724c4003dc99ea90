#include "core/Random.h"

#include <chrono>
#include <random>

namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e(0x5eed);
    return e;
}
}  // namespace

int Random(int n) {
    if (n <= 1) return 0;
    std::uniform_int_distribution<int> d(0, n - 1);
    return d(engine());
}

void Randomize() {
    engine().seed(std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                  std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

void RandSeed(std::uint64_t seed) { engine().seed(seed); }
