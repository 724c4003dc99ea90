// SPDX-License-Identifier: GPL-3.0-or-later
// The history file's tables: made from nothing, brought up from the first version with its rows
// kept, and left alone when a later version of the program wrote it.
#include "HistorySupport.h"

#include "history/History.h"
#include "history/Schema.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

// A file as the first version of the history left it: no hint count, no indexes.
const char* const kVersion1File = R"sql(
CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT);
CREATE TABLE answers ( id INTEGER PRIMARY KEY, at INTEGER NOT NULL, exercise INTEGER NOT NULL, character BLOB NOT NULL, code BLOB NOT NULL, typed BLOB NOT NULL, attempt INTEGER NOT NULL, correct INTEGER NOT NULL, gave_up INTEGER NOT NULL);
CREATE TABLE score_sheets ( id INTEGER PRIMARY KEY, at INTEGER NOT NULL, exercise INTEGER NOT NULL, tried INTEGER NOT NULL, correct INTEGER NOT NULL, given_up INTEGER NOT NULL, limit_minutes INTEGER NOT NULL, seconds_used INTEGER);
CREATE TABLE quiz_games ( id INTEGER PRIMARY KEY, at INTEGER NOT NULL, level INTEGER NOT NULL, result TEXT NOT NULL, correct INTEGER NOT NULL, questions INTEGER NOT NULL, duration_ms INTEGER NOT NULL);
CREATE TABLE article_reports ( id INTEGER PRIMARY KEY, at INTEGER NOT NULL, passage INTEGER NOT NULL, chars INTEGER NOT NULL, correct INTEGER NOT NULL, missed INTEGER NOT NULL, wrong INTEGER NOT NULL, limit_minutes INTEGER NOT NULL, seconds_used INTEGER);
INSERT INTO answers VALUES (1, 1700000000000, 6, X'B4C6', 'DBDB', 'DBDA', 1, 0, 0);
INSERT INTO answers VALUES (2, 1700000005000, 6, X'B4C6', 'DBDB', 'DBDB', 2, 1, 0);
INSERT INTO answers VALUES (3, 1700000009000, 6, X'AA4C', 'DD', '', 1, 0, 1);
INSERT INTO score_sheets VALUES (1, 1700000010000, 6, 2, 0, 1, 0, NULL);
INSERT INTO quiz_games VALUES (1, 1700000020000, 1, 'lost', 4, 7, 33000);
INSERT INTO article_reports VALUES (1, 1700000030000, 2, 90, 50, 30, 10, 5, 300);
PRAGMA user_version = 1;
)sql";

// A file as the second version left it: characters, codes and typed answers as Big5 blobs (棘 is
// B4C6, 林 AA4C, 日 A4E9), an empty item's row, and a character byte that is not Big5.
const char* const kVersion2File = R"sql(
CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT);
CREATE TABLE answers ( id INTEGER PRIMARY KEY, at INTEGER NOT NULL, exercise INTEGER NOT NULL, character BLOB NOT NULL, code BLOB NOT NULL, typed BLOB NOT NULL, attempt INTEGER NOT NULL, correct INTEGER NOT NULL, gave_up INTEGER NOT NULL);
CREATE TABLE score_sheets ( id INTEGER PRIMARY KEY, at INTEGER NOT NULL, exercise INTEGER NOT NULL, tried INTEGER NOT NULL, correct INTEGER NOT NULL, given_up INTEGER NOT NULL, limit_minutes INTEGER NOT NULL, seconds_used INTEGER);
CREATE TABLE quiz_games ( id INTEGER PRIMARY KEY, at INTEGER NOT NULL, level INTEGER NOT NULL, result TEXT NOT NULL, correct INTEGER NOT NULL, questions INTEGER NOT NULL, duration_ms INTEGER NOT NULL);
CREATE TABLE article_reports ( id INTEGER PRIMARY KEY, at INTEGER NOT NULL, passage INTEGER NOT NULL, chars INTEGER NOT NULL, correct INTEGER NOT NULL, missed INTEGER NOT NULL, wrong INTEGER NOT NULL, limit_minutes INTEGER NOT NULL, seconds_used INTEGER);
ALTER TABLE answers ADD COLUMN hints INTEGER NOT NULL DEFAULT 0;
CREATE INDEX answers_by_time ON answers (at);
CREATE INDEX answers_by_character ON answers (character, code);
INSERT INTO answers VALUES (1, 1700000000000, 6, X'B4C6', X'44424442', X'44424441', 1, 0, 0, 0);
INSERT INTO answers VALUES (2, 1700000005000, 6, X'B4C6', X'44424442', X'44424442', 2, 1, 0, 1);
INSERT INTO answers VALUES (3, 1700000009000, 6, X'AA4C', X'4444', X'', 1, 0, 1, 0);
INSERT INTO answers VALUES (4, 1700000010000, 14, X'', X'', X'', 1, 1, 0, 0);
INSERT INTO answers VALUES (5, 1700000011000, 18, X'FF', X'41', X'5A', 1, 0, 0, 2);
INSERT INTO answers VALUES (6, 1700000012000, 0, X'A4E9', X'41', X'41', 1, 1, 0, 0);
INSERT INTO score_sheets VALUES (1, 1700000010000, 6, 2, 0, 1, 0, NULL);
INSERT INTO quiz_games VALUES (1, 1700000020000, 1, 'lost', 4, 7, 33000);
INSERT INTO article_reports VALUES (1, 1700000030000, 2, 90, 50, 30, 10, 5, 300);
PRAGMA user_version = 2;
)sql";

