// SPDX-License-Identifier: GPL-3.0-or-later
// Every worked example in the help file's notes carries a code that the learner's input method
// (the ibus cangjie3 table) takes for that character, and every example is marked so it can be
// checked.
#include "tests/core/CangjieCodes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace {
QString helpFile() {
    const QByteArray dir = qgetenv("QUARB_APPDIR");
    return QString::fromLocal8Bit(dir) + "QUARB16.html";
}
}  // namespace

TEST(HelpExamples, CodesAgreeWithTheInputMethod) {
    const auto& db = ibusTableCodes("cangjie3");
    ASSERT_GT(db.size(), 10000) << "the ibus cangjie3 table cannot be read";

    QFile f(helpFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << helpFile().toStdString();
    const QString html = QString::fromUtf8(f.readAll());

    // An example is a character in class "ex" followed at once by its code in class "cd".
    const QRegularExpression example(
        QStringLiteral("<span class=\"ex\">(.{1,2})</span><span class=\"cd\">([A-Z]{1,5})</span>"));
    int checked = 0;
    for (auto it = example.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QString ch = m.captured(1), code = m.captured(2);
        const QStringList known = db.value(ch);
        EXPECT_TRUE(known.contains(code)) << ch.toStdString() << " " << code.toStdString()
                                          << " (database: " << known.join(',').toStdString() << ")";
        ++checked;
    }
    // No example is left without a code next to it.
    EXPECT_EQ(checked, html.count(QStringLiteral("class=\"ex\"")));
    EXPECT_EQ(checked, html.count(QStringLiteral("class=\"cd\"")));
    EXPECT_GE(checked, 60);  // the notes teach by many examples
    // The ten examples of the flow chart are all among them.
    for (const char* ch : {"車", "鳥", "取", "泯", "語", "頡", "緹", "漲", "搗", "慚"})
        EXPECT_TRUE(html.contains(QStringLiteral("<span class=\"ex\">%1</span>").arg(QString::fromUtf8(ch))))
            << ch;
}

TEST(HelpExamples, TheCheckCatchesAWrongCode) {
    const auto& db = ibusTableCodes("cangjie3");
    EXPECT_TRUE(db.value(QStringLiteral("車")).contains(QStringLiteral("JWJ")));
    EXPECT_FALSE(db.value(QStringLiteral("車")).contains(QStringLiteral("JJ")));
    EXPECT_TRUE(db.value(QStringLiteral("鳥")).contains(QStringLiteral("HAYF")));
    // libcangjie also lists YRFX for 京, which the input method does not take.
    EXPECT_TRUE(cangjieCodes().value(QStringLiteral("京")).contains(QStringLiteral("YRFX")));
    EXPECT_EQ(db.value(QStringLiteral("京")), QStringList{QStringLiteral("YRF")});
}
