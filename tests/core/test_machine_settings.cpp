// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MachineSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// The parent folders are made first because QFile::open creates a file but not the folders above
// it. A failed ASSERT_TRUE returns from this helper alone, so the failure is recorded and the
// calling test carries on. The file closes when it goes out of scope, so its text is on disk
// before the settings are read.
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
        // A null text skips the write, and with it the making of the xdg folder. Home use without
        // any problem is then expected, since having no school file is the ordinary state.
        if (c.text) write(root.filePath("xdg/quarb16/classroom.conf"), c.text);
        // The folder is passed in, so a classroom.conf on the machine running the tests has no
        // influence. The reader itself adds quarb16/classroom.conf to it.
        const MachineSettings settings = readMachineSettings({root.filePath("xdg")});
        EXPECT_EQ(settings.shared, c.shared);
        EXPECT_EQ(settings.classList, QString(c.classList));
        EXPECT_EQ(settings.listsFolder, QString(c.listsFolder));
        // Only the presence of a problem is compared, not its wording; the messages are printed
        // when the row fails. For mode=sharde the list must hold something while shared stays
        // false.
        EXPECT_EQ(!settings.problems.isEmpty(), c.problem) << settings.problems.join('\n').toStdString();
    }
}

TEST(MachineSettings, FirstSystemFolderWinsAndAHugeFileIsNotRead) {
    QTemporaryDir root;
    write(root.filePath("first/quarb16/classroom.conf"), "[learners]\nmode=shared\n");
    write(root.filePath("second/quarb16/classroom.conf"), "[learners]\nmode=home\n");
    // The folder "none" was not created and must be passed over. The next two disagree, shared
    // then home, so a true result shows that the earlier file decides and the later one does not
    // override it.
    EXPECT_TRUE(readMachineSettings({root.filePath("none"), root.filePath("first"), root.filePath("second")}).shared);

    // The first 23 bytes are a valid switch to shared mode and the other 102400 are '#' signs.
    // Shared mode staying off therefore shows that the file was refused for its size, not for its
    // content.
    write(root.filePath("big/quarb16/classroom.conf"), "[learners]\nmode=shared\n" + QByteArray(100 * 1024, '#'));
    const MachineSettings big = readMachineSettings({root.filePath("big")});
    EXPECT_FALSE(big.shared);
    EXPECT_EQ(big.problems.size(), 1);
}

TEST(MachineSettings, FoldersComeFromTheSystemListOnly) {
    // The environment belongs to the whole process, so the old value is kept for the end of the
    // test. The checks between are EXPECT, not ASSERT, so that a failure still reaches the
    // restoring line.
    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", "/opt/school/xdg:relative/ignored:/etc/xdg");
    // The relative entry is dropped and the two absolute ones keep their order, which matters
    // because the first folder with a file wins.
    EXPECT_EQ(machineSettingsFolders(), (QStringList{"/opt/school/xdg", "/etc/xdg"}));
    qunsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(machineSettingsFolders(), QStringList{"/etc/xdg"});
    // A null array means the variable was not set at all, and then it stays unset. One that was
    // set but empty is not null and is put back as empty.
    if (!saved.isNull()) qputenv("XDG_CONFIG_DIRS", saved);
}

// The class server's lines: read whole, or, where something is wrong, not at all (the rows stay on
// the machine) with a word for whoever set it up.
TEST(MachineSettings, TheClassServerIsReadWholeOrNotAtAll) {
    struct Case {
        const char* name;
        const char* text;
        bool configured;
        int port;
        const char* sslMode;
        bool problem;
    };
    // A missing section is no problem, but a section without a user is one. Refused rows still
    // expect port 5432: 70000 is above the highest port, 65535, and must not come back cut to 16
    // bits as 4464. The TLS mode is matched in any case and kept in lower case.
    const Case cases[] = {
        {"none", "[learners]\nmode=shared\n", false, 5432, "", false},
        {"every line",
         "[class_server]\nhost=db.school\nport=6543\ndatabase=quarb16\nsslmode=Verify-Full\nuser=m3a\npassword=\" p w \"\n"
         "class=3A\nmachine=lab1-07\n",
         true, 6543, "verify-full", false},
        {"default port and TLS", "[class_server]\nhost=db\ndatabase=q\nuser=m\n", true, 5432, "", false},
        {"no user", "[class_server]\nhost=db\ndatabase=q\n", false, 5432, "", true},
        {"a port that is no port", "[class_server]\nhost=db\ndatabase=q\nuser=m\nport=70000\n", false, 5432, "", true},
        {"an unknown TLS mode", "[class_server]\nhost=db\ndatabase=q\nuser=m\nsslmode=always\n", false, 5432, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        write(root.filePath("xdg/quarb16/classroom.conf"), c.text);
        const MachineSettings settings = readMachineSettings({root.filePath("xdg")});
        const ClassServerSettings& server = settings.classServer;
        EXPECT_EQ(server.configured(), c.configured);
        EXPECT_EQ(server.port, c.port);
        EXPECT_EQ(server.sslMode, QString(c.sslMode));
        EXPECT_EQ(!settings.problems.isEmpty(), c.problem) << settings.problems.join('\n').toStdString();
        // The name is turned into a QString so that its text is compared and not the pointer. Only
        // this row fills in all the text fields.
        if (QString(c.name) == "every line") {
            EXPECT_EQ(server.host, "db.school");
            EXPECT_EQ(server.database, "quarb16");
            EXPECT_EQ(server.user, "m3a");
            EXPECT_EQ(server.password, " p w ");  // quoted, a password keeps its spaces
            EXPECT_EQ(server.className, "3A");
            EXPECT_EQ(server.machine, "lab1-07");
        }
    }
}
