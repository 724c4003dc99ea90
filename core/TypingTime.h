// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The article exercise's time limit without its window: the limit entered, the seconds counted,
// what the countdown shows, whether its clock runs, and the figures of the report. One of these
// outlives the article window: a new window resets it but keeps the limit last entered.
#include "core/Article.h"
#include "core/TimeRules.h"

#include <QString>

// The report's texts, row by row.
struct ReportFigures {
    QString passageChars;
    QString right;
    QString missed;
    QString wrong;
    QString time;           // time taken, or the no-timing text
    bool timed = false;     // the speed row is shown
    QString speed;          // empty when untimed
    QString speedComment;   // empty when untimed
    QString secondComment;  // too many wrong characters, the untimed note, or empty
};

class TypingTime {
public:
    static QString noTimeText();  // 沒有計時
    static QString timeUpText();  // 時間夠了

    // A new window: untimed, nothing counted, no clock; the limit entered last stays.
    void reset();
    // An entry of the time-limit prompt: Start sets the limit and counts from 0 with an empty
    // countdown, Stop ends timing; Nothing changes nothing.
    void apply(const TimeLimitEntry& entry);
    // One second of the countdown. Shows the time left, then counts the second; once the count
    // has reached a limit that is not 0, shows the time-up text instead, stops the clock and
    // returns true: the report is due.
    bool tick();
    // The window closes: the clock stops and the countdown shows no timing.
    void stop();
    // The figures of a report on `score`. Timed while a limit is in force or the clock runs; a
    // report made at time-up then ends the timed run.
    ReportFigures report(const GridScore& score);

    bool timed() const { return timed_; }
    int limitMinutes() const { return limitMinutes_; }
    int secondsUsed() const { return secondsUsed_; }
    bool running() const { return running_; }
    const QString& countdown() const { return countdown_; }

private:
    bool timed_ = false;
    int limitMinutes_ = 0;
    int secondsUsed_ = 0;
    bool running_ = false;
    QString countdown_ = noTimeText();
};
