// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MachineSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}
}  // namespace

// What the school's file switches, and that anything not understood leaves the machine in home
// use with a word rather than half in shared mode.
TEST(MachineSettings, TheFileSwitchesSharedModeAndNamesTheClassFiles) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
        bool shared;
        const char* classList;
        const char* listsFolder;
        bool problem;
    };
    const Case cases[] = {
        {"no file: home use", nullptr, false, "", "", false},
        {"shared with both files",
         "[learners]\nmode=shared\nclass_list=/srv/class/4A.csv\n[lists]\nfolder=/srv/class/lists\n", true,
         "/srv/class/4A.csv", "/srv/class/lists", false},
        {"mode spelled in capitals", "[learners]\nmode=Shared\n", true, "", "", false},
        {"home said outright", "[learners]\nmode=home\n", false, "", "", false},
        {"lists folder alone at home", "[lists]\nfolder=/srv/lists\n", false, "", "/srv/lists", false},
        {"an unknown mode stays home", "[learners]\nmode=sharde\n", false, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        if (c.text) write(root.filePath("xdg/quarb16/classroom.conf"), c.text);
        const MachineSettings settings = readMachineSettings({root.filePath("xdg")});
        EXPECT_EQ(settings.shared, c.shared);
        EXPECT_EQ(settings.classList, QString(c.classList));
        EXPECT_EQ(settings.listsFolder, QString(c.listsFolder));
        EXPECT_EQ(!settings.problems.isEmpty(), c.problem) << settings.problems.join('\n').toStdString();
    }
}

TEST(MachineSettings, FirstSystemFolderWinsAndAHugeFileIsNotRead) {
    QTemporaryDir root;
    write(root.filePath("first/quarb16/classroom.conf"), "[learners]\nmode=shared\n");
    write(root.filePath("second/quarb16/classroom.conf"), "[learners]\nmode=home\n");
    EXPECT_TRUE(readMachineSettings({root.filePath("none"), root.filePath("first"), root.filePath("second")}).shared);

    write(root.filePath("big/quarb16/classroom.conf"), "[learners]\nmode=shared\n" + QByteArray(100 * 1024, '#'));
    const MachineSettings big = readMachineSettings({root.filePath("big")});
    EXPECT_FALSE(big.shared);
    EXPECT_EQ(big.problems.size(), 1);
}

TEST(MachineSettings, FoldersComeFromTheSystemListOnly) {
    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", "/opt/school/xdg:relative/ignored:/etc/xdg");
    EXPECT_EQ(machineSettingsFolders(), (QStringList{"/opt/school/xdg", "/etc/xdg"}));
    qunsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(machineSettingsFolders(), QStringList{"/etc/xdg"});
    if (!saved.isNull()) qputenv("XDG_CONFIG_DIRS", saved);
}
