// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ShapeQuiz.h"

#include "history/History.h"
#include <QSettings>

#include "core/Big5.h"
#include "core/Grading.h"
#include "core/Random.h"
#include "windows/Colours.h"
#include "windows/DesignPalette.h"
#include "windows/Fonts.h"
#include "windows/HelpWindow.h"
#include "windows/KeyLetterBox.h"
#include "windows/Pictures.h"
#include "windows/Placement.h"
#include "windows/Prompter.h"
#include "windows/WindowParts.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// A picture label; an empty label (the parent shows through) when the file is missing.
QLabel* makeImage(QWidget* parent, const char* name, const QRect& geometry, const QPixmap& pixmap) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    // The label stretches its picture to its own rectangle, so the race can resize the shark
    // through setGeometry alone, without loading another picture.
    l->setScaledContents(true);
    if (!pixmap.isNull()) l->setPixmap(pixmap);
    return l;
}

// What a question picture that failed to load shows: a card with a question mark, so the
// learner can still skip it or ask for the answer.
QPixmap missingPicture() {
    // The card has the same 60 x 60 size as a real question picture, so it fits the label without
    // being stretched.
    QPixmap pm(60, 60);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    // A one-pixel pen draws the right and bottom edges at x + width and y + height. A 59 x 59
    // rectangle at 0,0 therefore covers pixels 0 to 59 and stays inside the 60-pixel canvas.
    p.drawRect(0, 0, 59, 59);
    p.setFont(Faces::latin(36, true));
    p.drawText(QRect(0, 0, 60, 60), Qt::AlignCenter, QStringLiteral("?"));
    return pm;
}

// The first 60 x 60 pixels of a question picture, copied onto a fresh white canvas.
QPixmap questionPixmap(const QImage& picture) {
    // A null image stands for a file that failed to load, and also for a picture number outside
    // the list, since showQuestion() looks pictures up with QList::value().
    if (picture.isNull()) return missingPicture();
    // 60 x 60 as laid out; a picture drawn at twice the size keeps its pixels.
    const qreal density = picture.devicePixelRatio();
    // The canvas is sized in real pixels: at density 2 it is 120 x 120. The ratio has to be set
    // before the painter opens, so that painting is then measured in the 60 x 60 layout units.
    QPixmap pm(QSize(60, 60) * density);
    pm.setDevicePixelRatio(density);
    pm.fill(Qt::white);
    QPainter p(&pm);
    // The target point is in layout units but the source rectangle is in image pixels, hence the
    // multiplication. At density 2 the source is 120 x 120 and still lands on 60 x 60 units.
    // Anything beyond that in the picture is cut off, and a smaller picture leaves white around
    // it.
    p.drawImage(QPointF(0, 0), picture, QRectF(0, 0, 60 * density, 60 * density));
    return pm;
}

// A caption broken between characters into lines no wider than `width`, for a button too narrow
// for it on one line.
QString captionToFit(const QString& caption, const QFontMetrics& fm, int width) {
    QString out;
    QString line;
    for (const QChar c : caption) {
        // The break is made before the character that would overflow. With characters 13 pixels
        // wide and a width of 53, four fit (52) and the fifth (65) starts a new line. The test for
        // an empty line lets a character wider than the whole width stand alone, instead of
        // putting a blank line before it.
        if (!line.isEmpty() && fm.horizontalAdvance(line + c) > width) {
            out += line + QLatin1Char('\n');
            line.clear();
        }
        line += c;
    }
    // The last line is still pending when the loop ends and is added here without a trailing
    // break. An empty caption gives an empty string.
    return out + line;
}

}  // namespace

// An invalid background colour, such as QColor(), means no fill: whatever lies behind shows
// between the hatch lines. The net relies on this to leave the sea visible.
QuizShape::QuizShape(QWidget* parent, QColor brushColor, Qt::BrushStyle style, QColor background)
    : QWidget(parent), brushColor_(brushColor), style_(style), background_(background) {}

void QuizShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A pattern brush paints only its lines, so the ground has to be filled before the hatched
    // rectangle is drawn.
    if (background_.isValid()) p.fillRect(rect(), background_);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QBrush(brushColor_, style_));
    // The outline falls one pixel beyond the rectangle's width and height. Without the adjustment
    // the right and bottom borders would be clipped away.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

ShapeQuiz::ShapeQuiz(QWidget* parent, HelpWindow& help, History* history, QSettings* settings)
    : QDialog(parent), help_(help), history_(history), settings_(settings) {
    // Modal to the classroom only, so the notes that the notes button opens can be scrolled.
    setUpWindow(this, {.name = "shapeQuiz",
                       .title = QStringLiteral("輔助字形練習"),
                       .frame = WindowFrame::fixedDialog | Qt::WindowStaysOnTopHint,
                       .fixedSize = QSize(545, 399),
                       .modality = Qt::WindowModal,
                       .deleteOnClose = true});
    // The order matters: build() makes the widgets, the saved level is then ticked on them, and
    // setUp() measures the laid-out pictures to create the race. Until setUp() has run, race_ is
    // null.
    build();
    if (settings_) {
        const int level = settings_->value(QStringLiteral("quiz/level"), 0).toInt();
        // A stored level outside 0 to 2, say 7, is ignored and level 0, ticked by build(), stays.
        // Text that is not a number reads as 0.
        if (level >= 0 && level < levelItems.size()) levelItems[level]->setChecked(true);
    }
    setUp();
    openCentred(this, parent);
}

ShapeQuiz::~ShapeQuiz() = default;

