#include "windows/Classroom.h"

#include "core/AppDir.h"
#include "core/Article.h"
#include "core/Big5.h"
#include "core/Grading.h"
#include "core/Random.h"
#include "core/TimeRules.h"
#include "data/Lists.h"
#include "windows/AboutBox.h"
#include "windows/ArticleWindow.h"
#include "windows/FlowChart.h"
#include "windows/Fonts.h"
#include "windows/HelpWindow.h"
#include "windows/HintWindow.h"
#include "windows/LatinBox.h"
#include "windows/Manual.h"
#include "windows/OnDemand.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"
#include "windows/RecordWindow.h"
#include "windows/ScoreSheet.h"
#include "windows/ShapeChart.h"
#include "windows/ShapeQuiz.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSoundEffect>
#include <QTextLayout>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <utility>

Classroom* classroom = nullptr;

namespace {

const QColor kNavy(0, 0, 128);
const QColor kAqua(0, 255, 255);

void setTextColor(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}

void setBackground(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geo) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    if (geo.width() > 0)
        l->setGeometry(geo);
    else {
        l->move(geo.topLeft());
        l->adjustSize();
    }
    return l;
}

QFrame* makeBevel(QWidget* parent, const char* name, int x) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(x, 5, 2, 26);
    return f;
}

// The selectors drop down as scrolled lists of their own number of rows; some desktop styles
// would open a menu as tall as all the entries instead.
class ListDropStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

// The current time in the learner's long time format: hours, minutes, seconds and the half of the
// day, without the time zone (the clock's section has no room for it). Some locales (Taiwan's)
// mark the half of the day with "B", which the formatter does not know and would print as a
// letter: it becomes AP (上午 / 下午) here.
QString longTimeText(const QTime& time) {
    const QLocale locale;
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString usable;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('B')) {
            while (i + 1 < format.size() && format[i + 1] == QLatin1Char('B')) ++i;
            usable += QLatin1String("AP");
            continue;
        }
        if (!quoted && c == QLatin1Char('t')) continue;
        usable += c;
    }
    usable.remove(QLatin1String("[]")).remove(QLatin1String("()"));
    return locale.toString(time, usable.trimmed());
}

}  // namespace

int MessageLine::lineStep() const {
    const int px = font().pixelSize() > 0 ? font().pixelSize() : QFontMetrics(font()).height();
    return px - 1;
}

int MessageLine::layoutLines(QTextLayout& layout) const {
    // Lines set as tightly as the face allows, so two lines fit the 29-pixel box of a message.
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    const int step = lineStep();
    layout.beginLayout();
    int count = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width() - 2);
        const int baseline = (step - 1) + count * step;
        line.setPosition(QPointF(1, baseline - line.ascent()));
        ++count;
    }
    layout.endLayout();
    return count;
}

int MessageLine::lineCount() const {
    QTextLayout layout(text(), font());
    return layoutLines(layout);
}

void MessageLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    QTextLayout layout(text(), font());
    const int count = layoutLines(layout);
    // A single line sits in the middle of the box.
    const qreal offset = count == 1 ? (height() - lineStep()) / 2.0 : 0;
    layout.draw(&p, QPointF(0, offset));
}

void PaintArea::paintEvent(QPaintEvent*) {
    if (!onPaint) return;
    QPainter p(this);
    onPaint(p);
}

void PaintArea::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    if (onClick && rect().contains(e->position().toPoint())) onClick();
}

// ---------------------------------------------------------------------------------------------

