// SPDX-License-Identifier: GPL-3.0-or-later
// The class server's schema made on a real PostgreSQL: what it holds, that making it again changes
// nothing, that a later program's schema is refused untouched, and the program's
// --create-class-server as school IT runs it.
#include "history/ServerSchema.h"
#include "ServerTests.h"

#include <QProcess>
#include <QTemporaryDir>

#ifndef QUARB_PROGRAM
#error "QUARB_PROGRAM is set by the build: the program's path"
#endif

namespace {

// Everything of the schema that a second run could change, with the objects' ids, so an object
// dropped and made again shows too.
const QString kCatalogue = QStringLiteral(R"(
    SELECT 'class ' || c.oid || ' ' || c.relname || ' ' || c.relkind::text || ' ' || coalesce(c.relacl::text, '')
           || ' rls=' || c.relrowsecurity
      FROM pg_class c WHERE c.relnamespace = 'quarb16'::regnamespace
    UNION ALL
    SELECT 'function ' || p.oid || ' ' || p.proname || ' ' || coalesce(p.proacl::text, '') || ' '
           || coalesce(p.proconfig::text, '') || ' ' || p.prosecdef || ' ' || md5(p.prosrc)
      FROM pg_proc p WHERE p.pronamespace = 'quarb16'::regnamespace
    UNION ALL
    SELECT 'policy ' || pol.oid || ' ' || pol.polname || ' ' || pol.polrelid::regclass || ' '
           || pg_get_expr(pol.polqual, pol.polrelid) || ' ' || coalesce(pg_get_expr(pol.polwithcheck, pol.polrelid), '')
      FROM pg_policy pol JOIN pg_class c ON c.oid = pol.polrelid WHERE c.relnamespace = 'quarb16'::regnamespace
    UNION ALL
    SELECT 'trigger ' || t.oid || ' ' || t.tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid
      WHERE c.relnamespace = 'quarb16'::regnamespace
    UNION ALL
    SELECT 'role ' || r.oid || ' ' || r.rolname || ' ' || r.rolcanlogin FROM pg_roles r
      WHERE r.rolname LIKE 'quarb16%'
    UNION ALL
    SELECT 'schema ' || n.oid || ' ' || coalesce(n.nspacl::text, '') FROM pg_namespace n WHERE n.nspname = 'quarb16'
    ORDER BY 1)");

// Runs the query above and flattens its one-column rows into a list. The query sorts its lines, so
// two lists can be compared with ==. A query that fails is recorded here but does not stop the
// caller, which goes on with the rows it got.
QStringList catalogue(QSqlDatabase& db) {
    const Rows r = select(db, kCatalogue);
    EXPECT_TRUE(r.ok) << str(r.error);
    QStringList out;
    for (const QStringList& row : r.rows) out << row.first();
    return out;
}

// GoogleTest builds a new fixture for each test, so each asks for a fresh database under the same
// name. The first test reads version 0 from it; the other two make the schema themselves before
// they look at anything.
class ServerSchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testCluster().freshDatabase(QStringLiteral("schema"))) << str(testCluster().error());
        db = testCluster().adminConnection(QStringLiteral("schema-test"), QStringLiteral("schema"));
        ASSERT_TRUE(db.isOpen()) << str(db.lastError().text());
    }
    void TearDown() override {
        db.close();
        // Qt wants no live QSqlDatabase handle on a connection when it is removed: the member is
        // replaced by an empty one first, or removeDatabase would warn that the connection is
        // still in use. Removing it frees the name for the next test's SetUp.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("schema-test"));
    }
    QSqlDatabase db;
};

}  // namespace

