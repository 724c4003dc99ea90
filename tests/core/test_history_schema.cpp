// SPDX-License-Identifier: GPL-3.0-or-later
// The history file's tables: made from nothing, brought up from the first version with its rows
// kept, and left alone when a later version of the program wrote it.
#include "HistorySupport.h"

#include "history/History.h"
#include "history/Schema.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>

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

const std::vector<std::string> kAnswerColumns = {"id",      "at",      "exercise", "character", "code",   "typed",
                                                 "attempt", "correct", "gave_up",  "hints",     "work_ms"};
// The first version had neither the hints nor the time at work.
const size_t kFirstVersionAnswerColumns = kAnswerColumns.size() - 2;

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
              (std::vector<std::string>{"answers", "article_reports", "character_tracks", "day_totals", "meta", "outbox",
                                        "quiz_games", "score_sheets"}));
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
    ASSERT_EQ(columnsOf(file, "answers").size(), kFirstVersionAnswerColumns);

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
    EXPECT_EQ(columnsOf(file, "answers").size(), kFirstVersionAnswerColumns);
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

namespace {
// The first of two figures that disagree, with both, so a failure says where.
template <class T, class Same>
void expectSameFigures(const char* what, const QList<T>& kept, const QList<T>& counted, Same same) {
    ASSERT_EQ(kept.size(), counted.size()) << what;
    for (qsizetype i = 0; i < kept.size(); ++i) ASSERT_TRUE(same(kept[i], counted[i])) << what << " at " << i;
}

std::vector<std::string> itemsOf(const ExList& list) {
    std::vector<std::string> out;
    for (const ExItem& it : list.items) out.push_back((it.character + it.code).toStdString());
    return out;
}
}  // namespace

// A fourth-version file has no totals: they are made once from its rows, and then kept by the
// writer with each answer. Whichever way they were made, every figure read from them is the one
// counted from the rows themselves.
// The totals of a fourth-version file are folded after it opens: in the background a slice at a
// time while answers keep coming (7), or, with the background fold off (0), only when a figure
// needs them, every answer of this run stored before then and the program closed and started
// again in between. Either way each answer counts once.
class FourthVersionFile : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(FoldSlices, FourthVersionFile, testing::Values(0, 7));

