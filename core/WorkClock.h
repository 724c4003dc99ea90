// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time a learner is really at work, counted in spans: from a question shown to its answer, or
// from one keystroke of an article to the next. A span longer than kMaxSpanMs was a break and
// counts as that much, so a question left on screen over lunch adds two minutes, not an hour.
#include <QtGlobal>

#include <functional>

class WorkClock {
public:
    static constexpr qint64 kMaxSpanMs = 120'000;

    // `clock`: milliseconds from any fixed point, never going back; a steady clock when empty.
    explicit WorkClock(std::function<qint64()> clock = {});
    void setClock(std::function<qint64()> clock);

    // A span begins now (a question is shown).
    void start();
    bool started() const { return startedAt_ >= 0; }
    // The span since start() or the last lap(), capped; the next span begins now. 0 when not started.
    qint64 lap();

    // Spans added up, for typing: the first mark starts, each later one adds its span.
    void mark();
    // What mark() has added up so far; the count begins again with the next mark.
    qint64 take();

private:
    qint64 now() const;

    std::function<qint64()> clock_;
    qint64 startedAt_ = -1;
    qint64 total_ = 0;
};