TEST_F(ServerSchemaTest, MadeOnAnEmptyDatabaseWithTheTablesTheMachinesDeliverTo) {
    QString error;
    EXPECT_EQ(server_schema::versionOf(db, &error), 0) << str(error);
    const server_schema::Outcome o = server_schema::apply(db);
    ASSERT_EQ(o.kind, server_schema::Outcome::Kind::Created) << str(o.error);
    // found is the version met before the call did anything: 0 here, kVersion on a second run and
    // kVersion + 1 on a later program's schema, as the next two tests expect.
    EXPECT_EQ(o.found, 0);
    EXPECT_EQ(server_schema::versionOf(db, &error), server_schema::kVersion) << str(error);

    // The columns the machines and the teacher's view are written against, in order.
    const QString leading = QStringLiteral(
        "row_id uuid NO,class_name text NO,pupil_number text NO,pupil_name text NO,machine text NO,"
        "delivered_at timestamp with time zone NO,at timestamp with time zone NO,");
    // Each entry gives the table's columns as "name type nullability", joined by commas without a
    // space, just as the query below builds them. leading ends in a comma so that a table's own
    // columns can follow directly; the last five tables do not share it and are spelt out whole.
    const struct {
        const char* table;
        QString columns;
    } tables[] = {
        {"answers", leading + "exercise integer NO,character text NO,code text NO,typed text NO,attempt integer NO,"
                              "correct boolean NO,hints integer NO,gave_up boolean NO,work_ms integer YES"},
        {"score_sheets", leading + "exercise integer NO,tried integer NO,correct integer NO,given_up integer NO,"
                                   "limit_minutes integer NO,seconds_used integer YES"},
        {"quiz_games", leading + "level integer NO,result text NO,correct integer NO,questions integer NO,"
                                 "duration_ms bigint NO"},
        {"article_reports", leading + "passage integer NO,chars integer NO,correct integer NO,missed integer NO,"
                                      "wrong integer NO,limit_minutes integer NO,seconds_used integer YES,typing_ms bigint YES"},
        {"pupil_days", "class_name text NO,pupil_number text NO,pupil_name text NO,day date NO,exercise integer NO,"
                       "answers integer NO,questions integer NO,known integer NO,work_ms bigint NO,"
                       "last_at timestamp with time zone NO"},
        {"pupil_misses", "class_name text NO,pupil_number text NO,pupil_name text NO,character text NO,code text NO,"
                         "misses integer NO,last_miss timestamp with time zone NO"},
        {"class_lists", "class_name text NO,title text NO,items text NO,made_by name NO,"
                        "made_at timestamp with time zone NO"},
        {"class_machines", "role_name name NO,class_name text NO"},
        {"class_teachers", "role_name name NO,class_name text NO"},
    };
    // One string per table is compared, so a column that is added, dropped, renamed, moved,
    // retyped or made nullable fails the test. A table that is not there still gives one row,
    // since string_agg without GROUP BY returns NULL over no rows; the size check passes and the
    // comparison reports the table by name.
    for (const auto& t : tables) {
        const Rows r = select(db, QStringLiteral("SELECT string_agg(column_name || ' ' || data_type || ' ' || is_nullable, ',' "
                                                 "ORDER BY ordinal_position) FROM information_schema.columns "
                                                 "WHERE table_schema = 'quarb16' AND table_name = '%1'")
                                      .arg(QLatin1String(t.table)));
        ASSERT_TRUE(r.ok && r.rows.size() == 1) << str(r.error);
        EXPECT_EQ(str(r.rows[0][0]), str(t.columns)) << t.table;
    }
    // The two groups exist and log in as nobody.
    const Rows roles = select(db, QStringLiteral("SELECT rolname, rolcanlogin FROM pg_roles WHERE rolname IN "
                                                 "('quarb16_machine', 'quarb16_teacher') ORDER BY 1"));
    ASSERT_EQ(roles.rows.size(), 2u);
    EXPECT_EQ(roles.rows[0], (QStringList{"quarb16_machine", "false"}));
    EXPECT_EQ(roles.rows[1], (QStringList{"quarb16_teacher", "false"}));
}