// Makes every widget once, each owned by its Qt parent. Siblings made later lie above earlier
// ones, so the order of creation here is also the stacking order. File names that fail to load
// gather in one list, which is reported at the end.
void ShapeQuiz::build() {
    setFont(Faces::system(13));
    const QFont latin16 = Faces::latin(16);

    QStringList missing;
    const QPixmap seaPic = loadPixmap(QStringLiteral("Resource/Image/QuizSea.png"), &missing);
    const QPixmap sharkPic = loadPixmap(QStringLiteral("Resource/Image/QuizShark.png"), &missing);
    const QPixmap bluePic = loadPixmap(QStringLiteral("Resource/Image/QuizSurfBlue.png"), &missing);
    const QPixmap redPic = loadPixmap(QStringLiteral("Resource/Image/QuizSurfRed.png"), &missing);
    const QPixmap fishPic = loadPixmap(QStringLiteral("Resource/Image/QuizFish.png"), &missing);
    const QPixmap bubblePic = loadPixmap(QStringLiteral("Resource/Image/QuizBubble.png"), &missing);
    const QImage samplePic = loadSharpImage(QStringLiteral("Resource/Image/QuizSample.bmp"), &missing);
    // The position in this array is the picture number given to addTool below: 0 is Go, 4 is
    // Close. Reordering the names would put the wrong icons on the buttons.
    const char* toolNames[] = {"Go", "Hint", "Basket", "Notes", "Close"};
    QList<QIcon> toolIcons;
    for (const char* n : toolNames) {
        QIcon icon;
        const QPixmap grey = loadPixmap(QStringLiteral("Resource/Image/QuizTool%1.png").arg(QLatin1String(n)), &missing);
        const QPixmap hot = loadPixmap(QStringLiteral("Resource/Image/QuizTool%1Hot.png").arg(QLatin1String(n)), &missing);
        if (!grey.isNull()) icon.addPixmap(grey, QIcon::Normal);
        // The Active picture is the one an auto-raise button shows under the mouse. Null pictures
        // are not added, so an icon with neither file stays null and the button falls back to its
        // text.
        if (!hot.isNull()) icon.addPixmap(hot, QIcon::Active);
        toolIcons.append(icon);
    }

    hatchedBackdrop = new QuizShape(this, Colours::lime, Qt::CrossPattern, palette().color(QPalette::Button));
    hatchedBackdrop->setObjectName(QStringLiteral("hatchedBackdrop"));
    // Larger than the window on purpose of layout: the top and right borders fall outside it, and
    // the bottom one, at y 336, lies behind the control panel that begins at y 335.
    hatchedBackdrop->setGeometry(2, -2, 555, 339);

    // The sea comes first so that the question box lies above it.
    seaPanel = new QFrame(this);
    seaPanel->setObjectName(QStringLiteral("seaPanel"));
    seaPanel->setGeometry(8, 2, 527, 322);
    setGround(seaPanel, Colours::aqua);
    seaPicture = makeImage(seaPanel, "seaPicture", QRect(0, 0, 527, 322), seaPic);
    answerBubble = makeImage(seaPanel, "answerBubble", QRect(350, 62, 100, 60), bubblePic);
    shark = makeImage(seaPanel, "shark", QRect(392, 5, 129, 72), sharkPic);
    // Made after the shark and so above it, but below the surfers until checkAnswer() raises it.
    // It spans the upper part of the sea, down to y 157, while the surfers start at y 196 and 262.
    net = new QuizShape(seaPanel, Colours::navy, Qt::DiagCrossPattern, QColor());
    net->setObjectName(QStringLiteral("net"));
    net->setGeometry(3, 4, 520, 153);
    net->setCursor(Qt::CrossCursor);
    net->hide();
    // The rectangles of both surfers and of the shark are handed to the race in setUp(), so
    // changing them here changes the race itself and not just its look.
    blueSurfer = makeImage(seaPanel, "blueSurfer", QRect(430, 196, 91, 27), bluePic);
    redSurfer = makeImage(seaPanel, "redSurfer", QRect(430, 262, 95, 33), redPic);
    answerHint = makeLabel(seaPanel, "answerHint", QStringLiteral("答案是"), QRect(355, 85, 0, 0), Faces::latin(21, true), Colours::navy);

    questionPanel = new QFrame(this);
    questionPanel->setObjectName(QStringLiteral("questionPanel"));
    questionPanel->setGeometry(13, 7, 236, 147);
    questionPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    setGround(questionPanel, Colours::lime);
    speech = new QLabel(QStringLiteral("黑色部份是那個倉頡字母的輔助字形？"), questionPanel);
    speech->setObjectName(QStringLiteral("speech"));
    speech->setGeometry(16, 16, 201, 41);
    speech->setWordWrap(true);
    speech->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    speech->setFont(latin16);
    setTextColour(speech, Colours::navy);
    questionPicture = makeImage(questionPanel, "questionPicture", QRect(24, 72, 60, 60), QPixmap());
    // The sample goes through the same cropping as the real questions, so the example looks like
    // what the learner will be asked.
    questionPicture->setPixmap(samplePic.isNull() ? missingPicture() : questionPixmap(samplePic));
    fishPicture = makeImage(questionPanel, "fishPicture", QRect(112, 48, 88, 87), fishPic);

    instructionsPanel = new QFrame(this);
    instructionsPanel->setObjectName(QStringLiteral("instructionsPanel"));
    // Covers the window from y 159 to 335, which is where the surfers' lanes lie. beginRace() has
    // to hide it for the race to be seen.
    instructionsPanel->setGeometry(0, 159, 545, 176);
    instructionsPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    setGround(instructionsPanel, palette().color(QPalette::Button));
    instructionsTitle = makeLabel(instructionsPanel, "instructionsTitle", QStringLiteral("輔助字形練習使用方法"), QRect(127, 4, 0, 0), Faces::latin(24, true), Qt::black);
    const QFont sys = font();
    findStep = makeLabel(instructionsPanel, "findStep", QStringLiteral("1. 找出上圖例子黑色部份是那個倉頡字母的輔助字形"), QRect(57, 33, 0, 0), sys, Colours::blue);
    goStep = makeLabel(instructionsPanel, "goStep", QStringLiteral("2. 按一下GO按鈕，便可以開始輸入該字母的英文按鍵"), QRect(57, 53, 0, 0), sys, Colours::blue);
    enterStep = makeLabel(instructionsPanel, "enterStep", QStringLiteral("3. 輸入後請按spacebar 或 Enter  "), QRect(57, 73, 0, 0), sys, Colours::blue);
    nextQuestionStep = makeLabel(instructionsPanel, "nextQuestionStep", QStringLiteral("4. 答對了便可再答下一題，亦可按廢紙箱跳至下一題"), QRect(57, 92, 0, 0), sys, Colours::blue);
    hintStep = makeLabel(instructionsPanel, "hintStep", QStringLiteral("5. 查閱答案可按提示按鈕"), QRect(57, 112, 0, 0), sys, Colours::blue);
    QFont bold = sys;
    bold.setBold(true);
    imeWarning = makeLabel(instructionsPanel, "imeWarning", QStringLiteral("注意：請不要進入中文輸入狀態！"), QRect(118, 142, 0, 0), bold, Qt::yellow);
    setGround(imeWarning, Qt::red);

    controlPanel = new QFrame(this);
    controlPanel->setObjectName(QStringLiteral("controlPanel"));
    controlPanel->setGeometry(0, 335, 545, 64);
    controlPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    levelGroup = new QGroupBox(QStringLiteral("難度級別"), controlPanel);
    levelGroup->setObjectName(QStringLiteral("levelGroup"));
    levelGroup->setGeometry(4, 5, 134, 52);
    const QString levelNames[] = {QStringLiteral("初學"), QStringLiteral("中級"), QStringLiteral("高手")};
    for (int i = 0; i < 3; ++i) {
        auto* rb = new QRadioButton(levelNames[i], levelGroup);
        rb->setObjectName(QStringLiteral("levelGroup%1").arg(i));
        // Three items of 43 pixels start at x 3, 46 and 89. The last ends at 132, just inside the
        // group's width of 134.
        rb->setGeometry(3 + i * 43, 22, 43, 24);
        rb->setStyleSheet(QStringLiteral("QRadioButton { spacing: 1px; }"));
        pinDesignPalette(rb);  // a style sheet would take the rest from the desktop
        // The clicked signal comes from a click and not from setChecked(). Ticking the default
        // below, or the saved level in the constructor, therefore does not run changeLevel(),
        // which needs a race that does not exist yet.
        connect(rb, &QRadioButton::clicked, this, [this] { changeLevel(); });
        levelItems.append(rb);
    }
    levelItems[0]->setChecked(true);
    keysCaption = makeLabel(controlPanel, "keysCaption", QStringLiteral("英文按鍵"), QRect(138, 4, 0, 0), sys, Colours::navy);
    letterBox = new KeyLetterBox(controlPanel);
    letterBox->setObjectName(QStringLiteral("letterBox"));
    letterBox->setGeometry(146, 23, 42, 31);
    // One letter fills the box. checkAnswer() selects it afterwards so that the next key replaces
    // it instead of being refused.
    letterBox->setMaxLength(1);
    keysCaption->setBuddy(letterBox);
    letterBox->setAccessibleName(QStringLiteral("英文按鍵"));
    letterBox->setFont(Faces::latin(21));
    letterBox->setAlignment(Qt::AlignCenter);
    // Input methods are off for it: a Chinese input mode may still be on from the article window.
    connect(letterBox, &KeyLetterBox::submitted, this, &ShapeQuiz::checkAnswer);
    connect(letterBox, &KeyLetterBox::lettersChanged, this, &ShapeQuiz::echoRadical);
    radicalFrame = new QFrame(controlPanel);
    radicalFrame->setObjectName(QStringLiteral("radicalFrame"));
    radicalFrame->setGeometry(192, 10, 53, 47);
    radicalFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    radicalEcho = makeLabel(controlPanel, "radicalEcho", QString(), QRect(198, 16, 0, 0), Faces::latin(32, true), Qt::black);
    // The size is fixed because the text changes with the letter typed. It runs from 198,16 to
    // 240,52, inside the sunken frame, which ends at 245,57.
    radicalEcho->resize(42, 36);

    toolBar = new QToolBar(controlPanel);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setGeometry(248, 8, 295, 52);
    toolBar->setIconSize(QSize(52, 42));
    toolBar->setCursor(Qt::PointingHandCursor);
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setContentsMargins(0, 0, 0, 0);
    toolBar->setStyleSheet(QStringLiteral("QToolBar { border: none; padding: 0px; spacing: 0px; }"));
    // Makes one button, wires it to its handler and adds it to the bar; the order of the calls is
    // the order on screen. The captures are by reference, which holds because the lambda is used
    // only while build() runs.
    auto addTool = [&](const char* name, const QString& hint, int picture, void (ShapeQuiz::*handler)()) {
        auto* b = new QToolButton(toolBar);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        // Without its pictures a button shows its caption, broken to fit, as the classroom's do.
        b->setText(captionToFit(hint, b->fontMetrics(), 59 - 6));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setIcon(toolIcons[picture]);
        b->setIconSize(QSize(52, 42));
        // Five buttons of 59 pixels make 295, exactly the width of the toolbar. A wider button or
        // a sixth one would no longer fit.
        b->setFixedSize(59, 48);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, handler);
        toolBar->addWidget(b);
        return b;
    };
    goButton = addTool("goButton", QStringLiteral("開始"), 0, &ShapeQuiz::beginRace);
    answerButton = addTool("answerButton", QStringLiteral("提示"), 1, &ShapeQuiz::showAnswer);
    closeButton = addTool("closeButton", QStringLiteral("結束"), 4, &ShapeQuiz::closeWindow);
    skipButton = addTool("skipButton", QStringLiteral("放棄此題"), 2, &ShapeQuiz::skipQuestion);
    notesButton = addTool("notesButton", QStringLiteral("倉頡輸入法筆記"), 3, &ShapeQuiz::showNotes);
    // Both act on a drawn question, and there is none until beginRace() deals a game and enables
    // them.
    answerButton->setEnabled(false);
    skipButton->setEnabled(false);

    opponentTimer = new QTimer(this);
    opponentTimer->setObjectName(QStringLiteral("opponentTimer"));
    connect(opponentTimer, &QTimer::timeout, this, &ShapeQuiz::moveOpponent);
    sharkTimer = new QTimer(this);
    sharkTimer->setObjectName(QStringLiteral("sharkTimer"));
    connect(sharkTimer, &QTimer::timeout, this, &ShapeQuiz::moveShark);

    // The question pictures are read with the others so that one box names every missing file.
    questionPictures_.clear();
    // An empty entry at index 0 lets the race's picture number, which counts from 1, be used as
    // the index directly. The file number is padded to three digits, so 7 reads W007.bmp.
    questionPictures_.append(QImage());
    for (int n = 1; n <= DrawPool::kSize; ++n)
        questionPictures_.append(loadSharpImage(QStringLiteral("Resource/Words/W%1.bmp").arg(n, 3, 10, QChar('0')), &missing));
    reportMissing(this, missing);
}

