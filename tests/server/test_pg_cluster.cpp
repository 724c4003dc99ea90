// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' private server as fault tests use it: stopped (cleanly or as if it crashed) under an
// open connection and started again on the same port, with what was committed still there;
// logins with a password, and a wrong password refused.
#include "ServerTests.h"

TEST(PgClusterServer, StopsAndStartsAgainOnItsPortKeepingWhatWasCommitted) {
    PgCluster& c = testCluster();
    ASSERT_TRUE(c.freshDatabase(QStringLiteral("restart"))) << str(c.error());
    ASSERT_TRUE(c.adminExec(QStringLiteral("restart"), QStringLiteral("CREATE TABLE kept (n int); INSERT INTO kept VALUES (1), (2)")))
        << str(c.error());
    const int port = c.port();
    for (PgCluster::Stop how : {PgCluster::Stop::Immediate, PgCluster::Stop::Fast}) {
        QSqlDatabase open = c.adminConnection(QStringLiteral("held"), QStringLiteral("restart"));
        ASSERT_TRUE(open.isOpen());
        ASSERT_TRUE(c.stop(how)) << str(c.error());
        EXPECT_FALSE(c.isRunning());
        // The connection that was open finds the server gone, and a new one cannot be made.
        EXPECT_FALSE(select(open, QStringLiteral("SELECT 1")).ok);
        QSqlDatabase refused = c.adminConnection(QStringLiteral("refused"), QStringLiteral("restart"));
        EXPECT_FALSE(refused.isOpen());

        ASSERT_TRUE(c.start()) << str(c.error());
        EXPECT_EQ(c.port(), port);
        QSqlDatabase again = c.adminConnection(QStringLiteral("again"), QStringLiteral("restart"));
        ASSERT_TRUE(again.isOpen()) << str(again.lastError().text());
        const Rows kept = select(again, QStringLiteral("SELECT sum(n) FROM kept"));
        EXPECT_EQ(kept.rows, (std::vector<QStringList>{{"3"}})) << str(kept.error);
    }
}

TEST(PgClusterServer, LoginsNeedTheirPassword) {
    PgCluster& c = testCluster();
    ASSERT_TRUE(c.createLogin(QStringLiteral("pc_login"), QStringLiteral("right one"), QStringLiteral("some_group")))
        << str(c.error());
    QSqlDatabase right = c.connect(QStringLiteral("right"), QStringLiteral("postgres"), QStringLiteral("pc_login"),
                                   QStringLiteral("right one"));
    ASSERT_TRUE(right.isOpen()) << str(right.lastError().text());
    EXPECT_EQ(select(right, QStringLiteral("SELECT pg_has_role('pc_login', 'some_group', 'MEMBER')")).rows,
              (std::vector<QStringList>{{"true"}}));
    QSqlDatabase wrong = c.connect(QStringLiteral("wrong"), QStringLiteral("postgres"), QStringLiteral("pc_login"),
                                   QStringLiteral("wrong one"));
    EXPECT_FALSE(wrong.isOpen());
    EXPECT_TRUE(wrong.lastError().databaseText().contains(QStringLiteral("password authentication failed")))
        << str(wrong.lastError().databaseText());
}
