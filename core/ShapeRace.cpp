// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ShapeRace.h"

#include "core/Random.h"
#include "data/AuxKey.h"

namespace {
// Keeps the state of one race and changes it only when called: answers and skips come from the
// learner, ticks from clocks run elsewhere at the intervals given here. answer() moves the blue
// surfer but never declares a win; the next opponentTick() notices it. Each row lists opponentMs,
// sharkMs, step and netCount, in that order.
const RaceLevel kLevels[ShapeRace::kLevelCount] = {{500, 600, 10, 15}, {200, 500, 10, 15}, {100, 300, 12, 20}};
}  // namespace

const RaceLevel* ShapeRace::level(int index) {
    return index >= 0 && index < kLevelCount ? &kLevels[index] : nullptr;
}

// Without a random function the run's shared source is used. Step and net count stay 0 until a
// level is applied, so play needs newGame() with a valid index first.
ShapeRace::ShapeRace(const RaceField& field, std::function<int(int)> random)
    : field_(field),
      random_(random ? std::move(random)
                     : std::function<int(int)>([](int n) { return RandomSource::shared().below(n); })),
      blue_(field.blueSurfer),
      red_(field.redSurfer),
      shark_(field.shark) {}

void ShapeRace::newGame(int levelIndex) {
    pool_.refill();
    questionCount_ = 0;
    // Comes after the refill and the reset, so the first question counts as number 1.
    nextQuestion();
    hits_ = 0;
    chooseLevel(levelIndex);
    const int w = field_.width;
    // Built afresh because skip() enlarges the rectangle; moving it back would keep the grown
    // size.
    shark_ = QRect(w - field_.shark.width() - 20, 0, field_.shark.width(), field_.shark.height());
    blue_.moveLeft(w - blue_.width() - 20);
    red_.moveLeft(w - red_.width() - 20);
    netDown_ = false;
    opponentRunning_ = true;
    sharkRunning_ = true;
}

bool ShapeRace::chooseLevel(int levelIndex) {
    const RaceLevel* l = level(levelIndex);
    if (!l) return false;
    opponentMs_ = l->opponentMs;
    sharkMs_ = l->sharkMs;
    step_ = l->step;
    netCount_ = l->netCount;
    return true;
}

void ShapeRace::nextQuestion() {
    ++questionCount_;
    // After the hundredth question of a game the pool is refilled, so the race goes on.
    picture_ = pool_.draw(random_);
    answerLetter_ = QString(QChar::fromLatin1(auxKeyLetter(picture_)));
}

ShapeRace::Answer ShapeRace::answer(const QString& typed) {
    Answer a;
    // A wrong letter changes nothing: the same question stands and no hit is lost.
    if (typed != answerLetter_) return a;
    a.right = true;
    blue_.translate(-step_, 0);
    nextQuestion();
    ++hits_;
    // Not an equality test, because the level can change in mid-game: with 16 hits, going from a
    // net count of 20 to 15 drops the net at the next right answer.
    if (hits_ >= netCount_) {
        a.netFalls = true;
        netDown_ = true;
        sharkRunning_ = false;
    }
    return a;
}

void ShapeRace::skip() {
    nextQuestion();
    // Once the net is down the shark stays as it is.
    if (sharkRunning_)
        shark_ = QRect(shark_.x() - 2, shark_.y() + 2, grownSide(shark_.width()), grownSide(shark_.height()));
}

ShapeRace::Outcome ShapeRace::lose() {
    halt();
    return Outcome::Lost;
}

ShapeRace::Outcome ShapeRace::opponentTick() {
    red_.translate(-1, 0);
    if (red_.left() <= 0) return lose();
    if (blue_.left() <= 0) {
        halt();
        return Outcome::Won;
    }
    return Outcome::Racing;
}

ShapeRace::Outcome ShapeRace::sharkTick() {
    shark_.translate(-1, 1);
    // Only the heights count: the shark reaches the surfer by sinking to it.
    if (shark_.y() + shark_.height() > blue_.y()) {
        shark_.moveTo(blue_.x(), blue_.y() - 30);
        red_.moveLeft(0);
        return lose();
    }
    return Outcome::Racing;
}

void ShapeRace::halt() {
    opponentRunning_ = false;
    sharkRunning_ = false;
}
