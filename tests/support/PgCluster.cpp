// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PgCluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVersionNumber>

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString serverBinFolder() {
    const QString given = qEnvironmentVariable("QUARB_PG_BIN");
    if (!given.isEmpty()) return given;
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QString best;
    QVersionNumber bestVersion;
    for (const QString& v : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QVersionNumber n = QVersionNumber::fromString(v);
        if (!QFile::exists(root.filePath(v + QStringLiteral("/bin/initdb")))) continue;
        if (best.isEmpty() || n > bestVersion) best = root.filePath(v + QStringLiteral("/bin")), bestVersion = n;
    }
    return best;
}

// A port nothing listens on now. Another program may take it before the server does; start()
// then tries another.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

// Who runs the server's programs: ourselves, or `nobody` when we are root, which PostgreSQL
// refuses.
struct RunAs {
    bool other = false;
    uid_t uid = 0;
    gid_t gid = 0;
};
RunAs serverUser() {
    RunAs r;
    if (::geteuid() != 0) return r;
    if (const passwd* pw = ::getpwnam("nobody")) {
        r.other = true;
        r.uid = pw->pw_uid;
        r.gid = pw->pw_gid;
    }
    return r;
}

QString quotedName(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}
QString quotedText(const QString& text) {
    QString q = text;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

bool writeFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly) {
    QFile f(path);
    return f.open(mode) && f.write(bytes) == bytes.size() && f.flush();
}

}  // namespace

PgCluster::PgCluster() : bin_(serverBinFolder()) {}

PgCluster::~PgCluster() {
    if (running_) stop(Stop::Immediate);
    dir_.reset();  // removes everything the server wrote
}

QString PgCluster::notInstalled() {
    const QString bin = serverBinFolder();
    for (const char* program : {"initdb", "pg_ctl", "postgres"})
        if (bin.isEmpty() || !QFileInfo(bin + QLatin1Char('/') + QLatin1String(program)).isExecutable())
            return QStringLiteral("PostgreSQL's server programs are not installed (no initdb, pg_ctl and postgres "
                                  "under /usr/lib/postgresql/*/bin nor in QUARB_PG_BIN): apt-get install postgresql");
    return {};
}

QString PgCluster::folder() const { return dir_ ? dir_->path() : QString(); }
QString PgCluster::socketFolder() const { return folder(); }
QString PgCluster::logFile() const { return folder() + QStringLiteral("/server.log"); }

bool PgCluster::run(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    p.setProgram(bin_ + QLatin1Char('/') + program);
    p.setArguments(args);
    p.setWorkingDirectory(folder());
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("PGDATA"));
    p.setProcessEnvironment(env);
    const RunAs as = serverUser();
    if (as.other) {
        p.setChildProcessModifier([as] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(as.gid) != 0 || ::setuid(as.uid) != 0) ::_exit(126);
        });
    }
    p.start();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        error_ = QStringLiteral("%1 did not finish: %2").arg(program, QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error_ = QStringLiteral("%1 failed (%2): %3").arg(program).arg(p.exitCode()).arg(QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

bool PgCluster::initialise() {
    if (const QString why = notInstalled(); !why.isEmpty()) {
        error_ = why;
        return false;
    }
    // Under root the folder must be one `nobody` can reach: the system's temporary folder, not
    // a TMPDIR inside root's home. The socket's path must stay short as well.
    const RunAs as = serverUser();
    const QString base = as.other ? QStringLiteral("/tmp") : QDir::tempPath();
    dir_ = std::make_unique<QTemporaryDir>(base + QStringLiteral("/quarb-pg-XXXXXX"));
    if (!dir_->isValid()) {
        error_ = QStringLiteral("cannot make a folder for the cluster under %1").arg(base);
        return false;
    }
    adminPassword_ = QUuid::createUuid().toString(QUuid::Id128);
    const QString passwordFile = folder() + QStringLiteral("/admin-password");
    if (!writeFile(passwordFile, adminPassword_.toUtf8() + '\n')) {
        error_ = QStringLiteral("cannot write %1").arg(passwordFile);
        return false;
    }
    if (as.other && (::chown(QFile::encodeName(folder()).constData(), as.uid, as.gid) != 0 ||
                     ::chown(QFile::encodeName(passwordFile).constData(), as.uid, as.gid) != 0)) {
        error_ = QStringLiteral("cannot hand %1 to nobody").arg(folder());
        return false;
    }
    if (!run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), folder() + QStringLiteral("/data"), QStringLiteral("-U"), adminUser(),
              QStringLiteral("--pwfile=") + passwordFile, QStringLiteral("--auth=scram-sha-256"),
              QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")},
             120000))
        return false;
    // Only this folder's socket and the loopback address. No waiting for the disk (fsync off):
    // the WAL still reaches the system at each commit, so an immediate stop, like a crash of the
    // server, loses no committed row; only a crash of the whole machine would. Commits stay
    // synchronous for that reason: fault tests stop the server right after a commit.
    const QByteArray settings = QStringLiteral(
                                    "\nlisten_addresses = '127.0.0.1'\n"
                                    "unix_socket_directories = '%1'\n"
                                    "fsync = off\nfull_page_writes = off\n"
                                    "max_connections = 200\n"
                                    // A school's zone, the same wherever the tests run: days
                                    // of the day totals are the server's days.
                                    "timezone = 'Asia/Taipei'\n")
                                    .arg(folder())
                                    .toUtf8();
    if (!writeFile(folder() + QStringLiteral("/data/postgresql.conf"), settings, QIODevice::Append)) {
        error_ = QStringLiteral("cannot write the server's settings");
        return false;
    }
    made_ = true;
    startWatchdog();
    return true;
}

