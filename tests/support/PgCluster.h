// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private PostgreSQL server for the tests: a cluster made with initdb in a temporary folder,
// listening on a free port of 127.0.0.1 and on a socket in that folder, and removed with the
// object. PostgreSQL will not run as root, so under root (CI) its programs run as `nobody`. Its
// time zone is Asia/Taipei wherever the tests run.
// QtCore and QtSql only: GoogleTest and QtTest programs use it alike. initdb takes seconds, so a
// test program makes one and shares it between its cases (a fresh database each is cheap).
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class PgCluster {
public:
    PgCluster();
    ~PgCluster();  // stops the server and removes the folder, also after a failed test
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    // Why no test can run here when PostgreSQL's server programs are not installed; empty when
    // they are. QUARB_PG_BIN names their folder, else the newest under /usr/lib/postgresql.
    static QString notInstalled();

    // Makes the cluster (the first time) and starts the server, waiting until it takes
    // connections. False, and error(), when it cannot.
    bool start();
    enum class Stop {
        Fast,       // connections are ended and the server shuts down cleanly
        Immediate,  // as if it crashed: every connection dropped at once, recovery at next start
    };
    bool stop(Stop how = Stop::Fast);
    bool isRunning() const { return running_; }
    QString error() const { return error_; }

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return port_; }
    QString socketFolder() const;  // the folder of the server's socket, a `host` for libpq too
    QString folder() const;        // everything of the cluster lies in here
    QString logFile() const;       // what the server said

    // The superuser and its password (logins over TCP need passwords, as on a school's server).
    QString adminUser() const { return QStringLiteral("quarb_admin"); }
    QString adminPassword() const { return adminPassword_; }

    // A database of that name, made empty (dropped first when it is there). False and error().
    bool freshDatabase(const QString& database);

    // A new QPSQL connection named `connection` (replacing one of that name), opened over TCP;
    // check isOpen() and lastError().
    QSqlDatabase connect(const QString& connection, const QString& database, const QString& user,
                         const QString& password) const;
    QSqlDatabase adminConnection(const QString& connection, const QString& database) const {
        return connect(connection, database, adminUser(), adminPassword());
    }

    // A login role with a password, a member of `group` when one is given (the group made first,
    // NOLOGIN, if missing). False and error().
    bool createLogin(const QString& role, const QString& password, const QString& group = {});

    // Runs one statement as the administrator on `database`. False and error().
    bool adminExec(const QString& database, const QString& sql);

private:
    bool run(const QString& program, const QStringList& args, int timeoutMs);
    bool initialise();
    void startWatchdog();

    std::unique_ptr<QTemporaryDir> dir_;
    QString bin_;
    QString adminPassword_;
    QString error_;
    int port_ = 0;
    bool made_ = false;
    bool running_ = false;
};