Classroom::Classroom(QWidget* parent) : QMainWindow(parent) {
    classroom = this;
    setObjectName(QStringLiteral("classroom"));
    setWindowTitle(QStringLiteral("雲杉軟體 - 星橋字塾"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(designFont(QStringLiteral("System"), 13));
    {
        QStringList none;
        const QPixmap icon = loadPixmap(QStringLiteral("Resource/Image/AppIcon.png"), &none);
        if (!icon.isNull()) setWindowIcon(icon);
    }
    buildMenus();
    buildWindow();
    connectSession();
    setFixedSize(632, 434 + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setUp();
}

Classroom::~Classroom() {
    if (classroom == this) classroom = nullptr;
}

QToolButton* Classroom::toolButton(const char* name, const QString& caption, int image) {
    auto* b = new QToolButton(toolBar);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(caption);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(65, 57);
    b->setIconSize(QSize(52, 42));
    b->setFocusPolicy(Qt::NoFocus);
    const QString n = QStringLiteral("%1").arg(image, 2, 10, QLatin1Char('0'));
    QIcon icon;
    const QPixmap grey = loadPixmap(QStringLiteral("Resource/Image/ToolGrey%1.png").arg(n), &missingPictures);
    const QPixmap hot = loadPixmap(QStringLiteral("Resource/Image/ToolHot%1.png").arg(n), &missingPictures);
    if (!grey.isNull()) icon.addPixmap(grey, QIcon::Normal);
    if (!hot.isNull()) icon.addPixmap(hot, QIcon::Active);
    b->setIcon(icon);
    toolBar->addWidget(b);
    return b;
}

void Classroom::buildMenus() {
    QMenuBar* bar = menuBar();
    auto menu = [&](const char* name, const QString& title) {
        QMenu* m = bar->addMenu(title);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    auto item = [&](QMenu* m, const char* name, const QString& text, void (Classroom::*handler)(),
                    bool checkable = false, bool checked = false) {
        QAction* a = m->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (checkable) {
            a->setCheckable(true);
            a->setChecked(checked);
            // The handlers toggle the mark themselves, as the menu commands of the classroom do.
            connect(a, &QAction::triggered, this, [this, a, handler] {
                a->setChecked(!a->isChecked());
                (this->*handler)();
            });
        } else {
            connect(a, &QAction::triggered, this, handler);
        }
        return a;
    };
    fileMenu = menu("fileMenu", QStringLiteral("檔案[&F]"));
    quitAction = item(fileMenu, "quitAction", QStringLiteral("結束[&C]"), &Classroom::askToLeave);
    optionsMenu = menu("optionsMenu", QStringLiteral("環境選項[&O]"));
    musicAction = item(optionsMenu, "musicAction", QStringLiteral("音效[&S]"), &Classroom::toggleMusic, true, true);
    showKeysAction = item(optionsMenu, "showKeysAction", QStringLiteral("顯示英文輸入鍵[&E]"), &Classroom::toggleKeyLetters, true, true);
    showRadicalsAction = item(optionsMenu, "showRadicalsAction", QStringLiteral("顯示倉頡字根[&C]"), &Classroom::toggleRadicals, true, true);
    showClockAction = item(optionsMenu, "showClockAction", QStringLiteral("顯示日期及時間[&N]"), &Classroom::toggleClock, true, true);
    exerciseMenu = menu("exerciseMenu", QStringLiteral("練習選項[&E]"));
    setTimeLimitAction = item(exerciseMenu, "setTimeLimitAction", QStringLiteral("設定時限[&T]"), &Classroom::setTimeLimit);
    giveUpAction = item(exerciseMenu, "giveUpAction", QStringLiteral("放棄此題[&G]"), &Classroom::giveUp);
    scoreSheetAction = item(exerciseMenu, "scoreSheetAction", QStringLiteral("看成績表[&L]"), &Classroom::showScoreSheet);
    randomModeAction = item(exerciseMenu, "randomModeAction", QStringLiteral("隨機出題[&R]"), &Classroom::toggleRandomMode, true, false);
    reviewMenu = menu("reviewMenu", QStringLiteral("錯字重溫[&W]"));
    startReviewAction = item(reviewMenu, "startReviewAction", QStringLiteral("開始練習[&S]"), &Classroom::startReview);
    viewRecordAction = item(reviewMenu, "viewRecordAction", QStringLiteral("檢視錯字記錄[&V]"), &Classroom::viewRecord);
    clearRecordAction = item(reviewMenu, "clearRecordAction", QStringLiteral("清除錯字記錄[&C]"), &Classroom::clearRecord);
    toolsMenu = menu("toolsMenu", QStringLiteral("工具[&T]"));
    manualAction = item(toolsMenu, "manualAction", QStringLiteral("課室手冊[&C]"), &Classroom::openManual);
    notesAction = item(toolsMenu, "notesAction", QStringLiteral("倉頡筆記[&N]"), &Classroom::showNotes);
    flowChartAction = item(toolsMenu, "flowChartAction", QStringLiteral("取碼流程[&F]"), &Classroom::openFlowChart);
    hintAction = item(toolsMenu, "hintAction", QStringLiteral("答案提示[&H]"), &Classroom::showHintWindow);
    shapeChartAction = item(toolsMenu, "shapeChartAction", QStringLiteral("輔助字形[&A]"), &Classroom::showShapeChart);
    helpMenu = menu("helpMenu", QStringLiteral("輔助說明[&H]"));
    helpContentsAction = item(helpMenu, "helpContentsAction", QStringLiteral("內容[&C]"), &Classroom::showHelpContents);
    aboutAction = item(helpMenu, "aboutAction", QStringLiteral("關於星橋字塾[&A]"), &Classroom::openAbout);
}

void Classroom::buildWindow() {
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(632, 434);
    setCentralWidget(client);

    // Classroom picture first, so the bars and panels lie over its edges.
    classroomPicture = makeLabel(client, "classroomPicture", QString(), QRect(0, 96, 638, 305));
    classroomPicture->setPixmap(loadPixmap(QStringLiteral("Resource/Image/Classroom.bmp"), &missingPictures));
    classroomPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    openLadybird = makeLabel(client, "openLadybird", QString(), QRect(0, 96, 300, 257));
    openLadybird->setPixmap(loadPixmap(QStringLiteral("Resource/Image/LadyOpen.bmp"), &missingPictures));
    openLadybird->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    beeArea = new PaintArea(client);
    beeArea->setObjectName(QStringLiteral("beeArea"));
    beeArea->setGeometry(340, 96, 257, 305);
    beeArea->onPaint = [this](QPainter& p) { paintBee(p); };

    questionChar = makeLabel(client, "questionChar", QString(), QRect(125, 207, 97, 96));
    questionChar->setFont(designFont(QStringLiteral("標楷體"), 96, true));
    setTextColor(questionChar, kNavy);
    questionChar->setAttribute(Qt::WA_TranslucentBackground);
    questionChar->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto staticText = [&](const char* name, int y) {
        QLabel* l = new MessageLine(client);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(272, y, 153, 29);
        l->setFont(designFont(QStringLiteral("新細明體"), 15));
        setBackground(l, Qt::white);
        setTextColor(l, kNavy);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    firstMessage = staticText("firstMessage", 304);
    secondMessage = staticText("secondMessage", 333);

    // Answer panel.
    answerPanel = new QFrame(client);
    answerPanel->setObjectName(QStringLiteral("answerPanel"));
    answerPanel->setGeometry(8, 337, 206, 64);
    answerPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    answerPanel->setLineWidth(2);
    // The colour the turning book's pictures are drawn on, so the book shows no square of its own.
    setBackground(answerPanel, kBookBackdrop);
    radicalsCaption = makeLabel(answerPanel, "radicalsCaption", QStringLiteral("倉頡字根"), QRect(6, 11, 0, 0));
    setTextColor(radicalsCaption, Qt::red);
    radicalEcho = makeLabel(answerPanel, "radicalEcho", QString(), QRect(77, 6, 124, 22));
    radicalEcho->setFont(designFont(QStringLiteral("新細明體"), 16));
    keysCaption = makeLabel(answerPanel, "keysCaption", QStringLiteral("英文按鍵"), QRect(6, 35, 0, 0));
    setTextColor(keysCaption, kNavy);
    answerBox = new QLineEdit(answerPanel);
    answerBox->setObjectName(QStringLiteral("answerBox"));
    answerBox->setGeometry(76, 30, 84, 24);
    answerBox->setMaxLength(6);
    answerBox->setCursor(Qt::PointingHandCursor);
    // The box expects key letters: a Chinese input method left on must not compose into it.
    keepInputMethodsOff(answerBox);
    answerBox->setContextMenuPolicy(Qt::NoContextMenu);
    answerBox->installEventFilter(this);
    // Pasted text is shown in upper case too, like every letter typed.
    connect(answerBox, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t == t.toUpper()) return;
        const int pos = answerBox->cursorPosition();
        answerBox->setText(t.toUpper());
        answerBox->setCursorPosition(pos);
    });
    bookArea = new PaintArea(answerPanel);
    bookArea->setObjectName(QStringLiteral("bookArea"));
    bookArea->setGeometry(165, 22, 32, 32);
    bookArea->setCursor(Qt::PointingHandCursor);
    bookArea->setToolTip(QStringLiteral("倉頡筆記"));
    bookArea->onPaint = [this](QPainter& p) { paintBook(p); };
    bookArea->onClick = [this] { showNotes(); };

    // Countdown panel.
    timePanel = new QFrame(client);
    timePanel->setObjectName(QStringLiteral("timePanel"));
    timePanel->setGeometry(468, 374, 158, 21);
    timePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    setBackground(timePanel, palette().color(QPalette::Button));
    timeLeftCaption = makeLabel(timePanel, "timeLeftCaption", QStringLiteral("剩餘時間："), QRect(6, 3, 70, 16));
    timeLeft = makeLabel(timePanel, "timeLeft", QString(), QRect(78, 3, 76, 16));
    setTextColor(timeLeft, kNavy);
    timeLeft->hide();
    timePanel->hide();

    // Exercise bar.
    exerciseBar = new QFrame(client);
    exerciseBar->setObjectName(QStringLiteral("exerciseBar"));
    exerciseBar->setGeometry(0, 0, 632, 37);
    exerciseBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    exerciseBar->setLineWidth(1);
    setBackground(exerciseBar, palette().color(QPalette::Button));
    shapeQuizButton = new QPushButton(QStringLiteral("輔助字形練習"), exerciseBar);
    shapeQuizButton->setObjectName(QStringLiteral("shapeQuizButton"));
    shapeQuizButton->setGeometry(7, 3, 86, 29);
    connect(shapeQuizButton, &QPushButton::clicked, this, &Classroom::openShapeQuiz);
    // Two lines of two, broken by hand: 礎 reaches a pixel past its cell, so wrapping would
    // leave it alone on a line.
    basicCaption = makeLabel(exerciseBar, "basicCaption", QStringLiteral("基礎\n取碼"), QRect(101, 2, 32, 32));
    basicCaption->setFont(designFont(QStringLiteral("新細明體"), 16));
    // One style for both selectors (each style is a whole copy of the desktop's); made after the
    // window's other children, so it outlives the selectors when the window goes.
    auto* dropStyle = new ListDropStyle(QApplication::style()->name());
    dropStyle->setParent(this);
    auto selector = [&](const char* name, const QRect& geo, int rows, int which) {
        auto* c = new QComboBox(exerciseBar);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(geo);
        c->setFont(designFont(QStringLiteral("Times New Roman"), 15));
        c->setMaxVisibleItems(rows);
        c->setStyle(dropStyle);
        c->setFocusPolicy(Qt::ClickFocus);
        c->installEventFilter(this);  // no change of exercise by the mouse wheel
        QPalette pal = c->palette();
        pal.setColor(QPalette::Base, kAqua);
        pal.setColor(QPalette::Button, kAqua);
        c->setPalette(pal);
        for (const auto& e : catalogue())
            if (e.selector == which) c->addItem(QString::fromUtf8(e.name));
        // The dropped list scrolls with a bar and is wide enough for the longest name.
        QAbstractItemView* list = c->view();
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        int widest = 0;
        for (int i = 0; i < c->count(); ++i)
            widest = qMax(widest, list->fontMetrics().horizontalAdvance(c->itemText(i)));
        list->setMinimumWidth(widest + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
        connect(c, &QComboBox::activated, this, [this, c] {
            if (chooseList(c)) openChosenExercise(c);
        });
        return c;
    };
    basicSelector = selector("basicSelector", QRect(136, 7, 139, 24), 7, 2);
    advancedCaption = makeLabel(exerciseBar, "advancedCaption", QStringLiteral("取碼進階"), QRect(280, 2, 32, 32));
    advancedCaption->setFont(designFont(QStringLiteral("新細明體"), 16));
    advancedCaption->setWordWrap(true);
    advancedSelector = selector("advancedSelector", QRect(314, 7, 180, 24), 8, 1);
    reviewButton = new QPushButton(QStringLiteral("錯字重溫"), exerciseBar);
    reviewButton->setObjectName(QStringLiteral("reviewButton"));
    reviewButton->setGeometry(496, 5, 69, 27);
    // A click leaves the keyboard focus where it was (the answer box), so the learner types on
    // and a Space meant as "grade" does not start the review again.
    reviewButton->setFocusPolicy(Qt::TabFocus);
    connect(reviewButton, &QPushButton::clicked, this, &Classroom::startReview);
    articleButton = new QPushButton(QStringLiteral("文章練習"), exerciseBar);
    articleButton->setObjectName(QStringLiteral("articleButton"));
    articleButton->setGeometry(565, 5, 67, 26);
    connect(articleButton, &QPushButton::clicked, this, &Classroom::openArticleWindow);
    basicSeparator = makeBevel(exerciseBar, "basicSeparator", 98);
    advancedSeparator = makeBevel(exerciseBar, "advancedSeparator", 277);
    reviewSeparator = makeBevel(exerciseBar, "reviewSeparator", 496);

    // Tool band.
    toolBand = new QFrame(client);
    toolBand->setObjectName(QStringLiteral("toolBand"));
    toolBand->setGeometry(0, 37, 632, 66);
    {
        const QPixmap band = loadPixmap(QStringLiteral("Resource/Image/Band.bmp"), &missingPictures);
        QPalette pal = toolBand->palette();
        if (!band.isNull())
            pal.setBrush(QPalette::Window, QBrush(band));
        else
            pal.setColor(QPalette::Window, palette().color(QPalette::Button));
        toolBand->setPalette(pal);
        toolBand->setAutoFillBackground(true);
    }
    toolBar = new QToolBar(toolBand);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setGeometry(8, 4, 615, 60);
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(52, 42));
    toolBar->setContentsMargins(0, 0, 0, 0);
    toolBar->setStyleSheet(QStringLiteral("QToolBar { background: transparent; border: none; spacing: 0px; }"));
    auto separator = [&](const char* name) {
        auto* s = new QWidget(toolBar);
        s->setObjectName(QLatin1String(name));
        s->setFixedSize(15, 57);
        toolBar->addWidget(s);
    };
    manualButton = toolButton("manualButton", QStringLiteral("課室手冊"), 0);
    separator("manualSeparator");
    notesButton = toolButton("notesButton", QStringLiteral("倉頡筆記"), 1);
    flowChartButton = toolButton("flowChartButton", QStringLiteral("取碼流程"), 2);
    timeLimitButton = toolButton("timeLimitButton", QStringLiteral("設定時限"), 4);
    hintButton = toolButton("hintButton", QStringLiteral("答案提示"), 5);
    shapeChartButton = toolButton("shapeChartButton", QStringLiteral("輔助字形"), 6);
    giveUpButton = toolButton("giveUpButton", QStringLiteral("放棄此題"), 7);
    scoreSheetButton = toolButton("scoreSheetButton", QStringLiteral("成績表"), 8);
    separator("leaveSeparator");
    leaveButton = toolButton("leaveButton", QStringLiteral("離開課室"), 9);
    connect(manualButton, &QToolButton::clicked, this, &Classroom::openManual);
    connect(notesButton, &QToolButton::clicked, this, &Classroom::showNotes);
    connect(flowChartButton, &QToolButton::clicked, this, &Classroom::openFlowChart);
    connect(timeLimitButton, &QToolButton::clicked, this, &Classroom::setTimeLimit);
    connect(hintButton, &QToolButton::clicked, this, &Classroom::showHintWindow);
    connect(shapeChartButton, &QToolButton::clicked, this, &Classroom::showShapeChart);
    connect(giveUpButton, &QToolButton::clicked, this, &Classroom::giveUp);
    connect(scoreSheetButton, &QToolButton::clicked, this, &Classroom::showScoreSheet);
    connect(leaveButton, &QToolButton::clicked, this, &Classroom::askToLeave);

    // Status bar.
    statusStrip = new QFrame(client);
    statusStrip->setObjectName(QStringLiteral("statusStrip"));
    statusStrip->setGeometry(0, 399, 632, 35);
    statusStrip->setFrameStyle(QFrame::Panel | QFrame::Raised);
    statusStrip->setLineWidth(1);
    setBackground(statusStrip, QColor(0, 128, 0));
    titlePicture = makeLabel(statusStrip, "titlePicture", QString(), QRect(4, 4, 130, 26));
    titlePicture->setScaledContents(true);
    titlePicture->setAttribute(Qt::WA_TranslucentBackground);
    titlePicture->setPixmap(loadPixmap(QStringLiteral("Resource/Image/Title.png"), &missingPictures));
    exerciseName = makeLabel(statusStrip, "exerciseName", QString(), QRect(216, 8, 0, 0));
    exerciseName->setFont(designFont(QStringLiteral("Times New Roman"), 16));
    setTextColor(exerciseName, kNavy);
    questionNumber = makeLabel(statusStrip, "questionNumber", QString(), QRect(359, 9, 0, 0));
    setTextColor(questionNumber, Qt::yellow);
    clockHeader = new QFrame(statusStrip);
    clockHeader->setObjectName(QStringLiteral("clockHeader"));
    clockHeader->setGeometry(416, 8, 215, 20);
    setBackground(clockHeader, palette().color(QPalette::Button));
    auto section = [&](const char* name, int x, int w) {
        QLabel* l = makeLabel(clockHeader, name, QString(), QRect(x, 0, w, 20));
        l->setFrameStyle(QFrame::Panel | QFrame::Raised);
        l->setFont(designFont(QStringLiteral("細明體"), 13));
        l->setIndent(4);
        return l;
    };
    headerDate = section("headerDate", 0, 116);
    headerTime = section("headerTime", 116, 152);

    // Timers.
    auto timer = [&](const char* name, int ms, void (Classroom::*handler)()) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, handler);
        return t;
    };
    clockTimer = timer("clockTimer", 1000, &Classroom::tickClock);
    countdownTimer = timer("countdownTimer", 1000, &Classroom::tickCountdown);
    beeTimer = timer("beeTimer", 100, &Classroom::moveBee);
    bookTimer = timer("bookTimer", 200, &Classroom::turnBookPage);
    pauseTimer = timer("pauseTimer", 1000, &Classroom::endPause);
}

// --- creation, show, close ---------------------------------------------------------------------

void Classroom::setUp() {
    Randomize();
    timeLeftCaption->hide();
    headerDate->setText(QStringLiteral("     "));
    headerTime->setText(QStringLiteral("     "));
    showLines(ExerciseSession::greeting());
    questionChar->hide();
    openLadybird->hide();
    pauseTimer->stop();
    hintButton->setEnabled(false);
    giveUpButton->setEnabled(false);
    answerBox->setEnabled(false);
    radicalEcho->clear();
    appDir = ::appDir();
    beeFrame = 1;
    beeX = 0;
    beeY = 0;
    beeUp = false;
    beeDown = true;
    loadPictures();
    musicFile = appDir + QStringLiteral("Resource/Music/CJBG.wav");
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (!musicAction->isChecked()) return;
        if (s == Qt::ApplicationActive)
            playMusic();
        else
            stopMusic();
    });
    // The application title: boxes are captioned with appTitle(); the task bar shows the caption.
    QCoreApplication::setApplicationName(appTitle());
    HelpWindow::setHelpFile(appDir + QStringLiteral("QUARB16.html"));
    clockTimer->start();
    animationsOn_ = true;
    resumeAnimations();
    // Every unreadable picture in one box, and the music if it is missing or damaged too; the
    // classroom works on without them.
    musicUsable_ = checkSound(musicFile, &missingPictures);
    reportMissing(this, missingPictures);
}

