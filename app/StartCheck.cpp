// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartCheck.h"

#include "app/WindowOwner.h"
#include "core/AppDir.h"
#include "core/BoundedFile.h"
#include "core/ExList.h"
#include "data/FontFaces.h"
#include "windows/AboutBox.h"
#include "windows/ArticleWindow.h"
#include "windows/Classroom.h"
#include "windows/FlowChart.h"
#include "windows/HelpWindow.h"
#include "windows/Manual.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"
#include "windows/ShapeQuiz.h"
#include "windows/TypingReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

void printErr(const QString& text) { std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr); }

}  // namespace

ReportingPrompter::Answer ReportingPrompter::message(QWidget*, Icon, const QString& caption, const QString& text,
                                                    Buttons buttons) {
    ++boxes;
    printErr(caption + QStringLiteral("：") + text);
    return refusal(buttons);
}
std::optional<QString> ReportingPrompter::getText(QWidget*, const QString&, const QString&, const QString&) {
    return std::nullopt;
}
QString ReportingPrompter::getSaveFileName(QWidget*, const QString&, const QString&, const QString&, QString*) { return {}; }
int ReportingPrompter::exec(QDialog*) { return 0; }

StartCheck::StartCheck() {
    setPrompter(&prompter_);
    // The single-instance claim lives in the user's runtime folder: one of its own for this run
    // (made with mode 0700, as a runtime folder must be).
    if (ownTemp_.isValid()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ownTemp_.path()));
        qputenv("TMPDIR", QFile::encodeName(ownTemp_.path()));
    }
}

StartCheck::~StartCheck() { setPrompter(nullptr); }

void StartCheck::finish(WindowOwner& windows) {
    QWidget* classroom = &windows.classroom();
    HelpWindow& help = windows.helpWindow();
    // Their pictures are loaded when they are made, and what is missing is reported then.
    delete new AboutBox(classroom);
    delete new FlowChart(classroom);
    delete new Manual(classroom, help);
    delete new ShapeQuiz(classroom, help);
    delete new ArticleWindow(classroom, windows.articleTime(), windows.typingReport());

    // The help file is read when a topic is asked for: it is looked at here.
    QStringList missing;
    if (!readRegularFile(help.helpFile(), kMaxDataFileBytes)) missing << help.helpFile();
    reportMissing(classroom, missing);
    ExList all;
    QString error;
    if (!loadItemsFile(appDir() + QStringLiteral("Resource/Data/exall.dta"), all, &error)) errorBox(classroom, error);

    const int boxes = prompter_.boxes;
    std::printf("start-up checked, data from %s: %s\n", qPrintable(QDir(appDir()).absolutePath()),
                boxes ? "something was reported" : "nothing reported");
    std::fflush(stdout);
    QCoreApplication::exit(boxes ? 1 : 0);
}