// A test program that crashes, or that ctest kills at its time limit, runs no destructor: a
// small shell watches it and then stops the server and removes the folder. It ends by itself
// once the folder is gone (a normal end).
void PgCluster::startWatchdog() {
    const RunAs as = serverUser();
    QString asServer;
    if (as.other) asServer = QStringLiteral("setpriv --reuid=%1 --regid=%2 --clear-groups ").arg(as.uid).arg(as.gid);
    const QString script = QStringLiteral(
        "while kill -0 \"$1\" 2>/dev/null && [ -d \"$2\" ]; do sleep 1; done\n"
        "[ -d \"$2\" ] || exit 0\n"
        "%1\"$3/pg_ctl\" -D \"$2/data\" -m immediate -w stop\n"
        "rm -rf \"$2\"\n").arg(asServer);
    QProcess watchdog;
    watchdog.setProgram(QStringLiteral("/bin/sh"));
    watchdog.setArguments({QStringLiteral("-c"), script, QStringLiteral("pg-cluster-watchdog"),
                           QString::number(::getpid()), folder(), bin_});
    watchdog.setStandardInputFile(QProcess::nullDevice());
    watchdog.setStandardOutputFile(QProcess::nullDevice());
    watchdog.setStandardErrorFile(QProcess::nullDevice());
    watchdog.setWorkingDirectory(QStringLiteral("/"));
    watchdog.startDetached();
}

bool PgCluster::start() {
    if (running_) return true;
    if (!made_ && !initialise()) return false;
    // The first start picks a port; later starts keep it, so connections made from the same
    // settings find the server again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (port_ == 0 || attempt > 0) port_ = freePort();
        if (run(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), folder() + QStringLiteral("/data"), QStringLiteral("-l"), logFile(),
                 QStringLiteral("-o"), QStringLiteral("-p %1").arg(port_), QStringLiteral("-w"),
                 QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")},
                90000)) {
            running_ = true;
            return true;
        }
        QFile log(logFile());
        const bool portTaken = log.open(QIODevice::ReadOnly) && log.readAll().contains("could not bind");
        if (!portTaken) break;
    }
    QFile log(logFile());
    if (log.open(QIODevice::ReadOnly)) error_ += QStringLiteral("\nserver log:\n") + QString::fromUtf8(log.readAll().right(4000));
    return false;
}

bool PgCluster::stop(Stop how) {
    if (!running_) return true;
    const bool stopped = run(QStringLiteral("pg_ctl"),
                             {QStringLiteral("-D"), folder() + QStringLiteral("/data"), QStringLiteral("-m"),
                              how == Stop::Fast ? QStringLiteral("fast") : QStringLiteral("immediate"),
                              QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("stop")},
                             90000);
    if (stopped) running_ = false;
    return stopped;
}

QSqlDatabase PgCluster::connect(const QString& connection, const QString& database, const QString& user,
                                const QString& password) const {
    if (QSqlDatabase::contains(connection)) QSqlDatabase::removeDatabase(connection);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    db.setHostName(host());
    db.setPort(port_);
    db.setDatabaseName(database);
    db.setUserName(user);
    db.setPassword(password);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    db.open();
    return db;
}

bool PgCluster::adminExec(const QString& database, const QString& sql) {
    const QString name = QStringLiteral("pg-cluster-admin-") + QUuid::createUuid().toString(QUuid::Id128);
    bool done = false;
    {
        QSqlDatabase db = adminConnection(name, database);
        if (!db.isOpen()) {
            error_ = db.lastError().text();
        } else {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SET client_min_messages = warning"));  // no "does not exist, skipping"
            done = q.exec(sql);
            if (!done) error_ = q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

bool PgCluster::freshDatabase(const QString& database) {
    return adminExec(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quotedName(database))) &&
           adminExec(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1").arg(quotedName(database)));
}

bool PgCluster::createLogin(const QString& role, const QString& password, const QString& group) {
    // Roles belong to the whole cluster: a role made before (by another case) is given the
    // password and group asked for now.
    QString sql = QStringLiteral("DO $quarb$ BEGIN\n");
    if (!group.isEmpty())
        sql += QStringLiteral("IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = %1) THEN CREATE ROLE %2 NOLOGIN; END IF;\n")
                   .arg(quotedText(group), quotedName(group));
    sql += QStringLiteral("IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = %1) THEN CREATE ROLE %2 LOGIN; END IF;\n"
                          "ALTER ROLE %2 LOGIN PASSWORD %3;\n")
               .arg(quotedText(role), quotedName(role), quotedText(password));
    if (!group.isEmpty()) sql += QStringLiteral("GRANT %1 TO %2;\n").arg(quotedName(group), quotedName(role));
    sql += QStringLiteral("END $quarb$");
    return adminExec(QStringLiteral("postgres"), sql);
}
