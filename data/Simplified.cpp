// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Simplified.h"

#include <algorithm>
#include <iterator>

namespace {
struct Pair {
    char32_t traditional;
    char32_t simplified;
};
// Sorted by the Traditional character; written at build time from OpenCC's Debian data.
constexpr Pair kPairs[] = {
#include "SimplifiedPairs.inc"
};
}  // namespace

char32_t simplifiedFormOf(char32_t traditional) {
    const Pair* end = std::end(kPairs);
    const Pair* p = std::lower_bound(std::begin(kPairs), end, traditional,
                                     [](const Pair& a, char32_t t) { return a.traditional < t; });
    return p != end && p->traditional == traditional ? p->simplified : 0;
}

bool isSimplifiedFormOf(char32_t typed, char32_t expected) {
    return typed != 0 && typed != expected && simplifiedFormOf(expected) == typed;
}
