#include "history/Schema.h"

#include <QSqlQuery>
#include <QStringList>

namespace history_schema {
namespace {

// Step n takes a file from version n - 1 to n. A released step is never changed: a new version
// adds a step.
const QList<QStringList>& steps() {
    static const QList<QStringList> table = {
        // 1: answers, score sheets, quiz games and article reports. Times are milliseconds since
        // the epoch; characters and typed codes are Big5 bytes.
        {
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
        },
        // 2: the hints asked for on a question; the progress figures read answers by time and by
        // character.
        {
            QStringLiteral("ALTER TABLE answers ADD COLUMN hints INTEGER NOT NULL DEFAULT 0"),
            QStringLiteral("CREATE INDEX answers_by_time ON answers (at)"),
            QStringLiteral("CREATE INDEX answers_by_character ON answers (character, code)"),
        },
    };
    return table;
}

bool run(QSqlDatabase& db, const QString& sql, QSqlError* error) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    if (error) *error = q.lastError();
    return false;
}

}  // namespace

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
        for (const QString& sql : steps().at(v - 1))
            if (!(ok = run(db, sql, error))) break;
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
