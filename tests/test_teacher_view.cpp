// SPDX-License-Identifier: GPL-3.0-or-later
// 教師檢視 against a real class server: a wrong password is said in the window, the class's
// pupils come in a table that sorts by real values, the missed characters become a teacher's
// list, the table goes out as CSV, a pupil's progress opens, and a kept password comes back.
#include "app/WindowOwner.h"
#include "history/ServerSchema.h"
#include "windows/Classroom.h"
#include "support/PgCluster.h"
#include "support/ScriptedPrompter.h"
#include "support/PrintedPdf.h"
#include "support/TestSupport.h"
#include "windows/PasswordKeeper.h"
#include "windows/ProgressWindow.h"
#include "windows/TeacherView.h"

#include <QAction>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Keeps passwords in memory, as the keyring would.
class MemoryKeeper : public PasswordKeeper {
public:
    QHash<QString, QString>* kept;
    explicit MemoryKeeper(QHash<QString, QString>* store) : kept(store) {}
    void load(const QString& account, std::function<void(std::optional<QString>)> done) override {
        done(kept->contains(account) ? std::optional(kept->value(account)) : std::nullopt);
    }
    void save(const QString& account, const QString& password, std::function<void(QString)> done) override {
        kept->insert(account, password);
        done({});
    }
    void forget(const QString& account) override { kept->remove(account); }
};

const QString kDatabase = QStringLiteral("teacherview");

// Logs in and waits for the server's answer; true when the classes are shown.
bool logInNow(TeacherView& w) {
    QSignalSpy done(&w, &TeacherView::loggedIn);
    return w.logIn() && done.wait(20000) && done.first().first().toBool();
}

}  // namespace

class TeacherViewTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PgCluster> cluster;
    QHash<QString, QString> keyring;

    ClassServerSettings server() const {
        ClassServerSettings s;
        s.host = cluster->host();
        s.port = cluster->port();
        s.database = kDatabase;
        s.sslMode = QStringLiteral("disable");
        s.className = QStringLiteral("四甲");  // the class this machine delivers for
        return s;
    }
    std::unique_ptr<TeacherView> window(QSettings* settings = nullptr) {
        auto w = std::make_unique<TeacherView>(nullptr, server(), settings, std::make_unique<MemoryKeeper>(&keyring));
        w->setToday(QDate(2026, 3, 8));
        w->show();
        return w;
    }
    static void fill(TeacherView& w, const QString& user, const QString& password) {
        part<QLineEdit>(&w, "userField")->setText(user);
        part<QLineEdit>(&w, "passwordField")->setText(password);
    }

