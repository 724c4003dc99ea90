// Every worked example in the help file's notes carries a code that the Cangjie database
// (version 3) gives for that character, and every example is marked so it can be checked.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace {
QString helpFile() {
    const QByteArray dir = qgetenv("QUARB_APPDIR");
    return QString::fromLocal8Bit(dir) + "QUARB16.html";
}

QStringList codesOf(sqlite3* db, const QString& ch) {
    QStringList out;
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "select upper(code) from codes join chars using(char_index) where version = 3 and chchar = ?";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return out;
    const QByteArray utf8 = ch.toUtf8();
    sqlite3_bind_text(st, 1, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}
}  // namespace

TEST(HelpExamples, CodesAgreeWithTheCangjieDatabase) {
    const QByteArray dbPath = qgetenv("CANGJIE_DB");
    ASSERT_FALSE(dbPath.isEmpty());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dbPath.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);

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
        const QStringList known = codesOf(db, ch);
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
    sqlite3_close(db);
}

TEST(HelpExamples, TheCheckCatchesAWrongCode) {
    const QByteArray dbPath = qgetenv("CANGJIE_DB");
    ASSERT_FALSE(dbPath.isEmpty());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dbPath.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_TRUE(codesOf(db, QStringLiteral("車")).contains(QStringLiteral("JWJ")));
    EXPECT_FALSE(codesOf(db, QStringLiteral("車")).contains(QStringLiteral("JJ")));
    EXPECT_TRUE(codesOf(db, QStringLiteral("鳥")).contains(QStringLiteral("HAYF")));
    sqlite3_close(db);
}