void Classroom::loadPictures() {
    auto rgb = [this](const QString& file) {
        QImage img = loadImage(QStringLiteral("Resource/Image/") + file, &missingPictures);
        return img.isNull() ? img : img.convertToFormat(QImage::Format_RGB32);
    };
    bee1Pic = rgb(QStringLiteral("Bee1.Bmp"));
    bee1Mask = rgb(QStringLiteral("BeeM1.Bmp"));
    bee2Pic = rgb(QStringLiteral("Bee2.Bmp"));
    bee2Mask = rgb(QStringLiteral("BeeM2.Bmp"));
    beeCanvas = rgb(QStringLiteral("BeeBG.Bmp"));
    beeBack = beeCanvas.isNull() ? QImage() : beeCanvas.copy();
    for (int n = 1; n <= 5; ++n) bookPics[n] = rgb(QStringLiteral("book0%1.Bmp").arg(n));
    beeWidth = bee1Pic.width();
    beeHeight = bee1Pic.height();
    beeDrawn = QRect();
    // The canvas covers the whole area: nothing under it needs painting first.
    beeArea->setAttribute(Qt::WA_OpaquePaintEvent,
                            QRect(QPoint(0, 0), beeCanvas.size()).contains(QRect(QPoint(0, 0), beeArea->size())));
}

