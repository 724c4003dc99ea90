// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's own data in the windows: answers, sheets, games and reports recorded through the
// classroom, the progress window over an empty and a fixture history, the weak-character choice,
// the remembered settings, a history that cannot be used, and the learner's controls.
#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "core/AppDir.h"
#include "core/Big5.h"
#include "core/TypingTime.h"
#include "data/Lists.h"
#include "history/History.h"
#include "support/PrintedPdf.h"
#include "support/TestSupport.h"
#include "windows/ArticleWindow.h"
#include "windows/Classroom.h"
#include "windows/HintWindow.h"
#include "windows/PracticeRuns.h"
#include "windows/ProgressWindow.h"
#include "windows/HelpWindow.h"
#include "windows/ShapeQuiz.h"
#include "windows/TypingReport.h"

#include <cmath>

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QGraphicsTextItem>
#include <QtTest>

#include <thread>

namespace {

GradedAnswer answer(int exercise, const char* character, const char* code, const char* typed, int attempt,
                    bool gaveUp = false) {
    GradedAnswer a;
    a.exercise = exercise;
    a.character = QString::fromUtf8(character);
    a.code = code;
    a.typed = typed;
    a.right = !gaveUp && QByteArray(code) == typed;
    a.attempt = attempt;
    a.gaveUp = gaveUp;
    return a;
}

qint64 at(int daysAgo, int seconds) {
    return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(0, 1)).toMSecsSinceEpoch() + seconds * 1000LL;
}

// Two days ago in exercise 3: 日 known, 月 missed then right. Today in exercise 5: 明 known, 林
// given up, and 林 again missed then right.
void recordFixture(History& h, qint64& clock) {
    struct Row {
        int daysAgo, second;
        GradedAnswer a;
    };
    const Row rows[] = {
        {2, 0, answer(3, "日", "A", "A", 1)},
        {2, 10, answer(3, "月", "B", "C", 1)},
        {2, 20, answer(3, "月", "B", "B", 2)},
        {0, 0, answer(5, "明", "AB", "AB", 1)},
        {0, 10, answer(5, "林", "DD", "", 1, true)},
        {0, 20, answer(5, "林", "DD", "D", 1)},
        {0, 30, answer(5, "林", "DD", "DD", 2)},
    };
    for (const Row& r : rows) {
        clock = at(r.daysAgo, r.second);
        h.recordAnswer(r.a);
    }
    clock = qMax(QDateTime::currentMSecsSinceEpoch(), clock + 1000);
    h.flush();
}

// Keeps the text each prompt proposed.
struct ProposalPrompter : ScriptedPrompter {
    QStringList proposals;
    std::optional<QString> getText(QWidget* parent, const QString& caption, const QString& prompt,
                                   const QString& initial) override {
        proposals << initial;
        return ScriptedPrompter::getText(parent, caption, prompt, initial);
    }
};

// The answers a history file holds, read on a connection of the test's own.
int countAnswers(const QString& path) {
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT count(*) FROM answers")) && q.next()) n = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return n;
}

// The file taken back to the version before the day totals and character tracks were kept, as a
// learner's history comes to the update that adds them.
bool takeBackBeforeTotals(const QString& path) {
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        for (const char* sql : {"DROP TABLE day_totals", "DROP TABLE character_tracks", "ALTER TABLE answers DROP COLUMN work_ms",
                                "ALTER TABLE article_reports DROP COLUMN typing_ms", "DROP TABLE outbox", "PRAGMA user_version = 4"})
            ok = ok && q.exec(QLatin1String(sql));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("older"));
    return ok;
}

QString cellText(QTableWidget* t, int row, int col) { return t->item(row, col) ? t->item(row, col)->text() : QString(); }
}  // namespace

class ProgressTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    qint64 clock_ = 0;

    std::unique_ptr<History> fixedHistory(const QString& name) {
        History::Options o;
        o.writeWithinMs = 50;
        o.clock = [this] { return clock_ ? clock_ : QDateTime::currentMSecsSinceEpoch(); };
        auto h = std::make_unique<History>(o);
        const HistoryFault f = h->open(dir->filePath(name));
        if (f != HistoryFault::None) qFatal("history: %s", qPrintable(h->warning()));
        return h;
    }
    std::unique_ptr<QSettings> settingsFile(const QString& name) {
        return std::make_unique<QSettings>(dir->filePath(name), QSettings::IniFormat);
    }
    // A run of the program keeping its data in this case's folder.
    std::unique_ptr<WindowOwner> run(const QString& history, const QString& settings) {
        auto owner = std::make_unique<WindowOwner>();
        owner->keepLearnerData(dir->filePath(history), settingsFile(settings));
        owner->build();
        return owner;
    }
    static QLineEdit* answerBox(Classroom& c) { return part<QLineEdit>(&c, "answerBox"); }
    static void type(Classroom& c, const char* keys) {
        answerBox(c)->clear();
        QTest::keyClicks(answerBox(c), QString::fromLatin1(keys));
        QTest::keyClick(answerBox(c), Qt::Key_Return);
    }
    static void choose(QComboBox* c, int index) {
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    static QByteArray csvOf(History& h, const QString& file) {
        QString why;
        if (!h.exportCsv(file, &why)) return QByteArray("export failed: ") + why.toUtf8();
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void initTestCase() {
        initProgramEnvironment();
    }
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        clock_ = 0;
    }

    // --- the progress window --------------------------------------------------------------------

    void progressWindowOnEmptyHistory() {
        auto h = fixedHistory("empty.sqlite");
        ProgressWindow w(nullptr, *h);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(w.hasFigures());
        QCOMPARE(w.windowTitle(), QStringLiteral("學習進度"));
        auto* pages = part<QTabWidget>(&w, "pages");
        QCOMPARE(pages->count(), 7);
        // Nothing practised: empty bars, every key white, and a note instead of empty tables.
        auto* activity = part<QChartView>(&w, "activityChart");
        auto* bars = qobject_cast<QBarSeries*>(activity->chart()->series().at(0));
        QCOMPARE(bars->barSets().at(0)->count(), ProgressWindow::kWeeks * 7);
        QCOMPARE(bars->barSets().at(0)->sum(), 0.0);
        auto* keys = part<RadicalKeyboard>(&w, "radicalKeyboard");
        for (char c = 'A'; c <= 'Y'; ++c) QCOMPARE(keys->keyColour(c), QColor(Qt::white));
        QVERIFY(!w.findChild<QTableWidget*>("missedTable"));
        QVERIFY(!w.findChild<QTableWidget*>("rankingTable"));
        QVERIFY(!w.findChild<QChartView*>("accuracyChart"));
        QVERIFY(!w.findChild<QTableView*>("runsTable"));
        QVERIFY(!w.findChild<QChartView*>("articleSpeedChart"));
        QCOMPARE(w.findChildren<QLabel*>("emptyNote").size(), 4);
        QVERIFY(w.findChild<QLabel*>("noArticleNote"));
        // Every page paints without a fault.
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QVERIFY(!pages->currentWidget()->grab().isNull());
        }
    }

    void progressWindowShowsTheFixture() {
        auto h = fixedHistory("fixture.sqlite");
        recordFixture(*h, clock_);
        ProgressWindow w(nullptr, *h);
        // Open before the figures are read: they come in through the event loop.
        QVERIFY(!w.hasFigures());
        QVERIFY(w.findChild<QLabel*>("readingNote"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(w.hasFigures());
        QVERIFY(!w.findChild<QLabel*>("readingNote"));

        // Answers per day: three two days ago, four today, none on the other days.
        auto* bars = qobject_cast<QBarSeries*>(part<QChartView>(&w, "activityChart")->chart()->series().at(0));
        QBarSet* answers = bars->barSets().at(0);
        const int days = ProgressWindow::kWeeks * 7;
        QCOMPARE(answers->count(), days);
        QCOMPARE(answers->at(days - 1), 4.0);
        QCOMPARE(answers->at(days - 3), 3.0);
        QCOMPARE(answers->sum(), 7.0);
        // Practice minutes: the gaps between the answers of each day (20 s, then 30 s).
        auto* minutes = qobject_cast<QLineSeries*>(part<QChartView>(&w, "activityChart")->chart()->series().at(1));
        QCOMPARE(minutes->count(), days);
        QVERIFY(qAbs(minutes->at(days - 1).y() - 30 / 60.0) < 1e-9);
        QVERIFY(qAbs(minutes->at(days - 3).y() - 20 / 60.0) < 1e-9);

        // First-try accuracy: one line per exercise, 1 of 2 in exercise 3, 1 of 3 in exercise 5.
        const auto lines = part<QChartView>(&w, "accuracyChart")->chart()->series();
        QCOMPARE(lines.size(), 2);
        QMap<QString, double> lastPoint;
        for (auto* s : lines) lastPoint[s->name()] = qobject_cast<QLineSeries*>(s)->points().last().y();
        QCOMPARE(qRound(lastPoint.value(exerciseName(3), -1)), 50);
        QCOMPARE(qRound(lastPoint.value(exerciseName(5), -1)), 33);

        // The keyboard: 林 (D) missed in two questions, 月 (B) in one; the rest white.
        auto* keys = part<RadicalKeyboard>(&w, "radicalKeyboard");
        QCOMPARE(keys->misses('D'), 2);
        QCOMPARE(keys->misses('B'), 1);
        QCOMPARE(keys->misses('A'), 0);
        QCOMPARE(keys->keyColour('A'), QColor(Qt::white));
        QVERIFY(keys->keyColour('D').saturationF() > keys->keyColour('B').saturationF());

        // Missed most: 林 then 月, with codes, radicals and counts.
        auto* missed = part<QTableWidget>(&w, "missedTable");
        QCOMPARE(missed->rowCount(), 2);
        const QStringList first = {"林", "DD", "木木", "2", "2"};
        const QStringList second = {"月", "B", "月", "1", "1"};
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(cellText(missed, 0, c), first[c]);
            QCOMPARE(cellText(missed, 1, c), second[c]);
        }
        // Ranked by accuracy: exercise 5 (33%) before exercise 3 (50%).
        auto* ranking = part<QTableWidget>(&w, "rankingTable");
        QCOMPARE(ranking->rowCount(), 2);
        QCOMPARE(cellText(ranking, 0, 0), exerciseName(5));
        QCOMPARE(cellText(ranking, 0, 1), QStringLiteral("3"));
        QCOMPARE(cellText(ranking, 0, 3), QStringLiteral("33%"));
        QCOMPARE(cellText(ranking, 1, 0), exerciseName(3));
        QCOMPARE(cellText(ranking, 1, 3), QStringLiteral("50%"));
        QVERIFY(w.findChildren<QLabel*>("emptyNote").isEmpty());
        const QString shot = qEnvironmentVariable("PROGRESS_SCREENSHOT");
        if (!shot.isEmpty()) {
            auto* pages = part<QTabWidget>(&w, "pages");
            for (int i = 0; i < pages->count(); ++i) {
                pages->setCurrentIndex(i);
                w.grab().save(QStringLiteral("%1-%2.png").arg(shot).arg(i));
            }
        }
    }

    // Past practice: one row per day's answers in an exercise, quiz game and article report,
    // sorted by the figures themselves; the article's speed over time; the whole printed as PDF.
    void pastPracticeIsListedChartedAndPrinted() {
        auto h = fixedHistory("runs.sqlite");
        recordFixture(*h, clock_);
        clock_ = at(1, 600);
        h->recordQuizGame({2, QuizResult::Won, 10, 12, 50'000});
        ArticleReportRecord slow;
        slow.passage = 2;
        slow.chars = 9;
        slow.right = 9;
        slow.typingMs = 30'000;  // 18 a minute
        h->recordArticleReport(slow);
        clock_ = at(0, 900);
        ArticleReportRecord fast;
        fast.passage = 5;
        fast.chars = 100;
        fast.right = 90;
        fast.wrong = 10;
        fast.typingMs = 225'000;  // 24 right a minute: the 10 wrong ones are no speed
        h->recordArticleReport(fast);
        clock_ = qMax(QDateTime::currentMSecsSinceEpoch(), clock_ + 1000);
        h->flush();

        ProgressWindow w(nullptr, *h);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(w.hasFigures());
        auto* table = part<QTableView>(&w, "runsTable");
        QAbstractItemModel* rows = table->model();
        QCOMPARE(rows->rowCount(), 5);
        auto column = [&](int c) {
            QStringList texts;
            for (int r = 0; r < rows->rowCount(); ++r) texts << rows->index(r, c).data().toString();
            return texts;
        };
        // Opened the latest first.
        QCOMPARE(column(PracticeRunModel::What).first(), QStringLiteral("文章練習　練習五"));
        // Sorted by the real values: as text, "100字" would come before "12題" and "9字".
        struct Order {
            int column;
            Qt::SortOrder order;
            QStringList texts;
        };
        const Order orders[] = {
            {PracticeRunModel::Items, Qt::AscendingOrder, {"2題", "3題", "9字", "12題", "100字"}},
            {PracticeRunModel::Duration, Qt::DescendingOrder, {"3分45秒", "50秒", "30秒", "30秒", "20秒"}},
            {PracticeRunModel::Speed, Qt::DescendingOrder,
             {"24.0 字／分", "18.0 字／分", "14.4 題／分", "6.0 題／分", "6.0 題／分"}},
            {PracticeRunModel::Accuracy, Qt::AscendingOrder, {"33%", "50%", "83%", "90%", "100%"}},
        };
        for (const Order& o : orders) {
            table->sortByColumn(o.column, o.order);
            QCOMPARE(column(o.column), o.texts);
        }
        const QStringList names = column(PracticeRunModel::What);
        QVERIFY(names.contains(QStringLiteral("輔助字形練習（高手）")));
        QVERIFY(names.contains(exerciseName(3)));

        // The article's speed: one point per report, in characters typed right a minute, as the
        // report in the article window counts it.
        auto* speed = qobject_cast<QLineSeries*>(part<QChartView>(&w, "articleSpeedChart")->chart()->series().at(0));
        QCOMPARE(speed->count(), 2);
        QCOMPARE(speed->at(0).y(), 18.0);
        QCOMPARE(speed->at(1).y(), 24.0);
        const QString shot = qEnvironmentVariable("PROGRESS_SCREENSHOT");
        if (!shot.isEmpty()) {
            auto* pages = part<QTabWidget>(&w, "pages");
            for (int i = 5; i < pages->count(); ++i) {
                pages->setCurrentIndex(i);
                w.grab().save(QStringLiteral("%1-runs-%2.png").arg(shot).arg(i));
            }
        }

        // Printed through the print dialog, as a PDF file chosen there.
        const QString pdf = dir->filePath(QStringLiteral("學習進度.pdf"));
        ScopedPrompter sp;
        sp.p.onExec = [&](QDialog* d) {
            auto* dialog = qobject_cast<QPrintDialog*>(d);
            if (!dialog) return int(QDialog::Rejected);
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        };
        part<QPushButton>(&w, "printButton")->click();
        QCOMPARE(sp.p.execs.size(), 1);
        QVERIFY(sp.p.shown.isEmpty());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        QVERIFY(file.size() > 2000);
        if (!shot.isEmpty()) QFile::copy(pdf, shot + QStringLiteral(".pdf"));
        const PrintedPdf printed = readPrintedPdf(pdf);
        QVERIFY2(printed.read, "pdftotext (poppler-utils, installed by scripts/setup.sh) could not read the PDF");
        for (const QString& figure : {QStringLiteral("學習進度"), QStringLiteral("練習記錄"), QStringLiteral("文章練習"),
                                      QStringLiteral("24.0"), QStringLiteral("14.4"), QStringLiteral("3分45秒"),
                                      QStringLiteral("林"), QStringLiteral("33%")})
            QVERIFY2(printed.text.contains(figure), qPrintable(figure + QStringLiteral(" not in: ") + printed.text));
        QVERIFY2(printed.medianHeightPt >= 8 && printed.medianHeightPt <= 20, qPrintable(QString::number(printed.medianHeightPt)));
        // The charts go on paper too: practice by day, accuracy by week, speed by passage.
        QCOMPARE(printed.pictures, 3);
        QVERIFY2(printed.text.contains(QStringLiteral("正確率")) && printed.text.contains(QStringLiteral("打字速度")),
                 qPrintable(printed.text));

        // Cancelled in the dialog: nothing is written.
        QFile::remove(pdf);
        sp.p.onExec = [](QDialog*) { return int(QDialog::Rejected); };
        part<QPushButton>(&w, "printButton")->click();
        QVERIFY(!QFile::exists(pdf));
    }

    // Every chart reads as Chinese is set: a vertical axis's title upright, one character under
    // the other, beside its labels and inside the chart; and one grid per direction, a second
    // value axis reading its figures off the first one's lines.
    void chartsHaveUprightTitlesAndOneGrid() {
        auto h = fixedHistory("charts.sqlite");
        // Five days ago, 45 answers 20 seconds apart: the answers' and the minutes' scales differ.
        for (int i = 0; i < 45; ++i) {
            clock_ = at(5, 20 * i);
            h->recordAnswer(answer(3, "日", "A", i % 3 ? "A" : "B", 1));
        }
        recordFixture(*h, clock_);
        ArticleReportRecord report;
        report.passage = 1;
        // 23.5 a minute: a scale cut at the next ten (30) would step by 7.5.
        report.chars = 47;
        report.right = 47;
        report.typingMs = 120'000;
        h->recordArticleReport(report);
        h->flush();
        ProgressWindow w(nullptr, *h);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(w.hasFigures());
        auto* pages = part<QTabWidget>(&w, "pages");
        const QStringList names = {"activityChart", "accuracyChart", "articleSpeedChart"};
        for (const QString& name : names) {
            auto* view = part<QChartView>(&w, qPrintable(name));
            pages->setCurrentWidget(view->parentWidget());
            QVERIFY(!view->grab().isNull());  // laid out as shown
            QChart* chart = view->chart();
            const QRectF plot = chart->plotArea();
            QHash<Qt::Orientation, int> grids;
            QList<QValueAxis*> verticalValues;
            for (QAbstractAxis* axis : chart->axes()) {
                if (axis->isGridLineVisible() || axis->isMinorGridLineVisible()) ++grids[axis->orientation()];
                if (axis->orientation() != Qt::Vertical) continue;
                if (auto* values = qobject_cast<QValueAxis*>(axis)) verticalValues << values;
                const QString where = name + QLatin1Char(' ') + axis->titleText();
                // Not drawn by the chart, which would lay it on its side.
                QVERIFY2(!axis->isTitleVisible() || axis->titleText().isEmpty(), qPrintable(where));
                QGraphicsTextItem* upright = nullptr;
                for (QGraphicsItem* item : chart->childItems()) {
                    auto* text = dynamic_cast<QGraphicsTextItem*>(item);
                    if (text && text->objectName() == QLatin1String("uprightTitle") &&
                        text->property("axis").value<QObject*>() == axis)
                        upright = text;
                }
                QVERIFY2(upright && upright->isVisible(), qPrintable(where));
                QStringList characters;
                for (const QChar c : axis->titleText()) characters << QString(c);
                QVERIFY(!characters.isEmpty());
                QCOMPARE(upright->toPlainText(), characters.join(QLatin1Char('\n')));
                QVERIFY2(!upright->sceneTransform().isRotating(), qPrintable(where));
                const QRectF box = upright->mapRectToParent(upright->boundingRect());
                QVERIFY2(box.height() > box.width() * (characters.size() - 0.5), qPrintable(where));
                // Outside the plot on the axis's side, level with it, and whole inside the chart.
                if (axis->alignment() == Qt::AlignLeft)
                    QVERIFY2(box.right() < plot.left(), qPrintable(where));
                else
                    QVERIFY2(box.left() > plot.right(), qPrintable(where));
                QVERIFY2(qAbs(box.center().y() - plot.center().y()) < 2, qPrintable(where));
                QVERIFY2(chart->rect().contains(box), qPrintable(where));
            }
            QVERIFY2(grids.value(Qt::Vertical) <= 1 && grids.value(Qt::Horizontal) <= 1, qPrintable(name));
            // A second scale beside the grid has its figures on the same lines.
            for (QValueAxis* values : verticalValues) {
                QCOMPARE(values->min(), 0.0);
                QCOMPARE(values->tickCount(), verticalValues.first()->tickCount());
                // Figures printed whole stand at whole, even steps.
                const double step = values->max() / (values->tickCount() - 1);
                QVERIFY2(step == std::floor(step), qPrintable(QStringLiteral("%1: a step of %2").arg(name).arg(step)));
            }
        }
        const QString shot = qEnvironmentVariable("PROGRESS_SCREENSHOT");
        if (!shot.isEmpty())
            for (const QString& name : names) {
                pages->setCurrentWidget(part<QChartView>(&w, qPrintable(name))->parentWidget());
                w.grab().save(QStringLiteral("%1-%2.png").arg(shot, name));
            }
    }

    // --- recording through the classroom ----------------------------------------------------------

    void classroomRecordsAnswersAndSheets() {
        ScopedPrompter sp;
        auto owner = run("h.sqlite", "s.ini");
        Classroom& room = owner->classroom();
        History* h = owner->history();
        QVERIFY(h && h->isOn());
        choose(part<QComboBox>(&room, "basicSelector"), 0);  // 日A 月B ...
        QCOMPARE(room.session().exercise(), 1);
        // 日: right at the first try, but after a hint; 月: missed, then right.
        part<QToolButton>(&owner->hintWindow(), "firstKeyButton")->click();
        type(room, "A");
        room.endPause();
        type(room, "C");
        type(room, "B");
        room.showScoreSheet();
        h->flush();
        const QList<MissedCharacter> missed = h->mostMissed(5);
        QCOMPARE(missed.size(), 2);
        QSet<QString> chars;
        for (const MissedCharacter& m : missed) chars << m.character;
        QCOMPARE(chars, (QSet<QString>{QStringLiteral("日"), QStringLiteral("月")}));
        const QList<ExerciseAccuracy> ranking = h->exercisesByAccuracy();
        QCOMPARE(ranking.size(), 1);
        QCOMPARE(ranking[0].exercise, 1);
        QCOMPARE(ranking[0].questions, 2);
        QCOMPARE(ranking[0].known, 0);  // the hinted answer was not known
        const QString csv = QString::fromUtf8(csvOf(*h, dir->filePath("out.csv")));
        QCOMPARE(csv.count(QStringLiteral(",答題,")), 3);
        QCOMPARE(csv.count(QStringLiteral(",成績表,")), 1);
    }

    void quizGamesAndArticleReportsAreRecorded() {
        ScopedPrompter sp;
        auto h = fixedHistory("games.sqlite");
        {
            HelpWindow help(appDir() + "QUARB16.html");
            ShapeQuiz quiz(nullptr, help, h.get());
            quiz.show();
            quiz.beginRace();
            // The opponent runs to the edge: the game is lost, and a new one begins.
            for (int i = 0; i < 10000 && sp.p.shown.isEmpty(); ++i) quiz.moveOpponent();
            QCOMPARE(sp.p.shown.size(), 1);
        }
        {
            // A report on passage 3, untimed, nothing typed; the time limit entered is proposed
            // to the next article window.
            TypingTime time;
            TypingReport report;
            auto settings = settingsFile("article.ini");
            ArticleWindow article(nullptr, time, report, h.get(), settings.get());
            part<QPushButton>(&article, "exercise3Button")->click();
            article.showReport();
            ProposalPrompter pp;
            setPrompter(&pp);
            pp.texts.enqueue(QStringLiteral("4"));
            article.setTimeLimit();
            ArticleWindow next(nullptr, time, report, nullptr, settings.get());
            next.setTimeLimit();
            setPrompter(&sp.p);
            QCOMPARE(pp.proposals, (QStringList{QStringLiteral("0"), QStringLiteral("4")}));
        }
        const QString csv = QString::fromUtf8(csvOf(*h, dir->filePath("games.csv")));
        QCOMPARE(csv.count(QStringLiteral(",字形比賽,")), 1);
        QCOMPARE(csv.count(QStringLiteral(",文章練習,文章3,")), 1);
        QVERIFY(csv.contains(QStringLiteral("負")));
        QVERIFY(!csv.contains(QStringLiteral("中止")));  // the game dealt at closing was never played
    }

    // A history from before the totals opens at once; the totals are folded afterwards. The window
    // says the history is being put in order meanwhile, and then shows the same figures.
    void olderHistoryIsPutInOrderAfterOpening() {
        {
            auto h = fixedHistory("older.sqlite");
            recordFixture(*h, clock_);
        }
        QVERIFY(takeBackBeforeTotals(dir->filePath("older.sqlite")));
        History::Options o;
        o.foldSlice = 0;  // the totals only when a figure asks for them
        History h(o);
        QCOMPARE(h.open(dir->filePath("older.sqlite")), HistoryFault::None);
        QVERIFY(!h.totalsAreReady());
        QSignalSpy ready(&h, &History::totalsReady);
        ProgressWindow w(nullptr, h);
        QCOMPARE(part<QLabel>(&w, "readingNote")->text(), QStringLiteral("正在整理學習歷程……"));
        QTRY_VERIFY(w.hasFigures());
        QTRY_COMPARE(ready.count(), 1);
        QVERIFY(h.totalsAreReady());
        auto* bars = qobject_cast<QBarSeries*>(part<QChartView>(&w, "activityChart")->chart()->series().at(0));
        QCOMPARE(bars->barSets().at(0)->sum(), 7.0);
        const int days = ProgressWindow::kWeeks * 7;
        QCOMPARE(bars->barSets().at(0)->at(days - 1), 4.0);

        // The classroom offers 常錯字練習 once the totals are whole, not before.
        h.close();
        QVERIFY(takeBackBeforeTotals(dir->filePath("older.sqlite")));
        ScopedPrompter sp;
        auto owner = std::make_unique<WindowOwner>();
        owner->keepLearnerData(dir->filePath("older.sqlite"), settingsFile("s.ini"));
        owner->setHistoryOptions(o);
        owner->build();
        auto* advanced = part<QComboBox>(&owner->classroom(), "advancedSelector");
        QCOMPARE(advanced->count(), 13);
        QVERIFY(!owner->history()->totalsAreReady());
        owner->history()->mostMissed(1);  // a figure that needs them makes them whole
        QTRY_COMPARE(advanced->count(), 14);
        QCOMPARE(advanced->itemText(13), QStringLiteral("常錯字練習"));
    }

    // --- the weak characters ----------------------------------------------------------------------

    void weakChoiceOnlyWithMisses() {
        ScopedPrompter sp;
        {
            auto owner = run("none.sqlite", "s.ini");
            auto* advanced = part<QComboBox>(&owner->classroom(), "advancedSelector");
            QCOMPARE(advanced->count(), 13);
        }
        {
            auto h = fixedHistory("weak.sqlite");
            recordFixture(*h, clock_);
        }
        auto owner = run("weak.sqlite", "s.ini");
        Classroom& room = owner->classroom();
        auto* advanced = part<QComboBox>(&room, "advancedSelector");
        QCOMPARE(advanced->count(), 14);
        QCOMPARE(advanced->itemText(13), QStringLiteral("常錯字練習"));
        choose(advanced, 13);
        QCOMPARE(room.session().exercise(), int(exercise_id::kWeak));
        const ExList expected = owner->history()->weakCharacters();
        QVERIFY(expected.count() > 0);
        QCOMPARE(room.session().currentList().items, expected.items);
        QVERIFY(answerBox(room)->isEnabled());
        // Answered like any exercise, and recorded as the weak characters.
        type(room, room.session().currentItem().code.toLatin1().constData());
        owner->history()->flush();
        bool weakAnswered = false;
        for (const ExerciseAccuracy& e : owner->history()->exercisesByAccuracy())
            weakAnswered |= e.exercise == exercise_id::kWeak;
        QVERIFY(weakAnswered);
        // Cleared, the history holds no misses: the choice goes, the classroom is back on the first.
        sp.p.answers.enqueue(Prompter::Answer::Yes);
        room.clearHistory();
        QCOMPARE(advanced->count(), 13);
        QCOMPARE(room.session().exercise(), 1);
    }

    // --- settings ---------------------------------------------------------------------------------

    void settingsRememberedBetweenRuns() {
        ProposalPrompter pp;
        setPrompter(&pp);
        struct Restore {
            ~Restore() { setPrompter(nullptr); }
        } restore;
        const char* options[] = {"musicAction", "showKeysAction", "showRadicalsAction", "showClockAction"};
        {
            // A first run looks as a run that keeps nothing.
            WindowOwner plain;
            plain.build();
            auto owner = run("h.sqlite", "s.ini");
            Classroom& room = owner->classroom();
            for (const char* o : options)
                QCOMPARE(part<QAction>(&room, o)->isChecked(), part<QAction>(&plain.classroom(), o)->isChecked());
            QCOMPARE(part<QAction>(&room, "randomModeAction")->isChecked(), false);
            QCOMPARE(part<QComboBox>(&room, "basicSelector")->currentIndex(), 0);
            QVERIFY(!answerBox(room)->isEnabled());
            room.setTimeLimit();
            QCOMPARE(pp.proposals, QStringList{QStringLiteral("0")});
            // Change everything.
            for (const char* o : {"musicAction", "showKeysAction", "showRadicalsAction", "showClockAction", "randomModeAction"})
                part<QAction>(&room, o)->trigger();
            choose(part<QComboBox>(&room, "advancedSelector"), 2);
            pp.texts.enqueue(QStringLiteral("7"));
            room.setTimeLimit();
            room.session().stopTimeLimit();
            ShapeQuiz quiz(nullptr, owner->helpWindow(), owner->history(), owner->settings());
            part<QRadioButton>(&quiz, "levelGroup2")->click();
        }
        auto owner = run("h.sqlite", "s.ini");
        Classroom& room = owner->classroom();
        for (const char* o : options) QVERIFY2(!part<QAction>(&room, o)->isChecked(), o);
        QVERIFY(part<QAction>(&room, "randomModeAction")->isChecked());
        auto* advanced = part<QComboBox>(&room, "advancedSelector");
        QCOMPARE(advanced->currentIndex(), 2);
        QCOMPARE(room.session().exercise(), listFor(Selector::Advanced, 2));
        QVERIFY(answerBox(room)->isEnabled());
        pp.proposals.clear();
        room.setTimeLimit();
        QCOMPARE(pp.proposals, QStringList{QStringLiteral("7")});
        ShapeQuiz quiz(nullptr, owner->helpWindow(), owner->history(), owner->settings());
        QVERIFY(part<QRadioButton>(&quiz, "levelGroup2")->isChecked());
        QCOMPARE(owner->settings()->value("exercise/timeLimit").toInt(), 7);
    }

    // --- faults and the learner's controls --------------------------------------------------------

    void unusableHistoryWarnsOnceAndTheLessonGoesOn() {
        ScopedPrompter sp;
        QFile junk(dir->filePath("junk.sqlite"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        QByteArray bytes(8192, '\0');
        for (int i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7919 + 13) % 251);
        junk.write(bytes);
        junk.close();
        auto owner = run("junk.sqlite", "s.ini");
        Classroom& room = owner->classroom();
        QVERIFY(!owner->history()->isOn());
        QVERIFY(sp.p.shown.isEmpty());  // not before the classroom is up
        room.reportHistoryFault();
        room.reportHistoryFault();
        QCOMPARE(sp.p.shown.size(), 1);
        QCOMPARE(sp.p.shown[0].text, owner->history()->warning());
        QCOMPARE(sp.p.shown[0].icon, Prompter::Icon::Warning);
        // The lesson goes on.
        choose(part<QComboBox>(&room, "basicSelector"), 0);
        type(room, "A");
        QCOMPARE(room.session().rightCount(), 1);
        QCOMPARE(part<QComboBox>(&room, "advancedSelector")->count(), 13);
    }

    // Mid-lesson a fault raises no box (the learner's next Enter would close it unread and lose
    // that answer): the status strip says it, the Enter grades the answer, and the strip clears
    // when the fault does.
    // A class server that cannot be reached: the lesson goes on, no box comes, and the strip says
    // how many rows wait, with why a click away; the rows stay in the outbox, labelled.
    void classServerAwayShowsTheRowsWaiting() {
        ScopedPrompter sp;
        auto owner = std::make_unique<WindowOwner>();
        owner->keepLearnerData(dir->filePath("away.sqlite"), settingsFile("s.ini"));
        ClassServerSettings server;
        server.host = QStringLiteral("127.0.0.1");
        server.port = 1;  // nothing listens there
        server.database = QStringLiteral("quarb16");
        server.user = QStringLiteral("pc");
        server.className = QStringLiteral("四甲");
        server.machine = QStringLiteral("lab-07");
        owner->deliverRowsTo(server);
        owner->build();
        Classroom& room = owner->classroom();
        auto* sign = part<QToolButton>(&room, "historyState");
        // Away with nothing waiting: not a count of zero.
        QTRY_COMPARE(owner->history()->deliveryState(), DeliveryState::Away);
        QTRY_VERIFY(sign->toolTip().contains(QStringLiteral("連不上班級伺服器")));
        QCOMPARE(sign->text(), QStringLiteral("未連線"));
        choose(part<QComboBox>(&room, "basicSelector"), 0);
        type(room, "A");
        type(room, "Z");
        QTRY_COMPARE(sign->text(), QStringLiteral("2 筆待傳送"));
        QVERIFY(!sign->isHidden());
        QVERIFY(sign->toolTip().contains(QStringLiteral("連不上班級伺服器")));
        QVERIFY2(sp.p.shown.isEmpty(), qPrintable(sp.p.shown.value(0).text));
        const int right = room.session().rightCount();
        room.session().nextQuestion();
        type(room, qPrintable(room.session().currentItem().code));
        QCOMPARE(room.session().rightCount(), right + 1);
        owner->history()->flush();
        int lines = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outbox"));
            db.setDatabaseName(dir->filePath("away.sqlite"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT count(*), min(class_name), min(machine), min(pupil_name) FROM outbox")));
            QVERIFY(q.next());
            lines = q.value(0).toInt();
            QCOMPARE(q.value(1).toString(), QStringLiteral("四甲"));
            QCOMPARE(q.value(2).toString(), QStringLiteral("lab-07"));
            QVERIFY(!q.value(3).toString().isEmpty());  // at home: the login's name
        }
        QSqlDatabase::removeDatabase(QStringLiteral("outbox"));
        QCOMPARE(lines, 3);
    }

    void faultDuringTheRunShowsInTheStatusStripAndEnterStillGrades() {
        ScopedPrompter sp;
        auto owner = run("held.sqlite", "s.ini");
        Classroom& room = owner->classroom();
        History* h = owner->history();
        auto* state = part<QToolButton>(&room, "historyState");
        QVERIFY(state->isHidden());  // recording: nothing to say
        choose(part<QComboBox>(&room, "basicSelector"), 0);
        type(room, "A");
        h->flush();
        const int before = countAnswers(dir->filePath("held.sqlite"));
        QCOMPARE(before, 1);
        {
            // Another program holds the file for a while.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(dir->filePath("held.sqlite"));
            QVERIFY(other.open());
            QSqlQuery hold(other);
            QVERIFY(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            type(room, "Z");
            QTRY_COMPARE(h->state(), HistoryState::Waiting);
            QTRY_VERIFY(!state->isHidden());
            QCOMPARE(state->text(), QStringLiteral("歷程暫存中"));
            QVERIFY(state->toolTip().contains(QStringLiteral("另一個程式")));
            QVERIFY(state->focusPolicy() == Qt::NoFocus);
            QVERIFY2(sp.p.shown.isEmpty(), qPrintable(sp.p.shown.value(0).text));
            // The next Enter is the answer's: graded, and kept for the file.
            type(room, "Y");
            h->flush();
            QCOMPARE(h->waitingCount(), 2);
            QVERIFY(sp.p.shown.isEmpty());
            QVERIFY(hold.exec(QStringLiteral("ROLLBACK")));
            hold.finish();
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QTRY_COMPARE_WITH_TIMEOUT(h->state(), HistoryState::On, 10000);
        QTRY_VERIFY(state->isHidden());
        QCOMPARE(countAnswers(dir->filePath("held.sqlite")), before + 2);

        // A fault that turns the history off (said twice by its thread): the strip says so, with
        // the whole warning a click away, and still no box comes by itself.
        std::thread worker([h] {
            emit h->turnedOff(QStringLiteral("磁碟已滿"));
            emit h->turnedOff(QStringLiteral("磁碟已滿"));
        });
        worker.join();
        QTRY_VERIFY(!state->isHidden());
        QCOMPARE(state->toolTip(), QStringLiteral("磁碟已滿"));
        QVERIFY(sp.p.shown.isEmpty());
        const int right = room.session().rightCount();
        room.session().nextQuestion();
        type(room, qPrintable(room.session().currentItem().code));
        QCOMPARE(room.session().rightCount(), right + 1);
        QVERIFY(sp.p.shown.isEmpty());
        state->click();
        QCOMPARE(sp.p.shown.size(), 1);
        QCOMPARE(sp.p.shown[0].text, QStringLiteral("磁碟已滿"));
        QCOMPARE(sp.p.shown[0].parent, &room);
    }

    void learnerControlsTheHistory() {
        ScopedPrompter sp;
        auto owner = run("own.sqlite", "s.ini");
        Classroom& room = owner->classroom();
        History* h = owner->history();
        QVERIFY(part<QAction>(&room, "historyRecordingAction")->isChecked());
        QCOMPARE(part<QAction>(&room, "progressAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        // Off: nothing recorded, and remembered for the next run.
        room.setHistoryRecording(false);
        QVERIFY(!part<QAction>(&room, "historyRecordingAction")->isChecked());
        choose(part<QComboBox>(&room, "basicSelector"), 0);
        type(room, "B");
        h->flush();
        QVERIFY(h->mostMissed(5).isEmpty());
        QCOMPARE(owner->settings()->value("history/recording").toBool(), false);
        room.setHistoryRecording(true);
        choose(part<QComboBox>(&room, "basicSelector"), 0);  // the same question afresh
        type(room, "C");
        h->flush();
        QCOMPARE(h->mostMissed(5).size(), 1);

        // Where it lives is shown, and nothing asked; clearing is asked apart: No keeps it.
        room.showHistoryPlace();
        QVERIFY(sp.p.shown.last().text.contains(QDir::toNativeSeparators(h->path())));
        QCOMPARE(sp.p.shown.last().buttons, Prompter::Buttons::Ok);
        sp.p.answers.enqueue(Prompter::Answer::No);
        room.clearHistory();
        QCOMPARE(h->mostMissed(5).size(), 1);

        // Export through the save dialog; a cancelled dialog writes nothing.
        const QString file = dir->filePath("export.csv");
        room.exportHistory();
        QVERIFY(!QFile::exists(file));
        sp.p.files.enqueue(file);
        room.exportHistory();
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.contains(QStringLiteral("日")));
        QVERIFY(text.contains(QStringLiteral(",C,")));

        sp.p.answers.enqueue(Prompter::Answer::Yes);
        room.clearHistory();
        QVERIFY(h->mostMissed(5).isEmpty());
        QVERIFY(QFile::exists(h->path()));

        // The progress window opens from the classroom through the dialog seam.
        int opened = 0;
        sp.p.onExec = [&opened](QDialog* d) {
            opened += d->objectName() == QStringLiteral("progressWindow");
            return 0;
        };
        room.openProgress();
        QCOMPARE(opened, 1);
    }
};

QTEST_MAIN(ProgressTest)
#include "test_progress.moc"