void ShapeQuiz::setUp() {
    RandomSource::shared().seedFromClock();
    // The race starts from the pictures as laid out: their sizes, the surfers' tops.
    race_ = std::make_unique<ShapeRace>(
        RaceField{width(), blueSurfer->geometry(), redSurfer->geometry(), shark->geometry()});
    opponentTimer->stop();
    sharkTimer->stop();
    // Puts the window in its state before the first game: instructions in view, sea hidden, letter
    // box disabled. changeLevel() later takes an enabled letter box as the sign that play has
    // begun.
    seaPanel->hide();
    letterBox->setEnabled(false);
    QPalette pal = letterBox->palette();
    // The box takes the panel's colour to look inactive. beginRace() undoes this with a default
    // palette, which lets the box inherit its colours again.
    pal.setColor(QPalette::Base, controlPanel->palette().color(QPalette::Window));
    letterBox->setPalette(pal);
    // These are hidden one by one although their parent is hidden too: showing the sea panel
    // brings up every child that was not itself hidden.
    answerHint->hide();
    answerBubble->hide();
}

// Swaps the instructions for the sea and unlocks the controls before dealing, because start()
// gives the letter box the focus and a disabled widget cannot take it.
void ShapeQuiz::beginRace() {
    seaPanel->show();
    instructionsPanel->hide();
    letterBox->setEnabled(true);
    letterBox->setPalette(QPalette());
    answerButton->setEnabled(true);
    skipButton->setEnabled(true);
    start();
}