private slots:
    void initTestCase() {
        initProgramEnvironment();
        if (const QString why = PgCluster::notInstalled(); !why.isEmpty()) QSKIP(qPrintable(why));
        cluster = std::make_unique<PgCluster>();
        QVERIFY2(cluster->start(), qPrintable(cluster->error()));
        QVERIFY(cluster->freshDatabase(kDatabase));
        {
            QSqlDatabase admin = cluster->adminConnection(QStringLiteral("tv-admin"), kDatabase);
            QVERIFY(admin.isOpen());
            QCOMPARE(int(server_schema::apply(admin).kind), int(server_schema::Outcome::Kind::Created));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("tv-admin"));
        QVERIFY(cluster->createLogin(QStringLiteral("tv_teacher"), QStringLiteral("pw-t"), QStringLiteral("quarb16_teacher")));
        QVERIFY(cluster->adminExec(kDatabase, QStringLiteral("INSERT INTO quarb16.class_teachers VALUES ('tv_teacher', '四甲'), ('tv_teacher', '三乙')")));
        // Three pupils: 2 practised long, 10 a little, 9 missed 月 twice.
        QVERIFY2(cluster->adminExec(kDatabase, QStringLiteral(
            "INSERT INTO quarb16.answers (row_id, class_name, pupil_number, pupil_name, machine, at, exercise, character,"
            " code, typed, attempt, correct, hints, gave_up, work_ms) VALUES"
            " (gen_random_uuid(), '四甲', '2', '李小華', 'pc', '2026-03-03 09:00+08', 3, '日', 'A', 'A', 1, true, 0, false, 600000),"
            " (gen_random_uuid(), '四甲', '10', '王小明', 'pc', '2026-03-03 09:00+08', 3, '日', 'A', 'A', 1, true, 0, false, 60000),"
            " (gen_random_uuid(), '四甲', '9', '陳大文', 'pc', '2026-03-04 09:00+08', 3, '月', 'B', 'C', 1, false, 0, false, 180000),"
            " (gen_random_uuid(), '四甲', '9', '陳大文', 'pc', '2026-03-05 09:00+08', 3, '月', 'B', 'C', 1, false, 0, false, 1000)")),
                 qPrintable(cluster->error()));
    }
    void cleanupTestCase() { cluster.reset(); }

    void aWrongPasswordIsSaidInTheWindow() {
        auto w = window();
        fill(*w, QStringLiteral("tv_teacher"), QStringLiteral("wrong"));
        QSignalSpy answered(w.get(), &TeacherView::loggedIn);
        QTest::mouseClick(part<QPushButton>(w.get(), "logInButton"), Qt::LeftButton);
        QVERIFY(answered.wait(20000));
        QVERIFY(!w->isLoggedIn());
        auto* problem = part<QLabel>(w.get(), "loginProblem");
        QVERIFY(problem->isVisible());
        QCOMPARE(problem->text(), QStringLiteral("班級伺服器不接受這個帳號或密碼，請再輸入一次。"));
        // Typed again, right this time, with Enter.
        part<QLineEdit>(w.get(), "passwordField")->setText(QStringLiteral("pw-t"));
        part<QLineEdit>(w.get(), "passwordField")->setFocus();
        QTest::keyClick(part<QLineEdit>(w.get(), "passwordField"), Qt::Key_Return);
        QVERIFY(answered.wait(20000));
        QVERIFY(w->isLoggedIn());
        QVERIFY(!problem->isVisible());
    }

    // The window fits the screen it opens on, whatever its size (here the test screen's 800 × 600).
    void theWindowFitsTheScreen() {
        auto w = window();
        const QRect screen = w->screen()->availableGeometry();
        QVERIFY2(screen.width() < 1100, "the test screen is as wide as the window's own size");
        QVERIFY(screen.contains(w->geometry()));
    }

    // A server that takes the connection but never answers: the window stays live while the
    // login waits (the login button is off, the window says it is connecting), and when the
    // connection goes the teacher reads why.
    void aServerThatDoesNotAnswerLeavesTheWindowLive() {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(listener >= 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        QVERIFY(::bind(listener, reinterpret_cast<sockaddr*>(&at), size) == 0);
        QVERIFY(::listen(listener, 4) == 0);
        QVERIFY(::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &size) == 0);
        auto w = window();
        part<QLineEdit>(w.get(), "hostField")->setText(QStringLiteral("127.0.0.1"));
        part<QSpinBox>(w.get(), "portField")->setValue(ntohs(at.sin_port));
        fill(*w, QStringLiteral("tv_teacher"), QStringLiteral("pw-t"));
        QSignalSpy answered(w.get(), &TeacherView::loggedIn);
        QVERIFY(w->logIn());
        QVERIFY(!w->logIn());  // one try at a time
        auto* problem = part<QLabel>(w.get(), "loginProblem");
        QVERIFY(!part<QPushButton>(w.get(), "logInButton")->isEnabled());
        QCOMPARE(problem->text(), QStringLiteral("正在連線到班級伺服器……"));
        QTest::qWait(300);  // the window's events go on meanwhile
        QCOMPARE(answered.size(), 0);
        ::close(listener);  // the waiting connection is reset
        QVERIFY(answered.wait(20000));
        QCOMPARE(answered.first().first().toBool(), false);
        QVERIFY(problem->text().startsWith(QStringLiteral("連不上班級伺服器")));
        QVERIFY(part<QPushButton>(w.get(), "logInButton")->isEnabled());
        QVERIFY(!w->isLoggedIn());
    }

    void thePupilsTableSortsByRealValues() {
        auto w = window();
        fill(*w, QStringLiteral("tv_teacher"), QStringLiteral("pw-t"));
        QVERIFY(logInNow(*w));
        // The machine's own class first, though 三乙 comes first in order.
        auto* classes = part<QComboBox>(w.get(), "classChooser");
        QCOMPARE(classes->count(), 2);
        QCOMPARE(classes->currentText(), QStringLiteral("四甲"));
        QVERIFY(!part<QLabel>(w.get(), "classProblem")->isVisible());
        auto* table = part<QTableView>(w.get(), "pupilTable");
        QAbstractItemModel* m = table->model();
        QCOMPARE(m->rowCount(), 3);
        auto column = [&](int c) {
            QStringList out;
            for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, c).data().toString();
            return out;
        };
        // Seat numbers as numbers: 2, 9, 10 (not "10" before "2").
        QCOMPARE(column(0), (QStringList{"2", "9", "10"}));
        QCOMPARE(column(2), (QStringList{"10", "3", "1"}));
        QCOMPARE(column(4), (QStringList{"100%", "0%", "100%"}));
        QCOMPARE(column(6), (QStringList{"", "B月", ""}));
        // Minutes: 10 sorts above 3.
        table->sortByColumn(2, Qt::DescendingOrder);
        QCOMPARE(column(1), (QStringList{"李小華", "陳大文", "王小明"}));
        table->sortByColumn(4, Qt::AscendingOrder);
        QCOMPARE(column(1).first(), QStringLiteral("陳大文"));
        // The week before: everyone at nought.
        auto* weeks = part<QComboBox>(w.get(), "weekChooser");
        weeks->setCurrentIndex(1);
        QCOMPARE(column(3), (QStringList{"0", "0", "0"}));
        // A class without practice says so rather than showing an empty table alone.
        classes->setCurrentText(QStringLiteral("三乙"));
        QCOMPARE(m->rowCount(), 0);
        QVERIFY(part<QLabel>(w.get(), "classProblem")->isVisible());
        QVERIFY(part<QLabel>(w.get(), "classProblem")->text().startsWith(QStringLiteral("三乙還沒有練習記錄")));
        QVERIFY(!part<QPushButton>(w.get(), "makeListButton")->isEnabled());
        classes->setCurrentText(QStringLiteral("四甲"));

        // CSV: a header and a line a pupil, accuracy as a number.
        weeks->setCurrentIndex(0);
        const QStringList lines = QString::fromUtf8(w->classCsv()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].startsWith(QStringLiteral("座號,姓名,本週分鐘,本週作答,本週題數,首答正確率")));
        QVERIFY2(lines[2].startsWith(QStringLiteral("9,陳大文,3,2,2,0.000,")), qPrintable(lines[2]));
        // Saved where the teacher says, and on paper (a PDF here) with every pupil.
        QTemporaryDir out;
        {
            ScopedPrompter scripted;
            scripted.p.files.enqueue(out.filePath(QStringLiteral("class.csv")));
            QTest::mouseClick(part<QPushButton>(w.get(), "csvButton"), Qt::LeftButton);
            QFile saved(out.filePath(QStringLiteral("class.csv")));
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), w->classCsv());
            QVERIFY(scripted.p.shown.isEmpty());
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.filePath(QStringLiteral("class.pdf")));
        QVERIFY(w->printTo(printer));
        const PrintedPdf printed = readPrintedPdf(out.filePath(QStringLiteral("class.pdf")));
        QVERIFY2(printed.read, "pdftotext (poppler-utils, installed by scripts/setup.sh) could not read the PDF");
        for (const char* name : {"李小華", "陳大文", "王小明", "四甲"})
            QVERIFY2(printed.text.contains(QString::fromUtf8(name)), qPrintable(printed.text));
        // Readable on paper: a printer's fine dots must not shrink the words to specks.
        QVERIFY2(printed.medianHeightPt >= 8 && printed.medianHeightPt <= 20, qPrintable(QString::number(printed.medianHeightPt)));
    }

    void theMissedCharactersBecomeATeachersList() {
        ScopedPrompter scripted;
        auto w = window();
        fill(*w, QStringLiteral("tv_teacher"), QStringLiteral("pw-t"));
        QVERIFY(logInNow(*w));
        QCOMPARE(part<QTableWidget>(w.get(), "missedTable")->rowCount(), 1);
        scripted.p.texts.enqueue(QStringLiteral("第三週常錯字"));
        QTest::mouseClick(part<QPushButton>(w.get(), "makeListButton"), Qt::LeftButton);
        QCOMPARE(scripted.p.prompts.size(), 1);
        QSqlDatabase admin = cluster->adminConnection(QStringLiteral("tv-check"), kDatabase);
        QSqlQuery q(admin);
        QVERIFY(q.exec(QStringLiteral("SELECT title, items, made_by FROM quarb16.class_lists WHERE class_name = '四甲'")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("第三週常錯字"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("# 第三週常錯字\n月 b\n"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("tv_teacher"));
        QVERIFY(!q.next());
        QCOMPARE(scripted.p.shown.size(), 1);
        QVERIFY(scripted.p.shown[0].text.contains(QStringLiteral("第三週常錯字")));

        // A pupil's own progress opens with the pupil's figures.
        const ProgressWindow* opened = nullptr;
        int missed = -1;
        scripted.p.onExec = [&](QDialog* d) {
            opened = qobject_cast<ProgressWindow*>(d);
            if (opened) missed = int(opened->figures().missed.size());
            return 0;
        };
        auto* table = part<QTableView>(w.get(), "pupilTable");
        table->setCurrentIndex(table->model()->index(1, 0));  // 陳大文
        QTest::mouseClick(part<QPushButton>(w.get(), "progressButton"), Qt::LeftButton);
        QVERIFY(opened);
        QCOMPARE(missed, 1);
    }

    void aKeptPasswordComesBack() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat);
        {
            auto w = window(&settings);
            fill(*w, QStringLiteral("tv_teacher"), QStringLiteral("pw-t"));
            part<QCheckBox>(w.get(), "rememberBox")->setChecked(true);
            QVERIFY(logInNow(*w));
        }
        QCOMPARE(keyring.size(), 1);
        // Never in the settings file.
        QFile file(dir.filePath(QStringLiteral("s.conf")));
        settings.sync();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("pw-t"));
        auto again = window(&settings);
        QCOMPARE(part<QLineEdit>(again.get(), "userField")->text(), QStringLiteral("tv_teacher"));
        QCOMPARE(part<QLineEdit>(again.get(), "passwordField")->text(), QStringLiteral("pw-t"));
        QVERIFY(logInNow(*again));
        // Unticked, it is forgotten.
        part<QCheckBox>(again.get(), "rememberBox")->setChecked(false);
        auto third = window(&settings);
        part<QCheckBox>(third.get(), "rememberBox")->setChecked(false);
        part<QLineEdit>(third.get(), "passwordField")->setText(QStringLiteral("pw-t"));
        QVERIFY(logInNow(*third));
        QVERIFY(keyring.isEmpty());
    }

    // The classroom offers 教師檢視 only where the machine names a class server, and opens it
    // with that server's place filled in.
    void theClassroomsMenuOpensItWhereAServerIsNamed() {
        QTemporaryDir dir;
        for (const bool named : {false, true}) {
            auto owner = std::make_unique<WindowOwner>();
            owner->keepLearnerData(dir.filePath(QStringLiteral("h%1.sqlite").arg(named)),
                                   std::make_unique<QSettings>(dir.filePath(QStringLiteral("s%1.ini").arg(named)),
                                                               QSettings::IniFormat));
            if (named) {
                ClassServerSettings machine = server();
                machine.user = QStringLiteral("pc");  // the machines' role, not the teacher's
                owner->deliverRowsTo(machine);
            }
            owner->build();
            Classroom& room = owner->classroom();
            auto* item = room.findChild<QAction*>(QStringLiteral("teacherViewAction"));
            QCOMPARE(item != nullptr, named);
            if (!item) continue;
            item->trigger();
            auto* view = room.findChild<TeacherView*>();
            QVERIFY(view);
            QVERIFY(view->isVisible());
            QCOMPARE(part<QLineEdit>(view, "hostField")->text(), cluster->host());
            QCOMPARE(part<QSpinBox>(view, "portField")->value(), cluster->port());
            QCOMPARE(part<QLineEdit>(view, "userField")->text(), QString());
            // At home the teacher may keep the password; the box is there to tick.
            QVERIFY(part<QCheckBox>(view, "rememberBox")->isEnabled());
            fill(*view, QStringLiteral("tv_teacher"), QStringLiteral("pw-t"));
            QVERIFY(logInNow(*view));
            view->close();
        }
    }
};

QTEST_MAIN(TeacherViewTest)
#include "test_teacher_view.moc"
