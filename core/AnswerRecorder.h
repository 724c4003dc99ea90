// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the code-taking exercise tells whoever keeps a history of answers: one call per graded
// answer or give-up, made while the learner waits, so an implementation must not touch the disk
// in it.
#include <QString>

// Which exercise a question came from: the catalogue's list numbers 1 to 18, or one of these.
// The numbers are kept in the learner's history: they never change.
namespace exercise_id {
inline constexpr int kUnknown = -1;     // a list chosen without saying which
inline constexpr int kReview = 0;       // the review of the wrong-character record
inline constexpr int kBasicShapes = 1;  // 基本字形練習, the first exercise, where the classroom starts
inline constexpr int kLastBuiltIn = 17; // lists 1 to 17 are built in
inline constexpr int kEndless = 18;     // 沒有可能完成的練習: every character, read from exall.dta
inline constexpr int kWeak = 19;        // the practice of the characters missed most
}  // namespace exercise_id

struct GradedAnswer {
    int exercise = exercise_id::kUnknown;
    QString character;  // the item's character; empty for an empty item
    QString code;       // the code the answer was graded against
    QString typed;      // what was in the answer box; empty for a give-up
    bool right = false;
    int attempt = 1;       // 1: the question's first answer, 2: the one after a miss, ...
    int hints = 0;         // hints asked for on this question so far
    bool gaveUp = false;
    // Time at work on this answer: from the question shown (or the answer before it) to this one,
    // capped for breaks (see WorkClock); -1 when not known.
    qint64 workMs = -1;

    bool rightAtFirstTry() const { return right && attempt == 1; }
};

class AnswerRecorder {
public:
    virtual ~AnswerRecorder() = default;
    virtual void recordAnswer(const GradedAnswer& answer) = 0;
};
