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
    bool takesValue;
};
constexpr ToolkitOption kToolkitOptions[] = {
    {"platform", true},   {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},   {"qwindowtitle", true},  {"session", true},
    {"display", true},    {"geometry", true},           {"title", true},         {"icon", true},
    {"name", true},       {"style", true},              {"stylesheet", true},    {"qmljsdebugger", true},
    {"reverse", false},   {"widgetcount", false},       {"sync", false},         {"nograb", false},
    {"dograb", false},
};

QString helpText(const QString& program) {
    return QStringLiteral(
               "用法：%1 [選項]\n"
               "星橋字塾：學習倉頡輸入法的課室。\n"
               "\n"
               "選項：\n"
               "  -h, --help     顯示這段說明，然後結束\n"
               "  -v, --version  顯示版本，然後結束\n"
               "\n"
               "也接受 Qt 的視窗選項，例如 -platform、-style、-geometry。\n")
        .arg(program);
}

// An option named as it was typed, dashes and all (the parser keeps only its name).
QString asTyped(const QStringList& args, const QString& name) {
    for (const QString& a : args.mid(1)) {
        if (a == QLatin1String("--")) break;
        QString bare = a.section(QLatin1Char('='), 0, 0);
        if (!bare.startsWith(QLatin1Char('-'))) continue;
        if (bare.mid(bare.startsWith(QLatin1String("--")) ? 2 : 1) == name) return bare;
    }
    return name;
}

}  // namespace

CommandLine readCommandLine(const QStringList& args) {
    CommandLine line;
    const QString program = args.isEmpty() ? QStringLiteral("quarb16") : QFileInfo(args.first()).fileName();

    QCommandLineParser parser;
    // The toolkit's options are single-dash words (-platform), so single-dash words are long options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    QCommandLineOption startCheck(QStringLiteral("start-check"), QString());
    startCheck.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({help, version, startCheck});
    for (const ToolkitOption& t : kToolkitOptions) {
        QCommandLineOption o(QString::fromLatin1(t.name), QString(), t.takesValue ? QStringLiteral("value") : QString());
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }

    const bool parsed = parser.parse(args);
    // Help and version answer even beside a mistake, as they would alone.
    if (parser.isSet(help)) {
        line.out = helpText(program);
        line.exitCode = 0;
        return line;
    }
    if (parser.isSet(version)) {
        line.out = QStringLiteral("星橋字塾 %1\n").arg(appVersion());
        line.exitCode = 0;
        return line;
    }
    QString problem;
    if (!parser.unknownOptionNames().isEmpty())
        problem = QStringLiteral("不認識的選項：%1").arg(asTyped(args, parser.unknownOptionNames().first()));
    else if (!parsed)
        problem = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        problem = QStringLiteral("不需要的參數：%1").arg(parser.positionalArguments().first());
    if (!problem.isEmpty()) {
        line.err = QStringLiteral("%1：%2\n請用 %1 --help 看可用的選項。\n").arg(program, problem);
        line.exitCode = 2;
        return line;
    }
    line.startCheck = parser.isSet(startCheck);
    return line;
}

CommandLine readCommandLine(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    CommandLine line = readCommandLine(args);
    if (!line.out.isEmpty()) std::fputs(line.out.toLocal8Bit().constData(), stdout);
    if (!line.err.isEmpty()) std::fputs(line.err.toLocal8Bit().constData(), stderr);
    return line;
}
