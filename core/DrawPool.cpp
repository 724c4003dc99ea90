// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DrawPool.h"

#include <cfenv>
#include <cmath>

void DrawPool::refill() {
    flags_ = QByteArray(kSize / 2, '1');
    flags_ += flags_;
}

int DrawPool::draw(const std::function<int(int)>& random) {
    if (freeCount() == 0) refill();
    // Redraw until a free picture comes up: every free picture stays equally likely.
    for (;;) {
        const int p = random(kSize) + 1;
        if (flags_.at(p - 1) == '1') {
            flags_[p - 1] = '0';
            return p;
        }
    }
}

int grownSide(int side) {
    // Banker's rounding, whatever rounding mode the caller left behind.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const int r = int(std::nearbyint(double(side) * 1.03));
    std::fesetround(saved);
    return r;
}