// Goes over an existing schema twice, first through apply and then with the script alone. The
// catalogues carry the objects' ids, so equal lists also rule out an object made again under the
// same name and definition.
TEST_F(ServerSchemaTest, MadeAgainChangesNothing) {
    ASSERT_EQ(server_schema::apply(db).kind, server_schema::Outcome::Kind::Created);
    const QStringList before = catalogue(db);
    // Two empty lists would be equal too, so the comparisons below mean something only once the
    // query has found the schema's objects.
    ASSERT_GT(before.size(), 20);

    const server_schema::Outcome again = server_schema::apply(db);
    EXPECT_EQ(again.kind, server_schema::Outcome::Kind::Current);
    EXPECT_EQ(again.found, server_schema::kVersion);
    EXPECT_EQ(catalogue(db), before);

    // The script itself, as school IT may run it by hand with psql, changes nothing either.
    QString error;
    // CREATE OR REPLACE keeps a function's id, so the script may redefine functions with the same
    // body and settings and still pass.
    ASSERT_TRUE(server_schema::runScript(db, server_schema::script(), &error)) << str(error);
    EXPECT_EQ(catalogue(db), before);
}

TEST_F(ServerSchemaTest, ALaterProgramsSchemaIsRefusedUntouched) {
    ASSERT_EQ(server_schema::apply(db).kind, server_schema::Outcome::Kind::Created);
    // A later program's schema: another version, and tables this one knows are gone.
    QSqlQuery q(db);
    // The version is what this function returns, so with kVersion at 1 a body of SELECT 2 passes
    // for a later schema. PostgreSQL replaces a function only if its name, argument types and
    // return type stay the same.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE OR REPLACE FUNCTION quarb16.server_version() RETURNS integer "
                                      "LANGUAGE sql IMMUTABLE AS $$ SELECT %1 $$")
                           .arg(server_schema::kVersion + 1)));
    // With a table missing, a run that went on to create what it lacks would bring quiz_games
    // back, and the comparison would show it.
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE quarb16.quiz_games")));
    const QStringList before = catalogue(db);

    const server_schema::Outcome o = server_schema::apply(db);
    EXPECT_EQ(o.kind, server_schema::Outcome::Kind::Newer);
    EXPECT_EQ(o.found, server_schema::kVersion + 1);
    EXPECT_EQ(catalogue(db), before);

    QString error;
    // The refusal must hold in the script as well, since whoever runs it by hand does not go
    // through apply.
    EXPECT_FALSE(server_schema::runScript(db, server_schema::script(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("newer than this program"))) << str(error);
    // This also needs the session to be usable after the failure: PostgreSQL rejects queries
    // inside an aborted transaction, and catalogue would then report the error.
    EXPECT_EQ(catalogue(db), before);
}

