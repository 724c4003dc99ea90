#include "windows/Cjextxt.h"

#include "core/Big5.h"
#include "data/Lists.h"
#include "windows/Cjex1.h"
#include "windows/Fonts.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>

Texform* exform = nullptr;

Texform::Texform(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("exform"));
    setWindowTitle(QStringLiteral("錯字記錄"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(280, 329);
    move(198, 68);
    for (int n = 1; n <= 17; ++n) lists_[n - 1].items = builtinList(n);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 0, 280, 329);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);

    auto label = [&](const char* name, const QString& text, const QRect& geo, const QFont& font, const QColor& c) {
        auto* l = new QLabel(text, panel);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(geo);
        l->setFont(font);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, c);
        l->setPalette(pal);
        return l;
    };
    LabelEffect1 = label("LabelEffect1", QStringLiteral("失敗乃成功之母！"), QRect(12, 8, 256, 26),
                         designFont(QStringLiteral("標楷體"), 22, true), QColor(128, 0, 0));
    LabelEffect2 = label("LabelEffect2", QStringLiteral("你真幸運，有這麼多錯字！"), QRect(12, 36, 256, 20),
                         designFont(QStringLiteral("新細明體"), 16), QColor(0, 0, 160));
    LabelEffect2->hide();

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
    BitBtn3 = button("BitBtn3", QStringLiteral("儲存錯字"), "BtnSave.png", 64);
    BitBtn2 = button("BitBtn2", QStringLiteral("清除錯字"), "BtnClear.png", 142);
    BitBtn1 = button("BitBtn1", QStringLiteral("返回練習"), "BtnReturn.png", 220);
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn2->setAutoDefault(false);
    BitBtn3->setAutoDefault(false);
    connect(BitBtn3, &QPushButton::clicked, this, &Texform::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Texform::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Texform::BitBtn1Click);

    wrongexView_ = new QListWidget(panel);
    wrongexView_->setObjectName(QStringLiteral("wrongex"));
    wrongexView_->setGeometry(108, 64, 158, 226);
    wrongexView_->setFont(designFont(QStringLiteral("新細明體"), 16, true));
    {
        QPalette pal = wrongexView_->palette();
        pal.setColor(QPalette::Base, QColor(0, 128, 128));
        pal.setColor(QPalette::Text, Qt::yellow);
        wrongexView_->setPalette(pal);
    }
    wrongexView_->setFocusPolicy(Qt::NoFocus);

    Label1 = label("Label1", QString(), QRect(12, 294, 260, 16), designFont(QStringLiteral("新細明體"), 13),
                   QColor(0, 0, 0));
    Label2 = label("Label2", QString(), QRect(12, 310, 260, 16), designFont(QStringLiteral("新細明體"), 13),
                   QColor(0, 0, 0));
    FormCreate();
}

Texform::~Texform() {
    if (exform == this) exform = nullptr;
    if (cjmain && (cjmain->LBox1 == &wrongex || (cjmain->LBox1 >= lists_ && cjmain->LBox1 < lists_ + 18)))
        cjmain->LBox1 = nullptr;
}

ExList& Texform::listBox(int n) { return lists_[qBound(1, n, 18) - 1]; }

void Texform::appendWrong(const QByteArray& item) {
    wrongex.append(item);
    wrongexView_->addItem(big5::decode(item));
}

void Texform::clearWrong() {
    wrongex.clear();
    wrongexView_->clear();
}

void Texform::refreshView() {
    if (wrongexView_->count() == wrongex.count()) return;
    wrongexView_->clear();
    for (const auto& it : wrongex.items) wrongexView_->addItem(big5::decode(it));
}

void Texform::FormCreate() {
    Label1->setText(QStringLiteral("你可將錯字儲存至一文字檔中，"));
    Label2->setText(QStringLiteral("然後利用任何文字編輯器檢視及列印。"));
    Initex();
}

void Texform::FormActivate() {
    refreshView();
    LabelEffect2->setVisible(wrongex.count() >= 3);
}

void Texform::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormActivate();
}

bool Texform::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(e);
}

void Texform::BitBtn3Click() {
    const QString proposed = lastSaveName_.isEmpty()
                                 ? QDir(saveDir_.isEmpty() ? QDir::currentPath() : saveDir_)
                                       .filePath(QStringLiteral("error1.txt"))
                                 : lastSaveName_;
    const QString name =
        prompter().getSaveFileName(this, QStringLiteral("錯字存檔"), proposed, QStringLiteral("Text file (*.txt)"));
    if (name.isEmpty()) return;
    lastSaveName_ = name;
    // Written aside and put in place only when complete: a failed save never spoils an old file.
    // Unbuffered, so a short write (a full disk) shows in the count instead of being lost in a flush.
    QByteArray bytes;
    for (const auto& it : wrongex.items) bytes += it + "\r\n";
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

void Texform::BitBtn2Click() {
    clearWrong();
    Initex();
}

void Texform::BitBtn1Click() { accept(); }

void Texform::Initex() {
    Tcjmain* m = cjmain;
    if (!m) return;
    m->LBox1 = &listBox(1);
    m->quesNo = 0;
    m->missed = false;
    m->Label1->setText(big5::decode(m->LBox1->item(0).left(2)));
    {
        const QSignalBlocker b1(m->ComboBox1), b2(m->ComboBox2);
        m->ComboBox1->setCurrentIndex(0);
        m->ComboBox2->setCurrentIndex(0);
    }
    m->lastIndex1 = m->lastIndex2 = 0;
    m->showExerciseName(m->ComboBox2->itemText(0));
    m->showQuestionNumber(1);
}
