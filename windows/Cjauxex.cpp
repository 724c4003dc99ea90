#include "windows/Cjauxex.h"

#include "core/Big5.h"
#include "core/Grading.h"
#include "core/Random.h"
#include "data/AuxKey.h"
#include "windows/Fonts.h"
#include "windows/HelpWindow.h"
#include "windows/LatinBox.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

Tauxex* auxex = nullptr;

namespace {

const QColor kLime(0, 255, 0);
const QColor kAqua(0, 255, 255);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);

struct Level {
    int opponentMs;
    int sharkMs;
    int step;
    int netCount;
};
const Level kLevels[3] = {{500, 600, 10, 15}, {200, 500, 10, 15}, {100, 300, 12, 20}};

void setBackground(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void setTextColor(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    return l;
}

// A label sized to its caption ("size follows its caption").
QLabel* makeAutoLabel(QWidget* parent, const char* name, const QString& text, int x, int y, const QFont& font,
                      const QColor& color) {
    QLabel* l = makeLabel(parent, name, text, x, y);
    l->setFont(font);
    setTextColor(l, color);
    l->adjustSize();
    return l;
}

// A picture label; an empty label (the parent shows through) when the file is missing.
QLabel* makeImage(QWidget* parent, const char* name, const QRect& geometry, const QPixmap& pixmap) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setScaledContents(true);
    if (!pixmap.isNull()) l->setPixmap(pixmap);
    return l;
}

// What a question picture that failed to load shows: a card with a question mark, so the
// learner can still skip it or ask for the answer.
QPixmap missingPicture() {
    QPixmap pm(60, 60);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p.drawRect(0, 0, 59, 59);
    p.setFont(designFont(QStringLiteral("Times New Roman"), 36, true));
    p.drawText(QRect(0, 0, 60, 60), Qt::AlignCenter, QStringLiteral("?"));
    return pm;
}

// The first 60 x 60 pixels of a question picture, copied onto a fresh white canvas.
QPixmap questionPixmap(const QImage& picture) {
    if (picture.isNull()) return missingPicture();
    QPixmap pm(60, 60);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.drawImage(QPoint(0, 0), picture, QRect(0, 0, 60, 60));
    return pm;
}

// A caption broken between characters into lines no wider than `width`, for a button too narrow
// for it on one line.
QString captionToFit(const QString& caption, const QFontMetrics& fm, int width) {
    QString out;
    QString line;
    for (const QChar c : caption) {
        if (!line.isEmpty() && fm.horizontalAdvance(line + c) > width) {
            out += line + QLatin1Char('\n');
            line.clear();
        }
        line += c;
    }
    return out + line;
}

}  // namespace

QuizShape::QuizShape(QWidget* parent, QColor brushColor, Qt::BrushStyle style, QColor background)
    : QWidget(parent), brushColor_(brushColor), style_(style), background_(background) {}

void QuizShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (background_.isValid()) p.fillRect(rect(), background_);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QBrush(brushColor_, style_));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

