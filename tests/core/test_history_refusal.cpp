// What the history refuses to keep: an answer that names no question (an empty item's, or one
// whose character or code is missing) would count in every figure, the CSV and the weak list.
#include "HistorySupport.h"

#include "history/History.h"

#include <gtest/gtest.h>

namespace {

GradedAnswer answerTo(const QString& character, const QString& code, const QString& typed, bool gaveUp = false) {
    GradedAnswer a;
    a.exercise = 1;
    a.character = character;
    a.code = code;
    a.typed = typed;
    a.right = !gaveUp && typed == code;
    a.gaveUp = gaveUp;
    return a;
}

struct Case {
    const char* name;
    GradedAnswer answer;
    bool kept;
};

const Case kCases[] = {
    {"an empty item answered with an empty Enter", answerTo({}, {}, {}), false},
    {"an empty item given up", answerTo({}, {}, {}, true), false},
    {"a code without its character", answerTo({}, QStringLiteral("A"), QStringLiteral("A")), false},
    {"a blank character", answerTo(QStringLiteral(" "), QStringLiteral("A"), QStringLiteral("A")), false},
    {"a character without its code", answerTo(QStringLiteral("日"), {}, {}), false},
    {"a character with a blank code", answerTo(QStringLiteral("日"), QStringLiteral("  "), {}), false},
    {"a right answer", answerTo(QStringLiteral("日"), QStringLiteral("A"), QStringLiteral("A")), true},
    {"a wrong answer", answerTo(QStringLiteral("月"), QStringLiteral("B"), QStringLiteral("C")), true},
    {"a give-up", answerTo(QStringLiteral("金"), QStringLiteral("C"), {}, true), true},
    {"a character outside the Basic Multilingual Plane",
     answerTo(QString::fromUtf8("\xF0\xA0\x80\x80"), QStringLiteral("M"), QStringLiteral("M")), true},
};

}  // namespace

TEST(HistoryRefusal, AnswersWithoutACharacterOrACodeAreNotKept) {
    QTemporaryDir dir;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(History::acceptsAnswer(c.answer), c.kept);
        const QString file = dir.filePath(QString::fromUtf8(c.name) + QStringLiteral(".sqlite"));
        History history;
        ASSERT_EQ(history.open(file), HistoryFault::None) << history.warning().toStdString();
        history.recordAnswer(c.answer);
        history.close();
        EXPECT_EQ(history_test::answerRows(file).size(), c.kept ? 1u : 0u);
    }
}

// A refused answer leaves the figures as they were: no question, no miss, no weak character.
TEST(HistoryRefusal, RefusedAnswersCountNowhere) {
    QTemporaryDir dir;
    History history;
    ASSERT_EQ(history.open(dir.filePath(QStringLiteral("h.sqlite"))), HistoryFault::None);
    for (const Case& c : kCases)
        if (!c.kept) history.recordAnswer(c.answer);
    EXPECT_TRUE(history.exercisesByAccuracy().isEmpty());
    EXPECT_TRUE(history.mostMissed(10).isEmpty());
    EXPECT_EQ(history.weakCharacters().count(), 0);
}
