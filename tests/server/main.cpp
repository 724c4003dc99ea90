// SPDX-License-Identifier: GPL-3.0-or-later
// One private PostgreSQL for every case of the class server's tests, stopped and removed at the
// end whatever the cases did.
#include "history/ServerSchema.h"
#include "ServerTests.h"

#include <QCoreApplication>
#include <QSqlRecord>

#include <cstdio>

namespace {
// Null except while the tests run: main points it at its own local cluster just around
// RUN_ALL_TESTS, so testCluster() must not be called from a static initialiser.
PgCluster* sharedCluster = nullptr;
}

PgCluster& testCluster() { return *sharedCluster; }

bool databaseWithSchema(const QString& database) {
    if (!testCluster().freshDatabase(database)) {
        ADD_FAILURE() << "cannot make database " << str(database) << ": " << str(testCluster().error());
        return false;
    }
    bool made = false;
    {
        // The inner block destroys this handle before removeDatabase below, since Qt warns and
        // breaks queries still using a connection removed under them.
        QSqlDatabase db = testCluster().adminConnection(QStringLiteral("schema-setup"), database);
        if (!db.isOpen()) {
            ADD_FAILURE() << str(db.lastError().text());
        } else {
            const server_schema::Outcome o = server_schema::apply(db);
            // Any other outcome kind counts as failure, even one that carries no error text.
            made = o.kind == server_schema::Outcome::Kind::Created;
            if (!made) ADD_FAILURE() << "the schema was not made: " << str(o.error);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("schema-setup"));
    return made;
}

Rows select(QSqlDatabase& db, const QString& sql) {
    Rows r;
    QSqlQuery q(db);
    r.ok = q.exec(sql);
    if (!r.ok) {
        // The server's own message, without the driver's text; rows stays empty.
        r.error = q.lastError().databaseText();
        return r;
    }
    while (q.next()) {
        QStringList row;
        // Values stay separate entries in the row's list, and an SQL NULL reads as an empty
        // string.
        for (int i = 0; i < q.record().count(); ++i) row << q.value(i).toString();
        r.rows.push_back(row);
    }
    return r;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (const QString why = PgCluster::notInstalled(); !why.isEmpty()) {
        std::printf("SKIPPED: PostgreSQL is not installed here: %s\n", qPrintable(why));
        // Zero lets a machine without PostgreSQL pass, while a missing Qt driver or a failed start
        // below returns 1.
        return 0;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        std::fprintf(stderr, "Qt's PostgreSQL driver is missing: apt install libqt6sql6-psql\n");
        return 1;
    }
    PgCluster cluster;
    if (!cluster.start()) {
        std::fprintf(stderr, "the test's PostgreSQL did not start: %s\n", qPrintable(cluster.error()));
        return 1;
    }
    sharedCluster = &cluster;
    const int rc = RUN_ALL_TESTS();
    sharedCluster = nullptr;
    return rc;
}