Tauxex::Tauxex(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("auxex"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Modal to the classroom only, so the notes that the notes button opens can be scrolled.
    setWindowModality(Qt::WindowModal);
    build();
    FormCreate();
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

Tauxex::~Tauxex() {
    if (auxex == this) auxex = nullptr;
}

void Tauxex::build() {
    setWindowTitle(QStringLiteral("輔助字形練習"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(545, 399);
    setFont(designFont(QStringLiteral("System"), 13));
    const QFont times16 = designFont(QStringLiteral("Times New Roman"), 16);

    QStringList missing;
    const QPixmap seaPic = loadPixmap(QStringLiteral("Resource/Image/QuizSea.png"), &missing);
    const QPixmap sharkPic = loadPixmap(QStringLiteral("Resource/Image/QuizShark.png"), &missing);
    const QPixmap bluePic = loadPixmap(QStringLiteral("Resource/Image/QuizSurfBlue.png"), &missing);
    const QPixmap redPic = loadPixmap(QStringLiteral("Resource/Image/QuizSurfRed.png"), &missing);
    const QPixmap fishPic = loadPixmap(QStringLiteral("Resource/Image/QuizFish.png"), &missing);
    const QPixmap bubblePic = loadPixmap(QStringLiteral("Resource/Image/QuizBubble.png"), &missing);
    const QImage samplePic = loadImage(QStringLiteral("Resource/Image/QuizSample.bmp"), &missing);
    const char* toolNames[] = {"Go", "Hint", "Basket", "Notes", "Close"};
    QList<QIcon> toolIcons;
    for (const char* n : toolNames) {
        QIcon icon;
        const QPixmap grey = loadPixmap(QStringLiteral("Resource/Image/QuizTool%1.png").arg(QLatin1String(n)), &missing);
        const QPixmap hot = loadPixmap(QStringLiteral("Resource/Image/QuizTool%1Hot.png").arg(QLatin1String(n)), &missing);
        if (!grey.isNull()) icon.addPixmap(grey, QIcon::Normal);
        if (!hot.isNull()) icon.addPixmap(hot, QIcon::Active);
        toolIcons.append(icon);
    }

    Shape1 = new QuizShape(this, kLime, Qt::CrossPattern, palette().color(QPalette::Button));
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(2, -2, 555, 339);

    // The sea comes first so that the question box lies above it.
    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(8, 2, 527, 322);
    setBackground(Panel3, kAqua);
    Image1 = makeImage(Panel3, "Image1", QRect(0, 0, 527, 322), seaPic);
    hintbox = makeImage(Panel3, "hintbox", QRect(350, 62, 100, 60), bubblePic);
    shark = makeImage(Panel3, "shark", QRect(392, 5, 129, 72), sharkPic);
    net = new QuizShape(Panel3, kNavy, Qt::DiagCrossPattern, QColor());
    net->setObjectName(QStringLiteral("net"));
    net->setGeometry(3, 4, 520, 153);
    net->setCursor(Qt::CrossCursor);
    net->hide();
    surfblue = makeImage(Panel3, "surfblue", QRect(430, 196, 91, 27), bluePic);
    surfred = makeImage(Panel3, "surfred", QRect(430, 262, 95, 33), redPic);
    hintlabel = makeAutoLabel(Panel3, "hintlabel", QStringLiteral("答案是"), 355, 85,
                              designFont(QStringLiteral("Times New Roman"), 21, true), kNavy);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(13, 7, 236, 147);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    setBackground(Panel1, kLime);
    Labtalk = new QLabel(QStringLiteral("黑色部份是那個倉頡字母的輔助字形？"), Panel1);
    Labtalk->setObjectName(QStringLiteral("Labtalk"));
    Labtalk->setGeometry(16, 16, 201, 41);
    Labtalk->setWordWrap(true);
    Labtalk->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Labtalk->setFont(times16);
    setTextColor(Labtalk, kNavy);
    imgShowQues = makeImage(Panel1, "imgShowQues", QRect(24, 72, 60, 60), QPixmap());
    imgShowQues->setPixmap(samplePic.isNull() ? missingPicture() : questionPixmap(samplePic));
    Image2 = makeImage(Panel1, "Image2", QRect(112, 48, 88, 87), fishPic);

    Panel5 = new QFrame(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setGeometry(0, 159, 545, 176);
    Panel5->setFrameStyle(QFrame::Panel | QFrame::Raised);
    setBackground(Panel5, palette().color(QPalette::Button));
    LabelEffect1 = makeAutoLabel(Panel5, "LabelEffect1", QStringLiteral("輔助字形練習使用方法"), 127, 4,
                  designFont(QStringLiteral("Times New Roman"), 24, true), Qt::black);
    const QFont sys = font();
    Label2 = makeAutoLabel(Panel5, "Label2", QStringLiteral("1. 找出上圖例子黑色部份是那個倉頡字母的輔助字形"), 57, 33, sys, kBlue);
    Label5 = makeAutoLabel(Panel5, "Label5", QStringLiteral("2. 按一下GO按鈕，便可以開始輸入該字母的英文按鍵"), 57, 53, sys, kBlue);
    Label6 = makeAutoLabel(Panel5, "Label6", QStringLiteral("3. 輸入後請按spacebar 或 Enter  "), 57, 73, sys, kBlue);
    Label3 = makeAutoLabel(Panel5, "Label3", QStringLiteral("4. 答對了便可再答下一題，亦可按廢紙箱跳至下一題"), 57, 92, sys, kBlue);
    Label8 = makeAutoLabel(Panel5, "Label8", QStringLiteral("5. 查閱答案可按提示按鈕"), 57, 112, sys, kBlue);
    QFont bold = sys;
    bold.setBold(true);
    Label7 = makeAutoLabel(Panel5, "Label7", QStringLiteral("注意：請不要進入中文輸入狀態！"), 118, 142, bold, Qt::yellow);
    setBackground(Label7, Qt::red);

    Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setGeometry(0, 335, 545, 64);
    Panel4->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Levelgroup = new QGroupBox(QStringLiteral("難度級別"), Panel4);
    Levelgroup->setObjectName(QStringLiteral("Levelgroup"));
    Levelgroup->setGeometry(4, 5, 134, 52);
    const QString levelNames[] = {QStringLiteral("初學"), QStringLiteral("中級"), QStringLiteral("高手")};
    for (int i = 0; i < 3; ++i) {
        auto* rb = new QRadioButton(levelNames[i], Levelgroup);
        rb->setObjectName(QStringLiteral("Levelgroup%1").arg(i));
        rb->setGeometry(3 + i * 43, 22, 43, 24);
        rb->setStyleSheet(QStringLiteral("QRadioButton { spacing: 1px; }"));
        connect(rb, &QRadioButton::clicked, this, [this] { LevelgroupClick(); });
        levelItems.append(rb);
    }
    levelItems[0]->setChecked(true);
    LabelEffect2 = makeAutoLabel(Panel4, "LabelEffect2", QStringLiteral("英文按鍵"), 138, 4, sys, kNavy);
    Edit1 = new QLineEdit(Panel4);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(146, 23, 42, 31);
    Edit1->setMaxLength(1);
    Edit1->setFont(designFont(QStringLiteral("Times New Roman"), 21));
    Edit1->setAlignment(Qt::AlignCenter);
    keepInputMethodsOff(Edit1);  // a Chinese input mode may still be on from the article window
    Edit1->installEventFilter(this);
    Bevel2 = new QFrame(Panel4);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setGeometry(192, 10, 53, 47);
    Bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    cjcharlb = makeAutoLabel(Panel4, "cjcharlb", QString(), 198, 16, designFont(QStringLiteral("Times New Roman"), 32, true),
                             Qt::black);
    cjcharlb->resize(42, 36);

    ToolBar1 = new QToolBar(Panel4);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(248, 8, 295, 52);
    ToolBar1->setIconSize(QSize(52, 42));
    ToolBar1->setCursor(Qt::PointingHandCursor);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setContentsMargins(0, 0, 0, 0);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { border: none; padding: 0px; spacing: 0px; }"));
    auto addTool = [&](const char* name, const QString& hint, int picture, void (Tauxex::*handler)()) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        // Without its pictures a button shows its caption, broken to fit, as the classroom's do.
        b->setText(captionToFit(hint, b->fontMetrics(), 59 - 6));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setIcon(toolIcons[picture]);
        b->setIconSize(QSize(52, 42));
        b->setFixedSize(59, 48);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, handler);
        ToolBar1->addWidget(b);
        return b;
    };
    gobtn = addTool("gobtn", QStringLiteral("開始"), 0, &Tauxex::gobtnClick);
    Ansbtn = addTool("Ansbtn", QStringLiteral("提示"), 1, &Tauxex::AnsbtnClick);
    btnclose = addTool("btnclose", QStringLiteral("結束"), 4, &Tauxex::btncloseClick);
    btntarsh = addTool("btntarsh", QStringLiteral("放棄此題"), 2, &Tauxex::btntarshClick);
    bkbtn = addTool("bkbtn", QStringLiteral("倉頡輸入法筆記"), 3, &Tauxex::bkbtnClick);
    Ansbtn->setEnabled(false);
    btntarsh->setEnabled(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &Tauxex::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    connect(Timer2, &QTimer::timeout, this, &Tauxex::Timer2Timer);

    // The question pictures are read with the others so that one box names every missing file.
    wordPics.clear();
    wordPics.append(QImage());
    for (int n = 1; n <= DrawPool::kSize; ++n)
        wordPics.append(loadImage(QStringLiteral("Resource/Words/W%1.bmp").arg(n, 3, 10, QChar('0')), &missing));
    reportMissing(this, missing);
}

void Tauxex::FormCreate() {
    Randomize();
    ansKey = auxKey();
    sharkWidth = shark->width();
    sharkHeight = shark->height();
    Timer1->stop();
    Timer2->stop();
    Panel3->hide();
    Edit1->setEnabled(false);
    QPalette pal = Edit1->palette();
    pal.setColor(QPalette::Base, Panel4->palette().color(QPalette::Window));
    Edit1->setPalette(pal);
    hintlabel->hide();
    hintbox->hide();
}

void Tauxex::gobtnClick() {
    Panel3->show();
    Panel5->hide();
    Edit1->setEnabled(true);
    Edit1->setPalette(QPalette());
    Ansbtn->setEnabled(true);
    btntarsh->setEnabled(true);
    start();
}

void Tauxex::start() {
    freeFlags.refill();
    quesCount = 0;
    newquest();
    hitCount = 0;
    checklevel();
    surfStep = levelStep;
    netCount = levelNetCount;
    shark->setGeometry(width() - sharkWidth - 20, 0, sharkWidth, sharkHeight);
    surfblue->move(width() - surfblue->width() - 20, surfblue->y());
    surfred->move(width() - surfred->width() - 20, surfred->y());
    net->hide();
    Timer1->start();
    Timer2->start();
    Edit1->setFocus();
}

void Tauxex::newquest() {
    ++quesCount;
    // After the hundredth question of a game the pool is refilled, so the race goes on.
    const int p = freeFlags.draw([](int n) { return Random(n); });
    currentPicture_ = p;
    imgShowQues->setPixmap(questionPixmap(wordPics.value(p)));
    ansLetter = QString(QChar::fromLatin1(ansKey.at(p - 1)));
    hintlabel->hide();
    hintbox->hide();
}

int Tauxex::levelIndex() const {
    for (int i = 0; i < levelItems.size(); ++i)
        if (levelItems[i]->isChecked()) return i;
    return -1;
}

void Tauxex::checklevel() {
    const int i = levelIndex();
    if (i < 0) return;
    Timer1->setInterval(kLevels[i].opponentMs);
    Timer2->setInterval(kLevels[i].sharkMs);
    levelStep = kLevels[i].step;
    levelNetCount = kLevels[i].netCount;
}

void Tauxex::LevelgroupClick() {
    checklevel();
    surfStep = levelStep;
    netCount = levelNetCount;
    if (Edit1->isEnabled()) Edit1->setFocus();
}

void Tauxex::Edit1KeyPress(char& key) {
    if (key == 8) return;
    if ((key >= 'A' && key <= 'Y') || (key >= 'a' && key <= 'y')) {
        key = char(QChar::fromLatin1(key).toUpper().toLatin1());
        return;
    }
    key = 0;
}

void Tauxex::Edit1KeyUp() {
    cjcharlb->setText(big5::decode(engtocj(Edit1->text().toLatin1())));
}

void Tauxex::Edit1KeyDown(int key) {
    if (key != 13 && key != 32) return;
    if (Edit1->text() != ansLetter) {
        Labtalk->setText(QStringLiteral("答錯了，請再試一試！"));
    } else {
        surfblue->move(surfblue->x() - surfStep, surfblue->y());
        Labtalk->setText(QStringLiteral("很好，請加油！"));
        newquest();
        ++hitCount;
        if (hitCount >= netCount) {
            net->show();
            net->raise();
            Timer2->stop();
        }
    }
    Edit1->selectAll();
}

void Tauxex::btntarshClick() {
    newquest();
    if (Timer2->isActive()) {
        shark->setGeometry(shark->x() - 2, shark->y() + 2, grownSide(shark->width()), grownSide(shark->height()));
    }
}

void Tauxex::AnsbtnClick() {
    hintlabel->move(shark->x() - hintlabel->width(), shark->y() + shark->height());
    hintlabel->show();
    hintlabel->setText(QStringLiteral("答案是") + ansLetter);
    hintlabel->adjustSize();
    hintbox->move(hintlabel->x() - 7, hintlabel->y() - 20);
    hintbox->show();
    // A fallen net is raised over the shark; the answer asked for stays in front of it.
    hintbox->raise();
    hintlabel->raise();
}

void Tauxex::Timer1Timer() {
    surfred->move(surfred->x() - 1, surfred->y());
    if (surfred->x() <= 0) {
        Timer1->stop();
        Timer2->stop();
        Ended();
    }
    if (surfblue->x() <= 0) {
        Timer1->stop();
        Timer2->stop();
        Endwin();
    }
}

void Tauxex::Timer2Timer() {
    shark->move(shark->x() - 1, shark->y() + 1);
    if (shark->y() + shark->height() > surfblue->y()) {
        shark->move(surfblue->x(), surfblue->y() - 30);
        shark->raise();
        Timer1->stop();
        Timer2->stop();
        surfred->move(0, surfred->y());
        Ended();
    }
}

void Tauxex::Endwin() {
    prompter().message(this, Prompter::Icon::None, QStringLiteral("比賽結果"), QStringLiteral("太了不起，再來一次吧！"),
                       Prompter::Buttons::Ok);
    start();
}

void Tauxex::Ended() {
    prompter().message(this, Prompter::Icon::None, QStringLiteral("比賽結果"),
                       QStringLiteral("對不起，你輸了！下次努力吧！"), Prompter::Buttons::Ok);
    start();
}

void Tauxex::bkbtnClick() { HelpWindow::showTopic(QStringLiteral("menuitem3"), this); }

void Tauxex::btncloseClick() { close(); }

void Tauxex::FormClose() {
    Timer1->stop();
    Timer2->stop();
    wordPics.clear();
}

void Tauxex::FormShow() { update(); }

bool Tauxex::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Edit1) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        int code = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter ? 13
                   : ke->key() == Qt::Key_Space                              ? 32
                                                                             : ke->key();
        Edit1KeyDown(code);
        const QString text = ke->text();
        if (ke->key() == Qt::Key_Backspace || isEditingKey(ke)) return false;
        if (text.isEmpty()) return false;  // arrows, shift and the like
        // Chords with Ctrl, Alt or Meta type nothing, as in the classroom's answer box.
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return true;
        if (text.size() != 1 || text.at(0).unicode() > 0x7f) return true;
        char key = text.at(0).toLatin1();
        Edit1KeyPress(key);
        if (key == 0) return true;
        if (key == 8) return false;
        Edit1->insert(QString(QChar::fromLatin1(key)));
        return true;
    }
    case QEvent::KeyRelease:
        Edit1KeyUp();
        return false;
    case QEvent::InputMethod: {
        // Committed text from an input method goes through the same filter, letter by letter.
        auto* ie = static_cast<QInputMethodEvent*>(event);
        for (QChar c : ie->commitString()) {
            if (c.unicode() > 0x7f) continue;
            char key = c.toLatin1();
            Edit1KeyPress(key);
            if (key != 0 && key != 8) Edit1->insert(QString(QChar::fromLatin1(key)));
        }
        Edit1KeyUp();
        return true;
    }
    default:
        return false;
    }
}

void Tauxex::closeEvent(QCloseEvent* event) {
    FormClose();
    QDialog::closeEvent(event);
}

void Tauxex::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}