void Classroom::rememberStartFolder() {
    saveDir = QDir::currentPath();
    if (recordWindow) recordWindow->setSaveDir(saveDir);
}

void Classroom::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!shownOnce_) {
        shownOnce_ = true;
        rememberStartFolder();
    }
    resumeAnimations();
}

void Classroom::hideEvent(QHideEvent* e) {
    QMainWindow::hideEvent(e);
    pauseAnimations();
}

void Classroom::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    const bool wasMinimized = static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized;
    if (isMinimized())
        pauseAnimations();
    else if (wasMinimized)
        resumeAnimations();
}

bool Classroom::animationsRunning() const { return beeTimer->isActive() || bookTimer->isActive(); }

void Classroom::resumeAnimations() {
    // Nobody sees a hidden or minimised classroom: its animations would only cost wake-ups.
    if (!animationsOn_ || !isVisible() || isMinimized()) return;
    if (!beeTimer->isActive()) beeTimer->start();
    if (!bookTimer->isActive()) bookTimer->start();
}

void Classroom::pauseAnimations() {
    beeTimer->stop();
    bookTimer->stop();
}

void Classroom::shutDown() {
    stopMusic();
    animationsOn_ = false;
    pauseAnimations();
    bee1Pic = bee1Mask = bee2Pic = bee2Mask = beeCanvas = beeBack = QImage();
    for (auto& b : bookPics) b = QImage();
    // Closing the classroom ends the program: no other window may keep it alive.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->hide();
}

