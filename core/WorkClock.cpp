// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/WorkClock.h"

#include <QElapsedTimer>

#include <algorithm>

// Measures work as capped spans between calls, where a startedAt_ of -1 means no span is open and
// mark() gathers laps in total_ until take().
WorkClock::WorkClock(std::function<qint64()> clock) : clock_(std::move(clock)) {}

void WorkClock::setClock(std::function<qint64()> clock) {
    clock_ = std::move(clock);
    // An open span holds a reading of the old clock, which cannot be compared with the new one.
    startedAt_ = -1;
    total_ = 0;
}

qint64 WorkClock::now() const {
    if (clock_) return clock_();
    static const QElapsedTimer steady = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return steady.elapsed();
}

void WorkClock::start() { startedAt_ = now(); }

qint64 WorkClock::lap() {
    if (!started()) return 0;
    const qint64 at = now();
    const qint64 span = std::clamp<qint64>(at - startedAt_, 0, kMaxSpanMs);
    startedAt_ = at;
    return span;
}

void WorkClock::mark() {
    if (!started()) {
        start();
        return;
    }
    total_ += lap();
}

qint64 WorkClock::take() {
    const qint64 total = total_;
    total_ = 0;
    // Closes the span, so the pause before the next mark is not counted.
    startedAt_ = -1;
    return total;
}
