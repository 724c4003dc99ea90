// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `quarb16 --create-class-server`: connects to the school's PostgreSQL as its administrator and
// makes the class server's schema and roles, saying what it did.
#include "app/CommandLine.h"

#include <QString>

struct ClassServerRun {
    int exitCode = 1;  // 0 when the server holds this program's schema afterwards
    QString out;
    QString err;
};

// Needs a QCoreApplication (the database driver is a plugin).
ClassServerRun createClassServer(const CommandLine& line);
