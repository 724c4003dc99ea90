// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The auxiliary-shape race without its window: the question drawn and its answer, the right
// answers, where the two surfers and the shark are, which clocks run and who wins. Places are
// pixels of the sea the window draws on; the window only moves its pictures to them.
#include "core/DrawPool.h"

#include <QRect>
#include <QString>

#include <functional>

// What a level sets: the two clocks, the blue surfer's step and the net.
struct RaceLevel {
    int opponentMs = 0;  // the red surfer's clock
    int sharkMs = 0;     // the shark's clock
    int step = 0;        // pixels the blue surfer moves per right answer
    int netCount = 0;    // right answers that bring the net down over the shark
};

// The pictures as laid out: their sizes, and their places before the first game. A game starts
// each of them 20 pixels in from `width`; the surfers keep their tops all through.
struct RaceField {
    int width = 0;
    QRect blueSurfer;
    QRect redSurfer;
    QRect shark;
};

class ShapeRace {
public:
    static constexpr int kLevelCount = 3;
    // Level 0 (初學), 1 (中級) or 2 (高手); nullptr for any other number.
    static const RaceLevel* level(int index);

    enum class Outcome { Racing, Won, Lost };
    struct Answer {
        bool right = false;
        bool netFalls = false;  // right, and the hits have reached the net count (again)
    };

    // `random(n)` draws uniformly from 0..n-1.
    explicit ShapeRace(const RaceField& field, std::function<int(int)> random = nullptr);

    // A game at `levelIndex`: all pictures free again and the first one drawn, no hits, the
    // pictures at their starting places, no net, both clocks running. An index that is no level
    // keeps the level in force.
    void newGame(int levelIndex);
    // A level chosen, in or out of a game: its clocks and step at once, its net count from the
    // next right answer on; a net already down stays. False (and nothing changes) for an index
    // that is no level.
    bool chooseLevel(int levelIndex);

    // The learner's letter: right when it is the answer letter exactly. A right answer moves
    // the blue surfer on by the step, draws the next question and counts a hit; once the hits
    // reach the net count the net falls and the shark's clock stops.
    Answer answer(const QString& typed);
    // Skips the question: the next one is drawn, and while the shark's clock runs the shark
    // comes 2 pixels nearer on each axis and grows by 3 %.
    void skip();

    // One tick of the red surfer's clock: it moves a pixel left. Reaching the edge loses, and a
    // loss on the tick comes before the blue surfer's win; both clocks stop at either end.
    Outcome opponentTick();
    // One tick of the shark's clock: a pixel left and a pixel down. When its bottom passes the
    // blue surfer's top it lands on the surfer, 30 pixels above its top, the red surfer is put at
    // the edge, both clocks stop, and the race is lost.
    Outcome sharkTick();
    // Both clocks stop (the window closes).
    void halt();

    int picture() const { return picture_; }  // 1..100; 0 before the first question
    const QString& answerLetter() const { return answerLetter_; }
    int questionCount() const { return questionCount_; }
    int hits() const { return hits_; }
    const DrawPool& pool() const { return pool_; }

    int step() const { return step_; }
    int netCount() const { return netCount_; }
    int opponentInterval() const { return opponentMs_; }  // ms, of the last level applied
    int sharkInterval() const { return sharkMs_; }

    QRect blueSurfer() const { return blue_; }
    QRect redSurfer() const { return red_; }
    QRect shark() const { return shark_; }
    bool netDown() const { return netDown_; }
    bool opponentRunning() const { return opponentRunning_; }
    bool sharkRunning() const { return sharkRunning_; }

private:
    void nextQuestion();
    Outcome lose();

    RaceField field_;
    std::function<int(int)> random_;
    DrawPool pool_;
    int picture_ = 0;
    QString answerLetter_;
    int questionCount_ = 0;
    int hits_ = 0;
    int step_ = 0;
    int netCount_ = 0;
    int opponentMs_ = 0;
    int sharkMs_ = 0;
    QRect blue_;
    QRect red_;
    QRect shark_;
    bool netDown_ = false;
    bool opponentRunning_ = false;
    bool sharkRunning_ = false;
};