void Classroom::closeEvent(QCloseEvent* e) {
    shutDown();
    QMainWindow::closeEvent(e);
}

void Classroom::askToLeave() {
    if (askOkCancel(this, QStringLiteral("老師再見"), QStringLiteral("下課回家嗎？"))) {
        stopMusic();
        close();
    } else {
        focusAnswer();
    }
}

// --- clock, options, music, help -----------------------------------------------------------

void Classroom::tickClock() {
    if (!showClockAction->isChecked()) {
        clockHeader->hide();
        return;
    }
    clockHeader->show();
    headerTime->setText(longTimeText(QTime::currentTime()));
    const QDate d = QDate::currentDate();
    headerDate->setText(QStringLiteral("%1年 %2月 %3日").arg(d.year()).arg(d.month()).arg(d.day()));
}

QString Classroom::clockDate() const { return headerDate->text(); }
QString Classroom::clockTime() const { return headerTime->text(); }

void Classroom::toggleMusic() {
    musicAction->setChecked(!musicAction->isChecked());
    if (musicAction->isChecked())
        playMusic();
    else
        stopMusic();
    focusAnswer();
}

void Classroom::toggleKeyLetters() {
    showKeysAction->setChecked(!showKeysAction->isChecked());
    QPalette pal = answerBox->palette();
    pal.setColor(QPalette::Text, showKeysAction->isChecked() ? palette().color(QPalette::Text) : QColor(Qt::white));
    answerBox->setPalette(pal);
    focusAnswer();
}

void Classroom::toggleRadicals() {
    showRadicalsAction->setChecked(!showRadicalsAction->isChecked());
    radicalsCaption->setVisible(showRadicalsAction->isChecked());
    radicalEcho->setVisible(showRadicalsAction->isChecked());
    focusAnswer();
}

void Classroom::toggleClock() {
    showClockAction->setChecked(!showClockAction->isChecked());
    focusAnswer();
}

void Classroom::playMusic() {
    musicPlaying_ = true;
    // A fresh player every time, so each return to the classroom starts the tune from its
    // beginning: one player stopped and started again falls silent for good after a few rounds
    // on some sound servers.
    dropMusic();
    if (!musicUsable_) return;
    music_ = new QSoundEffect(this);
    music_->setSource(QUrl::fromLocalFile(musicFile));
    music_->setLoopCount(QSoundEffect::Infinite);
    music_->play();
}

