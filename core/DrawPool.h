// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question pool of the auxiliary-shape quiz and the shark's growth on a skip.
#include <QByteArray>
#include <functional>

// Picture numbers 1..size as a string of flags: character n-1 is '1' while picture n has not
// been drawn in this game, '0' once drawn.
class DrawPool {
public:
    static constexpr int kSize = 100;

    DrawPool() { refill(); }

    // Makes every picture available again (a new game).
    void refill();
    // Draws a free picture with `random(n)` (uniform 0..n-1), marks it drawn and returns its
    // number 1..kSize. An empty pool is refilled first, so a draw always finds a picture.
    int draw(const std::function<int(int)>& random);

    int freeCount() const { return int(flags_.count('1')); }
    bool isFree(int n) const { return n >= 1 && n <= kSize && flags_.at(n - 1) == '1'; }
    const QByteArray& flags() const { return flags_; }

private:
    QByteArray flags_;
};

// One side of the shark after a skip: the old value times 1.03, rounded to the nearest
// integer, ties to even (129 -> 133, 72 -> 74).
int grownSide(int side);