TEST_P(FourthVersionFile, GetsItsTotalsFromItsRows) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    {
        History made;
        ASSERT_EQ(made.open(file), HistoryFault::None);
    }
    history_test::OtherConnection old(file);
    ASSERT_TRUE(old.exec("DROP TABLE day_totals; DROP TABLE character_tracks; ALTER TABLE answers DROP COLUMN work_ms;"
                         " ALTER TABLE article_reports DROP COLUMN typing_ms; DROP TABLE outbox; PRAGMA user_version = 4;"));

    // Six weeks of answers to a few characters, at times a day apart or seconds apart; misses,
    // hints, give-ups and second tries among them. The first half goes into the old file, the
    // second through the writer.
    const qint64 start = QDateTime(QDate(2024, 2, 1), QTime(9, 0)).toMSecsSinceEpoch();
    const QStringList characters = {QStringLiteral("日"), QStringLiteral("明"), QStringLiteral("林"),
                                    QStringLiteral("棘"), QStringLiteral("口")};
    const QStringList codes = {QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("DD"), QStringLiteral("DBDB"),
                               QStringLiteral("R")};
    QRandomGenerator random(5);
    QList<AnswerRow> rows;
    qint64 at = start;
    for (int i = 0; i < 600; ++i) {
        AnswerRow r;
        at += random.bounded(10) == 0 ? random.bounded(3LL * 24 * 3600 * 1000) : random.bounded(200) * 1000LL;
        r.at = at;
        const int c = int(random.bounded(characters.size()));
        r.exercise = 1 + c % 3;
        r.character = characters[c];
        r.code = codes[c];
        const bool again = !rows.isEmpty() && !rows.last().right && rows.last().attempt < 3;
        r.attempt = again ? rows.last().attempt + 1 : 1;
        if (again) {
            r.exercise = rows.last().exercise;
            r.character = rows.last().character;
            r.code = rows.last().code;
        }
        r.right = random.bounded(100) < 70;
        r.hints = random.bounded(8) == 0 ? 1 : 0;
        r.gaveUp = !r.right && random.bounded(6) == 0;
        r.typed = r.right ? r.code : (r.gaveUp ? QString() : QStringLiteral("ZZ"));
        rows.append(r);
    }
    const qsizetype half = rows.size() / 2;
    for (qsizetype i = 0; i < half; ++i) {
        const AnswerRow& r = rows[i];
        const std::string sql = QStringLiteral("INSERT INTO answers (at, exercise, character, code, typed, attempt,"
                                               " correct, hints, gave_up) VALUES (%1, %2, '%3', '%4', '%5', %6, %7, %8, %9)")
                                    .arg(r.at).arg(r.exercise).arg(r.character, r.code, r.typed)
                                    .arg(r.attempt).arg(int(r.right)).arg(r.hints).arg(int(r.gaveUp))
                                    .toStdString();
        ASSERT_TRUE(old.exec(sql.c_str()));
    }

    qint64 clock = at;
    History::Options options;
    options.clock = [&clock] { return clock; };
    options.foldSlice = GetParam();
    History history(options);
    ASSERT_EQ(history.open(file), HistoryFault::None) << history.warning().toStdString();
    EXPECT_EQ(history_test::sqlColumn(file, "PRAGMA user_version"),
              std::vector<std::string>{std::to_string(history_schema::kVersion)});
    const bool onDemand = GetParam() == 0;
    if (onDemand) EXPECT_FALSE(history.totalsAreReady());
    for (qsizetype i = half; i < rows.size(); ++i) {
        const AnswerRow& r = rows[i];
        clock = r.at;
        GradedAnswer a;
        a.exercise = r.exercise;
        a.character = r.character;
        a.code = r.code;
        a.typed = r.typed;
        a.right = r.right;
        a.attempt = r.attempt;
        a.hints = r.hints;
        a.gaveUp = r.gaveUp;
        history.recordAnswer(a);
        // Some answers share a batch, some come one by one.
        if (i % 7 == 0) history.flush();
    }
    history.flush();
    if (onDemand) {
        EXPECT_FALSE(history.totalsAreReady());
        EXPECT_EQ(history_test::sqlColumn(file, "SELECT count(*) FROM day_totals"), std::vector<std::string>{"0"});
        history.close();
        ASSERT_EQ(history.open(file), HistoryFault::None);
        EXPECT_FALSE(history.totalsAreReady());
    }

    for (const qint64 now : {at, at + 3LL * 24 * 3600 * 1000}) {
        SCOPED_TRACE(now);
        clock = now;
        const QDate today = QDateTime::fromMSecsSinceEpoch(now).date();
        // Every day of the rows, the first ones made by the migration.
        const int weeks = int(QDateTime::fromMSecsSinceEpoch(start).date().daysTo(today) / 7 + 1);
        expectSameFigures("activity", history.activity(weeks),
                          activityByDay(rows, {}, today.addDays(-7 * weeks + 1), today),
                          [](const DayActivity& a, const DayActivity& b) {
                              return a.day == b.day && a.answers == b.answers && a.questions == b.questions &&
                                     a.seconds == b.seconds;
                          });
        for (const Period period : {Period::Day, Period::Week})
            expectSameFigures("accuracy", history.accuracyOverTime(0, period), accuracyOverTime(rows, period),
                              [](const AccuracyPoint& a, const AccuracyPoint& b) {
                                  return a.exercise == b.exercise && a.period == b.period &&
                                         a.questions == b.questions && a.known == b.known;
                              });
        const qint64 weekAgo = today.addDays(-6).startOfDay().toMSecsSinceEpoch();
        QList<AnswerRow> lastWeek;
        for (const AnswerRow& r : rows)
            if (r.at >= weekAgo) lastWeek.append(r);
        const auto sameLetter = [](const LetterMisses& a, const LetterMisses& b) {
            return a.letter == b.letter && a.misses == b.misses;
        };
        expectSameFigures("letters", history.missesByLetter(), missesByLetter(rows), sameLetter);
        expectSameFigures("letters of the week", history.missesByLetter(1), missesByLetter(lastWeek), sameLetter);
        expectSameFigures("most missed", history.mostMissed(4), mostMissed(rows, 4),
                          [](const MissedCharacter& a, const MissedCharacter& b) {
                              return a.character == b.character && a.code == b.code && a.misses == b.misses &&
                                     a.questions == b.questions && a.lastMissed == b.lastMissed;
                          });
        expectSameFigures("ranking", history.exercisesByAccuracy(), exercisesByAccuracy(rows),
                          [](const ExerciseAccuracy& a, const ExerciseAccuracy& b) {
                              return a.exercise == b.exercise && a.questions == b.questions && a.known == b.known;
                          });
        EXPECT_EQ(itemsOf(history.weakCharacters()), itemsOf(weakCharacters(rows, now)));
        EXPECT_EQ(history.nextWeakDue(), nextWeakDue(rows, now));
    }
    EXPECT_TRUE(history.totalsAreReady());
    // Whole, and said so in the file: the next start does not fold again.
    EXPECT_EQ(history_test::sqlColumn(file, "SELECT count(*) FROM meta WHERE key = 'totals_pending'"),
              std::vector<std::string>{"0"});
}