void Classroom::stopMusic() {
    musicPlaying_ = false;
    dropMusic();
}

void Classroom::dropMusic() {
    if (!music_) return;
    music_->stop();
    delete music_;
    music_ = nullptr;
}

void Classroom::showHelpContents() {
    HelpWindow::showTopic(QStringLiteral("mainmenu"), this);
    focusAnswer();
}

void Classroom::showNotes() {
    HelpWindow::showTopic(QStringLiteral("menuitem3"), this);
    focusAnswer();
}

// --- other windows --------------------------------------------------------------------------

void Classroom::openManual() {
    openOnDemand(manual, this);
    focusAnswer();
}

void Classroom::openFlowChart() {
    openOnDemand(flowChart, this);
    focusAnswer();
}

void Classroom::openAbout() { openOnDemand(aboutBox, this); }
void Classroom::openShapeQuiz() { openOnDemand(shapeQuiz, this); }
void Classroom::openArticleWindow() {
    if (!articleWindow) articleWindow = new ArticleWindow(this, &articleTime_);
    openOnDemand(articleWindow, this);
}

void Classroom::showShapeChart() {
    if (!shapeChart) shapeChart = new ShapeChart;
    shapeChart->show();
    shapeChart->raise();
    activateWindow();
    focusAnswer();
}

void Classroom::showHintWindow() {
    if (!hintWindow) hintWindow = new HintWindow;
    hintWindow->show();
    hintWindow->raise();
    activateWindow();
    focusAnswer();
}

void Classroom::focusAnswer() {
    if (answerBox->isEnabled()) answerBox->setFocus();
}

// --- question flow ----------------------------------------------------------------------------

void Classroom::connectSession() {
    // The session decides; the classroom keeps the record window, the timers and the sheet in step.
    connect(&session_, &ExerciseSession::missedItem, this, [](const QByteArray& item) {
        if (recordWindow) recordWindow->appendWrong(item);
    });
    connect(&session_, &ExerciseSession::listFinished, this, [this] {
        if (askYesNo(this, QStringLiteral("你已完成了這個練習"), QStringLiteral("想看看成績單嗎？"))) showScoreSheet();
    });
    connect(&session_, &ExerciseSession::timeUp, this, [this] {
        timeLeft->setText(QStringLiteral("時間夠了"));
        showScoreSheet();
    });
    // Every new limit starts the timer over: its first tick comes a whole second later.
    connect(&session_, &ExerciseSession::countdownStarted, countdownTimer, qOverload<>(&QTimer::start));
    connect(&session_, &ExerciseSession::countdownStopped, countdownTimer, &QTimer::stop);
    connect(&session_, &ExerciseSession::randomModeChanged, randomModeAction, &QAction::setChecked);
}

void Classroom::showQuestionChar() { questionChar->setText(big5::decode(session_.questionChar())); }

void Classroom::showFirstLine(const QString& text) {
    firstMessage->setText(text);
    // A first line too long for two lines grows upwards into the bubble, clear of the second.
    auto* box = static_cast<MessageLine*>(firstMessage);
    const int extra = qMax(0, box->lineCount() - 2) * box->lineStep();
    firstMessage->setGeometry(272, 304 - extra, 153, 29 + extra);
}

void Classroom::showExerciseName(const QString& name) {
    exerciseName->setText(name);
    // A long name moves left, towards the title picture, rather than run into the question number.
    // When even that is not enough (a question number of many digits), it takes a smaller face.
    const int left = titlePicture->geometry().right() + 4;
    const int room = questionNumber->x() - 4 - left;
    int px = 16;
    exerciseName->setFont(designFont(QStringLiteral("Times New Roman"), px));
    exerciseName->adjustSize();
    while (exerciseName->width() > room && px > 11) {
        exerciseName->setFont(designFont(QStringLiteral("Times New Roman"), --px));
        exerciseName->adjustSize();
    }
    const int x = qMin(216, questionNumber->x() - 4 - exerciseName->width());
    exerciseName->move(qMax(left, x), 8 + (16 - px) / 2);
}

void Classroom::showQuestionNumber(int n) {
    questionNumber->setText(QStringLiteral("第%1題").arg(n));
    questionNumber->adjustSize();
    // Its place unless a long number needs more room: then it grows leftwards, clear of the clock,
    // and the exercise name makes way.
    questionNumber->move(qMin(359, clockHeader->x() - 4 - questionNumber->width()), 9);
    questionNumber->show();
    showExerciseName(exerciseName->text());
}

void Classroom::showLines(const ExerciseSession::Lines& lines) {
    showFirstLine(lines.first);
    secondMessage->setText(lines.second);
}

bool Classroom::chooseList(QComboBox* sender) {
    const int which = sender == basicSelector ? 2 : 1;
    const int index = sender->currentIndex();
    const int n = listFor(which, index);
    if (index < 0 || n == 0 || !recordWindow) return false;
    ExList& chosen = recordWindow->exerciseList(n);
    auto undo = [&] { sender->setCurrentIndex(which == 2 ? lastBasicIndex : lastAdvancedIndex); };
    if (n == 18 && chosen.count() == 0) {
        const QString path = appDir + QStringLiteral("Resource/Data/exall.dta");
        QString error, cut;
        if (!loadItemsFile(path, chosen, &error, &cut)) {
            errorBox(this, error);
            undo();
            return false;
        }
        if (!cut.isEmpty()) warningBox(this, cut);
        if (chosen.count() == 0) {
            // Nothing to ask: keep the exercise in force rather than open an empty one.
            warningBox(this, QStringLiteral("檔案 %1 沒有任何練習題目！").arg(QDir::toNativeSeparators(path)));
            undo();
            return false;
        }
    }
    const ExerciseSession::Step step = session_.chooseList(&chosen);
    if (step.kind == ExerciseSession::Step::AtRandom) {
        questionNumber->clear();
        questionNumber->hide();
    } else {
        showQuestionNumber(step.number);
    }
    showQuestionChar();
    (which == 2 ? lastBasicIndex : lastAdvancedIndex) = index;
    return true;
}

