// When the weak-character practice has something to ask, and when it will next: the selector
// offers the practice only while something is due, and otherwise says when it comes back.
#include "history/Progress.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kDay = 24LL * 3600 * 1000;
constexpr qint64 kNow = 1000 * kDay;

AnswerRow row(qint64 at, const char* character, bool known) {
    AnswerRow r;
    r.at = at;
    r.exercise = 1;
    r.character = QString::fromUtf8(character);
    r.code = QStringLiteral("DD");
    r.typed = known ? r.code : QStringLiteral("D");
    r.right = known;
    return r;
}

struct Case {
    const char* name;
    QList<AnswerRow> answers;
    qint64 due;  // -1: nothing left to practise
};

}  // namespace

TEST(WeakDue, WhenTheNextWeakCharacterComesBack) {
    const Case cases[] = {
        {"nothing answered", {}, -1},
        {"only known answers", {row(kNow - kDay, "林", true)}, -1},
        {"a miss is due at once", {row(kNow - 3 * kDay, "林", false)}, kNow},
        {"known once since: a day after", {row(kNow - 3 * kDay, "林", false), row(kNow - 3600000, "林", true)},
         kNow - 3600000 + kDay},
        {"known twice since: two days after the second",
         {row(kNow - 9 * kDay, "林", false), row(kNow - 8 * kDay, "林", true), row(kNow - kDay, "林", true)},
         kNow + kDay},
        {"known five times since: learned",
         {row(kNow - 40 * kDay, "林", false), row(kNow - 39 * kDay, "林", true), row(kNow - 37 * kDay, "林", true),
          row(kNow - 33 * kDay, "林", true), row(kNow - 25 * kDay, "林", true), row(kNow - 9 * kDay, "林", true)},
         -1},
        {"the earliest of two",
         {row(kNow - 9 * kDay, "林", false), row(kNow - 8 * kDay, "林", true), row(kNow - kDay, "林", true),
          row(kNow - 5 * kDay, "森", false), row(kNow - 12 * 3600000, "森", true)},
         kNow + 12 * 3600000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextWeakDue(c.answers, kNow), c.due);
        // Offered exactly when something is due.
        EXPECT_EQ(weakCharacters(c.answers, kNow).count() > 0, c.due >= 0 && c.due <= kNow);
    }
}