// Deals a game, both for the Go button and after each finished race. newGame() comes first, since
// the question, the clock rates and all the positions below are read from the race.
void ShapeQuiz::start() {
    race_->newGame(levelIndex());
    gameClock_.start();
    showQuestion();
    applyIntervals();
    // The shark takes its whole rectangle from the race, size included, while the surfers keep
    // their size and take only their place.
    shark->setGeometry(race_->shark());
    blueSurfer->move(race_->blueSurfer().topLeft());
    redSurfer->move(race_->redSurfer().topLeft());
    net->hide();
    // The timers start with the intervals that applyIntervals() has just set. This is the one
    // place that starts them, so a shark halted by the net stays halted until the next game.
    opponentTimer->start();
    sharkTimer->start();
    letterBox->setFocus();
}

// The question the race has drawn; a new question takes the answer hint away.
void ShapeQuiz::showQuestion() {
    // The lookup gives a null image for a number outside the list, and the question-mark card is
    // then shown.
    questionPicture->setPixmap(questionPixmap(questionPictures_.value(race_->picture())));
    answerHint->hide();
    answerBubble->hide();
}

int ShapeQuiz::levelIndex() const {
    for (int i = 0; i < levelItems.size(); ++i)
        if (levelItems[i]->isChecked()) return i;
    return -1;
}