void Classroom::openChosenExercise(QComboBox* sender) {
    const QString name = sender->currentText();
    answerBox->setEnabled(true);
    beginExercise(name);
    hintButton->setEnabled(true);
    giveUpButton->setEnabled(true);
    answerBox->setFocus();
}

void Classroom::beginExercise(const QString& name) {
    showExerciseName(name);
    // The list read from exall.dta can never be finished: it is asked at random.
    const bool endless = recordWindow && session_.activeList() == &recordWindow->exerciseList(18);
    const ExerciseSession::Lines opening = session_.beginExercise(endless);
    timePanel->hide();
    showLines(opening);
    answerBox->clear();
    radicalEcho->clear();
    openLadybird->show();
    questionChar->show();
}

void Classroom::endPause() {
    pauseTimer->stop();
    openLadybird->show();
    questionChar->show();
    nextQuestion();
}

void Classroom::nextQuestion() {
    const ExerciseSession::Step step = session_.nextQuestion();
    showQuestionChar();
    answerBox->clear();
    switch (step.kind) {
    case ExerciseSession::Step::AtRandom:
        questionNumber->clear();
        questionNumber->hide();
        break;
    case ExerciseSession::Step::InOrder:
        showQuestionNumber(step.number);
        answerBox->setFocus();
        break;
    case ExerciseSession::Step::Restarted:
        answerBox->setFocus();
        timeLeft->setText(QStringLiteral("停止計時"));
        break;
    }
}

void Classroom::toggleRandomMode() {
    randomModeAction->setChecked(!randomModeAction->isChecked());
    session_.setRandomMode(randomModeAction->isChecked());
    focusAnswer();
}

// --- answer entry and grading ------------------------------------------------------------------

