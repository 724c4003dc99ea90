// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ClassServerSetup.h"

#include "history/ServerSchema.h"

#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

// One language's whole set of messages. Both tables below fill it by position, so a field added or
// moved here has to change in kEnglish and kChinese alike; as the fields are all const char*, a
// swapped pair would still compile.
struct Texts {
    const char* noDriver;
    const char* cannotConnect;  // %1: where, %2: the server's message
    const char* created;        // %1: version, %2: where
    const char* current;        // %1: version, %2: where
    const char* newer;          // %1: the server's version, %2: this program's
    const char* failed;         // %1: the server's message
    const char* next;
    const char* defaultValue;
};

constexpr Texts kEnglish{
    "Qt's PostgreSQL driver is not installed: apt install libqt6sql6-psql",
    "Cannot connect to the class server (%1): %2",
    "Made the class server's schema quarb16, version %1, in %2.",
    "The class server's schema quarb16 in %2 is at version %1 already: nothing was changed.",
    "The class server's schema quarb16 is version %1, from a later program than this one (%2): "
    "nothing was changed. Use the program of that version.",
    "Could not make the class server's schema, and nothing was changed: %1",
    "Machines log in as members of quarb16_machine and teachers as members of quarb16_teacher;\n"
    "quarb16.class_machines and quarb16.class_teachers name the classes of each (see the README).",
    "default",
};

// A sentence may name %2 before %1: arg() fills the lowest number left, not the leftmost marker,
// so the callers pass the values in one order for both languages.
constexpr Texts kChinese{
    "沒有安裝 Qt 的 PostgreSQL 驅動程式：apt install libqt6sql6-psql",
    "無法連線到班級伺服器（%1）：%2",
    "已在 %2 建立班級伺服器的 quarb16 結構，版本 %1。",
    "%2 的班級伺服器 quarb16 結構已是版本 %1：沒有改變任何東西。",
    "班級伺服器的 quarb16 結構是版本 %1，比這個程式（%2）新：沒有改變任何東西。請用那個版本的程式。",
    "無法建立班級伺服器的結構，沒有改變任何東西：%1",
    "電腦以 quarb16_machine 的成員登入，老師以 quarb16_teacher 的成員登入；\n"
    "quarb16.class_machines 和 quarb16.class_teachers 寫明各自的班級（見 README）。",
    "預設",
};

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// user@host:port/database as the connection will use them: the option, else libpq's variable.
QString whereOf(const CommandLine& line, const Texts& says) {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An empty variable counts as not set, and the language's word for "default" then stands in
    // its place.
    auto pick = [&](const QString& given, const char* variable) {
        if (!given.isEmpty()) return given;
        const QString v = env.value(QString::fromLatin1(variable));
        return v.isEmpty() ? text(says.defaultValue) : v;
    };
    // Text for the messages only; the connection is set up from the options themselves. With just
    // --host db1 and none of the PG* variables set, the English form is
    // default@db1:default/default. A port of -1 is turned into an empty string first, so that
    // pick() treats it like the other options left out.
    return QStringLiteral("%1@%2:%3/%4")
        .arg(pick(line.serverUser, "PGUSER"), pick(line.serverHost, "PGHOST"),
             pick(line.serverPort > 0 ? QString::number(line.serverPort) : QString(), "PGPORT"),
             pick(line.serverDatabase, "PGDATABASE"));
}

}  // namespace

// Prints nothing: the words go back in out or err. exitCode starts at 1, so the paths that fail
// need only fill err, and just the two that succeed set it to 0.
ClassServerRun createClassServer(const CommandLine& line) {
    const Texts& says = line.language == Language::Chinese ? kChinese : kEnglish;
    ClassServerRun run;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        run.err = text(says.noDriver) + QLatin1Char('\n');
        return run;
    }
    const QString where = whereOf(line, says);
    const QString name = QStringLiteral("class-server-setup");
    {
        // The block around db ends its life before removeDatabase() below. The connection has a
        // name of its own, so the program's default connection is not replaced.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        // Only what was given: libpq fills in the rest from PG* and ~/.pgpass.
        if (!line.serverHost.isEmpty()) db.setHostName(line.serverHost);
        if (line.serverPort > 0) db.setPort(line.serverPort);
        if (!line.serverDatabase.isEmpty()) db.setDatabaseName(line.serverDatabase);
        if (!line.serverUser.isEmpty()) db.setUserName(line.serverUser);
        // libpq waits at most 15 seconds for a host to answer, so a wrong address does not hold
        // the command for long.
        db.setConnectOptions(QStringLiteral("connect_timeout=15;application_name=quarb16-setup"));
        if (!db.open()) {
            // Both values go in with one arg() call, so a %1 or %2 inside a name or the server's
            // message stays as it is.
            run.err = text(says.cannotConnect).arg(where, db.lastError().databaseText().trimmed()) + QLatin1Char('\n');
        } else {
            const server_schema::Outcome o = server_schema::apply(db);
            using Kind = server_schema::Outcome::Kind;
            switch (o.kind) {
            case Kind::Created:
                run.out = text(says.created).arg(server_schema::kVersion).arg(where) + QLatin1Char('\n') +
                          text(says.next) + QLatin1Char('\n');
                run.exitCode = 0;
                break;
            // A schema already at this version is a success too, so a script may run the command
            // again without seeing an error.
            case Kind::Current:
                run.out = text(says.current).arg(server_schema::kVersion).arg(where) + QLatin1Char('\n');
                run.exitCode = 0;
                break;
            case Kind::Newer:
                run.err = text(says.newer).arg(o.found).arg(server_schema::kVersion) + QLatin1Char('\n');
                break;
            case Kind::Failed:
                run.err = text(says.failed).arg(o.error) + QLatin1Char('\n');
                break;
            }
            db.close();
        }
    }
    // Qt wants no QSqlDatabase object left on a connection when it is removed, or it warns that
    // the connection is still in use.
    QSqlDatabase::removeDatabase(name);
    return run;
}
