// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line, read before the application object exists, so that --help, --version and a
// mistyped option answer in a terminal without a display and never open a window.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// The language the command line answers in: Chinese under a Chinese locale (zh, zh_TW, zh_HK…),
// English under any other and under C or POSIX. The locale is found as the C library finds the
// language of messages: LC_ALL, else LC_MESSAGES, else LANG; outside C and POSIX the first name
// in LANGUAGE goes before it.
enum class Language { English, Chinese };

struct CommandLine {
    // Set when the program ends here, with this exit code: 0 after --help or --version, 2 after
    // an option it does not know or an argument it does not take.
    std::optional<int> exitCode;
    QString out;  // for standard output (help, version)
    QString err;  // for standard error (what was wrong, and where to read more)
    // Start up, report every file that cannot be opened on standard error instead of in a box,
    // then end (not shown by --help: it is for the install checks).
    bool startCheck = false;
    // --teacher: open only the teacher's view of the class server (教師檢視).
    bool teacher = false;
    // The language it answered in, for whatever the program says next.
    Language language = Language::English;
    // --create-class-server: make or check the class server's schema, then end. What is not
    // given here (--host, --port, --database, --user) libpq takes from the PG* variables, and
    // the password from PGPASSWORD or ~/.pgpass, never from the command line.
    bool createClassServer = false;
    QString serverHost;
    int serverPort = -1;
    QString serverDatabase;
    QString serverUser;
};

// The language of messages under this environment's locale variables.
Language messageLanguage(const QProcessEnvironment& env);

// `args` as QCoreApplication::arguments() gives them: the program first. The toolkit's own
// options (-platform, -style, -geometry…) are accepted and left for the application object.
CommandLine readCommandLine(const QStringList& args, Language language);

// The same for main()'s arguments, in the language of the process's locale; prints what it has
// to say.
CommandLine readCommandLine(int argc, char** argv);