// --create-class-server, run as school IT would: the connection from PG* variables or options,
// the password from PGPASSWORD; what it did on standard output, what went wrong on standard error.
TEST(CreateClassServer, MakesTheSchemaOnceAndSaysWhatItDid) {
    PgCluster& cluster = testCluster();
    ASSERT_TRUE(cluster.freshDatabase(QStringLiteral("school"))) << str(cluster.error());
    QTemporaryDir home;
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    // libpq would take the PG* values as defaults, and LANGUAGE, LC_ALL and LC_MESSAGES would
    // outrank LANG, which alone is to pick the language below. Without a display variable the
    // program has to do its work with no screen to open a window on.
    for (const char* name : {"PGHOST", "PGPORT", "PGDATABASE", "PGUSER", "PGPASSWORD", "PGSERVICE", "PGSSLMODE",
                             "LANGUAGE", "LC_ALL", "LC_MESSAGES", "DISPLAY", "WAYLAND_DISPLAY"})
        base.remove(QString::fromLatin1(name));
    base.insert(QStringLiteral("HOME"), home.path());  // no ~/.pgpass of whoever runs the tests
    base.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    QProcessEnvironment fromVariables = base;
    fromVariables.insert(QStringLiteral("PGHOST"), cluster.host());
    fromVariables.insert(QStringLiteral("PGPORT"), QString::number(cluster.port()));
    fromVariables.insert(QStringLiteral("PGDATABASE"), QStringLiteral("school"));
    fromVariables.insert(QStringLiteral("PGUSER"), cluster.adminUser());
    fromVariables.insert(QStringLiteral("PGPASSWORD"), cluster.adminPassword());
    QProcessEnvironment wrongPassword = fromVariables;
    wrongPassword.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("not-the-password"));
    QProcessEnvironment chinese = fromVariables;
    chinese.insert(QStringLiteral("LANG"), QStringLiteral("zh_TW.UTF-8"));
    // Built from base rather than fromVariables, so host, port, database and user can come from
    // the options alone.
    QProcessEnvironment passwordOnly = base;
    passwordOnly.insert(QStringLiteral("PGPASSWORD"), cluster.adminPassword());
    const QStringList options{QStringLiteral("--create-class-server"), QStringLiteral("--host"), cluster.host(),
                              QStringLiteral("--port"), QString::number(cluster.port()), QStringLiteral("--database"),
                              QStringLiteral("school"), QStringLiteral("--user"), cluster.adminUser()};

    // The cases run in order on one database and lean on each other: the refused login leaves it
    // without a schema, the first run makes it, and the two after that find version 1. The texts
    // that name the server stop before the port, which is known only at run time. The 1 is written
    // out here, not taken from kVersion, so a new version means editing these texts and the one at
    // the end.
    const struct {
        const char* what;
        QProcessEnvironment env;
        QStringList args;
        int exitCode;
        QString out;  // a part of standard output ("" when it says nothing there)
        QString err;  // a part of standard error
    } cases[] = {
        {"wrong password", wrongPassword, {"--create-class-server"}, 1, "",
         "Cannot connect to the class server (quarb_admin@127.0.0.1:"},
        {"first run", fromVariables, {"--create-class-server"}, 0,
         "Made the class server's schema quarb16, version 1, in quarb_admin@127.0.0.1:", ""},
        {"second run, from options", passwordOnly, options, 0, "is at version 1 already: nothing was changed.", ""},
        {"in Chinese", chinese, {"--create-class-server"}, 0, "已是版本 1：沒有改變任何東西。", ""},
    };
    for (const auto& c : cases) {
        QProcess p;
        p.setProcessEnvironment(c.env);
        p.start(QStringLiteral(QUARB_PROGRAM), c.args);
        ASSERT_TRUE(p.waitForFinished(60000)) << c.what;
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.what;
        EXPECT_EQ(p.exitCode(), c.exitCode) << c.what << "\n" << str(out) << str(err);
        EXPECT_TRUE(out.contains(c.out)) << c.what << ": " << str(out);
        EXPECT_TRUE(err.contains(c.err)) << c.what << ": " << str(err);
        // contains("") holds for any text, so an empty expectation says nothing by itself. These
        // two lines make it mean silence: the first run expects "" on standard error, and a single
        // warning there fails the case.
        EXPECT_EQ(out.isEmpty(), c.out.isEmpty()) << c.what << ": " << str(out);
        EXPECT_EQ(err.isEmpty(), c.err.isEmpty()) << c.what << ": " << str(err);
    }
    // The wrong password says why in the server's own words.
    {
        QProcess p;
        p.setProcessEnvironment(wrongPassword);
        p.start(QStringLiteral(QUARB_PROGRAM), {QStringLiteral("--create-class-server")});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_TRUE(p.readAllStandardError().contains("password authentication failed"));
    }

    // A later program's schema: refused, non-zero, and said so.
    ASSERT_TRUE(cluster.adminExec(QStringLiteral("school"),
                                  QStringLiteral("CREATE OR REPLACE FUNCTION quarb16.server_version() RETURNS integer "
                                                 "LANGUAGE sql IMMUTABLE AS $$ SELECT 7 $$")))
        << str(cluster.error());
    QProcess p;
    p.setProcessEnvironment(fromVariables);
    p.start(QStringLiteral(QUARB_PROGRAM), {QStringLiteral("--create-class-server")});
    ASSERT_TRUE(p.waitForFinished(60000));
    // A failed connection also exits with 1, so the text checked next is what tells the refusal
    // apart.
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError())
                    .contains(QStringLiteral("schema quarb16 is version 7, from a later program than this one (1)")));
}
