#include "windows/Cjesy.h"

#include "core/Article.h"
#include "core/SwitchKey.h"
#include "core/Big5.h"
#include "core/TimeRules.h"
#include "data/Comments.h"
#include "data/Passages.h"
#include "windows/Fonts.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"
#include "windows/RptUnit.h"
#include "windows/StringGrid.h"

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

Tesyex* esyex = nullptr;

bool esTimedTest = false;
int esTimeLimit = 0;
int esTimeUsed = 0;
QString esNoTimeText;
QString esTimeUpText;

namespace {

constexpr int kTitlePixels = 17;

QFrame* panel(QWidget* parent, const char* name, const QRect& geometry, QFrame::Shadow shadow = QFrame::Raised) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameStyle(QFrame::Panel | shadow);
    f->setLineWidth(1);
    f->setGeometry(geometry);
    f->setAutoFillBackground(true);
    return f;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry, const QFont& font,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setGeometry(geometry);
    l->setAlignment(align);
    return l;
}

}  // namespace

Tesyex::Tesyex(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("esyex"));
    setWindowTitle(QStringLiteral("文章練習"));
    // Single border, system menu and minimise box; no maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(541, 403);
    setAttribute(Qt::WA_DeleteOnClose);
    // Modal to the classroom only, so the report window it opens can still be used and closed.
    setWindowModality(Qt::WindowModal);
    setFont(designFont(QStringLiteral("新細明體"), 13));

    const QFont text13 = designFont(QStringLiteral("新細明體"), 13);
    const QFont text16 = designFont(QStringLiteral("新細明體"), 16);

    // Display area: title, countdown, the two grids and the instruction panel over them.
    dispanel = panel(this, "dispanel", QRect(4, 4, 450, 360), QFrame::Sunken);

    titlePanel = panel(dispanel, "titlePanel", QRect(12, 8, 248, 26));
    estitle = label(titlePanel, QStringLiteral("請選擇練習"), QRect(6, 2, 238, 22),
                    designFont(QStringLiteral("標楷體"), kTitlePixels, true));
    estitle->setObjectName(QStringLiteral("estitle"));
    {
        QPalette p = estitle->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        estitle->setPalette(p);
    }

    timerPanel = panel(dispanel, "timerPanel", QRect(272, 8, 166, 26));
    label(timerPanel, QStringLiteral("剩餘時間："), QRect(6, 2, 72, 22), text13);
    lbtimerm = label(timerPanel, QStringLiteral("未設定"), QRect(78, 2, 84, 22), designFont(QStringLiteral("新細明體"), 13, true));
    lbtimerm->setObjectName(QStringLiteral("lbtimerm"));
    {
        QPalette p = lbtimerm->palette();
        p.setColor(QPalette::WindowText, QColor(128, 0, 0));
        lbtimerm->setPalette(p);
    }

    esy = new StringGrid(20, 7, dispanel);
    esy->setObjectName(QStringLiteral("esy"));
    esy->setFont(text16);
    esy->setColours(QColor(0, 255, 255), QColor(255, 255, 0));
    esy->setGeometry(QRect(QPoint(14, 42), esy->gridSize(7)));

    eyans = new StringGrid(20, 7, dispanel);
    eyans->setObjectName(QStringLiteral("eyans"));
    eyans->setFont(text16);
    eyans->setColours(QColor(0, 255, 255), Qt::white);
    eyans->setGeometry(QRect(QPoint(14, 200), eyans->gridSize(7)));
    eyans->setEditable(true);
    connect(eyans, &StringGrid::keyReleased, this, [this](int qtKey, Qt::KeyboardModifiers m) {
        eyansKeyUp(eyans, virtualKeyOf(qtKey), m);
    });
    // The input method swallows the presses of the keys it composes with. ibus passes their
    // releases on, after the commit; other input methods may keep them too. So a commit runs the
    // same split as a key release, and typing straight on leaves one character per cell either way
    // (the release that follows finds the cursor already past the moved character).
    connect(eyans, &StringGrid::committed, this, [this](const QString&) { splitCurrentCell(); });

    Panel1 = panel(dispanel, "Panel1", QRect(0, 0, 450, 360));
    {
        QPalette p = Panel1->palette();
        p.setColor(QPalette::Window, QColor(255, 255, 225));
        Panel1->setPalette(p);
        const QFont kai = designFont(QStringLiteral("標楷體"), 18, true);
        // Names the key this desktop's input method really switches with.
        const QString switchKey = inputMethodSwitchKey(currentInputMethodEnvironment());
        auto* l1 = label(Panel1, QStringLiteral("請切換至倉頡輸入狀態 ( 可按%1)，").arg(switchKey),
                         QRect(20, 140, 410, 30), kai, Qt::AlignCenter);
        auto* l2 = label(Panel1, QStringLiteral("選擇練習後，便可開始輸入文章。"), QRect(20, 176, 410, 30), kai,
                         Qt::AlignCenter);
        l1->setObjectName(QStringLiteral("Label1"));
        l2->setObjectName(QStringLiteral("Label2"));
        for (QLabel* l : {l1, l2}) {
            QPalette lp = l->palette();
            lp.setColor(QPalette::WindowText, QColor(0, 0, 128));
            l->setPalette(lp);
        }
    }

    // The five exercise buttons.
    expanel = panel(this, "expanel", QRect(460, 4, 77, 196));
    const struct {
        QPushButton** button;
        const char* name;
        const char* caption;
    } buttons[] = {
        {&btnex1, "btnex1", "練習一"}, {&btnex2, "btnex2", "練習二"}, {&Btnex3, "Btnex3", "練習三"},
        {&btnex4, "btnex4", "練習四"}, {&btnex5, "btnex5", "練習五"},
    };
    int tag = 1;
    for (const auto& b : buttons) {
        auto* btn = new QPushButton(QString::fromUtf8(b.caption), expanel);
        btn->setObjectName(QString::fromLatin1(b.name));
        btn->setProperty("Tag", tag);
        btn->setGeometry(6, 6 + (tag - 1) * 37, 65, 32);
        btn->setFont(text13);
        btn->setAutoDefault(false);
        btn->setFocusPolicy(Qt::NoFocus);
        connect(btn, &QPushButton::clicked, this, [this, btn] { btnex1Click(btn); });
        *b.button = btn;
        ++tag;
    }

    // Toolbar: set the limit, report, leave.
    ToolBar1 = panel(this, "ToolBar1", QRect(460, 204, 77, 195));
    QStringList missing;
    const struct {
        QToolButton** button;
        const char* name;
        const char* caption;
        const char* picture;
    } tools[] = {
        {&clkbtn, "clkbtn", "設定時限", "Clock"},
        {&rptbtn, "rptbtn", "成績表", "Report"},
        {&extbtn, "extbtn", "離開", "Exit"},
    };
    int i = 0;
    for (const auto& t : tools) {
        auto* tb = new QToolButton(ToolBar1);
        tb->setObjectName(QString::fromLatin1(t.name));
        tb->setText(QString::fromUtf8(t.caption));
        tb->setToolTip(QString::fromUtf8(t.caption));
        tb->setAutoRaise(true);
        tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tb->setFocusPolicy(Qt::NoFocus);
        tb->setFont(text13);
        const QString base = QStringLiteral("Resource/Image/Esy") + QString::fromLatin1(t.picture);
        QIcon icon;
        icon.addPixmap(loadPixmap(base + QStringLiteral("Grey.png"), &missing), QIcon::Normal);
        icon.addPixmap(loadPixmap(base + QStringLiteral(".png"), &missing), QIcon::Active);
        tb->setIcon(icon);
        tb->setIconSize(QSize(52, 42));
        tb->setGeometry(3, 3 + i * 63, 71, 62);
        *t.button = tb;
        ++i;
    }
    connect(clkbtn, &QToolButton::clicked, this, [this] { clkbtnClick(); });
    connect(rptbtn, &QToolButton::clicked, this, [this] { rptbtnClick(); });
    connect(extbtn, &QToolButton::clicked, this, [this] { extbtnClick(); });

    // Legend of the moving keys.
    Panel2 = panel(this, "Panel2", QRect(4, 368, 450, 31));
    {
        const QFont bold = designFont(QStringLiteral("新細明體"), 13, true);
        label(Panel2, QStringLiteral("向前一格："), QRect(40, 4, 70, 22), text13, Qt::AlignRight | Qt::AlignVCenter);
        auto* k1 = label(Panel2, QStringLiteral("Tab"), QRect(112, 4, 80, 22), bold);
        label(Panel2, QStringLiteral("退後一格："), QRect(220, 4, 70, 22), text13, Qt::AlignRight | Qt::AlignVCenter);
        auto* k2 = label(Panel2, QStringLiteral("Shift-Tab"), QRect(292, 4, 100, 22), bold);
        for (QLabel* l : {k1, k2}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, QColor(0, 0, 255));
            l->setPalette(p);
        }
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    FormCreate();
    reportMissing(this, missing);
}

