// SPDX-License-Identifier: GPL-3.0-or-later
// The classroom's widgets: menus, selector row, toolbar, scene, message bubble, answer and
// countdown panels, status bar and timers, each built in its place.
#include "windows/Classroom.h"

#include "data/Lists.h"
#include "windows/ClassroomScene.h"
#include "windows/Colours.h"
#include "windows/Fonts.h"
#include "windows/KeyLetterBox.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"
#include "windows/SpacedLabel.h"
#include "windows/WindowParts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace {

// A label in the face of its parent, whose own font, if any, is set after it is placed.
QLabel* placeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geo) {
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

// A selector's caption: two lines of two characters in a 32-pixel square, lines 16 pixels apart;
// the face a pixel smaller than the lines so they do not touch.
SpacedLabel* captionSquare(QWidget* parent, const char* name, const QString& text, int x) {
    auto* l = new SpacedLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setText(text);
    l->setGeometry(x, 2, 32, 32);
    l->setFont(Faces::ming(15));
    l->setLineStep(16);
    l->setAccessibleName(QString(text).remove(QLatin1Char('\n')));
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

}  // namespace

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
    b->setAccessibleName(caption);
    // Reached with Tab; a click leaves the focus in the answer box.
    b->setFocusPolicy(Qt::TabFocus);
    const QString n = QStringLiteral("%1").arg(image, 2, 10, QLatin1Char('0'));
    QIcon icon;
    const QPixmap grey = loadPixmap(QStringLiteral("Resource/Image/ToolGrey%1.png").arg(n), &missingPictures_);
    const QPixmap hot = loadPixmap(QStringLiteral("Resource/Image/ToolHot%1.png").arg(n), &missingPictures_);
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
    auto item = [&](QMenu* m, const char* name, const QString& text, void (Classroom::*handler)()) {
        QAction* a = m->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // An option with a mark: the item sets the option to its new mark.
    auto option = [&](QMenu* m, const char* name, const QString& text, void (Classroom::*setter)(bool), bool on) {
        QAction* a = m->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        a->setChecked(on);
        connect(a, &QAction::toggled, this, setter);
        return a;
    };
    fileMenu = menu("fileMenu", QStringLiteral("檔案[&F]"));
    quitAction = item(fileMenu, "quitAction", QStringLiteral("結束[&C]"), &Classroom::askToLeave);
    optionsMenu = menu("optionsMenu", QStringLiteral("環境選項[&O]"));
    musicAction = option(optionsMenu, "musicAction", QStringLiteral("音效[&S]"), &Classroom::setMusic, true);
    showKeysAction = option(optionsMenu, "showKeysAction", QStringLiteral("顯示英文輸入鍵[&E]"), &Classroom::setKeyLettersShown, true);
    showRadicalsAction = option(optionsMenu, "showRadicalsAction", QStringLiteral("顯示倉頡字根[&C]"), &Classroom::setRadicalsShown, true);
    showClockAction = option(optionsMenu, "showClockAction", QStringLiteral("顯示日期及時間[&N]"), &Classroom::setClockShown, true);
    exerciseMenu = menu("exerciseMenu", QStringLiteral("練習選項[&E]"));
    setTimeLimitAction = item(exerciseMenu, "setTimeLimitAction", QStringLiteral("設定時限[&T]"), &Classroom::setTimeLimit);
    setTimeLimitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    giveUpAction = item(exerciseMenu, "giveUpAction", QStringLiteral("放棄此題[&G]"), &Classroom::giveUp);
    giveUpAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    scoreSheetAction = item(exerciseMenu, "scoreSheetAction", QStringLiteral("看成績表[&L]"), &Classroom::showScoreSheet);
    scoreSheetAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    randomModeAction = option(exerciseMenu, "randomModeAction", QStringLiteral("隨機出題[&R]"), &Classroom::setRandomMode, false);
    reviewMenu = menu("reviewMenu", QStringLiteral("錯字重溫[&W]"));
    startReviewAction = item(reviewMenu, "startReviewAction", QStringLiteral("開始練習[&S]"), &Classroom::startReview);
    startReviewAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    viewRecordAction = item(reviewMenu, "viewRecordAction", QStringLiteral("檢視錯字記錄[&V]"), &Classroom::viewRecord);
    viewRecordAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    clearRecordAction = item(reviewMenu, "clearRecordAction", QStringLiteral("清除錯字記錄[&C]"), &Classroom::clearRecord);
    toolsMenu = menu("toolsMenu", QStringLiteral("工具[&T]"));
    manualAction = item(toolsMenu, "manualAction", QStringLiteral("課室手冊[&C]"), &Classroom::openManual);
    notesAction = item(toolsMenu, "notesAction", QStringLiteral("倉頡筆記[&N]"), &Classroom::showNotes);
    flowChartAction = item(toolsMenu, "flowChartAction", QStringLiteral("取碼流程[&F]"), &Classroom::openFlowChart);
    hintAction = item(toolsMenu, "hintAction", QStringLiteral("答案提示[&H]"), &Classroom::showHintWindow);
    hintAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    shapeChartAction = item(toolsMenu, "shapeChartAction", QStringLiteral("輔助字形[&A]"), &Classroom::showShapeChart);
    lookupAction = item(toolsMenu, "lookupAction", QStringLiteral("查碼[&L]"), &Classroom::openLookup);
    lookupAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    helpMenu = menu("helpMenu", QStringLiteral("輔助說明[&H]"));
    helpContentsAction = item(helpMenu, "helpContentsAction", QStringLiteral("內容[&C]"), &Classroom::showHelpContents);
    aboutAction = item(helpMenu, "aboutAction", QStringLiteral("關於星橋字塾[&A]"), &Classroom::openAbout);
}

void Classroom::buildWindow() {
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(632, 434);
    setCentralWidget(client);
    scene_ = new ClassroomScene(this);

    // The classroom picture first, so the bars and panels lie over its edges.
    buildScene();
    buildMessageBubble();
    buildAnswerPanel();
    buildTimePanel();
    buildSelectorRow();
    buildToolBar();
    buildStatusBar();
    buildTimers();
}

namespace {
const QString kClassroomPicture = QStringLiteral("Resource/Image/Classroom.bmp");
const QString kLadybirdPicture = QStringLiteral("Resource/Image/LadyOpen.bmp");
const QString kBandPicture = QStringLiteral("Resource/Image/Band.bmp");
}  // namespace

QStringList Classroom::largestPictures() {
    return {kClassroomPicture, kLadybirdPicture, ClassroomScene::beeBackdropPicture(), kBandPicture};
}

// The classroom picture and what lies on it: the open ladybird, the bee and the question character.
void Classroom::buildScene() {
    classroomPicture = placeLabel(client, "classroomPicture", QString(), QRect(0, 96, 638, 305));
    classroomPicture->setPixmap(loadPixmap(kClassroomPicture, &missingPictures_));
    classroomPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    openLadybird = placeLabel(client, "openLadybird", QString(), QRect(0, 96, 300, 257));
    openLadybird->setPixmap(loadPixmap(kLadybirdPicture, &missingPictures_));
    openLadybird->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    scene_->buildBeeArea(client);

    questionChar = placeLabel(client, "questionChar", QString(), QRect(125, 207, 97, 96));
    questionChar->setFont(Faces::kai(96, true));
    setTextColour(questionChar, Colours::navy);
    questionChar->setAttribute(Qt::WA_TranslucentBackground);
    questionChar->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A double-click or the character's own menu looks it up; the label never takes the focus.
    questionChar->setToolTip(QStringLiteral("按兩下查這個字的倉頡碼"));
    questionChar->installEventFilter(this);
    questionChar->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* lookUp = new QAction(QStringLiteral("查碼[&L]"), questionChar);
    lookUp->setObjectName(QStringLiteral("questionLookupAction"));
    connect(lookUp, &QAction::triggered, this, &Classroom::lookUpQuestion);
    questionChar->addAction(lookUp);
}

// The two message lines of the speech bubble.
void Classroom::buildMessageBubble() {
    auto staticText = [&](const char* name, int y) {
        auto* l = new SpacedLabel(client);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(272, y, 153, 29);
        l->setFont(Faces::ming(15));
        setGround(l, Qt::white);
        setTextColour(l, Colours::navy);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    firstMessage = staticText("firstMessage", 304);
    secondMessage = staticText("secondMessage", 333);
}

// Answer panel: the radicals typed so far, the answer box and the turning book.
void Classroom::buildAnswerPanel() {
    answerPanel = new QFrame(client);
    answerPanel->setObjectName(QStringLiteral("answerPanel"));
    answerPanel->setGeometry(8, 337, 206, 64);
    answerPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    answerPanel->setLineWidth(2);
    // The colour the turning book's pictures are drawn on, so the book shows no square of its own.
    setGround(answerPanel, kBookBackdrop);
    radicalsCaption = placeLabel(answerPanel, "radicalsCaption", QStringLiteral("倉頡字根"), QRect(6, 11, 0, 0));
    setTextColour(radicalsCaption, Qt::red);
    radicalEcho = placeLabel(answerPanel, "radicalEcho", QString(), QRect(77, 6, 124, 22));
    radicalEcho->setFont(Faces::ming(16));
    keysCaption = placeLabel(answerPanel, "keysCaption", QStringLiteral("英文按鍵"), QRect(6, 35, 0, 0));
    setTextColour(keysCaption, Colours::navy);
    answerBox = new KeyLetterBox(answerPanel);
    answerBox->setObjectName(QStringLiteral("answerBox"));
    answerBox->setGeometry(76, 30, 84, 24);
    answerBox->setMaxLength(6);
    keysCaption->setBuddy(answerBox);
    answerBox->setAccessibleName(QStringLiteral("英文按鍵"));
    answerBox->setAccessibleDescription(QStringLiteral("輸入題目字的倉頡碼，按 Enter 或空白鍵核對"));
    answerBox->setCursor(Qt::PointingHandCursor);
    answerBox->setContextMenuPolicy(Qt::NoContextMenu);
    connect(answerBox, &KeyLetterBox::submitted, this, &Classroom::grade);
    connect(answerBox, &KeyLetterBox::lettersChanged, this, &Classroom::echoRadicals);
    scene_->buildBookArea(answerPanel, [this] { showNotes(); });
}

// Countdown panel.
void Classroom::buildTimePanel() {
    timePanel = new QFrame(client);
    timePanel->setObjectName(QStringLiteral("timePanel"));
    timePanel->setGeometry(468, 374, 158, 21);
    timePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    setGround(timePanel, palette().color(QPalette::Button));
    timeLeftCaption = placeLabel(timePanel, "timeLeftCaption", QStringLiteral("剩餘時間："), QRect(6, 3, 70, 16));
    timeLeft = placeLabel(timePanel, "timeLeft", QString(), QRect(78, 3, 76, 16));
    setTextColour(timeLeft, Colours::navy);
    timeLeft->hide();
    timePanel->hide();
}

// Exercise bar: the shape quiz, the two selectors, the review and the article exercise.
void Classroom::buildSelectorRow() {
    exerciseBar = new QFrame(client);
    exerciseBar->setObjectName(QStringLiteral("exerciseBar"));
    exerciseBar->setGeometry(0, 0, 632, 37);
    exerciseBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    exerciseBar->setLineWidth(1);
    setGround(exerciseBar, palette().color(QPalette::Button));
    shapeQuizButton = new QPushButton(QStringLiteral("輔助字形練習"), exerciseBar);
    shapeQuizButton->setObjectName(QStringLiteral("shapeQuizButton"));
    shapeQuizButton->setGeometry(7, 3, 86, 29);
    connect(shapeQuizButton, &QPushButton::clicked, this, &Classroom::openShapeQuiz);
    // Two lines of two, broken by hand: 礎 reaches a pixel past its cell, so wrapping would
    // leave it alone on a line.
    basicCaption = captionSquare(exerciseBar, "basicCaption", QStringLiteral("基礎\n取碼"), 101);
    // One style for both selectors (each style is a whole copy of the desktop's); made after the
    // window's other children, so it outlives the selectors when the window goes.
    auto* dropStyle = new ListDropStyle(QApplication::style()->name());
    dropStyle->setParent(this);
    auto selector = [&](const char* name, const QString& title, const QKeySequence& key, const QRect& geo, int rows,
                        Selector which) {
        auto* c = new QComboBox(exerciseBar);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(geo);
        c->setFont(Faces::latin(15));
        c->setMaxVisibleItems(rows);
        c->setStyle(dropStyle);
        c->setFocusPolicy(Qt::StrongFocus);
        c->setAccessibleName(title);
        // A key of its own puts the focus there with the list open; choosing goes on as a click does.
        auto* reach = new QShortcut(key, this);
        reach->setObjectName(QLatin1String(name) + QStringLiteral("Key"));
        connect(reach, &QShortcut::activated, c, [this, c] {
            // Reaching the selector refreshes its weak-character entry; one that has the focus
            // already is refreshed here.
            if (c == advancedSelector && c->hasFocus()) refreshWeakChoice();
            c->setFocus(Qt::ShortcutFocusReason);
            c->showPopup();
        });
        c->installEventFilter(this);  // no change of exercise by the mouse wheel
        QPalette pal = c->palette();
        pal.setColor(QPalette::Base, Colours::aqua);
        pal.setColor(QPalette::Button, Colours::aqua);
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
        connect(c, &QComboBox::activated, this, [this, which] {
            if (chooseList(which)) openChosenExercise(which);
            // A choice refused (nothing due, a list that cannot be read) leaves the question in
            // force, and the learner's next letters are its answer.
            else focusAnswer();
        });
        return c;
    };
    basicSelector = selector("basicSelector", QStringLiteral("基礎取碼"), QKeySequence(Qt::CTRL | Qt::Key_1), QRect(136, 7, 139, 24), 7, Selector::Basic);
    advancedCaption = captionSquare(exerciseBar, "advancedCaption", QStringLiteral("取碼進階"), 280);
    basicCaption->setBuddy(basicSelector);
    advancedSelector = selector("advancedSelector", QStringLiteral("取碼進階"), QKeySequence(Qt::CTRL | Qt::Key_2), QRect(314, 7, 180, 24), 8, Selector::Advanced);
    // On Linux a screen reader names a selector by its label, not by its own name (that would be
    // the exercise on show).
    advancedCaption->setBuddy(advancedSelector);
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
}

// Tool band.
void Classroom::buildToolBar() {
    toolBand = new QFrame(client);
    toolBand->setObjectName(QStringLiteral("toolBand"));
    toolBand->setGeometry(0, 37, 632, 66);
    {
        const QPixmap band = loadPixmap(kBandPicture, &missingPictures_);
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
}

// Status bar: title, exercise name, question number and the clock.
void Classroom::buildStatusBar() {
    statusStrip = new QFrame(client);
    statusStrip->setObjectName(QStringLiteral("statusStrip"));
    statusStrip->setGeometry(0, 399, 632, 35);
    statusStrip->setFrameStyle(QFrame::Panel | QFrame::Raised);
    statusStrip->setLineWidth(1);
    setGround(statusStrip, Colours::green);
    titlePicture = placeLabel(statusStrip, "titlePicture", QString(), QRect(4, 4, 130, 26));
    titlePicture->setScaledContents(true);
    titlePicture->setAttribute(Qt::WA_TranslucentBackground);
    titlePicture->setPixmap(loadPixmap(QStringLiteral("Resource/Image/Title.png"), &missingPictures_));
    exerciseName = placeLabel(statusStrip, "exerciseName", QString(), QRect(216, 8, 0, 0));
    exerciseName->setFont(Faces::latin(16));
    setTextColour(exerciseName, Colours::navy);
    questionNumber = placeLabel(statusStrip, "questionNumber", QString(), QRect(359, 9, 0, 0));
    setTextColour(questionNumber, Qt::yellow);
    clockHeader = scene_->buildClock(statusStrip);
}

// Timers.
void Classroom::buildTimers() {
    auto timer = [&](const char* name, int ms, void (Classroom::*handler)()) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, handler);
        return t;
    };
    scene_->buildTimers();
    countdownTimer = timer("countdownTimer", 1000, &Classroom::tickCountdown);
    pauseTimer = timer("pauseTimer", 1000, &Classroom::endPause);
}
