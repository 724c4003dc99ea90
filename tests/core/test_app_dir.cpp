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