bool Classroom::eventFilter(QObject* watched, QEvent* event) {
    // A turn of the mouse wheel over a selector must not change the exercise: that would reset
    // the counters and end a time limit without a word. Only a click and a choice do.
    if (event->type() == QEvent::Wheel && qobject_cast<QComboBox*>(watched)) return true;
    if (watched != answerBox) return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // The handlers see Windows virtual-key codes, so a modifier or function key never
        // arrives as Enter or Space.
        int vk = virtualKeyOf(ke->key());
        gradeOnEnter(vk, ke->modifiers());
        if (isEditingKey(ke)) return false;  // no pasting, no shortcuts of the box's own
        // The character of the key, when it types one: chords with Ctrl, Alt or Meta type nothing.
        const QString text = ke->text();
        const bool chord = ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        char c = 0;
        if (ke->key() == Qt::Key_Backspace)
            c = 8;
        else if (!chord && text.size() == 1 && text[0].unicode() < 128)
            c = char(text[0].unicode());
        filterLetter(c);
        if (c == 0) return true;
        if (c == 8) return false;
        answerBox->insert(QString(QChar(c).toUpper()));
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(event);
        int vk = virtualKeyOf(ke->key());
        echoRadicals(vk, ke->modifiers());
        return false;
    }
    if (event->type() == QEvent::InputMethod) {
        // Text an input method commits all the same goes through the letter filter, letter by
        // letter, so no Chinese character or blank gets into the box.
        for (QChar ch : static_cast<QInputMethodEvent*>(event)->commitString()) {
            char c = ch.unicode() < 128 ? char(ch.unicode()) : 0;
            filterLetter(c);
            if (c != 0 && c != 8) answerBox->insert(QString(QChar(c).toUpper()));
        }
        int none = 0;
        echoRadicals(none, Qt::NoModifier);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Classroom::gradeOnEnter(int& key, Qt::KeyboardModifiers) {
    if (key == 13 || key == 32) grade();
}

void Classroom::filterLetter(char& key) {
    const bool letter = (key >= 'A' && key <= 'Y') || (key >= 'a' && key <= 'y');
    if (key != 8 && !letter) key = 0;
}

void Classroom::echoRadicals(int&, Qt::KeyboardModifiers) {
    radicalEcho->setText(big5::decode(lettersToRadicals(big5::encode(answerBox->text()))));
}

void Classroom::grade() {
    const ExerciseSession::Grade g = session_.grade(big5::encode(answerBox->text()));
    showLines(g.lines);
    if (!g.right) {
        answerBox->selectAll();
        return;
    }
    radicalEcho->clear();
    answerBox->clear();
    questionChar->hide();
    openLadybird->hide();
    pauseTimer->start();
}

// --- hints and giving up --------------------------------------------------------------------

void Classroom::giveUp() {
    if (!answerBox->isEnabled()) return;
    session_.giveUp();
    questionChar->hide();
    openLadybird->hide();
    if (!pauseTimer->isActive()) pauseTimer->start();
    answerBox->setFocus();
}

// --- time limit and score sheet -----------------------------------------------------------------

void Classroom::setTimeLimit() {
    const std::optional<QString> answer =
        prompter().getText(this, QStringLiteral("請輸入測驗時限"),
                           QStringLiteral("你需要多少分鐘？  輸入０可終止計時！"), QStringLiteral("0"));
    const bool ok = answer.has_value();
    const TimeLimitEntry entry = readTimeLimit(ok ? *answer : QStringLiteral("0"), ok);
    for (const QString& w : entry.warnings) warningBox(this, w);
    if (entry.action == TimeLimitEntry::Start) {
        session_.startTimeLimit(entry.minutes);
        timeLeftCaption->show();
        timeLeft->clear();
        timeLeft->show();
    } else if (entry.action == TimeLimitEntry::Stop) {
        session_.stopTimeLimit();
        timeLeftCaption->hide();
        timeLeft->hide();
    }
    timePanel->setVisible(countdownTimer->isActive());
    focusAnswer();
}

void Classroom::tickCountdown() {
    // At the time-up the session has already said so, and the sheet has been shown.
    const QString left = session_.tick();
    if (!left.isNull()) timeLeft->setText(left);
}

void Classroom::showScoreSheet() {
    const ExerciseSession::ScoreFigures figures = session_.score();
    if (!figures.any) {
        infoBox(this, QStringLiteral("沒有成績可以公佈！"));
        focusAnswer();
        return;
    }
    if (!scoreSheet) scoreSheet = new ScoreSheet;
    scoreSheet->showFigures(figures);
    // Looking at the sheet ends the countdown for good.
    session_.stopCountdown();
    prompter().exec(scoreSheet);
    focusAnswer();
}

// --- the record and its review --------------------------------------------------------------

void Classroom::startReview() {
    const auto step = recordWindow ? session_.startReview(&recordWindow->missedItems) : std::nullopt;
    if (!step) {
        warningBox(this, QStringLiteral("沒有錯字記錄！"));
        return;
    }
    if (step->kind == ExerciseSession::Step::AtRandom)
        questionNumber->clear();
    else
        showQuestionNumber(step->number);  // random mode may have hidden it
    showQuestionChar();
    beginExercise(reviewButton->text());
}

void Classroom::viewRecord() {
    if (!recordWindow) return;
    prompter().exec(recordWindow);
}

void Classroom::clearRecord() {
    if (!recordWindow) return;
    recordWindow->clearWrong();
    recordWindow->resetClassroomExercise();
}

void Classroom::returnToFirstExercise(ExList& first) {
    session_.returnTo(&first);
    showQuestionChar();
    {
        // Chosen by the program: no handler of the selectors runs.
        const QSignalBlocker b1(advancedSelector), b2(basicSelector);
        advancedSelector->setCurrentIndex(0);
        basicSelector->setCurrentIndex(0);
    }
    lastAdvancedIndex = lastBasicIndex = 0;
    showExerciseName(basicSelector->itemText(0));
    showQuestionNumber(1);
}

// --- animations -----------------------------------------------------------------------------

QRect Classroom::beeInk() {
    const qint64 keys[4] = {bee1Pic.cacheKey(), bee1Mask.cacheKey(), bee2Pic.cacheKey(), bee2Mask.cacheKey()};
    if (std::equal(keys, keys + 4, beeInkKeys_)) return beeInk_;
    std::copy(keys, keys + 4, beeInkKeys_);
    // The mask is ANDed and the picture ORed in: where the mask is white and the picture black,
    // the canvas stays as it was.
    QRect ink;
    for (const auto& [mask, pic] : {std::pair(&bee1Mask, &bee1Pic), std::pair(&bee2Mask, &bee2Pic)}) {
        for (int y = 0; y < qMin(mask->height(), pic->height()); ++y) {
            const auto* m = reinterpret_cast<const QRgb*>(mask->constScanLine(y));
            const auto* c = reinterpret_cast<const QRgb*>(pic->constScanLine(y));
            for (int x = 0; x < qMin(mask->width(), pic->width()); ++x)
                if ((m[x] & 0xffffff) != 0xffffff || (c[x] & 0xffffff) != 0) ink |= QRect(x, y, 1, 1);
        }
    }
    beeInk_ = ink;
    return ink;
}

void Classroom::moveBee() {
    if (beeFrame == 1) {
        if (Random(2) == 0) {
            beeUp = true;
            beeDown = false;
        } else {
            beeUp = false;
            beeDown = true;
        }
        if (beeUp) {
            if (beeY <= 0) {
                beeUp = false;
                beeDown = true;
            } else {
                --beeY;
            }
        }
        if (beeDown) {
            if (beeY >= 40) {
                beeUp = true;
                beeDown = false;
            } else {
                ++beeY;
            }
        }
    }
    // Only the bee's old and new places change: put the backdrop back where it was, then mask the
    // frame in where it is now. The canvas ends as the backdrop with one bee on it, as if it had
    // been drawn afresh.
    const QRect before = beeDrawn;
    if (!beeCanvas.isNull() && !beeBack.isNull()) {
        QPainter p(&beeCanvas);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        if (!beeDrawn.isEmpty()) p.drawImage(beeDrawn.topLeft(), beeBack, beeDrawn);
        beeDrawn = QRect();
        const QImage& mask = beeFrame == 1 ? bee1Mask : bee2Mask;
        const QImage& pic = beeFrame == 1 ? bee1Pic : bee2Pic;
        if (!mask.isNull() && !pic.isNull()) {
            const QRect src = beeInk() & QRect(0, 0, beeWidth, beeHeight);
            const QPoint at = QPoint(beeX, beeY) + src.topLeft();
            p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            p.drawImage(at, mask, src);
            p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            p.drawImage(at, pic, src);
            beeDrawn = QRect(at, src.size()) & beeCanvas.rect() & beeBack.rect();
        }
    }
    const QRect changed = before | beeDrawn;
    if (!changed.isEmpty()) beeArea->update(changed);
    if (++beeFrame > 2) beeFrame = 1;
}

void Classroom::paintBee(QPainter& p) {
    if (beeCanvas.isNull()) return;
    p.drawImage(QPoint(0, 0), beeCanvas, QRect(QPoint(0, 0), beeArea->size()));
}

void Classroom::turnBookPage() {
    // The area paints the frame at bookFrame: move on to the next one and let it be drawn with
    // the bee's change, in one pass.
    if (++bookFrame > 5) bookFrame = 1;
    bookArea->update();
}

void Classroom::paintBook(QPainter& p) {
    const QImage& pic = bookPics[bookFrame];
    if (pic.isNull()) return;
    p.drawImage(QPoint(0, 0), pic, QRect(0, 0, 32, 32));
}
