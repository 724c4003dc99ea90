// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The code-taking exercise without its window: the list in force and its current question, the
// flow in order or at random, the counts of the current test, which answers put an item into the
// record of misses, the time limit's countdown and the score figures, the review of the record and
// the way back to the first exercise. The classroom drives it and shows what it says; the pause
// after a finished question is the classroom's timer, which calls nextQuestion() when it ends.
// Every graded answer and give-up is also told to the answer recorder, when one is set.
#include "core/AnswerRecorder.h"
#include "core/ExList.h"
#include "core/WorkClock.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class ExerciseSession : public QObject {
    Q_OBJECT
public:
    explicit ExerciseSession(QObject* parent = nullptr);

    // How a question was reached, and so what the question number in the status bar does.
    struct Step {
        enum Kind {
            AtRandom,   // drawn at random: no number is shown
            InOrder,    // the next one in order (or the first of a list): "第number題"
            Restarted,  // the list was finished and begins again; the counts and the numbering go on
        };
        Kind kind = InOrder;
        int number = 1;
    };

    // The two lines of the speech bubble; an empty second line clears it.
    struct Lines {
        QString first;
        QString second;
    };

    struct Grade {
        bool right = false;  // right: the question is finished, the pause begins
        Lines lines;
    };

    // What the score sheet shows.
    struct ScoreFigures {
        bool any = false;  // false: nothing has been answered yet, there is no sheet to show
        int tried = 0;     // finished questions, and the current one once it was missed
        int right = 0;
        int givenUp = 0;
        int hitRate = 0;     // percent of tried, cut toward zero
        int giveUpRate = 0;  // percent of tried, cut toward zero
        QString timeText;    // "m分s秒", or "超時測驗" / "沒有設定時限" when no time is given
        bool timed = false;  // a time is given: the sheet says "暫停計時!" beside it
        QString speedText;   // right answers a minute, or empty when no speed can be given
    };

    // --- the list and its question ---
    const ExList* activeList() const { return list_; }
    // The list in force, or an empty list before any was chosen.
    const ExList& currentList() const;
    int questionIndex() const { return index_; }
    ExItem currentItem() const;
    // The question's character.
    QString questionChar() const;
    bool randomMode() const { return random_; }
    void setRandomMode(bool on);

    // A list chosen: its first question (or one drawn at random) and the counts of a new test.
    // `exercise` is what the recorder is told the answers belong to (see exercise_id).
    Step chooseList(ExList* list, int exercise = exercise_id::kUnknown);
    int exercise() const { return exercise_; }
    // The opening lines of an exercise; ends any time limit. A list that can never be finished
    // switches random mode on.
    Lines beginExercise(bool alwaysRandom);
    // The review runs over the record itself, as a chosen list; nothing happens when it is empty.
    std::optional<Step> startReview(ExList* record);
    // Back on the first question of `list`; the counts, the mode and the time limit stay.
    void returnTo(ExList* list, int exercise = exercise_id::kUnknown);
    // A list about to be destroyed is asked from no more.
    void forget(const ExList* list);

    // --- answering ---
    // Grades the typed code against the current item.
    Grade grade(const QString& typed);
    // Gives up the current question; the lines replace the bubble's, which may still praise the
    // answer before.
    Lines giveUp();
    // A hint was shown for the current question: it changes no count, it is only recorded.
    void noteHint() { ++hints_; }
    // The question's code was looked up (查碼): a hint, counted once however often it is looked at.
    void noteLookup() {
        if (lookedUp_) return;
        lookedUp_ = true;
        ++hints_;
    }
    // Who is told of each graded answer and give-up; not owned, nullptr for nobody.
    void setRecorder(AnswerRecorder* recorder) { recorder_ = recorder; }
    // The clock the time at work on each answer is read from (a steady clock unless a test sets one).
    void setWorkClock(std::function<qint64()> clock) { questionClock_.setClock(std::move(clock)); }
    AnswerRecorder* recorder() const { return recorder_; }
    // The question after the pause: at random, the next in order, or (past the end of a list
    // worked in order) the first again, after listFinished().
    Step nextQuestion();

    int rightCount() const { return rightCount_; }
    int giveUpCount() const { return giveUpCount_; }
    int doneCount() const { return doneCount_; }
    int doneAtTick() const { return doneAtTick_; }
    bool missed() const { return missed_; }
    // The code the current question was last graded against.
    QString rightCode() const { return rightCode_; }

    // --- time limit and score ---
    // A timed test of `minutes`: counting from zero, with fresh counts.
    void startTimeLimit(int minutes);
    // Back to an untimed test, with fresh counts.
    void stopTimeLimit();
    // The countdown stops for good (the score sheet was looked at); the limit stays.
    void stopCountdown();
    // One second of the countdown: the time left as "m分s秒", or a null text when the time was
    // already up (timeUp() has then been emitted).
    QString tick();
    bool timedTest() const { return timedTest_; }
    int timeLimit() const { return timeLimit_; }
    int timeUsed() const { return timeUsed_; }
    bool countdownRunning() const { return countdownRunning_; }
    ScoreFigures score() const;

    // The lines the classroom greets the learner with.
    static Lines greeting();

signals:
    // An item to append to the record: the current one, whole, at its first miss or a give-up.
    void missedItem(const ExItem& item);
    // A list worked in order came to its end; the score sheet may be offered now, before the
    // list starts again.
    void listFinished();
    // The countdown reached the limit and has stopped; the counts are as they were at the end.
    void timeUp();
    void countdownStarted();
    void countdownStopped();
    void randomModeChanged(bool on);

private:
    Step firstQuestion();
    void resetScore();
    void endTimeLimit();
    // A new question is asked: its answers are counted from the first again.
    void freshQuestion() {
        attempts_ = hints_ = 0;
        lookedUp_ = false;
        questionClock_.start();
    }
    void record(const QString& code, const QString& typed, bool right, bool gaveUp);

    ExList* list_ = nullptr;
    int exercise_ = exercise_id::kUnknown;
    AnswerRecorder* recorder_ = nullptr;
    int attempts_ = 0;  // answers and give-ups on the current question
    int hints_ = 0;     // hints shown for the current question
    bool lookedUp_ = false;  // its code was looked up
    WorkClock questionClock_;  // from the question shown, then from each answer to the next
    int index_ = 0;
    bool random_ = false;
    int rightCount_ = 0;
    int giveUpCount_ = 0;
    int doneCount_ = 0;
    int doneAtTick_ = 0;
    bool missed_ = false;
    QString rightCode_;
    int timeLimit_ = 0;  // minutes
    int timeUsed_ = 0;   // seconds
    bool timedTest_ = false;
    bool countdownRunning_ = false;
};
