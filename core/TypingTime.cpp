// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TypingTime.h"

#include "core/Big5.h"
#include "data/Comments.h"

// Runs the countdown of a timed article and turns a score into the report's texts. apply() sets
// the limit, each tick() counts one second against it, and report() reads the seconds counted. The
// countdown text doubles as state: report() recognises a finished run by the time-up text, so that
// report must be made before stop() or reset() replaces it.
QString TypingTime::noTimeText() { return QStringLiteral("沒有計時"); }

QString TypingTime::timeUpText() { return QStringLiteral("時間夠了"); }

void TypingTime::reset() {
    running_ = false;
    timed_ = false;
    countdown_ = noTimeText();
    secondsUsed_ = 0;
}

void TypingTime::apply(const TimeLimitEntry& entry) {
    if (entry.action == TimeLimitEntry::Start) {
        timed_ = true;
        limitMinutes_ = entry.minutes;
        secondsUsed_ = 0;
        running_ = true;
        countdown_.clear();
    } else if (entry.action == TimeLimitEntry::Stop) {
        timed_ = false;
        limitMinutes_ = 0;
        running_ = false;
        countdown_ = noTimeText();
        secondsUsed_ = 0;
    }
}

bool TypingTime::tick() {
    const int limit = limitMinutes_ * 60;
    // A one-minute limit shows 60 seconds down to 1 over sixty ticks, and the sixty-first lands
    // here. The second test keeps a limit of 0 from ending on its first tick.
    if (secondsUsed_ == limit && secondsUsed_ != 0) {
        countdown_ = timeUpText();
        running_ = false;
        return true;
    }
    // The time left is shown before the second is counted: a one-minute limit shows 1分0秒 first.
    countdown_ = minSecText(limit - secondsUsed_);
    ++secondsUsed_;
    return false;
}

void TypingTime::stop() {
    running_ = false;
    countdown_ = noTimeText();
}

ReportFigures TypingTime::report(const GridScore& score) {
    ReportFigures f;
    f.passageChars = QString::number(score.total);
    f.right = QString::number(score.right);
    f.missed = QString::number(score.missed);
    f.wrong = QString::number(score.wrong);
    // At time-up the clock has already stopped, but timed_ is still set, so the run is reported as
    // timed.
    f.timed = timed_ || running_;
    if (f.timed) {
        f.time = minSecText(secondsUsed_);
        const double speed = typingSpeed(score.right, secondsUsed_);
        f.speed = speedText(speed, secondsUsed_);
        // A negative line number means that the wrong count earns no comment.
        const int wrongLine = wrongCommentLine(score.wrong);
        f.secondComment = wrongLine < 0 ? QString() : big5::decode(commentLine(wrongLine));
        const int line = speedCommentLine(speed);
        f.speedComment = big5::decode(commentLine(line));
        // The fastest comment ends with a comma; its second half completes the sentence.
        if (line == 7) f.speedComment += QLatin1Char('\n') + big5::decode(commentLine(8));
    } else {
        f.time = noTimeText();
        f.secondComment = QStringLiteral("沒有計時，不能評定你的速度。");
    }
    // Must follow the figures above, which need the seconds cleared here. The limit itself is
    // kept, and a report made in mid-run changes nothing.
    if (countdown_ == timeUpText()) {
        timed_ = false;
        countdown_ = noTimeText();
        secondsUsed_ = 0;
    }
    return f;
}