bool makeFile(const QString& path, const char* sql) {
    history_test::OtherConnection db(path);
    return db.exec(sql);
}

std::vector<std::string> columnsOf(const QString& path, const char* table) {
    return history_test::sqlColumn(path, (std::string("SELECT name FROM pragma_table_info('") + table + "')").c_str());
}

std::vector<std::string> indexes(const QString& path) {
    return history_test::sqlColumn(path, "SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE"
                                         " 'sqlite_%' ORDER BY name");
}

const std::vector<std::string> kAnswerColumns = {"id",      "at",      "exercise", "character", "code",
                                                 "typed",   "attempt", "correct",  "gave_up",   "hints"};

}  // namespace

TEST(HistorySchema, ANewFileGetsEveryTableAtTheCurrentVersion) {
    QTemporaryDir dir;
    // The folder is made too.
    const QString file = dir.filePath(QStringLiteral("deep/er/history.sqlite"));
    History history;
    ASSERT_EQ(history.open(file), HistoryFault::None);
    EXPECT_TRUE(history.isOn());
    EXPECT_EQ(history.path(), QFileInfo(file).absoluteFilePath());
    history.close();
    EXPECT_EQ(history_test::sqlColumn(file, "PRAGMA user_version"),
              std::vector<std::string>{std::to_string(history_schema::kVersion)});
    EXPECT_EQ(history_test::sqlColumn(file, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              (std::vector<std::string>{"answers", "article_reports", "meta", "quiz_games", "score_sheets"}));
    EXPECT_EQ(columnsOf(file, "answers"), kAnswerColumns);
    EXPECT_EQ(indexes(file), (std::vector<std::string>{"answers_by_character", "answers_by_time", "answers_missed"}));
    EXPECT_EQ(history_test::sqlCount(file, "answers"), 0);

    // Opened again: nothing is made twice.
    ASSERT_EQ(history.open(file), HistoryFault::None);
    history.close();
    EXPECT_EQ(indexes(file).size(), 3u);
}

TEST(HistorySchema, AFirstVersionFileIsBroughtUpWithItsRows) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    ASSERT_TRUE(makeFile(file, kVersion1File));
    ASSERT_EQ(columnsOf(file, "answers").size(), kAnswerColumns.size() - 1);

    History history;
    ASSERT_EQ(history.open(file), HistoryFault::None) << history.warning().toStdString();
    // The old rows read as they were, with no hints.
    const QList<MissedCharacter> missed = history.mostMissed(10);
    ASSERT_EQ(missed.size(), 2);
    EXPECT_EQ(missed[0].character, QStringLiteral("林"));  // the later miss first
    EXPECT_EQ(missed[1].character, QStringLiteral("棘"));
    EXPECT_EQ(missed[1].code, "DBDB");
    GradedAnswer more;
    more.exercise = 7;
    more.character = QStringLiteral("明");
    more.code = "AB";
    more.typed = "AB";
    more.right = true;
    more.hints = 1;
    history.recordAnswer(more);
    history.close();

    EXPECT_EQ(history_test::sqlColumn(file, "PRAGMA user_version"),
              std::vector<std::string>{std::to_string(history_schema::kVersion)});
    EXPECT_EQ(columnsOf(file, "answers"), kAnswerColumns);
    EXPECT_EQ(indexes(file), (std::vector<std::string>{"answers_by_character", "answers_by_time", "answers_missed"}));
    EXPECT_EQ(history_test::sqlColumn(file, "SELECT typed || ':' || hints FROM answers ORDER BY id"),
              (std::vector<std::string>{"DBDA:0", "DBDB:0", ":0", "AB:1"}));
    EXPECT_EQ(history_test::sqlCount(file, "score_sheets"), 1);
    EXPECT_EQ(history_test::sqlCount(file, "quiz_games"), 1);
    EXPECT_EQ(history_test::sqlCount(file, "article_reports"), 1);
}

