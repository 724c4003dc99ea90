// Every question picture of the auxiliary-shape quiz must teach something true: the character
// it shows has, in the Cangjie (version 3) database, a code holding the key letter of its part.
#include "data/AuxKey.h"
#include "tools/art/QuizWords.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <set>

namespace {

struct Row {
    int n;
    QString letter, ch, code, part;
};

QList<Row> rows() {
    QList<Row> out;
    for (const QString& line : QString::fromUtf8(kQuizWords).split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList f = line.split('\t');
        if (f.size() != 6) {
            ADD_FAILURE() << "bad line: " << line.toStdString();
            continue;
        }
        out.append({f[0].toInt(), f[1], f[2], f[3], f[4]});
    }
    return out;
}

QStringList v3Codes(sqlite3* db, const QString& ch) {
    QStringList codes;
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "SELECT codes.code FROM codes JOIN chars ON chars.char_index = codes.char_index "
        "WHERE chars.chchar = ? AND codes.version = 3";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return codes;
    const QByteArray utf8 = ch.toUtf8();
    sqlite3_bind_text(st, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        codes.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toUpper());
    sqlite3_finalize(st);
    return codes;
}

}  // namespace

TEST(QuizPictures, TableFollowsTheAnswerKey) {
    const QList<Row> r = rows();
    ASSERT_EQ(r.size(), 100);
    std::set<std::pair<QString, QString>> pictures;
    for (int i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].n, i + 1);
        ASSERT_EQ(r[i].letter.size(), 1);
        EXPECT_EQ(r[i].letter.at(0).toLatin1(), auxKeyLetter(i + 1)) << "picture " << i + 1;
        EXPECT_TRUE(r[i].code.contains(r[i].letter)) << "picture " << i + 1;
        // No two pictures show the same part of the same character.
        EXPECT_TRUE(pictures.insert({r[i].ch, r[i].part}).second) << "picture " << i + 1;
    }
}

TEST(QuizPictures, EveryCharacterCodeHoldsItsKeyLetter) {
    const char* path = std::getenv("CANGJIE_DB");
    if (!path) path = "/usr/share/libcangjie/cangjie.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
    for (const Row& r : rows()) {
        const QStringList codes = v3Codes(db, r.ch);
        ASSERT_FALSE(codes.isEmpty()) << "picture " << r.n << ": no code for " << r.ch.toStdString();
        // The code written beside the character is the database's own.
        EXPECT_TRUE(codes.contains(r.code))
            << "picture " << r.n << " " << r.ch.toStdString() << ": " << codes.join('/').toStdString();
        EXPECT_TRUE(codes.join('/').contains(r.letter))
            << "picture " << r.n << " " << r.ch.toStdString() << " lacks " << r.letter.toStdString();
    }
    sqlite3_close(db);
}