void ShapeQuiz::applyIntervals() {
    // Setting an interval on a running timer restarts its wait with the new length. On a stopped
    // one it is only stored, so changing level does not set a netted shark moving again.
    opponentTimer->setInterval(race_->opponentInterval());
    sharkTimer->setInterval(race_->sharkInterval());
}

void ShapeQuiz::changeLevel() {
    // A running clock takes its new rate at once.
    if (race_->chooseLevel(levelIndex())) applyIntervals();
    // The level is saved on every click, before or during a race, and the constructor reads it
    // back the next time.
    if (settings_) settings_->setValue(QStringLiteral("quiz/level"), levelIndex());
    // The click took the focus to the radio button; in play it goes back so that typing can
    // continue.
    if (letterBox->isEnabled()) letterBox->setFocus();
}

void ShapeQuiz::echoRadical() {
    // The typed letter is turned into its radical as Big5 bytes, which are then decoded to Unicode
    // for the label.
    radicalEcho->setText(big5::decode(lettersToRadicals(letterBox->text().toLatin1())));
}

void ShapeQuiz::checkAnswer() {
    // The race judges the letter and updates its own state; the window then copies the result.
    // After a wrong answer the question stays, and any answer hint stays with it.
    const ShapeRace::Answer answer = race_->answer(letterBox->text());
    if (!answer.right) {
        speech->setText(QStringLiteral("答錯了，請再試一試！"));
    } else {
        blueSurfer->move(race_->blueSurfer().topLeft());
        speech->setText(QStringLiteral("很好，請加油！"));
        showQuestion();
        if (answer.netFalls) {
            net->show();
            // Raised so that the net covers the shark, whatever was brought to the front earlier.
            // Only the shark's clock stops: the red surfer races on.
            net->raise();
            sharkTimer->stop();
        }
    }
    letterBox->selectAll();
}

void ShapeQuiz::skipQuestion() {
    race_->skip();
    showQuestion();
    // The shark is copied again after a skip, as a full rectangle so that a change of size shows
    // as well as a change of place.
    shark->setGeometry(race_->shark());
}

void ShapeQuiz::showAnswer() {
    // The hint sits at the shark's lower edge: a shark at y 5 and 72 high puts it at y 77, and the
    // bubble behind it at y 57. Both are placed once per request and do not follow the shark as it
    // swims on.
    answerHint->move(shark->x() - answerHint->width(), shark->y() + shark->height());
    answerHint->show();
    answerHint->setText(QStringLiteral("答案是") + race_->answerLetter());
    answerHint->adjustSize();
    answerBubble->move(answerHint->x() - 7, answerHint->y() - 20);
    answerBubble->show();
    // A fallen net is raised over the shark; the answer asked for stays in front of it.
    answerBubble->raise();
    answerHint->raise();
}