// The Big5 bytes of a second-version file become UTF-8 text, every row kept as it was otherwise;
// the program then reads and writes text.
TEST(HistorySchema, ASecondVersionFileGetsItsCharactersAsText) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    ASSERT_TRUE(makeFile(file, kVersion2File));

    History history;
    ASSERT_EQ(history.open(file), HistoryFault::None) << history.warning().toStdString();
    const QList<MissedCharacter> missed = history.mostMissed(10);
    ASSERT_EQ(missed.size(), 3);
    EXPECT_EQ(missed[0].character, QString(QChar::ReplacementCharacter));  // the latest miss first
    EXPECT_EQ(missed[1].character, QStringLiteral("林"));
    EXPECT_EQ(missed[2].character, QStringLiteral("棘"));
    EXPECT_EQ(missed[2].code, QStringLiteral("DBDB"));
    GradedAnswer more;
    more.exercise = 7;
    more.character = QStringLiteral("明");
    more.code = QStringLiteral("AB");
    more.right = true;
    more.gaveUp = false;
    history.recordAnswer(more);  // typed nothing: an empty text, not NULL
    history.close();

    EXPECT_EQ(history_test::sqlColumn(file, "PRAGMA user_version"),
              std::vector<std::string>{std::to_string(history_schema::kVersion)});
    EXPECT_EQ(columnsOf(file, "answers"), kAnswerColumns);
    EXPECT_EQ(history_test::sqlColumn(file, "SELECT type FROM pragma_table_info('answers')"
                                            " WHERE name IN ('character', 'code', 'typed') ORDER BY cid"),
              (std::vector<std::string>{"TEXT", "TEXT", "TEXT"}));
    EXPECT_EQ(indexes(file), (std::vector<std::string>{"answers_by_character", "answers_by_time", "answers_missed"}));
    // Every row, whole, as any SQLite tool now reads it.
    EXPECT_EQ(history_test::sqlColumn(file, "SELECT id || ' ' || at || ' ' || exercise || ' [' || character || '|'"
                                            " || code || '|' || typed || '] ' || attempt || correct || gave_up"
                                            " || hints || ' ' || typeof(character) || typeof(code) || typeof(typed)"
                                            " FROM answers WHERE id <= 6 ORDER BY id"),
              (std::vector<std::string>{
                  "1 1700000000000 6 [棘|DBDB|DBDA] 1000 texttexttext",
                  "2 1700000005000 6 [棘|DBDB|DBDB] 2101 texttexttext",
                  "3 1700000009000 6 [林|DD|] 1010 texttexttext",
                  "4 1700000010000 14 [||] 1100 texttexttext",
                  "5 1700000011000 18 [\xEF\xBF\xBD|A|Z] 1002 texttexttext",
                  "6 1700000012000 0 [日|A|A] 1100 texttexttext",
              }));
    EXPECT_EQ(history_test::sqlColumn(file, "SELECT exercise || ' [' || character || '|' || code || '|' || typed"
                                            " || '] ' || typeof(typed) FROM answers WHERE id > 6"),
              std::vector<std::string>{"7 [明|AB|] text"});
    EXPECT_EQ(history_test::sqlCount(file, "score_sheets"), 1);
    EXPECT_EQ(history_test::sqlCount(file, "quiz_games"), 1);
    EXPECT_EQ(history_test::sqlCount(file, "article_reports"), 1);
}

// A step that fails leaves the file at the version before it, with everything it held.
TEST(HistorySchema, AFailedStepLeavesTheFileAsItWas) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    ASSERT_TRUE(makeFile(file, kVersion1File));
    // In the way of the second step.
    ASSERT_TRUE(makeFile(file, "CREATE TABLE answers_by_time (x)"));
    History history;
    EXPECT_NE(history.open(file), HistoryFault::None);
    EXPECT_FALSE(history.isOn());
    EXPECT_FALSE(history.warning().isEmpty());
    EXPECT_EQ(history_test::sqlColumn(file, "PRAGMA user_version"), std::vector<std::string>{"1"});
    EXPECT_EQ(columnsOf(file, "answers").size(), kAnswerColumns.size() - 1);
    EXPECT_EQ(history_test::sqlCount(file, "answers"), 3);
}

TEST(HistorySchema, AFileOfALaterVersionIsLeftAlone) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    ASSERT_TRUE(makeFile(file, "CREATE TABLE answers (whatever); INSERT INTO answers VALUES (42);"
                               " PRAGMA user_version = 99;"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    History history;
    EXPECT_EQ(history.open(file), HistoryFault::TooNew);
    EXPECT_FALSE(history.isOn());
    EXPECT_NE(history.warning().indexOf(QStringLiteral("較新版本")), -1) << history.warning().toStdString();
    EXPECT_NE(history.warning().indexOf(QDir::toNativeSeparators(file)), -1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}
