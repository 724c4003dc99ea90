// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ArticleWindow.h"

#include "history/History.h"
#include "history/Records.h"
#include <QSettings>
#include "core/Article.h"
#include "core/Big5.h"
#include "core/SwitchKey.h"
#include "core/TimeRules.h"
#include "data/Passages.h"
#include "data/Simplified.h"
#include "windows/Colours.h"
#include "windows/Fonts.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"
#include "windows/StringGrid.h"
#include "windows/TypingReport.h"
#include "windows/WindowParts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kTitlePixels = 17;

// The window's labels stand in their panels at fixed places, aligned as the layout asks.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry, const QFont& font,
              const std::optional<QColor>& colour = std::nullopt, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    QLabel* l = makeLabel(parent, name, text, geometry, font, colour);
    l->setAlignment(align);
    return l;
}

}  // namespace

ArticleWindow::ArticleWindow(QWidget* parent, TypingTime& time, TypingReport& report, History* history,
                             QSettings* settings)
    : QDialog(parent), time_(&time), history_(history), settings_(settings), report_(&report) {
    // Single border, system menu and minimise box; no maximise box. Modal to the classroom only,
    // so the report window it opens can still be used and closed.
    setUpWindow(this, {.name = "articleWindow",
                       .title = QStringLiteral("文章練習"),
                       .frame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint,
                       .fixedSize = QSize(541, 403),
                       .modality = Qt::WindowModal,
                       .deleteOnClose = true});
    setFont(Faces::ming(13));

    const QFont text13 = Faces::ming(13);
    const QFont text16 = Faces::ming(16);

    // Display area: title, countdown, the two grids and the instruction panel over them.
    displayPanel = makePanel(this, "displayPanel", QRect(4, 4, 450, 360), QFrame::Sunken);

    titlePanel = makePanel(displayPanel, "titlePanel", QRect(12, 8, 248, 26));
    passageTitle = label(titlePanel, "passageTitle", QStringLiteral("請選擇練習"), QRect(6, 2, 238, 22),
                         Faces::kai(kTitlePixels, true), Colours::navy);

    timerPanel = makePanel(displayPanel, "timerPanel", QRect(272, 8, 166, 26));
    label(timerPanel, nullptr, QStringLiteral("剩餘時間："), QRect(6, 2, 72, 22), text13);
    timeLeft = label(timerPanel, "timeLeft", QStringLiteral("未設定"), QRect(78, 2, 84, 22), Faces::ming(13, true),
                     Colours::maroon);

    passageGrid = new StringGrid(20, 7, displayPanel);
    passageGrid->setObjectName(QStringLiteral("passageGrid"));
    passageGrid->setAccessibleName(QStringLiteral("文章"));
    passageGrid->setFont(text16);
    passageGrid->setColours(Colours::aqua, Colours::yellow);
    passageGrid->setGeometry(QRect(QPoint(14, 42), passageGrid->gridSize(7)));

    typingGrid = new StringGrid(20, 7, displayPanel);
    typingGrid->setObjectName(QStringLiteral("typingGrid"));
    typingGrid->setAccessibleName(QStringLiteral("輸入文章"));
    typingGrid->setFont(text16);
    typingGrid->setColours(Colours::aqua, Qt::white);
    typingGrid->setGeometry(QRect(QPoint(14, 200), typingGrid->gridSize(7)));
    typingGrid->setEditable(true);
    connect(typingGrid, &StringGrid::keyReleased, this, [this](int qtKey, Qt::KeyboardModifiers m) {
        typingClock_.mark();
        splitOnKeyRelease(typingGrid, virtualKeyOf(qtKey), m);
    });
    // The input method swallows the presses of the keys it composes with. ibus passes their
    // releases on, after the commit; other input methods may keep them too. So a commit runs the
    // same split as a key release, and typing straight on leaves one character per cell either way
    // (the release that follows finds the cursor already past the moved character).
    connect(typingGrid, &StringGrid::committed, this, [this](const QString&) {
        typingClock_.mark();
        splitCurrentCell();
        noteSimplifiedTyping();
    });

    switchNotice = makePanel(displayPanel, "switchNotice", QRect(0, 0, 450, 360), QFrame::Raised, Colours::cream);
    {
        const QFont kai = Faces::kai(18, true);
        // Names the key this desktop's input method really switches with.
        const QString switchKey = inputMethodSwitchKey(currentInputMethodEnvironment());
        label(switchNotice, "switchKeyNote", QStringLiteral("請切換至倉頡輸入狀態 ( 可按%1)，").arg(switchKey),
              QRect(20, 140, 410, 30), kai, Colours::navy, Qt::AlignCenter);
        label(switchNotice, "chooseExerciseNote", QStringLiteral("選擇練習後，便可開始輸入文章。"), QRect(20, 176, 410, 30),
              kai, Colours::navy, Qt::AlignCenter);
    }

    // The five exercise buttons.
    exercisePanel = makePanel(this, "exercisePanel", QRect(460, 4, 77, 196));
    const struct {
        QPushButton** button;
        const char* name;
        const char* caption;
    } buttons[] = {
        {&exercise1Button, "exercise1Button", "練習一"}, {&exercise2Button, "exercise2Button", "練習二"}, {&exercise3Button, "exercise3Button", "練習三"},
        {&exercise4Button, "exercise4Button", "練習四"}, {&exercise5Button, "exercise5Button", "練習五"},
    };
    int passageNumber = 1;
    for (const auto& b : buttons) {
        auto* btn = new QPushButton(QString::fromUtf8(b.caption), exercisePanel);
        btn->setObjectName(QString::fromLatin1(b.name));
        btn->setProperty("passageNumber", passageNumber);
        btn->setGeometry(6, 6 + (passageNumber - 1) * 37, 65, 32);
        btn->setFont(text13);
        btn->setAutoDefault(false);
        // Reached with Tab or Alt and the exercise's number; a click leaves the focus in the grid.
        btn->setFocusPolicy(Qt::TabFocus);
        btn->setShortcut(QKeySequence(Qt::ALT | (Qt::Key_0 + passageNumber)));
        connect(btn, &QPushButton::clicked, this, [this, passageNumber] { choosePassage(passageNumber); });
        *b.button = btn;
        ++passageNumber;
    }

    // Toolbar: set the limit, report, leave.
    toolBar = makePanel(this, "toolBar", QRect(460, 204, 77, 195));
    QStringList missing;
    const struct {
        QToolButton** button;
        const char* name;
        const char* caption;
        const char* picture;
        QKeySequence key;
    } tools[] = {
        {&timeLimitButton, "timeLimitButton", "設定時限", "Clock", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {&reportButton, "reportButton", "成績表", "Report", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {&leaveButton, "leaveButton", "離開", "Exit", QKeySequence(Qt::CTRL | Qt::Key_W)},
    };
    int i = 0;
    for (const auto& t : tools) {
        auto* tb = new QToolButton(toolBar);
        tb->setObjectName(QString::fromLatin1(t.name));
        tb->setText(QString::fromUtf8(t.caption));
        tb->setToolTip(QString::fromUtf8(t.caption));
        tb->setAutoRaise(true);
        tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tb->setFocusPolicy(Qt::TabFocus);
        tb->setShortcut(t.key);
        tb->setAccessibleName(QString::fromUtf8(t.caption));
        tb->setFont(text13);
        const QString base = QStringLiteral("Resource/Image/Article") + QString::fromLatin1(t.picture);
        QIcon icon;
        icon.addPixmap(loadPixmap(base + QStringLiteral("Grey.png"), &missing), QIcon::Normal);
        icon.addPixmap(loadPixmap(base + QStringLiteral(".png"), &missing), QIcon::Active);
        tb->setIcon(icon);
        tb->setIconSize(QSize(52, 42));
        tb->setGeometry(3, 3 + i * 63, 71, 62);
        *t.button = tb;
        ++i;
    }
    connect(timeLimitButton, &QToolButton::clicked, this, [this] { setTimeLimit(); });
    connect(reportButton, &QToolButton::clicked, this, [this] { showReport(); });
    connect(leaveButton, &QToolButton::clicked, this, [this] { closeWindow(); });

    // Legend of the moving keys.
    keyLegend = makePanel(this, "keyLegend", QRect(4, 368, 450, 31));
    {
        const QFont bold = Faces::ming(13, true);
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
        label(keyLegend, nullptr, QStringLiteral("向前一格："), QRect(40, 4, 70, 22), text13, std::nullopt, right);
        label(keyLegend, nullptr, QStringLiteral("Tab"), QRect(112, 4, 80, 22), bold, Colours::blue);
        label(keyLegend, nullptr, QStringLiteral("退後一格："), QRect(220, 4, 70, 22), text13, std::nullopt, right);
        label(keyLegend, nullptr, QStringLiteral("Shift-Tab"), QRect(292, 4, 100, 22), bold, Colours::blue);
    }

    simplifiedNote = label(this, "simplifiedNote", QString(), QRect(4, 403, 533, 58), text13, Colours::maroon,
                           Qt::AlignLeft | Qt::AlignTop);
    simplifiedNote->setWordWrap(true);
    simplifiedNote->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setGround(simplifiedNote, Colours::cream);
    simplifiedNote->hide();

    countdownTimer = new QTimer(this);
    countdownTimer->setObjectName(QStringLiteral("countdownTimer"));
    countdownTimer->setInterval(1000);
    connect(countdownTimer, &QTimer::timeout, this, [this] { tickCountdown(); });

    setUp();
    reportMissing(this, missing);
}

ArticleWindow::~ArticleWindow() = default;

void ArticleWindow::setUp() {
    switchNotice->show();
    switchNotice->raise();
    countdownTimer->stop();
    time_->reset();
    typingClock_.take();
    timeLeft->setText(time_->countdown());
    // The eighth row lies below the visible area, so no passage cell can be selected.
    passageGrid->setRowCount(8);
    passageGrid->setFixedRows(7);
}

void ArticleWindow::showSwitchNotice() {
    switchNotice->show();
    switchNotice->raise();
}

void ArticleWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) showSwitchNotice();
}