Tesyex::~Tesyex() {
    if (esyex == this) esyex = nullptr;
}

void Tesyex::FormCreate() {
    Panel1->show();
    Panel1->raise();
    Timer1->stop();
    esTimedTest = false;
    esNoTimeText = QStringLiteral("沒有計時");
    esTimeUpText = QStringLiteral("時間夠了");
    lbtimerm->setText(esNoTimeText);
    esTimeUsed = 0;
    // The eighth row lies below the visible area, so no passage cell can be selected.
    esy->setRowCount(8);
    esy->setFixedRows(7);
}

void Tesyex::FormShow() {
    Panel1->show();
    Panel1->raise();
}

void Tesyex::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) FormShow();
}

void Tesyex::FormClose() {
    Timer1->stop();
    lbtimerm->setText(esNoTimeText);
}

void Tesyex::closeEvent(QCloseEvent* e) {
    FormClose();
    QDialog::closeEvent(e);
}

void Tesyex::keyPressEvent(QKeyEvent* e) {
    // Escape and Enter neither close the window nor press a button.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Tesyex::btnex1Click(QObject* sender) {
    Panel1->hide();
    const int tag = sender ? sender->property("Tag").toInt() : 0;
    const PassageSpan span = passageSpan(tag);
    if (span.lines > 0) Disp(span.first, span.lines);
    eyans->setFocus(Qt::OtherFocusReason);
}

