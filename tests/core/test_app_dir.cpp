// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AppDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Where the data folder is found from the program's folder: beside the program first (a build
// folder, a copied folder), then the installed share folder reached from it, and beside the
// program again when there is neither, so what is missing is named there.
TEST(AppDir, BesideTheProgramFirstThenTheInstalledFolder) {
    struct Case {
        const char* name;
        QStringList folders;   // made under the temporary root
        const char* expected;  // relative to the root
        bool resourceFile = false;  // share/quarb16/Resource made as a plain file
    };
    const Case cases[] = {
        {"build folder", {"bin/Resource"}, "bin/"},
        {"installed", {"bin", "share/quarb16/Resource"}, "share/quarb16/"},
        {"both: the program's own folder wins", {"bin/Resource", "share/quarb16/Resource"}, "bin/"},
        {"an empty share folder is not data", {"bin", "share/quarb16"}, "bin/"},
        {"a file named Resource is not data", {"bin", "share/quarb16"}, "bin/", true},
        {"neither", {"bin"}, "bin/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        for (const QString& f : c.folders) ASSERT_TRUE(QDir(root.path()).mkpath(f));
        if (c.resourceFile) {
            QFile file(root.filePath("share/quarb16/Resource"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(findDataDir(root.filePath("bin"), "../share/quarb16"), root.filePath(c.expected));
    }
}

// The installed folder is found through the program's own place, wherever the installation was
// moved; a deeper program folder (lib/…/bin) walks up as far as it must.
TEST(AppDir, InstalledFolderFollowsTheProgramsPlace) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("moved/here/bin"));
    ASSERT_TRUE(QDir(root.path()).mkpath("moved/here/share/quarb16/Resource"));
    EXPECT_EQ(findDataDir(root.filePath("moved/here/bin"), "../share/quarb16"), root.filePath("moved/here/share/quarb16/"));
    ASSERT_TRUE(QDir(root.path()).mkpath("opt/lib/x/bin"));
    ASSERT_TRUE(QDir(root.path()).mkpath("opt/share/quarb16/Resource"));
    EXPECT_EQ(findDataDir(root.filePath("opt/lib/x/bin"), "../../../share/quarb16"), root.filePath("opt/share/quarb16/"));
}

// Saves are offered in the desktop's documents folder, named by user-dirs.dirs in any language,
// or ~/Documents; home when the folder is not there.
TEST(AppDir, DocumentsFolderIsTheDesktopsOrHome) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config"));
    EXPECT_EQ(documentsFolder(), home.path());  // no documents folder yet
    ASSERT_TRUE(QDir(home.path()).mkdir("Documents"));
    EXPECT_EQ(documentsFolder(), home.path() + "/Documents");
    ASSERT_TRUE(QDir(home.path()).mkpath(".config"));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("文件")));
    QFile dirs(home.path() + "/.config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/文件\"\n");
    dirs.close();
    EXPECT_EQ(documentsFolder(), home.path() + QStringLiteral("/文件"));
    qputenv("HOME", savedHome);
    if (savedConfig.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", savedConfig);
}