void ArticleWindow::stopCountdown() {
    countdownTimer->stop();
    time_->stop();
    timeLeft->setText(time_->countdown());
}

void ArticleWindow::closeEvent(QCloseEvent* e) {
    stopCountdown();
    // The report is of this window's typing: it goes with it rather than stay on top alone.
    if (report_) report_->putAway();
    QDialog::closeEvent(e);
}

void ArticleWindow::keyPressEvent(QKeyEvent* e) {
    // Escape and Enter neither close the window nor press a button.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ArticleWindow::choosePassage(int passageNumber) {
    switchNotice->hide();
    const PassageSpan span = passageSpan(passageNumber);
    if (span.lines > 0) {
        passage_ = passageNumber;
        showPassage(span.first, span.lines);
    }
    typingGrid->setFocus(Qt::OtherFocusReason);
}

void ArticleWindow::showPassage(int firstLine, int linesTaken) {
    passageGrid->clearCells();
    const PassageLayout passage = layOutPassage(firstLine, linesTaken, passageGrid->colCount());
    const QString& title = passage.title;
    // A long title is set a little smaller rather than cut off at the panel's edge.
    QFont f = passageTitle->font();
    f.setPixelSize(kTitlePixels);
    while (f.pixelSize() > 12 && QFontMetrics(f).horizontalAdvance(title) > passageTitle->contentsRect().width())
        f.setPixelSize(f.pixelSize() - 1);
    passageTitle->setFont(f);
    passageTitle->setText(title);
    for (int r = 0; r < passage.rows.size(); ++r)
        for (int c = 0; c < passage.rows[r].size(); ++c) passageGrid->setCell(c, r, passage.rows[r][c]);
}