void Tesyex::Disp(int firstLine, int linesTaken) {
    esy->clearCells();
    const QString title = big5::decode(passageLine(firstLine));
    // A long title is set a little smaller rather than cut off at the panel's edge.
    QFont f = estitle->font();
    f.setPixelSize(kTitlePixels);
    while (f.pixelSize() > 12 && QFontMetrics(f).horizontalAdvance(title) > estitle->contentsRect().width())
        f.setPixelSize(f.pixelSize() - 1);
    estitle->setFont(f);
    estitle->setText(title);
    for (int offset = 2; offset < linesTaken; ++offset) {
        const QByteArray line = passageLine(firstLine + offset);
        const int pieces = int(line.size() / 2);
        for (int k = 0; k < pieces && k < esy->colCount(); ++k)
            esy->setCell(k, offset - 2, big5::decode(line.mid(2 * k, 2)));
    }
}

void Tesyex::eyansKeyUp(QObject*, int key, Qt::KeyboardModifiers) {
    if (!keySplitsCell(key)) return;
    splitCurrentCell();
}

void Tesyex::splitCurrentCell() {
    const int c = eyans->col(), r = eyans->row();
    const CellSplit s = splitCell(eyans->cell(c, r));
    if (!s.split) return;
    eyans->setCell(c, r, s.keep);
    // The last cell has no cell after it: what would go on is dropped there, with a beep and a
    // flash of the cell so the learner sees it did not go in.
    if (!nextcell()) {
        QApplication::beep();
        eyans->flashCell(c, r);
        emit typingDropped(s.rest);
        return;
    }
    eyans->setCell(eyans->col(), eyans->row(), s.rest);
    nextcell();
}

