// SPDX-License-Identifier: GPL-3.0-or-later
// The help notes speak of the classroom as the learner sees it: every menu title and item they
// quote is one the classroom's menus show, written as shown ("結束[C]", not "結束[&C]"), and
// the text uses Taiwan's forms of characters.
#include "support/TestSupport.h"

#include "core/AppDir.h"
#include "app/Startup.h"
#include "app/WindowOwner.h"
#include "history/History.h"
#include "windows/Classroom.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QtTest>

namespace {
QString helpText() {
    QFile f(appDir() + QStringLiteral("QUARB16.html"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What the menus show: titles and items, the mnemonic marker dropped ("結束[&C]" shows as 結束[C]).
QSet<QString> shownMenuTexts(QMenuBar* bar) {
    QSet<QString> out;
    for (QAction* top : bar->actions()) {
        out << QString(top->text()).remove('&');
        if (QMenu* m = top->menu())
            for (QAction* a : m->actions())
                if (!a->isSeparator()) out << QString(a->text()).remove('&');
    }
    return out;
}

// Quoted texts with a mnemonic, 「…[X]」, and the first two cells of every row of the menu table.
QStringList menuQuotes(const QString& html) {
    QStringList out;
    const QRegularExpression quoted(QStringLiteral("「([^「」]*\\[&?[A-Z]\\])」"));
    for (auto it = quoted.globalMatch(html); it.hasNext();) out << it.next().captured(1);
    const qsizetype from = html.indexOf(QStringLiteral("name=\"tool1\""));
    const QString table = html.mid(from, html.indexOf(QStringLiteral("</table>"), from) - from);
    const QRegularExpression cell(QStringLiteral("<td[^>]*>([^<]*\\[[^\\]]*\\])</td>"));
    for (auto it = cell.globalMatch(table); it.hasNext();) out << it.next().captured(1);
    return out;
}
}  // namespace

class TestHelpText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestEnvironment(); }

    void quotedMenuItemsAreThoseOnTheScreen() {
        ScopedPrompter sp;
        WindowOwner windows;
        windows.build();
        const QSet<QString> shown = shownMenuTexts(windows.classroom().menuBar());
        QVERIFY(shown.contains(QStringLiteral("結束[C]")));
        const QString html = helpText();
        QVERIFY(!html.isEmpty());
        const QStringList quotes = menuQuotes(html);
        QVERIFY2(quotes.size() >= shown.size(), qPrintable(quotes.join(' ')));  // the table names them all
        for (const QString& q : quotes) QVERIFY2(shown.contains(q), qPrintable(q));
        QVERIFY(!html.contains(QStringLiteral("[&amp;")));
        QVERIFY(!html.contains(QStringLiteral("[&")));
    }

    void theCheckCatchesAMarkerQuoted() {
        const QStringList q = menuQuotes(QStringLiteral("選「結束[&C]」或「工具[T]」"));
        QCOMPARE(q, (QStringList{QStringLiteral("結束[&C]"), QStringLiteral("工具[T]")}));
    }

    // The notes once said nothing was kept between runs. They name the two files the program
    // keeps (where a learner without a changed XDG setting finds them) and how each is cleared.
    void notesNameWhatIsKeptAndWhere() {
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        prepareApplication();
        auto fromHome = [](const QString& path) {
            QString p = QDir::cleanPath(path);
            const QString home = QDir::homePath();
            return p.startsWith(home + '/') ? QStringLiteral("~") + p.mid(home.size()) : p;
        };
        const QString settings = fromHome(QSettings().fileName());
        const QString history = fromHome(History::defaultPath());
        QVERIFY2(settings.startsWith(QStringLiteral("~/.config/")), qPrintable(settings));
        QVERIFY2(history.startsWith(QStringLiteral("~/.local/share/")), qPrintable(history));
        const QString html = helpText();
        QVERIFY2(html.contains(settings), qPrintable(settings));
        QVERIFY2(html.contains(history), qPrintable(history));
        QVERIFY(html.contains(QStringLiteral("學習歷程的位置[D]")));
        QVERIFY(html.contains(QStringLiteral("清除學習歷程[E]")));
        QVERIFY(html.contains(QStringLiteral("刪除這個檔案")));
        QVERIFY(!html.contains(QStringLiteral("不會保存任何設定")));
    }

    // Forms of Hong Kong or the mainland that Taiwan writes otherwise (裡, 著, 什麼, 產 …).
    void taiwanForms() {
        const QString html = helpText();
        QVERIFY(!html.isEmpty());
        for (const char* form : {"裏", "着", "甚麼", "产", "綫", "衞", "啓", "峯", "羣", "麪", "鈎", "强", "軟件", "程序"})
            QVERIFY2(!html.contains(QString::fromUtf8(form)), form);
    }
};

QTEST_MAIN(TestHelpText)
#include "test_helptext.moc"