void ArticleWindow::splitOnKeyRelease(QObject*, int key, Qt::KeyboardModifiers) {
    if (!keySplitsCell(key)) return;
    splitCurrentCell();
}

void ArticleWindow::splitCurrentCell() {
    const int c = typingGrid->col(), r = typingGrid->row();
    const CellSplit s = splitCell(typingGrid->cell(c, r));
    if (!s.split) return;
    typingGrid->setCell(c, r, s.keep);
    // The last cell has no cell after it: what would go on is dropped there, with a beep and a
    // flash of the cell so the learner sees it did not go in.
    if (!moveToNextCell()) {
        QApplication::beep();
        typingGrid->flashCell(c, r);
        emit typingDropped(s.rest);
        return;
    }
    typingGrid->setCell(typingGrid->col(), typingGrid->row(), s.rest);
    moveToNextCell();
}

void ArticleWindow::noteSimplifiedTyping() {
    if (!simplifiedNote->isHidden()) return;
    for (int r = 0; r < typingGrid->rowCount() && r < passageGrid->rowCount(); ++r)
        for (int c = 0; c < typingGrid->colCount(); ++c) {
            const QList<uint> typed = typingGrid->cell(c, r).toUcs4();
            const QList<uint> expected = passageGrid->cell(c, r).toUcs4();
            if (typed.size() != 1 || expected.size() != 1 || !isSimplifiedFormOf(typed[0], expected[0])) continue;
            const char32_t t = typed[0], e = expected[0];
            simplifiedNote->setText(
                QStringLiteral("你的輸入法輸出簡體字（「%1」應為「%2」），文章是繁體字，簡體字會當作錯字計算。"
                               "請改用繁體倉頡輸入法：ibus 選「倉頡」（cangjie3 或 cangjie5）；fcitx5 請安裝 "
                               "fcitx5-rime 及 rime-data-cangjie5，再在 Rime 選「倉頡五代」。")
                    .arg(QString::fromUcs4(&t, 1), QString::fromUcs4(&e, 1)));
            setFixedSize(width(), simplifiedNote->geometry().bottom() + 5);
            simplifiedNote->show();
            return;
        }
}

