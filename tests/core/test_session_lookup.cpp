// Looking the question up in 查碼 is a hint: the recorded answer carries it (so a right answer
// after it is not "known" and the character can reach the weak list), while the score sheet counts
// a right answer after it as right at the first try, as after any hint.
#include "core/ExerciseSession.h"
#include "core/Random.h"
#include "data/Lists.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum class Do { LookUp, Hint, Right, Wrong, GiveUp, Next };

struct Case {
    const char* name;
    std::vector<Do> steps;
    std::vector<int> hints;  // of each recorded answer, in order
    int rightAtFirstTry;     // the score sheet's count
};

const Case kCases[] = {
    {"no look-up", {Do::Right}, {0}, 1},
    {"looked up, then right", {Do::LookUp, Do::Right}, {1}, 1},
    {"looked up three times counts once", {Do::LookUp, Do::LookUp, Do::LookUp, Do::Right}, {1}, 1},
    {"a look-up and a hint are two", {Do::Hint, Do::LookUp, Do::Right}, {2}, 1},
    {"looked up after a miss", {Do::Wrong, Do::LookUp, Do::Right}, {0, 1}, 0},
    {"looked up, then given up", {Do::LookUp, Do::GiveUp}, {1}, 0},
    {"the next question starts without it", {Do::LookUp, Do::Right, Do::Next, Do::Right}, {1, 0}, 2},
    {"looked up again on the next question", {Do::LookUp, Do::Right, Do::Next, Do::LookUp, Do::Right}, {1, 1}, 2},
};

struct Kept : AnswerRecorder {
    std::vector<GradedAnswer> answers;
    void recordAnswer(const GradedAnswer& a) override { answers.push_back(a); }
};

}  // namespace

TEST(SessionLookup, LookingTheQuestionUpIsAHint) {
    ExList basic;
    basic.items = itemsOfBig5Lines(builtinList(exercise_id::kBasicShapes));  // 日A 月B ...
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RandomSource::shared().seed(1);
        ExerciseSession s;
        Kept kept;
        s.setRecorder(&kept);
        s.chooseList(&basic, exercise_id::kBasicShapes);
        for (Do d : c.steps) {
            switch (d) {
            case Do::LookUp: s.noteLookup(); break;
            case Do::Hint: s.noteHint(); break;
            case Do::Right: s.grade(s.currentItem().code); break;
            case Do::Wrong: s.grade(QStringLiteral("ZZ")); break;
            case Do::GiveUp: s.giveUp(); break;
            case Do::Next: s.nextQuestion(); break;
            }
        }
        std::vector<int> hints;
        for (const GradedAnswer& a : kept.answers) hints.push_back(a.hints);
        EXPECT_EQ(hints, c.hints);
        EXPECT_EQ(s.rightCount(), c.rightAtFirstTry);
    }
}