bool Tesyex::nextcell() {
    const int c = eyans->col(), r = eyans->row();
    if (c < eyans->colCount() - 1) {
        eyans->setCurrent(c + 1, r);
        return true;
    }
    if (r < eyans->rowCount() - 1) {
        eyans->setCurrent(0, r + 1);
        return true;
    }
    return false;
}

void Tesyex::extbtnClick() { close(); }

void Tesyex::clkbtnClick() {
    const std::optional<QString> answer =
        prompter().getText(this, QStringLiteral("請輸入測驗時限"), QStringLiteral("你需要多少分鐘？"), QStringLiteral("0"));
    const bool ok = answer.has_value();
    const TimeLimitEntry entry = readTimeLimit(answer.value_or(QStringLiteral("0")), ok);
    for (const QString& w : entry.warnings) warningBox(this, w);
    if (entry.action == TimeLimitEntry::Start) {
        esTimedTest = true;
        esTimeLimit = entry.minutes;
        esTimeUsed = 0;
        Timer1->start();
        lbtimerm->clear();
    } else if (entry.action == TimeLimitEntry::Stop) {
        esTimedTest = false;
        esTimeLimit = 0;
        Timer1->stop();
        lbtimerm->setText(esNoTimeText);
        esTimeUsed = 0;
    }
}

void Tesyex::Timer1Timer() {
    const int limit = esTimeLimit * 60;
    if (esTimeUsed == limit && esTimeUsed != 0) {
        lbtimerm->setText(esTimeUpText);
        Timer1->stop();
        rptbtnClick();
        return;
    }
    lbtimerm->setText(minSecText(limit - esTimeUsed));
    ++esTimeUsed;
}

void Tesyex::rptbtnClick() {
    ByteGrid passage(esy->colCount(), esy->rowCount());
    for (int r = 0; r < esy->rowCount(); ++r)
        for (int c = 0; c < esy->colCount(); ++c) passage.set(c, r, big5::encode(esy->cell(c, r)));
    ByteGrid typed(eyans->colCount(), eyans->rowCount());
    for (int r = 0; r < eyans->rowCount(); ++r)
        for (int c = 0; c < eyans->colCount(); ++c) typed.set(c, r, big5::encode(eyans->cell(c, r)));
    const GridScore g = compareGrids(passage, typed, esy->colCount(), 7);
    for (const QPoint& p : g.wrongCells) eyans->setCell(p.x(), p.y(), QString());

    if (!frmReport) frmReport = new TfrmReport();
    TfrmReport* rep = frmReport;
    rep->Label6->setText(QString::number(g.total));
    rep->Label7->setText(QString::number(g.right));
    rep->Label8->setText(QString::number(g.missed));
    rep->Label9->setText(QString::number(g.wrong));
    const QString timeText = minSecText(esTimeUsed);
    if (esTimedTest || Timer1->isActive()) {
        rep->Label10->setText(timeText);
        rep->Label14->setVisible(true);
        const double speed = typingSpeed(g.right, esTimeUsed);
        rep->Label14->setText(speedText(speed, esTimeUsed));
        const int wrongLine = wrongCommentLine(g.wrong);
        rep->Label15->setText(wrongLine < 0 ? QString() : big5::decode(commentLine(wrongLine)));
        const int line = speedCommentLine(speed);
        QString comment = big5::decode(commentLine(line));
        // The fastest comment ends with a comma; its second half completes the sentence.
        if (line == 7) comment += QLatin1Char('\n') + big5::decode(commentLine(8));
        rep->Label13->setText(comment);
    } else {
        rep->Label10->setText(esNoTimeText);
        rep->Label14->setVisible(false);
        rep->Label13->clear();
        rep->Label15->setText(QStringLiteral("沒有計時，不能評定你的速度。"));
    }
    if (lbtimerm->text() == esTimeUpText) {
        esTimedTest = false;
        lbtimerm->setText(esNoTimeText);
        esTimeUsed = 0;
    }
    // Shown or brought forward, never activated: the focus stays where the learner types.
    rep->showBeside(this);
}
