// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ExerciseSession.h"

#include "core/Big5.h"
#include "core/Grading.h"
#include "core/Random.h"
#include "core/TimeRules.h"
#include "data/Messages.h"

ExerciseSession::ExerciseSession(QObject* parent) : QObject(parent) {}

const ExList& ExerciseSession::currentList() const {
    static const ExList none;
    return list_ ? *list_ : none;
}

ExItem ExerciseSession::currentItem() const { return currentList().item(index_); }

QString ExerciseSession::questionChar() const { return currentItem().character; }

void ExerciseSession::setRandomMode(bool on) {
    if (on == random_) return;
    random_ = on;
    emit randomModeChanged(on);
}

// --- lists -------------------------------------------------------------------------------------

ExerciseSession::Step ExerciseSession::firstQuestion() {
    freshQuestion();
    if (random_) {
        // The bound is one short of the count: the last item is never the one drawn.
        index_ = RandomSource::shared().below(currentList().count() - 1);
        return {Step::AtRandom, 0};
    }
    index_ = 0;
    return {Step::InOrder, 1};
}

ExerciseSession::Step ExerciseSession::chooseList(ExList* list, int exercise) {
    list_ = list;
    exercise_ = exercise;
    const Step step = firstQuestion();
    missed_ = false;
    rightCount_ = doneCount_ = giveUpCount_ = 0;
    return step;
}

ExerciseSession::Lines ExerciseSession::beginExercise(bool alwaysRandom) {
    endTimeLimit();
    Lines lines;
    lines.first = random_ ? QStringLiteral("你已設定隨機出題，任何時間均可停止。")
                          : QStringLiteral("這個練習有%1題，").arg(currentList().count());
    if (alwaysRandom) {
        setRandomMode(true);
        lines.first += QStringLiteral("  自動進入隨機模式！");
    }
    lines.second = QStringLiteral("可以開始練習，亦可按時鐘設定時限。");
    return lines;
}

std::optional<ExerciseSession::Step> ExerciseSession::startReview(ExList* record) {
    if (!record || record->count() == 0) return std::nullopt;
    return chooseList(record, exercise_id::kReview);
}

void ExerciseSession::returnTo(ExList* list, int exercise) {
    list_ = list;
    exercise_ = exercise;
    index_ = 0;
    missed_ = false;
    freshQuestion();
}

void ExerciseSession::forget(const ExList* list) {
    if (list_ != list) return;
    list_ = nullptr;
    exercise_ = exercise_id::kUnknown;
}

// --- answering ---------------------------------------------------------------------------------

ExerciseSession::Grade ExerciseSession::grade(const QString& typed) {
    const ExItem item = currentItem();
    // Taken afresh every time: the list may have changed under the question.
    rightCode_ = item.code;
    if (typed == rightCode_) {
        record(rightCode_, typed, true, false);
        if (!missed_) ++rightCount_;
        ++doneCount_;
        return {true, {big5::decode(praise(missed_)), QString()}};
    }
    record(rightCode_, typed, false, false);
    if (!missed_) emit missedItem(item);
    missed_ = true;
    const WrongAnswerLines lines = wrongAnswerLines(rightCode_, typed);
    return {false, {big5::decode(lines.first), big5::decode(lines.consolation)}};
}

ExerciseSession::Lines ExerciseSession::giveUp() {
    // The code is not revealed and rightCode() stays as it was: it is taken here for the record.
    record(currentItem().code, QString(), false, true);
    ++giveUpCount_;
    ++doneCount_;
    // Giving up does not mark the question missed: a second give-up records it again.
    if (!missed_) emit missedItem(currentItem());
    return {QStringLiteral("這題放棄了，"), QStringLiteral("下一題繼續努力吧！")};
}

ExerciseSession::Step ExerciseSession::nextQuestion() {
    // The count is read now, so items added while the list runs (a review) are reached.
    const int count = currentList().count();
    freshQuestion();
    if (random_) {
        missed_ = false;
        index_ = RandomSource::shared().below(count - 1);
        return {Step::AtRandom, 0};
    }
    ++index_;
    if (index_ < count) {
        missed_ = false;
        // The number counts the questions finished in this test, not the place in the list.
        return {Step::InOrder, doneCount_ + 1};
    }
    emit listFinished();
    index_ = 0;
    missed_ = false;
    stopCountdown();
    // The counts go on, so the question asked now is numbered after them: keeping the last number
    // would show the first question again as the one just answered.
    return {Step::Restarted, doneCount_ + 1};
}

void ExerciseSession::record(const QString& code, const QString& typed, bool right, bool gaveUp) {
    ++attempts_;
    // The next answer to this question counts from this one.
    const qint64 workMs = questionClock_.started() ? questionClock_.lap() : -1;
    if (!recorder_) return;
    GradedAnswer a;
    a.exercise = exercise_;
    a.character = questionChar();
    a.code = code;
    a.typed = typed;
    a.right = right;
    a.attempt = attempts_;
    a.hints = hints_;
    a.gaveUp = gaveUp;
    a.workMs = workMs;
    recorder_->recordAnswer(a);
}

// --- time limit and score ---------------------------------------------------------------------

void ExerciseSession::resetScore() {
    rightCount_ = giveUpCount_ = doneCount_ = doneAtTick_ = 0;
    missed_ = false;
}

void ExerciseSession::endTimeLimit() {
    timedTest_ = false;
    timeLimit_ = 0;
    stopCountdown();
    timeUsed_ = 0;
}

void ExerciseSession::startTimeLimit(int minutes) {
    timedTest_ = true;
    timeLimit_ = minutes;
    timeUsed_ = 0;
    countdownRunning_ = true;
    emit countdownStarted();
    resetScore();
}

void ExerciseSession::stopTimeLimit() {
    endTimeLimit();
    resetScore();
}

void ExerciseSession::stopCountdown() {
    countdownRunning_ = false;
    emit countdownStopped();
}

QString ExerciseSession::tick() {
    const int limit = timeLimit_ * 60;
    if (timeUsed_ == limit && timeUsed_ != 0) {
        stopCountdown();
        // The sheet opened now still compares the counts with those of the tick before.
        emit timeUp();
        doneAtTick_ = doneCount_;
        return QString();
    }
    ++timeUsed_;
    doneAtTick_ = doneCount_;
    return minSecText(limit - timeUsed_);
}

ExerciseSession::ScoreFigures ExerciseSession::score() const {
    ScoreFigures f;
    if (doneCount_ <= 0 && !missed_) return f;
    f.any = true;
    // The current question counts as tried once it has been missed.
    f.tried = doneCount_ + (missed_ ? 1 : 0);
    f.right = rightCount_;
    f.givenUp = giveUpCount_;
    f.hitRate = gaugePercent(rightCount_, f.tried);
    f.giveUpRate = gaugePercent(giveUpCount_, f.tried);
    if ((timedTest_ && doneCount_ == doneAtTick_) || countdownRunning_) {
        f.timed = true;
        f.timeText = minSecText(timeUsed_);
        // Before the first tick no time has passed, so no speed can be given yet.
        if (timeUsed_ > 0) f.speedText = fixedText(rightCount_ * 60.0 / timeUsed_, 4, 10);
    } else if (timedTest_ && doneCount_ > doneAtTick_) {
        // Answers finished after the countdown had stopped: no time, no speed.
        f.timeText = QStringLiteral("超時測驗");
    } else {
        f.timeText = QStringLiteral("沒有設定時限");
    }
    return f;
}

ExerciseSession::Lines ExerciseSession::greeting() {
    return {big5::decode(::greeting()), big5::decode(greetingFollowUp())};
}
