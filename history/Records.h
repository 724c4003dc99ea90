// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the windows hand the history besides the graded answers: a score sheet looked at, a quiz
// game ended, an article report made. Plain figures; the helpers read them off the window-free
// classes the windows already hold.
#include <QtGlobal>

class ExerciseSession;
class TypingTime;
struct GridScore;

struct ScoreSheetRecord {
    int exercise = -1;     // as in exercise_id: a list number, the review or the weak characters
    int tried = 0;
    int right = 0;
    int givenUp = 0;
    int limitMinutes = 0;  // 0: no time limit was set
    int secondsUsed = -1;  // -1: the sheet showed no time (untimed, or answered after the countdown)
};

// The figures of the sheet the session would show now.
ScoreSheetRecord scoreSheetOf(const ExerciseSession& session);

enum class QuizResult { Won, Lost, Stopped };  // Stopped: the window closed during a race

struct QuizGameRecord {
    int level = 0;        // 0 初學, 1 中級, 2 高手
    QuizResult result = QuizResult::Stopped;
    int rightAnswers = 0;
    int questions = 0;    // questions drawn, skipped ones included
    qint64 durationMs = 0;
};

struct ArticleReportRecord {
    int passage = 0;       // 1..5
    int chars = 0;         // characters of the passage compared
    int right = 0;
    int missed = 0;
    int wrong = 0;
    int limitMinutes = 0;  // 0: untimed
    int secondsUsed = -1;  // -1: untimed
    qint64 typingMs = -1;  // time at work typing the passage since the last report; -1: not known
};

// The figures of a report on `score` of passage `passage`. Call it before TypingTime::report(),
// which ends a timed run at time-up and clears the seconds counted.
ArticleReportRecord articleReportOf(int passage, const GridScore& score, const TypingTime& time);
