// SPDX-License-Identifier: GPL-3.0-or-later
// The class server's script is cut into statements where a semicolon ends one, never inside a
// quote, a dollar-quoted body or a comment; and the script the program carries is the version
// the program says it makes.
#include "history/ServerSchema.h"

#include <gtest/gtest.h>

TEST(ServerScript, SplitsOnlyWhereAStatementEnds) {
    const struct {
        const char* what;
        const char* script;
        QStringList statements;
    } cases[] = {
        {"two plain", "SELECT 1; SELECT 2;", {"SELECT 1", "SELECT 2"}},
        {"no last semicolon", "SELECT 1;\nSELECT 2\n", {"SELECT 1", "SELECT 2"}},
        {"quoted semicolon", "SELECT 'a;b', 'it''s;'; SELECT 3", {"SELECT 'a;b', 'it''s;'", "SELECT 3"}},
        {"quoted name", "SELECT 1 AS \"x;y\"; SELECT 2", {"SELECT 1 AS \"x;y\"", "SELECT 2"}},
        {"dollar body", "DO $$ BEGIN PERFORM 1; END $$; SELECT 2", {"DO $$ BEGIN PERFORM 1; END $$", "SELECT 2"}},
        {"tagged body holding $$", "CREATE FUNCTION f() AS $body$ SELECT '$$;'; $body$; SELECT 2",
         {"CREATE FUNCTION f() AS $body$ SELECT '$$;'; $body$", "SELECT 2"}},
        {"parameter is no quote", "PREPARE p AS SELECT $1; SELECT $2;", {"PREPARE p AS SELECT $1", "SELECT $2"}},
        {"line comment", "-- one; two\nSELECT 1; -- three;\n", {"-- one; two\nSELECT 1"}},
        {"block comment", "/* a; b */ SELECT 1;", {"/* a; b */ SELECT 1"}},
        {"only comments and blanks", "  ;\n-- nothing;\n ; ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(server_schema::statementsOf(QString::fromUtf8(c.script)), c.statements) << c.what;
}

TEST(ServerScript, IsCarriedByTheProgramAtItsVersion) {
    const QString script = server_schema::script();
    ASSERT_FALSE(script.isEmpty());
    const QStringList statements = server_schema::statementsOf(script);
    const QString versionFunction = QStringLiteral("CREATE OR REPLACE FUNCTION quarb16.server_version()");
    int found = 0;
    for (const QString& s : statements)
        if (s.contains(versionFunction)) {
            ++found;
            EXPECT_TRUE(s.contains(QStringLiteral("SELECT %1 $$").arg(server_schema::kVersion))) << s.toStdString();
        }
    EXPECT_EQ(found, 1);
    // The guard against a later program's schema comes before anything is made.
    ASSERT_FALSE(statements.isEmpty());
    EXPECT_TRUE(statements.first().contains(QStringLiteral("IF found > %1 THEN").arg(server_schema::kVersion)))
        << statements.first().toStdString();
    EXPECT_TRUE(statements.first().contains(QStringLiteral("RAISE EXCEPTION"))) << statements.first().toStdString();
}
