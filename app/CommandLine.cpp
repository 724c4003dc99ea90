// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "core/Version.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace {

// The options the toolkit takes for itself (QGuiApplication, QApplication and the X11 platform);
// the application object reads and removes them later.
struct ToolkitOption {
    const char* name;
    // Whether the next word belongs to the option. If this were false for style, the word fusion
    // in "-style fusion" would be refused as an unexpected argument.
    bool takesValue;
};
// Each name is given to the parser in readCommandLine(), which takes it and does nothing more with
// it. A toolkit option missing here counts as unknown and ends the program with code 2.
constexpr ToolkitOption kToolkitOptions[] = {
    {"platform", true},   {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},   {"qwindowtitle", true},  {"session", true},
    {"display", true},    {"geometry", true},           {"title", true},         {"icon", true},
    {"name", true},       {"style", true},              {"stylesheet", true},    {"qmljsdebugger", true},
    {"reverse", false},   {"widgetcount", false},       {"sync", false},         {"nograb", false},
    {"dograb", false},
};

// What the command line says, in each language it answers in.
struct Texts {
    const char* help;        // %1: the program's name
    const char* version;     // %1: the version
    const char* unknown;     // %1: the option as typed
    const char* unneeded;    // %1: the argument
    // %1 stands twice in this text in both languages; one arg() fills both places.
    const char* mistake;     // %1: the program's name, %2: what was wrong
    const char* serverOnly;  // %1: the option as typed
    const char* badPort;     // %1: the value given
};

constexpr Texts kChinese{
    "用法：%1 [選項]\n"
    "星橋字塾：學習倉頡輸入法的課室。\n"
    "\n"
    "選項：\n"
    "  -h, --help     顯示這段說明，然後結束\n"
    "  -v, --version  顯示版本，然後結束\n"
    "  --teacher      只開教師檢視：用老師的帳號看任教班級的練習\n"
    "\n"
    "班級伺服器（PostgreSQL），給學校的資訊人員：\n"
    "  --create-class-server  以管理者身分連線，建立班級伺服器的資料表與角色，然後結束\n"
    "  --host 主機            伺服器的主機名稱或 socket 資料夾（預設：PGHOST）\n"
    "  --port 連接埠          伺服器的連接埠（預設：PGPORT 或 5432）\n"
    "  --database 資料庫      資料庫名稱（預設：PGDATABASE）\n"
    "  --user 角色            管理者的角色（預設：PGUSER）\n"
    "  密碼取自 PGPASSWORD 或 ~/.pgpass；TLS 依 PGSSLMODE。\n"
    "\n"
    "也接受 Qt 的視窗選項，例如 -platform、-style、-geometry。\n",
    "星橋字塾 %1\n",
    "不認識的選項：%1",
    "不需要的參數：%1",
    "%1：%2\n請用 %1 --help 看可用的選項。\n",
    "%1 只和 --create-class-server 一起用",
    "連接埠不對：%1",
};

constexpr Texts kEnglish{
    "Usage: %1 [options]\n"
    "StarBridge Classroom: a classroom for learning the Cangjie input method.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Show this help, then end\n"
    "  -v, --version  Show the version, then end\n"
    "  --teacher      Open only the teacher's view of the classes taught\n"
    "\n"
    "The class server (PostgreSQL), for the school's IT staff:\n"
    "  --create-class-server  Connect as its administrator, make the class server's tables\n"
    "                         and roles, then end\n"
    "  --host HOST            The server's host name or socket folder (default: PGHOST)\n"
    "  --port PORT            The server's port (default: PGPORT, or 5432)\n"
    "  --database NAME        The database (default: PGDATABASE)\n"
    "  --user ROLE            The administrator's role (default: PGUSER)\n"
    "  The password comes from PGPASSWORD or ~/.pgpass; TLS as PGSSLMODE says.\n"
    "\n"
    "Qt's window options are taken too, for example -platform, -style, -geometry.\n",
    "StarBridge Classroom %1\n",
    "unknown option: %1",
    "unexpected argument: %1",
    "%1: %2\nSee %1 --help for the options it takes.\n",
    "%1 goes only with --create-class-server",
    "not a port: %1",
};

// The literals are read as UTF-8 whatever the locale; the change to the terminal's encoding comes
// only at printing.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// A locale name's language part: "zh_HK.UTF-8@x" gives "zh".
QString languageOf(const QString& locale) {
    // A part that is missing does no harm: "zh" and "zh@x" also give "zh", and an empty name stays
    // empty.
    return locale.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0).section(QLatin1Char('_'), 0, 0);
}

// An option named as it was typed, dashes and all (the parser keeps only its name).
QString asTyped(const QStringList& args, const QString& name) {
    // Looks for the first argument whose name part matches: for "port", the argument --port=99
    // gives "--port", without its value. If none matches, the bare name is returned. The program's
    // own name is skipped.
    for (const QString& a : args.mid(1)) {
        // What follows a lone "--" is an argument to the parser, never an option.
        if (a == QLatin1String("--")) break;
        QString bare = a.section(QLatin1Char('='), 0, 0);
        if (!bare.startsWith(QLatin1Char('-'))) continue;
        if (bare.mid(bare.startsWith(QLatin1String("--")) ? 2 : 1) == name) return bare;
    }
    return name;
}

}  // namespace

