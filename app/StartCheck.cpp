#include "app/StartCheck.h"

#include "core/AppDir.h"
#include "core/BoundedFile.h"
#include "core/ExList.h"
#include "data/FontFaces.h"
#include "windows/AboutBox.h"
#include "windows/ArticleWindow.h"
#include "windows/FlowChart.h"
#include "windows/HelpWindow.h"
#include "windows/Manual.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"
#include "windows/ShapeQuiz.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

void printErr(const QString& text) { std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr); }

// Writes every box to standard error and answers it as closing it would.
class ReportingPrompter : public Prompter {
public:
    int boxes = 0;

    Answer message(QWidget*, Icon, const QString& caption, const QString& text, Buttons buttons) override {
        ++boxes;
        printErr(caption + QStringLiteral("：") + text);
        return buttons == Buttons::YesNo ? Answer::No : buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
    std::optional<QString> getText(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    int exec(QDialog*) override { return 0; }
};

struct Check {
    ReportingPrompter prompter;
    QTemporaryDir ownTemp;  // removed, with the claim made in it, when the program ends
    ~Check() { setPrompter(nullptr); }
};
std::unique_ptr<Check> running;

template <class W>
void makeOnce(QWidget* parent) {
    delete new W(parent);
}

}  // namespace

void beginStartCheck() {
    if (running) return;
    running = std::make_unique<Check>();
    setPrompter(&running->prompter);
    // The single-instance claim lives in the temporary folder: one of its own for this run.
    if (running->ownTemp.isValid()) qputenv("TMPDIR", QFile::encodeName(running->ownTemp.path()));
}

void finishStartCheck(QWidget* classroom) {
    if (!running) return;
    // Their pictures are loaded when they are made, and what is missing is reported then.
    makeOnce<AboutBox>(classroom);
    makeOnce<FlowChart>(classroom);
    makeOnce<Manual>(classroom);
    makeOnce<ShapeQuiz>(classroom);
    makeOnce<ArticleWindow>(classroom);

    // The faces are taken quietly (installed ones stand in for them) and the help file is read
    // when a topic is asked for: both are looked at here.
    QStringList missing;
    for (const QString& file : classroomFontFiles()) {
        const QFileInfo face(appDir() + QStringLiteral("Resource/") + file);
        if (!face.isFile() || !face.isReadable()) missing << face.absoluteFilePath();
    }
    if (!readRegularFile(HelpWindow::helpFile(), kMaxDataFileBytes)) missing << HelpWindow::helpFile();
    reportMissing(classroom, missing);
    ExList all;
    QString error;
    if (!loadItemsFile(appDir() + QStringLiteral("Resource/Data/exall.dta"), all, &error)) errorBox(classroom, error);

    const int boxes = running->prompter.boxes;
    std::printf("start-up checked, data from %s: %s\n", qPrintable(QDir(appDir()).absolutePath()),
                boxes ? "something was reported" : "nothing reported");
    std::fflush(stdout);
    QCoreApplication::exit(boxes ? 1 : 0);
}
