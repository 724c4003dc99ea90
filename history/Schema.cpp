// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/Schema.h"

#include "core/Big5.h"
#include "history/Summaries.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace history_schema {
namespace {

bool run(QSqlDatabase& db, const QString& sql, QSqlError* error) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    if (error) *error = q.lastError();
    return false;
}

// Text never bound as NULL: the columns are NOT NULL, and an empty answer is a real value.
QVariant textValue(const QString& text) { return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text); }

// Version 3: the answers' characters, codes and typed answers become UTF-8 text, so any SQLite
// tool reads them. The rows are copied into a table of text columns, decoded from Big5 on the way.
bool answersToText(QSqlDatabase& db, QSqlError* error) {
    if (!run(db,
             QStringLiteral("CREATE TABLE answers_text ("
                            " id INTEGER PRIMARY KEY, at INTEGER NOT NULL, exercise INTEGER NOT NULL,"
                            " character TEXT NOT NULL, code TEXT NOT NULL, typed TEXT NOT NULL,"
                            " attempt INTEGER NOT NULL, correct INTEGER NOT NULL, gave_up INTEGER NOT NULL,"
                            " hints INTEGER NOT NULL DEFAULT 0)"),
             error))
        return false;
    QSqlQuery read(db);
    read.setForwardOnly(true);
    QSqlQuery write(db);
    if (!read.exec(QStringLiteral("SELECT id, at, exercise, character, code, typed, attempt, correct, gave_up, hints"
                                  " FROM answers ORDER BY id")) ||
        !write.prepare(QStringLiteral("INSERT INTO answers_text (id, at, exercise, character, code, typed, attempt,"
                                      " correct, gave_up, hints) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))) {
        if (error) *error = read.lastError().isValid() ? read.lastError() : write.lastError();
        return false;
    }
    while (read.next()) {
        for (int column = 0; column < 10; ++column) {
            const QVariant v = read.value(column);
            const bool text = column >= 3 && column <= 5;
            write.addBindValue(text ? textValue(big5::decode(v.toByteArray())) : v);
        }
        if (!write.exec()) {
            if (error) *error = write.lastError();
            return false;
        }
    }
    if (read.lastError().isValid()) {
        if (error) *error = read.lastError();
        return false;
    }
    read.finish();
    write.finish();
    for (const char* sql : {"DROP TABLE answers", "ALTER TABLE answers_text RENAME TO answers",
                            "CREATE INDEX answers_by_time ON answers (at)",
                            "CREATE INDEX answers_by_character ON answers (character, code)"})
        if (!run(db, QLatin1String(sql), error)) return false;
    return true;
}

// Version 5: the totals start empty and are marked as lacking the rows already there. Folding a
// year's answers takes seconds, so it is not done here, with the start waiting, but by the history
// after opening (see HistoryStore::foldOlderAnswers).
bool markTotalsPending(QSqlDatabase& db, QSqlError* error) {
    return run(db, QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES ('%1', '1')").arg(kTotalsPendingKey),
               error);
}

// A step of the schema: statements, then (if any) work that SQL alone cannot do.
struct Step {
    QStringList sql;
    bool (*convert)(QSqlDatabase&, QSqlError*) = nullptr;
};

// Step n takes a file from version n - 1 to n. A released step is never changed: a new version
// adds a step.
const QList<Step>& steps() {
    static const QList<Step> table = {
        // 1: answers, score sheets, quiz games and article reports. Times are milliseconds since
        // the epoch; characters and typed codes are Big5 bytes.
        {{
            QStringLiteral("CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT)"),
            QStringLiteral("CREATE TABLE answers ("
                           " id INTEGER PRIMARY KEY, at INTEGER NOT NULL, exercise INTEGER NOT NULL,"
                           " character BLOB NOT NULL, code BLOB NOT NULL, typed BLOB NOT NULL,"
                           " attempt INTEGER NOT NULL, correct INTEGER NOT NULL, gave_up INTEGER NOT NULL)"),
            QStringLiteral("CREATE TABLE score_sheets ("
                           " id INTEGER PRIMARY KEY, at INTEGER NOT NULL, exercise INTEGER NOT NULL,"
                           " tried INTEGER NOT NULL, correct INTEGER NOT NULL, given_up INTEGER NOT NULL,"
                           " limit_minutes INTEGER NOT NULL, seconds_used INTEGER)"),
            QStringLiteral("CREATE TABLE quiz_games ("
                           " id INTEGER PRIMARY KEY, at INTEGER NOT NULL, level INTEGER NOT NULL,"
                           " result TEXT NOT NULL, correct INTEGER NOT NULL, questions INTEGER NOT NULL,"
                           " duration_ms INTEGER NOT NULL)"),
            QStringLiteral("CREATE TABLE article_reports ("
                           " id INTEGER PRIMARY KEY, at INTEGER NOT NULL, passage INTEGER NOT NULL,"
                           " chars INTEGER NOT NULL, correct INTEGER NOT NULL, missed INTEGER NOT NULL,"
                           " wrong INTEGER NOT NULL, limit_minutes INTEGER NOT NULL, seconds_used INTEGER)"),
        }},
        // 2: the hints asked for on a question; the progress figures read answers by time and by
        // character.
        {{
            QStringLiteral("ALTER TABLE answers ADD COLUMN hints INTEGER NOT NULL DEFAULT 0"),
            QStringLiteral("CREATE INDEX answers_by_time ON answers (at)"),
            QStringLiteral("CREATE INDEX answers_by_character ON answers (character, code)"),
        }},
        // 3: characters, codes and typed answers as UTF-8 text instead of Big5 bytes.
        {{}, answersToText},
        // 4: the first answers that missed, by character: whether there is any, and which are
        // missed most, are read from this alone, however long the history.
        {{
            QStringLiteral("CREATE INDEX answers_missed ON answers (character, code, at)"
                           " WHERE attempt = 1 AND NOT (correct = 1 AND hints = 0 AND gave_up = 0)"),
        }},
        // 5: running totals per day and exercise and per character, kept by the writer with each
        // answer, so the progress figures and the weak characters never read every answer.
        {{
            QStringLiteral("CREATE TABLE day_totals ("
                           " day INTEGER NOT NULL, exercise INTEGER NOT NULL, answers INTEGER NOT NULL,"
                           " questions INTEGER NOT NULL, known INTEGER NOT NULL, seconds INTEGER NOT NULL,"
                           " PRIMARY KEY (day, exercise)) WITHOUT ROWID"),
            QStringLiteral("CREATE TABLE character_tracks ("
                           " character TEXT NOT NULL, code TEXT NOT NULL, questions INTEGER NOT NULL,"
                           " misses INTEGER NOT NULL, last_miss INTEGER NOT NULL, last_known INTEGER NOT NULL,"
                           " streak INTEGER NOT NULL, weight REAL NOT NULL, weight_at INTEGER NOT NULL,"
                           " PRIMARY KEY (character, code)) WITHOUT ROWID"),
        },
         markTotalsPending},
        // 6: the time at work on each answer and on each article report's typing; NULL in the
        // rows before, which keep counting by the gap between answers.
        {{
            QStringLiteral("ALTER TABLE answers ADD COLUMN work_ms INTEGER"),
            QStringLiteral("ALTER TABLE day_totals ADD COLUMN work_ms INTEGER NOT NULL DEFAULT 0"),
            QStringLiteral("ALTER TABLE article_reports ADD COLUMN typing_ms INTEGER"),
        }},
        // 7: the rows still to be delivered to a class server, each with the id the server knows
        // it by; written with the row, taken out once the server has it.
        {{
            QStringLiteral("CREATE TABLE outbox ("
                           " id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, local_id INTEGER NOT NULL,"
                           " row_id TEXT NOT NULL UNIQUE, class_name TEXT NOT NULL, pupil_number TEXT NOT NULL,"
                           " pupil_name TEXT NOT NULL, machine TEXT NOT NULL, refused TEXT)"),
        }},
    };
    return table;
}

}  // namespace

QString trackReplaceSql() {
    return QStringLiteral("INSERT OR REPLACE INTO character_tracks (character, code, questions, misses, last_miss,"
                          " last_known, streak, weight, weight_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

bool bindTrack(QSqlQuery& q, const CharacterTrack& t) {
    for (const QVariant& v : QVariantList{t.character, t.code, t.questions, t.misses, t.lastMiss, t.lastKnown, t.streak,
                                          t.weight, t.weightAt})
        q.addBindValue(v);
    return true;
}

int versionOf(QSqlDatabase& db, QSqlError* error) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        if (error) *error = q.lastError();
        return -1;
    }
    return q.value(0).toInt();
}

bool migrate(QSqlDatabase& db, int from, QSqlError* error) {
    static_assert(kVersion >= 1);
    Q_ASSERT(steps().size() == kVersion);
    for (int v = from + 1; v <= kVersion; ++v) {
        if (!run(db, QStringLiteral("BEGIN IMMEDIATE"), error)) return false;
        bool ok = true;
        const Step& step = steps().at(v - 1);
        for (const QString& sql : step.sql)
            if (!(ok = run(db, sql, error))) break;
        if (ok && step.convert) ok = step.convert(db, error);
        if (ok) ok = run(db, QStringLiteral("PRAGMA user_version = %1").arg(v), error);
        if (ok) ok = run(db, QStringLiteral("COMMIT"), error);
        if (!ok) {
            run(db, QStringLiteral("ROLLBACK"), nullptr);
            return false;
        }
    }
    return true;
}

}  // namespace history_schema