Language messageLanguage(const QProcessEnvironment& env) {
    QString locale;
    // The first variable that is not empty decides alone; one set to an empty string is passed
    // over.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = env.value(QString::fromLatin1(name));
        if (!locale.isEmpty()) break;
    }
    const QString base = languageOf(locale);
    // "C.UTF-8" has been cut to "C" by now, so it ends here as well, and LANGUAGE is not looked
    // at.
    if (base.isEmpty() || base == QLatin1String("C") || base == QLatin1String("POSIX")) return Language::English;
    const QStringList preferred = env.value(QStringLiteral("LANGUAGE")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Only the first name in LANGUAGE counts. LANG=en_US.UTF-8 with LANGUAGE=zh_TW:en gives
    // Chinese; LANG=zh_TW.UTF-8 with LANGUAGE=en:zh gives English.
    const QString decisive = preferred.isEmpty() ? base : languageOf(preferred.first());
    return decisive == QLatin1String("zh") ? Language::Chinese : Language::English;
}

// Works on the list alone and prints nothing. The steps go from help and version to mistakes to
// the fields, and exitCode stays unset only when the last step is reached. On an earlier return
// the fields are not filled in, so a caller has to look at exitCode first.
CommandLine readCommandLine(const QStringList& args, Language language) {
    const Texts& says = language == Language::Chinese ? kChinese : kEnglish;
    CommandLine line;
    line.language = language;
    const QString program = args.isEmpty() ? QStringLiteral("quarb16") : QFileInfo(args.first()).fileName();

    QCommandLineParser parser;
    // The toolkit's options are single-dash words (-platform), so single-dash words are long options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The descriptions are empty because the help comes from Texts, not from the parser. A new
    // option that users should know of needs its line in both help texts.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    QCommandLineOption startCheck(QStringLiteral("start-check"), QString());
    startCheck.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption teacher(QStringLiteral("teacher"), QString());
    parser.addOptions({help, version, startCheck, teacher});
    const QCommandLineOption createClassServer(QStringLiteral("create-class-server"), QString());
    const QCommandLineOption host(QStringLiteral("host"), QString(), QStringLiteral("host"));
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("port"));
    const QCommandLineOption database(QStringLiteral("database"), QString(), QStringLiteral("database"));
    const QCommandLineOption user(QStringLiteral("user"), QString(), QStringLiteral("user"));
    parser.addOptions({createClassServer, host, port, database, user});
    for (const ToolkitOption& t : kToolkitOptions) {
        // A value name makes the parser expect a value, an empty one makes a plain switch. The
        // name itself is not shown anywhere.
        QCommandLineOption o(QString::fromLatin1(t.name), QString(), t.takesValue ? QStringLiteral("value") : QString());
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }

    // parse() only reports; process() would print its own message and end the program by itself,
    // before the answer could be given in the chosen language.
    const bool parsed = parser.parse(args);
    // Help and version answer even beside a mistake, as they would alone.
    if (parser.isSet(help)) {
        line.out = text(says.help).arg(program);
        line.exitCode = 0;
        return line;
    }
    if (parser.isSet(version)) {
        line.out = text(says.version).arg(appVersion());
        line.exitCode = 0;
        return line;
    }
    QString problem;
    // An unknown option also makes parse() fail, so it is tested first to get the message in the
    // user's language. What is left for errorText() is, for example, --host with no value after
    // it, told in Qt's words.
    if (!parser.unknownOptionNames().isEmpty())
        problem = text(says.unknown).arg(asTyped(args, parser.unknownOptionNames().first()));
    else if (!parsed)
        problem = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        problem = text(says.unneeded).arg(parser.positionalArguments().first());
    else if (!parser.isSet(createClassServer)) {
        // Only the first one set is named, in this order and not in the order typed: "--user a
        // --port 5433" complains of --port.
        for (const QCommandLineOption* o : {&host, &port, &database, &user})
            if (parser.isSet(*o)) {
                problem = text(says.serverOnly).arg(asTyped(args, o->names().first()));
                break;
            }
    } else if (parser.isSet(port)) {
        bool ok = false;
        line.serverPort = parser.value(port).toInt(&ok);
        // "abc" fails at ok, and 70000 is a number but out of range. Without --port this branch is
        // not entered and serverPort keeps its -1, which createClassServer() reads as not given.
        if (!ok || line.serverPort < 1 || line.serverPort > 65535) problem = text(says.badPort).arg(parser.value(port));
    }
    if (!problem.isEmpty()) {
        // One call for both values: a %1 typed in the mistaken argument is repeated as typed, not
        // filled in.
        line.err = text(says.mistake).arg(program, problem);
        line.exitCode = 2;
        return line;
    }
    line.startCheck = parser.isSet(startCheck);
    line.teacher = parser.isSet(teacher);
    line.createClassServer = parser.isSet(createClassServer);
    // An option not given yields an empty string, and createClassServer() then leaves that setting
    // to libpq.
    line.serverHost = parser.value(host);
    line.serverDatabase = parser.value(database);
    line.serverUser = parser.value(user);
    return line;
}

// argv is only read, so the toolkit's options are still in it for the application object. This
// prints but does not exit: the caller has to end the program when exitCode is set.
CommandLine readCommandLine(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    CommandLine line = readCommandLine(args, messageLanguage(QProcessEnvironment::systemEnvironment()));
    if (!line.out.isEmpty()) std::fputs(line.out.toLocal8Bit().constData(), stdout);
    if (!line.err.isEmpty()) std::fputs(line.err.toLocal8Bit().constData(), stderr);
    return line;
}
