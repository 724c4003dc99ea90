// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/RecordWindow.h"

#include "core/ExerciseLists.h"
#include "windows/Colours.h"
#include "windows/Fonts.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"
#include "windows/WindowParts.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>

RecordWindow::RecordWindow(ExerciseLists& lists, QWidget* parent) : QDialog(parent), lists_(lists) {
    setUpWindow(this, {.name = "recordWindow",
                       .title = QStringLiteral("錯字記錄"),
                       .frame = WindowFrame::fixedDialog,
                       .fixedSize = QSize(280, 329)});

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("recordPanel"));
    panel->setGeometry(0, 0, 280, 329);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);

    motto = makeLabel(panel, "motto", QStringLiteral("失敗乃成功之母！"), QRect(12, 8, 256, 26), Faces::kai(22, true),
                      Colours::maroon);
    luckyNote = makeLabel(panel, "luckyNote", QStringLiteral("你真幸運，有這麼多錯字！"), QRect(12, 36, 256, 20),
                          Faces::ming(16), Colours::inkBlue);
    luckyNote->hide();

    QStringList missing;  // button pictures are decoration: the captions say it all
    auto button = [&](const char* name, const QString& text, const char* picture, int y) {
        auto* b = new QPushButton(panel);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(14, y, 82, 70);
        const QPixmap pm = loadPixmap(QStringLiteral("Resource/Image/") + QLatin1String(picture), &missing);
        // Picture above its caption: a small label pair inside the button.
        auto* pic = new QLabel(b);
        pic->setPixmap(pm);
        pic->setAlignment(Qt::AlignCenter);
        pic->setGeometry(0, 6, 82, 34);
        pic->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* cap = new QLabel(text, b);
        cap->setAlignment(Qt::AlignCenter);
        cap->setGeometry(0, 42, 82, 22);
        cap->setAttribute(Qt::WA_TransparentForMouseEvents);
        b->setAccessibleName(text);
        b->setToolTip(text);
        return b;
    };
    saveButton = button("saveButton", QStringLiteral("儲存錯字"), "BtnSave.png", 64);
    clearButton = button("clearButton", QStringLiteral("清除錯字"), "BtnClear.png", 142);
    returnButton = button("returnButton", QStringLiteral("返回練習"), "BtnReturn.png", 220);
    returnButton->setDefault(true);
    returnButton->setAutoDefault(true);
    clearButton->setAutoDefault(false);
    saveButton->setAutoDefault(false);
    connect(saveButton, &QPushButton::clicked, this, &RecordWindow::saveRecord);
    connect(clearButton, &QPushButton::clicked, this, &RecordWindow::clearRecord);
    connect(returnButton, &QPushButton::clicked, this, &RecordWindow::returnToExercise);

    recordView = new QListWidget(panel);
    recordView->setObjectName(QStringLiteral("recordView"));
    recordView->setGeometry(108, 64, 158, 226);
    recordView->setFont(Faces::ming(16, true));
    {
        QPalette pal = recordView->palette();
        pal.setColor(QPalette::Base, Colours::teal);
        pal.setColor(QPalette::Text, Qt::yellow);
        recordView->setPalette(pal);
    }
    recordView->setFocusPolicy(Qt::NoFocus);

    // The chosen item's character is looked up by a double-click or the list's menu.
    recordView->setToolTip(QStringLiteral("按兩下查這個字的倉頡碼"));
    recordView->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* lookUp = new QAction(QStringLiteral("查碼[&L]"), recordView);
    lookUp->setObjectName(QStringLiteral("lookupAction"));
    connect(lookUp, &QAction::triggered, this, &RecordWindow::lookUpSelected);
    recordView->addAction(lookUp);
    connect(recordView, &QListWidget::itemDoubleClicked, this, &RecordWindow::lookUpSelected);

    saveNote = makeLabel(panel, "saveNote", QString(), QRect(12, 294, 260, 16), Faces::ming(13), Qt::black);
    printNote = makeLabel(panel, "printNote", QString(), QRect(12, 310, 260, 16), Faces::ming(13), Qt::black);
    setUp();
    // The list on screen follows the record as it changes.
    connect(&lists_, &ExerciseLists::recordChanged, this, &RecordWindow::refreshView);
}

RecordWindow::~RecordWindow() = default;

void RecordWindow::refreshView() {
    const QList<ExItem>& items = lists_.record().items;
    // The record only grows at its end or is emptied: what is on screen is kept.
    if (recordView->count() > items.size()) recordView->clear();
    for (qsizetype i = recordView->count(); i < items.size(); ++i) recordView->addItem(items[i].text());
}

void RecordWindow::setUp() {
    saveNote->setText(QStringLiteral("你可將錯字儲存至一文字檔中，"));
    printNote->setText(QStringLiteral("然後利用任何文字編輯器檢視及列印。"));
}

void RecordWindow::refreshOnActivate() {
    refreshView();
    luckyNote->setVisible(lists_.record().count() >= 3);
}

void RecordWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    refreshOnActivate();
}

bool RecordWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) refreshOnActivate();
    return QDialog::event(e);
}

void RecordWindow::saveRecord() {
    const QString proposed = lastSaveName_.isEmpty()
                                 ? QDir(saveDir_.isEmpty() ? QDir::currentPath() : saveDir_)
                                       .filePath(QStringLiteral("error1.txt"))
                                 : lastSaveName_;
    // UTF-8 first; Big5 stays on offer for machines whose editors read nothing else. The
    // encoding chosen last is offered first next time.
    const QString utf8 = QStringLiteral("文字檔 (*.txt)"), big5 = QStringLiteral("Big5 文字檔，供舊電腦用 (*.txt)");
    const QString filters = saveBig5_ ? big5 + QStringLiteral(";;") + utf8 : utf8 + QStringLiteral(";;") + big5;
    QString chosen;
    const QString name = prompter().getSaveFileName(this, QStringLiteral("錯字存檔"), proposed, filters, &chosen);
    if (name.isEmpty()) return;
    lastSaveName_ = name;
    saveBig5_ = chosen == big5;
    // Written aside and put in place only when complete: a failed save never spoils an old file.
    // Unbuffered, so a short write (a full disk) shows in the count instead of being lost in a flush.
    const QByteArray bytes = textFileOf(lists_.record().items, saveBig5_ ? TextEncoding::Big5 : TextEncoding::Utf8);
    QSaveFile f(name);
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (ok && !bytes.isEmpty()) ok = f.write(bytes) == bytes.size();
    if (ok) ok = f.commit();
    if (!ok) {
        const QString why = f.error() == QFileDevice::NoError ? QStringLiteral("磁碟已滿或無法寫入") : f.errorString();
        f.cancelWriting();
        errorBox(this, QStringLiteral("無法儲存檔案 %1：%2")
                           .arg(QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath()), why));
    }
}

void RecordWindow::clearRecord() {
    lists_.clearRecord();
    emit cleared();
}

void RecordWindow::returnToExercise() { accept(); }

void RecordWindow::lookUpSelected() {
    const QListWidgetItem* item = recordView->currentItem();
    if (!item || item->text().isEmpty()) return;
    const QString text = item->text();
    const QString ch = text.left(text.front().isHighSurrogate() && text.size() > 1 ? 2 : 1);
    // The record is modal: it goes first, so the lookup can take the keyboard.
    accept();
    emit lookupAsked(ch);
}