bool ArticleWindow::moveToNextCell() {
    const std::optional<QPoint> next =
        cellAfter(QPoint(typingGrid->col(), typingGrid->row()), typingGrid->colCount(), typingGrid->rowCount());
    if (!next) return false;
    typingGrid->setCurrent(next->x(), next->y());
    return true;
}

void ArticleWindow::closeWindow() { close(); }

void ArticleWindow::setTimeLimit() {
    const std::optional<QString> answer =
        prompter().getText(this, QStringLiteral("請輸入測驗時限"), QStringLiteral("你需要多少分鐘？"),
                           offeredTimeLimit(settings_ ? settings_->value(QStringLiteral("article/timeLimit")).toString()
                                                      : QString()));
    const bool ok = answer.has_value();
    const TimeLimitEntry entry = readTimeLimit(answer.value_or(QStringLiteral("0")), ok);
    for (const QString& w : entry.warnings) warningBox(this, w);
    time_->apply(entry);
    if (settings_ && entry.action != TimeLimitEntry::Nothing) settings_->setValue(QStringLiteral("article/timeLimit"), entry.minutes);
    if (entry.action == TimeLimitEntry::Nothing) return;
    if (entry.action == TimeLimitEntry::Start) countdownTimer->start();
    else countdownTimer->stop();
    timeLeft->setText(time_->countdown());
}

void ArticleWindow::tickCountdown() {
    const bool timeUp = time_->tick();
    timeLeft->setText(time_->countdown());
    if (!timeUp) return;
    countdownTimer->stop();
    showReport();
}

namespace {
// The cells of a grid as Big5 bytes, for comparing them.
ByteGrid bytesOf(const StringGrid* grid) {
    ByteGrid g(grid->colCount(), grid->rowCount());
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->colCount(); ++c) g.set(c, r, big5::encode(grid->cell(c, r)));
    return g;
}
}  // namespace

void ArticleWindow::showReport() {
    // The eighth passage row, out of sight, is not compared.
    const GridScore g = compareGrids(bytesOf(passageGrid), bytesOf(typingGrid), passageGrid->colCount(), 7);
    for (const QPoint& p : g.wrongCells) typingGrid->setCell(p.x(), p.y(), QString());
    // Taken before the report, which ends a timed run at time-up.
    if (history_ && passage_ > 0) {
        ArticleReportRecord record = articleReportOf(passage_, g, *time_);
        record.typingMs = typingClock_.take();
        history_->recordArticleReport(record);
    }
    const ReportFigures f = time_->report(g);

    report_->showFigures(f);
    // A report at time-up ended the timed run.
    timeLeft->setText(time_->countdown());
    // Shown or brought forward, never activated: the focus stays where the learner types.
    report_->showBeside(this);
}
