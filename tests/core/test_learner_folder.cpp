// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LearnerFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {
Learner typed(const QString& name) { return {{}, {}, name}; }
}  // namespace

// Whatever a pupil types, the folder is one plain name inside the learners' folder, and a
// different learner never shares it.
TEST(LearnerFolder, AnyNameMapsToASafeUniqueFolderInsideTheRoot) {
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    const Learner learners[] = {
        typed("王小明"), typed("../x"), typed("a/b"), typed("a_b"), typed("ab"), typed(nul), typed(QString(200, QChar(0x6C34))),
        typed(QString(200, 'x')), typed("."), typed(".."), typed("..."), typed("~"), typed("-rf"), typed("C:\\x"),
        typed("😀"), typed(QString(QChar(0xD800))), typed(" "), {"四甲", "7", "王小明"}, {"四乙", "7", "王小明"}, {"四甲", "17", "王小明"},
    };
    QTemporaryDir root;
    const QString inside = QDir::cleanPath(learnersRoot(root.path())) + '/';
    QSet<QString> names;
    for (const Learner& l : learners) {
        const QString name = learnerFolderName(l);
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(name.startsWith('.') || name.startsWith('-'));
        EXPECT_LE(name.size(), 60);
        for (const QChar c : name) EXPECT_TRUE(c.isLetterOrNumber() || c == '_' || c == '-') << int(c.unicode());
        const LearnerPlace place = learnerPlace(root.path(), l);
        EXPECT_TRUE(QDir::cleanPath(place.folder).startsWith(inside));
        EXPECT_EQ(QFileInfo(place.historyPath).path(), place.folder);
        // Every one can really be made.
        EXPECT_TRUE(QDir().mkpath(place.folder));
        names.insert(name);
    }
    EXPECT_EQ(names.size(), int(std::size(learners)));
    EXPECT_EQ(QDir(learnersRoot(root.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), int(std::size(learners)));
}

// The same learner finds the same folder at every start, however the name was typed; the name's
// form is pinned, so no new version of the classroom loses a pupil's history.
TEST(LearnerFolder, StableAcrossStartsAndTypings) {
    EXPECT_EQ(learnerFolderName(typed("  王  小明 ")), learnerFolderName(typed("王 小明")));
    EXPECT_EQ(learnerFolderName(typed(QString::fromUtf8("Jos\u00e9"))), learnerFolderName(typed(QString::fromUtf8("Jose\u0301"))));
    EXPECT_NE(learnerFolderName(typed("王小明")), learnerFolderName(typed("王 小明")));
    EXPECT_EQ(learnerFolderName({"四甲", "7", "王小明"}), QStringLiteral("四甲_7_王小明-2a2597aa28df"));
    EXPECT_EQ(Learner({"四甲", "7", "王小明"}).shownAs(), QStringLiteral("四甲 7號 王小明"));
    EXPECT_EQ(typed("Amy").shownAs(), QStringLiteral("Amy"));
}

TEST(LearnerFolder, HoldWritesTheNameAndLocksForOneTurn) {
    QTemporaryDir root;
    const Learner amy{"4A", "1", "Amy"};
    const LearnerPlace place = learnerPlace(root.path(), amy);
    {
        LearnerFolderHold hold(place, amy);
        ASSERT_TRUE(hold.held()) << hold.why().toStdString();
        QFile name(QDir(place.folder).filePath("learner.txt"));
        ASSERT_TRUE(name.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(name.readAll()).trimmed(), amy.shownAs());
    }
    LearnerFolderHold again(place, amy);  // let go at the end of the turn
    EXPECT_TRUE(again.held());

    // A folder that cannot be made (its parent is a file) says so and holds nothing.
    QFile blocker(root.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LearnerFolderHold none(learnerPlace(root.filePath("file"), amy), amy);
    EXPECT_FALSE(none.held());
    EXPECT_FALSE(none.why().isEmpty());
}

// The helper half of the test below, run in a process of its own: it holds the folder named in
// QUARB_HOLD_FOLDER until its standard input closes.
TEST(LearnerFolder, HelperHoldsAFolderWhenAsked) {
    const QString folder = qEnvironmentVariable("QUARB_HOLD_FOLDER");
    if (folder.isEmpty()) GTEST_SKIP() << "run by HeldByAnotherProcessOrMachine only";
    const Learner amy{"4A", "1", "Amy"};
    LearnerFolderHold hold(learnerPlace(folder, amy), amy);
    std::cout << (hold.held() ? "held" : "not held") << std::endl;
    std::string line;
    std::getline(std::cin, line);
}

// Two machines on one shared home, or two classrooms: the second learner's turn goes on without
// the history and says who holds it; once it is let go, the folder can be held again.
TEST(LearnerFolder, HeldByAnotherProcessOrMachine) {
    QTemporaryDir root;
    const Learner amy{"4A", "1", "Amy"};
    const LearnerPlace place = learnerPlace(root.path(), amy);

    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUARB_HOLD_FOLDER", root.path());
    other.setProcessEnvironment(env);
    other.start(QFile::symLinkTarget("/proc/self/exe"), {"--gtest_filter=LearnerFolder.HelperHoldsAFolderWhenAsked"});
    ASSERT_TRUE(other.waitForStarted(5000));
    QByteArray said;
    while (!said.contains("held") && other.waitForReadyRead(10000)) said += other.readAllStandardOutput();
    ASSERT_TRUE(said.contains("held") && !said.contains("not held")) << said.toStdString();
    {
        LearnerFolderHold second(place, amy);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.why().contains(QString::number(other.processId()))) << second.why().toStdString();
        EXPECT_TRUE(second.why().contains("Amy"));
    }
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(10000));
    EXPECT_TRUE(LearnerFolderHold(place, amy).held());

    // Another machine's lock: its name is said, and it is not taken for a stale one of this machine.
    const QString lockPath = QDir(place.folder).filePath("history.lock");
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("4242\nquarb16\nroom-b-pc07\n");
    lock.close();
    LearnerFolderHold elsewhere(place, amy);
    EXPECT_FALSE(elsewhere.held());
    EXPECT_TRUE(elsewhere.why().contains("room-b-pc07")) << elsewhere.why().toStdString();
}
