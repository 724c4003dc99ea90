// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class server's schema (PostgreSQL, schema quarb16): the script that makes it, kept in the
// program, and the steps that make or check it on a connection. The server's version is what
// quarb16.server_version() returns; a server without the schema is version 0.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace server_schema {

// The version this program makes and delivers to.
inline constexpr int kVersion = 1;

// The script that makes version kVersion, as installed under share/quarb16/class-server.sql.
QString script();

// The statements of a script, in order, each without its closing semicolon: semicolons inside
// quotes, dollar-quoted bodies and comments do not end one. Empty statements are left out.
QStringList statementsOf(const QString& script);

// The server's version: 0 when it has no class server schema, -1 (and `error`) when it cannot be
// read.
int versionOf(QSqlDatabase& db, QString* error);

struct Outcome {
    enum class Kind {
        Created,      // the schema was made (from `found`, 0)
        Current,      // it was there at this version already: nothing was done
        Newer,        // it comes from a later program: nothing was done
        Failed,       // a statement failed, or the version could not be read: nothing was done
    };
    Kind kind = Kind::Failed;
    int found = -1;  // the version found on the server before anything was done
    QString error;   // the server's message when Failed
};

// Brings the server to kVersion in one transaction: a server at kVersion or later is left as it
// is. The connection must be open, as a role that may create schemas and roles.
Outcome apply(QSqlDatabase& db);

// Runs a script's statements in one transaction; false (and `error`) on the first failure, when
// nothing of it is kept.
bool runScript(QSqlDatabase& db, const QString& script, QString* error);

}  // namespace server_schema