void ShapeQuiz::stopClocks() {
    opponentTimer->stop();
    sharkTimer->stop();
}

void ShapeQuiz::moveOpponent() {
    // Each tick advances the race first and then draws it, so the last step is on screen before
    // the end box opens. The red surfer's tick can end the race either way.
    const ShapeRace::Outcome outcome = race_->opponentTick();
    redSurfer->move(race_->redSurfer().topLeft());
    if (outcome == ShapeRace::Outcome::Racing) return;
    // Both clocks are still while the end box is open.
    stopClocks();
    // Both branches end by dealing a new game. Code added after them would run against that new
    // game, not the one just finished.
    if (outcome == ShapeRace::Outcome::Lost) raceLost();
    else raceWon();
}

void ShapeQuiz::moveShark() {
    const ShapeRace::Outcome outcome = race_->sharkTick();
    shark->move(race_->shark().topLeft());
    // On the shark's tick, every outcome other than Racing counts as a loss.
    if (outcome == ShapeRace::Outcome::Racing) return;
    // The shark lands on the surfer in front of it, and the opponent is at the edge.
    shark->raise();
    stopClocks();
    redSurfer->move(race_->redSurfer().topLeft());
    raceLost();
}

void ShapeQuiz::raceWon() {
    // Recorded before the box opens, so the time the learner leaves it open is not counted in the
    // game's length. It also leaves the clock invalid, so closing the window at that point adds no
    // second record.
    recordGame(QuizResult::Won);
    prompter().message(this, Prompter::Icon::None, QStringLiteral("比賽結果"), QStringLiteral("太了不起，再來一次吧！"),
                       Prompter::Buttons::Ok);
    start();
}

void ShapeQuiz::raceLost() {
    // As with a win, the record comes before the box, and start() deals the next game once the box
    // is dismissed.
    recordGame(QuizResult::Lost);
    prompter().message(this, Prompter::Icon::None, QStringLiteral("比賽結果"),
                       QStringLiteral("對不起，你輸了！下次努力吧！"), Prompter::Buttons::Ok);
    start();
}

// The help window is held by reference, so it has to outlive this dialog. Neither clock is stopped
// here.
void ShapeQuiz::showNotes() { help_.showTopic(HelpTopic::Notes, this); }

void ShapeQuiz::closeWindow() { close(); }

void ShapeQuiz::recordGame(QuizResult result) {
    // A valid clock means a game is under way and not yet recorded. This keeps it to one record
    // per game, and closing the window before Go records nothing.
    if (!gameClock_.isValid()) return;
    // A window closed on a game just dealt is no game played.
    if (result == QuizResult::Stopped && race_->hits() == 0 && gameClock_.elapsed() < 10000) {
        gameClock_.invalidate();
        return;
    }
    if (history_) {
        QuizGameRecord game;
        // levelIndex() gives -1 when no item is ticked, and this is stored as level 0.
        game.level = qMax(0, levelIndex());
        game.result = result;
        game.rightAnswers = race_->hits();
        game.questions = race_->questionCount();
        game.durationMs = gameClock_.elapsed();
        history_->recordQuizGame(game);
    }
    // The clock is invalidated even when there is no history to write to, since it also marks
    // whether a game is under way.
    gameClock_.invalidate();
}

void ShapeQuiz::stopAndRelease() {
    // A race still under way when the window closes was stopped.
    recordGame(QuizResult::Stopped);
    stopClocks();
    race_->halt();
    questionPictures_.clear();
}

void ShapeQuiz::repaintOnShow() { update(); }

void ShapeQuiz::closeEvent(QCloseEvent* event) {
    // The race is stopped before the base class handles the event, because the window is set to be
    // deleted once it closes.
    stopAndRelease();
    QDialog::closeEvent(event);
}

void ShapeQuiz::reject() {
    // Escape reaches the dialog here and not through the close box, so the same clean-up is needed
    // on this path.
    stopAndRelease();
    QDialog::reject();
}

void ShapeQuiz::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    repaintOnShow();
}
