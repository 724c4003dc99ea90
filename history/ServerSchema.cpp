// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ServerSchema.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace server_schema {

namespace {

// Brings a PostgreSQL server up to the schema this program expects, using an SQL script held in
// the Qt resources. apply() leads: it asks versionOf() what the server has, and only a version
// below kVersion makes it load script() and pass it to runScript(). That cuts the text with
// statementsOf() and runs the pieces in one transaction. Failures travel up as text from
// messageOf(), which prefers the database's own message over the driver's.
QString messageOf(const QSqlError& e) {
    const QString text = e.databaseText().trimmed();
    return text.isEmpty() ? e.text().trimmed() : text;
}

// The tag of a dollar quote starting at `i` ("$body$", "$$"), or an empty string when `i` does not
// start one (a parameter such as $1 does not).
QString dollarTagAt(const QString& s, qsizetype i) {
    if (s.at(i) != QLatin1Char('$')) return {};
    qsizetype j = i + 1;
    // A dollar sign followed by a digit is a parameter, not a quote.
    if (j < s.size() && s.at(j).isDigit()) return {};
    while (j < s.size() && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_'))) ++j;
    // The tag includes both dollar signs, so the closing one can be found by searching for the
    // same text.
    if (j < s.size() && s.at(j) == QLatin1Char('$')) return s.mid(i, j - i + 1);
    return {};
}

// Keeps remarks after the last semicolon from being sent as a statement of their own. One line
// that is neither blank nor a `--` comment makes it a statement.
bool onlyComments(const QString& statement) {
    for (const QString& line : statement.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1String("--"))) return false;
    }
    return true;
}

}  // namespace

QString script() {
    QFile f(QStringLiteral(":/quarb16/class-server.sql"));
    // An unreadable resource gives an empty text, which runScript() reports as an error.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Splits at semicolons outside comments, quotes and dollar quotes: "SELECT ';'; SELECT 2" gives
// two statements, the first with its quoted semicolon intact. Each branch copies a whole stretch
// and moves `i` past it; an unclosed one runs to the end of the text.
QStringList statementsOf(const QString& text) {
    QStringList out;
    QString current;
    auto finish = [&] {
        const QString s = current.trimmed();
        if (!s.isEmpty() && !onlyComments(s)) out << s;
        current.clear();
    };
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            if (end < 0) end = n;
            // The newline is left for the next round, so it still ends the comment in the copied
            // statement.
            current += text.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            current += text.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote inside is one quote character, so scanning on to the next quote
            // and going round again comes out right.
            qsizetype end = text.indexOf(c, i + 1);
            end = end < 0 ? n : end + 1;
            current += text.mid(i, end - i);
            i = end;
        } else if (const QString tag = dollarTagAt(text, i); !tag.isEmpty()) {
            // Function bodies are copied whole here, semicolons included.
            qsizetype end = text.indexOf(tag, i + tag.size());
            end = end < 0 ? n : end + tag.size();
            current += text.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char(';')) {
            finish();
            ++i;
        } else {
            current += c;
            ++i;
        }
    }
    // The last statement needs no closing semicolon.
    finish();
    return out;
}

int versionOf(QSqlDatabase& db, QString* error) {
    QSqlQuery q(db);
    // to_regprocedure() yields NULL for a function that doesn't exist instead of failing, so a
    // server without the schema gives 0, while -1 is left for real errors.
    if (!q.exec(QStringLiteral("SELECT to_regprocedure('quarb16.server_version()') IS NOT NULL")) || !q.next()) {
        if (error) *error = messageOf(q.lastError());
        return -1;
    }
    if (!q.value(0).toBool()) return 0;
    if (!q.exec(QStringLiteral("SELECT quarb16.server_version()")) || !q.next()) {
        if (error) *error = messageOf(q.lastError());
        return -1;
    }
    return q.value(0).toInt();
}

bool runScript(QSqlDatabase& db, const QString& text, QString* error) {
    const QStringList statements = statementsOf(text);
    if (statements.isEmpty()) {
        if (error) *error = QStringLiteral("the class server's script is missing from the program");
        return false;
    }
    // One transaction for all statements: if one fails, the rollback undoes those before it. SET
    // LOCAL below also lasts only until the transaction ends.
    if (!db.transaction()) {
        if (error) *error = messageOf(db.lastError());
        return false;
    }
    QSqlQuery q(db);
    // What is there already is passed over quietly; warnings still show.
    q.exec(QStringLiteral("SET LOCAL client_min_messages = warning"));
    for (const QString& s : statements) {
        if (!q.exec(s)) {
            // The message is taken before finish() and rollback(), while the query still holds the
            // error.
            if (error) *error = messageOf(q.lastError());
            q.finish();
            db.rollback();
            return false;
        }
    }
    q.finish();
    if (!db.commit()) {
        if (error) *error = messageOf(db.lastError());
        db.rollback();
        return false;
    }
    return true;
}

Outcome apply(QSqlDatabase& db) {
    Outcome o;
    o.found = versionOf(db, &o.error);
    if (o.found < 0) return o;
    // A server newer than this program is reported and left unchanged.
    if (o.found > kVersion) {
        o.kind = Outcome::Kind::Newer;
        return o;
    }
    if (o.found == kVersion) {
        o.kind = Outcome::Kind::Current;
        return o;
    }
    // One version so far: a server without the schema gets all of it. A later version adds its
    // step from the one before here.
    if (!runScript(db, script(), &o.error)) return o;
    o.kind = Outcome::Kind::Created;
    return o;
}

}  // namespace server_schema
