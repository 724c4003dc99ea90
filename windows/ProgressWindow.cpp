// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ProgressWindow.h"

#include "core/Big5.h"
#include "core/Grading.h"
#include "history/History.h"
#include "windows/ChartTexts.h"
#include "windows/Fonts.h"
#include "windows/PracticeRuns.h"
#include "windows/Printout.h"
#include "windows/Prompter.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QDateTime>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QVBoxLayout>

#include <QtMath>
#include <cmath>
#include <algorithm>

namespace {
// Shows a learner's practice figures as tabs of charts, tables and a coloured key map, and prints
// the same figures. Both constructors build the frame, put one passing page at tab 0 and end in
// showFigures, which swaps that page for the real ones and keeps a copy of the figures. Printing
// works from that copy for its text and tables, but takes its charts from the views on screen,
// found by object name. Nothing can be printed until showFigures has run. Each builder makes its
// own body and hands it to page(), which adds the tab.
const char kKeyRows[3][11] = {"QWERTYUIOP", "ASDFGHJKL", "CVBNM"};
constexpr int kKey = 50;  // a key's side, in pixels

// The letter goes through the same conversion as a whole code in radicalsOf: lettersToRadicals
// gives Big5 bytes, which are then decoded to a QString.
QString keyRadical(char letter) { return big5::decode(lettersToRadicals(QByteArray(1, letter))); }

QString radicalsOf(const QString& code) { return big5::decode(lettersToRadicals(code.toLatin1())); }

// What the practice minutes count, said where they are shown.
const QString kCountedTimeNote =
    QStringLiteral("練習時間＝每題由出題到答題（最多算兩分鐘）＋輔助字形練習＋文章打字。");

// Takes a share from 0 to 1 and rounds to the nearest whole: 2 right out of 3 is 0.667 and reads
// 67%.
QString percent(double share) { return QStringLiteral("%1%").arg(qRound(share * 100)); }

// The charts and the keyboard are pictures: announced as charts, with their figures in words.
QAccessibleInterface* announcedAsChart(const QString& className, QObject* object) {
    // The match is on the class name as text, so renaming the keyboard class without changing it
    // here would lose its chart role. The widget check must pass before the static cast.
    if ((className == QLatin1String("QChartView") || className == QLatin1String("RadicalKeyboard")) && object &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
    // A null answer leaves the object to Qt's other accessibility factories.
    return nullptr;
}

void announceCharts() {
    // A function's static is set up once, so the factory is installed a single time although the
    // keyboard and each window call this. The comma expression only gives the static a value to
    // hold.
    static const bool installed = (QAccessible::installFactory(announcedAsChart), true);
    Q_UNUSED(installed);
}

QChart* newChart() {
    auto* chart = new QChart;
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

// `spoken`: what a screen reader calls the chart; `text`: what it shows, in words. The chart takes
// the focus, so Tab reaches it and a screen reader reads both.
QChartView* chartView(QChart* chart, const char* name, const QString& spoken, const QString& text) {
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(Faces::ming(13));
    auto* view = new QChartView(chart);
    // The object name is more than a label: printedChart and printTo look the view up by it, so it
    // has to match the entry in kPrintedCharts.
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setAccessibleName(spoken);
    view->setAccessibleDescription(text);
    return view;
}

// Qt Charts turns a vertical axis's title on its side; Chinese set vertically stands upright, one
// character under the other. The axis keeps the title without drawing it, and a text of the chart
// stands at its outer side instead, centred on the plot. The chart's margin on that side makes
// room for it.
void setUprightTitle(QChart* chart, QAbstractAxis* axis, const QString& title) {
    axis->setTitleText(title);
    axis->setTitleVisible(false);
    QStringList characters;
    for (const QChar c : title) characters << QString(c);
    // As a child item of the chart, the text is placed in the chart's coordinates and is deleted
    // with it.
    auto* item = new QGraphicsTextItem(chart);
    item->setObjectName(QStringLiteral("uprightTitle"));
    item->setProperty("axis", QVariant::fromValue<QObject*>(axis));
    item->document()->setDocumentMargin(0);
    item->setFont(axis->titleFont());
    item->setDefaultTextColor(axis->titleBrush().color());
    // Each newline starts a new block, so 分鐘 becomes two blocks of one character, and the block
    // format below sets the height of each.
    item->setPlainText(characters.join(QLatin1Char('\n')));
    // The face's own line height would set the characters apart like lines of text.
    QTextCursor all(item->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat lines;
    lines.setLineHeight(QFontInfo(item->font()).pixelSize() * 1.25, QTextBlockFormat::FixedHeight);
    lines.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(lines);
    // The alignment is known only once the axis has been added to the chart, so addAxis must come
    // before this call.
    const bool left = axis->alignment() == Qt::AlignLeft;
    // The margins are read before being widened. On a chart with a title at each side, the second
    // call starts from the first one's result and adds room only on its own side.
    const QMargins before = chart->margins();
    const int room = qCeil(item->boundingRect().width()) + 6;
    chart->setMargins(left ? before + QMargins(room, 0, 0, 0) : before + QMargins(0, 0, room, 0));
    // Placing uses the old margin, not the widened one, so the title lands in the strip just added
    // and not beside the axis labels. On the right the text's own width is also taken off, since
    // setPos sets its left edge.
    auto place = [chart, item, left, before](const QRectF& plot) {
        qreal l = 0, t = 0, r = 0, b = 0;
        // The chart's background stands inside its layout's margins, the plot inside the chart's.
        chart->layout()->getContentsMargins(&l, &t, &r, &b);
        const QRectF box = item->boundingRect();
        const qreal x = left ? chart->rect().left() + l + before.left()
                             : chart->rect().right() - r - before.right() - box.width();
        item->setPos(x, plot.center().y() - box.height() / 2);
    };
    // The item is the connection's context, so the connection ends with the item. The signal comes
    // only when the plot changes; the direct call afterwards sets the first position.
    QObject::connect(chart, &QChart::plotAreaChanged, item, place);
    place(chart->plotArea());
}

// The step of an axis of `ticks` ticks from 0 that reaches at least `top`: 1, 2 or 5 times a
// power of ten.
double niceStep(double top, int ticks) {
    // There is one gap fewer than there are ticks: a top of 33 with 6 ticks needs steps of at
    // least 6.6. The top must be above 0, as the logarithm has no finite value there; the caller
    // passes at least 10.
    const double raw = top / qMax(1, ticks - 1);
    // The power of ten at or below the raw step: 6.6 gives 1, 66 gives 10. The small tolerance in
    // the loop keeps a step that fits exactly from being passed over through rounding.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= raw - 1e-9) return m * power;
    // Reached when the raw step is more than 5 times the power: 6.6 is above 1, 2 and 5, so the
    // step is 10.
    return 10 * power;
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment align = Qt::AlignCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    // The flags leave out editing, so a cell can be selected but not changed. The item has no
    // owner until the caller puts it in a table with setItem.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidget* table(const char* name, const QString& spoken, const QStringList& headers, int rows) {
    auto* t = new QTableWidget(rows, int(headers.size()));
    t->setObjectName(QLatin1String(name));
    t->setAccessibleName(spoken);
    t->setHorizontalHeaderLabels(headers);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // All columns share the width evenly; a caller that wants one column fitted to its text must
    // set that after this, as buildRanking does.
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return t;
}
}  // namespace

// --- the radical keyboard -------------------------------------------------------------------

RadicalKeyboard::RadicalKeyboard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("radicalKeyboard"));
    setMinimumSize(sizeHint());
    announceCharts();
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("字根鍵盤"));
    setAccessibleDescription(radicalKeysText({}));
}

void RadicalKeyboard::setMisses(const QList<LetterMisses>& misses) {
    // Counts are cleared first because the list need not name every letter: a key missing from the
    // new list must not keep its old count or colour.
    std::fill(std::begin(misses_), std::end(misses_), 0);
    most_ = 0;
    for (const LetterMisses& m : misses) {
        // Only capital letters have a place in the array, and anything else would index outside
        // it. 'A' goes to 0 and 'Z' to 25.
        if (m.letter < 'A' || m.letter > 'Z') continue;
        misses_[m.letter - 'A'] = m.misses;
        // The largest count is the scale for the colours, so one key's new count can change the
        // shade of all the others.
        most_ = qMax(most_, m.misses);
    }
    // The spoken text is renewed together with the colours, so a screen reader hears the same
    // counts that are painted.
    setAccessibleDescription(radicalKeysText(misses));
    update();
}

int RadicalKeyboard::misses(char letter) const {
    // The range check makes any other character, a small letter included, count as 0 and not read
    // outside the array.
    return letter >= 'A' && letter <= 'Z' ? misses_[letter - 'A'] : 0;
}

QColor RadicalKeyboard::keyColour(char letter) const {
    const int n = misses(letter);
    // A key without misses stays white. This also keeps most_ from being 0 in the division below.
    if (n == 0 || most_ == 0) return QColor(Qt::white);
    // From a pale pink for one miss to a deep red for the most missed key.
    const double share = 0.25 + 0.75 * double(n) / most_;
    // With 8 as the highest count, 2 misses give a share of 0.4375, so saturation 0.37 and value
    // 0.89. The key with 8 has share 1, saturation 0.85 and value 0.75.
    return QColor::fromHsvF(0.0, share * 0.85, 1.0 - share * 0.25);
}

// Ten keys at 56 pixels each, half a key for the shifted rows and a little edge make 593 by 176.
// The constructor takes this as the minimum, so the keys are not cut off.
QSize RadicalKeyboard::sizeHint() const { return QSize(10 * (kKey + 6) + kKey / 2 + 8, 3 * (kKey + 6) + 8); }

void RadicalKeyboard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont letterFont = Faces::latin(13, true);
    const QFont radicalFont = Faces::kai(28);
    const QFont countFont = Faces::latin(12);
    // Centres the ten places of the top row; the other rows are set off from the same left edge,
    // so the whole keyboard moves together when the widget widens.
    const int left = (width() - (10 * (kKey + 6))) / 2;
    for (int row = 0; row < 3; ++row) {
        const char* keys = kKeyRows[row];
        // Each row sits half a key further right, as on a keyboard; the last starts under C.
        const int x0 = left + (row == 2 ? 2 * (kKey + 6) + (kKey + 6) * 3 / 2 : row * (kKey + 6) / 2);
        // The loop stops at the string's closing zero, which is how rows of 10, 9 and 5 keys share
        // one array type.
        for (int i = 0; keys[i]; ++i) {
            const char letter = keys[i];
            // Keys are 50 pixels wide and 56 apart. The rows start at 4, 60 and 116, so the last
            // ends at 166, inside the hinted height of 176.
            const QRect key(x0 + i * (kKey + 6), 4 + row * (kKey + 6), kKey, kKey);
            const QColor fill = keyColour(letter);
            p.setPen(QPen(QColor(90, 90, 90), 1.5));
            p.setBrush(fill);
            p.drawRoundedRect(key, 6, 6);
            // White ink needs a fill both dark and strong. With a highest count of 10, 7 misses
            // give saturation 0.66 and value 0.81, so white; 6 give saturation 0.595 and stay
            // black.
            const QColor ink = fill.valueF() < 0.85 && fill.saturationF() > 0.6 ? QColor(Qt::white) : QColor(Qt::black);
            p.setPen(ink);
            p.setFont(letterFont);
            p.drawText(key.adjusted(5, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString(QChar(letter)));
            p.setFont(radicalFont);
            p.drawText(key.adjusted(0, 6, 0, 0), Qt::AlignCenter, keyRadical(letter));
            // A key without misses shows no number, not a 0.
            if (const int n = misses(letter)) {
                p.setFont(countFont);
                p.drawText(key.adjusted(0, 0, -5, -2), Qt::AlignRight | Qt::AlignBottom, QString::number(n));
            }
        }
    }
    // Round the keys, not the empty page under them, when Tab has brought the keyboard.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(left - 3, 1, 10 * (kKey + 6), 3 * (kKey + 6)));
    }
}

// --- the window -----------------------------------------------------------------------------

ProgressWindow::ProgressWindow(QWidget* parent, History& history, const QHash<int, QString>& listTitles)
    : QDialog(parent), listTitles_(listTitles) {
    // The frame comes first because it creates the tab widget that the reading note is added to.
    buildFrame(QStringLiteral("學習進度"));
    // Until the figures come: a year's history takes the history's thread a moment to sum, and a
    // file from an earlier version first gets its totals, which takes a while once.
    auto* reading = new QLabel(history.totalsAreReady() ? QStringLiteral("正在讀取學習歷程……")
                                                        : QStringLiteral("正在整理學習歷程……"));
    reading->setObjectName(QStringLiteral("readingNote"));
    reading->setAlignment(Qt::AlignCenter);
    // The note must be in place before the figures are asked for, since showFigures removes
    // whatever stands at tab 0.
    pages->addTab(reading, QStringLiteral("學習進度"));
    history.readProgress(kWeeks, kMostMissed, this, [this](const ProgressFigures& f) { showFigures(f); });
}

ProgressWindow::ProgressWindow(QWidget* parent, const ProgressFigures& figures, const QString& title)
    : QDialog(parent) {
    buildFrame(title);
    // An empty page for showFigures to remove, so that both constructors can share it. Here the
    // pages are complete when the constructor returns, and figuresShown is emitted before a caller
    // could connect to it.
    pages->addTab(new QWidget, title);
    showFigures(figures);
}

void ProgressWindow::buildFrame(const QString& title) {
    setObjectName(QStringLiteral("progressWindow"));
    announceCharts();
    setWindowTitle(title);
    setFont(Faces::ming(15));
    // The classroom's own size, so it reads as well and fits wherever the classroom does.
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    layout->addWidget(pages);
    auto* closeButton = new QPushButton(QStringLiteral("關閉"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // For a teacher or parent: on paper, or as a PDF file through the print dialog.
    printButton = new QPushButton(QStringLiteral("列印／存成 PDF…"), this);
    printButton->setObjectName(QStringLiteral("printButton"));
    // Stays off until showFigures has stored the figures that printing reads.
    printButton->setEnabled(false);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter can press such a
    // button. Turning it off here keeps Enter from opening the print dialog by chance.
    printButton->setAutoDefault(false);
    connect(printButton, &QPushButton::clicked, this, &ProgressWindow::print);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(printButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
}

void ProgressWindow::showFigures(const ProgressFigures& figures) {
    // Meant to run once for a window: a second call would remove the daily practice page at tab 0
    // and add another full set behind the rest.
    QWidget* reading = pages->widget(0);
    pages->removeTab(0);
    // removeTab takes the page out of the tabs but does not delete it, so it is deleted here.
    delete reading;
    // The order of these calls is the order of the tabs, as each builder appends its page at the
    // end.
    buildActivity(figures.activity);
    buildAccuracy(figures.accuracy);
    buildKeyboard(figures.letters);
    buildMissed(figures.missed);
    buildRanking(figures.ranking);
    buildRuns(figures.runs);
    buildArticleSpeed(figures.runs);
    // The copy must be stored before the button is enabled and hasFigures_ is set, as both let
    // printing read it.
    figures_ = figures;
    printButton->setEnabled(true);
    hasFigures_ = true;
    // Sent last, so a receiver finds all the pages built and printing ready.
    emit figuresShown();
}

QLabel* ProgressWindow::emptyNote() const {
    // A new label each time, since a widget can stand in only one page and several pages may be
    // empty at once. It has no parent until page() puts it in a layout.
    auto* note = new QLabel(QStringLiteral("還沒有練習記錄。做完一些取碼練習，這裡就會顯示你的進度。"));
    note->setObjectName(QStringLiteral("emptyNote"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    return note;
}

QWidget* ProgressWindow::page(const QString& title, const QString& note, QWidget* body) {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    auto* caption = new QLabel(note, w);
    caption->setWordWrap(true);
    l->addWidget(caption);
    // The layout takes the body as a child of the page, so builders may pass a widget without a
    // parent. The stretch of 1 gives it the height the caption leaves.
    l->addWidget(body, 1);
    pages->addTab(w, title);
    return w;
}

void ProgressWindow::buildActivity(const QList<DayActivity>& days) {
    auto* chart = newChart();
    auto* answers = new QBarSet(QStringLiteral("答題次數"));
    answers->setColor(QColor(70, 130, 200));
    auto* minutes = new QLineSeries;
    minutes->setName(QStringLiteral("練習分鐘"));
    minutes->setPointsVisible(true);
    minutes->setPen(QPen(QColor(230, 120, 0), 2.5));
    // Days are labelled on Mondays and at both ends: a label for each would not stand whole.
    auto* dayAxis = new QCategoryAxis;
    dayAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Day i stands at the value i. Half a place more at each end keeps the first and last bars
    // whole: 28 days run from -0.5 to 27.5.
    dayAxis->setRange(-0.5, days.size() - 0.5);
    int mostAnswers = 0;
    double mostMinutes = 0;
    for (int i = 0; i < days.size(); ++i) {
        const DayActivity& d = days[i];
        // The ends only where they stand clear of a Monday's label.
        const bool end = (i == 0 && d.day.dayOfWeek() <= 5) || (i == days.size() - 1 && d.day.dayOfWeek() >= 4);
        // An end label is kept at least three days from the nearest other Monday. A first day on
        // Friday has its Monday three days on and is labelled; one on Saturday has it two days on
        // and is not. The last day likewise needs Thursday or later.
        if (end || d.day.dayOfWeek() == Qt::Monday)
            dayAxis->append(d.day.toString(QStringLiteral("M/d")), i);
        *answers << d.answers;
        // Dividing by 60.0 keeps parts of a minute: 90 seconds is drawn at 1.5.
        minutes->append(i, d.seconds / 60.0);
        mostAnswers = qMax(mostAnswers, d.answers);
        mostMinutes = qMax(mostMinutes, d.seconds / 60.0);
    }
    auto* bars = new QBarSeries;
    bars->append(answers);
    chart->addSeries(bars);
    chart->addSeries(minutes);
    dayAxis->setLabelsFont(Faces::latin(11));
    if (!days.isEmpty())
        dayAxis->setTitleText(QStringLiteral("日期（%1 至 %2）")
                                  .arg(days.first().day.toString(QStringLiteral("M月d日")),
                                       days.last().day.toString(QStringLiteral("M月d日"))));
    chart->addAxis(dayAxis, Qt::AlignBottom);
    auto* answerAxis = new QValueAxis;
    // Leaves about a tenth of headroom: 95 answers give 95 + 9 + 1 = 105. With few or no answers
    // the scale still reaches 10, so the range is never empty.
    answerAxis->setRange(0, qMax(10, mostAnswers + mostAnswers / 10 + 1));
    answerAxis->setLabelFormat(QStringLiteral("%d"));
    answerAxis->setTickCount(6);
    answerAxis->applyNiceNumbers();
    chart->addAxis(answerAxis, Qt::AlignLeft);
    setUprightTitle(chart, answerAxis, QStringLiteral("答題次數"));
    // The minutes are read against the answers' grid: the same ticks, no grid of their own.
    auto* minuteAxis = new QValueAxis;
    // Read back only after applyNiceNumbers, which may change the tick count set above; the
    // minutes need the count actually in use.
    const int ticks = answerAxis->tickCount();
    minuteAxis->setTickCount(ticks);
    // With 6 ticks and a longest day of 30 minutes, the top wanted is 33, the step becomes 10 and
    // the axis runs from 0 to 50. Each minute tick then lies on a grid line of the answers.
    minuteAxis->setRange(0, niceStep(qMax(10.0, mostMinutes * 1.1), ticks) * (ticks - 1));
    minuteAxis->setLabelFormat(QStringLiteral("%d"));
    minuteAxis->setGridLineVisible(false);
    minuteAxis->setMinorGridLineVisible(false);
    chart->addAxis(minuteAxis, Qt::AlignRight);
    setUprightTitle(chart, minuteAxis, QStringLiteral("分鐘"));
    // Axes can be attached only after they and the series are in the chart. Both series share the
    // days, but each has its own vertical scale.
    bars->attachAxis(dayAxis);
    bars->attachAxis(answerAxis);
    minutes->attachAxis(dayAxis);
    minutes->attachAxis(minuteAxis);
    // Seconds are added up whole and split only for the caption, so no day's odd seconds are lost:
    // 3725 reads 62 分 5 秒.
    int total = 0, seconds = 0;
    for (const DayActivity& d : days) {
        total += d.answers;
        seconds += d.seconds;
    }
    page(QStringLiteral("每日練習"),
         QStringLiteral("最近%1個星期：共答題 %2 次，練習 %3 分 %4 秒。")
                 .arg(kWeeks)
                 .arg(total)
                 .arg(seconds / 60)
                 .arg(seconds % 60) +
             QLatin1Char('\n') + kCountedTimeNote,
         chartView(chart, "activityChart", QStringLiteral("每日練習圖"), activityText(days)));
}

void ProgressWindow::buildAccuracy(const QList<AccuracyPoint>& points) {
    auto* chart = newChart();
    auto* timeAxis = new QCategoryAxis;
    const QDate today = QDate::currentDate();
    // Steps back to this week's Monday, then kWeeks - 1 whole weeks, so the running week is the
    // last one counted. On a Wednesday the first step is 2 days.
    const QDate firstMonday = today.addDays(-(today.dayOfWeek() - 1) - 7 * (kWeeks - 1));
    timeAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Labels and points both use the local start of day in milliseconds, so a point dated on a
    // Monday stands exactly over that Monday's label.
    auto msecs = [](QDate d) { return double(d.startOfDay().toMSecsSinceEpoch()); };
    // Two days of space before the first Monday keep its point off the edge, and the range ends on
    // this week's Sunday: from a Wednesday that is 4 days on.
    timeAxis->setRange(msecs(firstMonday.addDays(-2)), msecs(today.addDays(7 - today.dayOfWeek())));
    for (int w = 0; w < kWeeks; ++w) timeAxis->append(firstMonday.addDays(7 * w).toString(QStringLiteral("M/d")), msecs(firstMonday.addDays(7 * w)));
    timeAxis->setTitleText(QStringLiteral("每星期（由星期一起）"));
    chart->addAxis(timeAxis, Qt::AlignBottom);
    auto* shareAxis = new QValueAxis;
    shareAxis->setRange(0, 100);
    shareAxis->setLabelFormat(QStringLiteral("%d%"));
    chart->addAxis(shareAxis, Qt::AlignLeft);
    setUprightTitle(chart, shareAxis, QStringLiteral("一次答對"));
    QLineSeries* series = nullptr;
    for (const AccuracyPoint& p : points) {
        // A new line begins whenever the exercise number changes, so the points of one exercise
        // must stand together in the list; mixed with others, they would be split over several
        // lines of the same name.
        if (!series || series->property("exercise").toInt() != p.exercise) {
            series = new QLineSeries;
            series->setProperty("exercise", p.exercise);
            series->setName(exerciseName(p.exercise, listTitles_));
            series->setPointsVisible(true);
            chart->addSeries(series);
            series->attachAxis(timeAxis);
            series->attachAxis(shareAxis);
            // The pen is read after addSeries, when the chart's theme has given the line its
            // colour. Only the width is changed, so the lines stay distinct.
            QPen pen = series->pen();
            pen.setWidthF(2.5);
            series->setPen(pen);
        }
        // The axis runs from 0 to 100 while accuracy() is a share, so 0.8 is drawn at 80.
        series->append(double(p.period.startOfDay().toMSecsSinceEpoch()), p.accuracy() * 100);
    }
    QWidget* body = nullptr;
    if (points.isEmpty()) {
        // No view has taken the chart yet, so it has to be deleted here; its axes and upright
        // title go with it.
        delete chart;
        body = emptyNote();
    } else {
        body = chartView(chart, "accuracyChart", QStringLiteral("正確率圖"), accuracyText(points, listTitles_));
    }
    page(QStringLiteral("正確率"), QStringLiteral("每個練習每星期第一次就答對的比率。"), body);
}

void ProgressWindow::buildKeyboard(const QList<LetterMisses>& letters) {
    radicalKeyboard = new RadicalKeyboard;
    radicalKeyboard->setMisses(letters);
    page(QStringLiteral("字根鍵盤"),
         QStringLiteral("顏色越深，含有這個字根的字你答錯得越多；右下角是答錯的題數。"), radicalKeyboard);
}

void ProgressWindow::buildMissed(const QList<MissedCharacter>& missed) {
    missedTable = table("missedTable", QStringLiteral("常錯字"),
                        {QStringLiteral("字"), QStringLiteral("倉頡碼"), QStringLiteral("字根"), QStringLiteral("答錯"),
                         QStringLiteral("作答")},
                        int(missed.size()));
    const QFont big = Faces::kai(22);
    // Rows keep the order of the list, as nothing is sorted here; the order the caption promises
    // has to come with the figures.
    for (int r = 0; r < missed.size(); ++r) {
        const MissedCharacter& m = missed[r];
        auto* character = cell(m.character);
        character->setFont(big);
        missedTable->setItem(r, 0, character);
        missedTable->setItem(r, 1, cell(m.code));
        missedTable->setItem(r, 2, cell(radicalsOf(m.code)));
        missedTable->setItem(r, 3, cell(QString::number(m.misses)));
        missedTable->setItem(r, 4, cell(QString::number(m.questions)));
        missedTable->setRowHeight(r, 36);
    }
    QWidget* body = missedTable;
    if (missed.isEmpty()) {
        // The table has no parent yet, so it is deleted by hand, and the member is set to null so
        // that it does not point at a deleted widget. buildRanking does the same.
        delete missedTable;
        missedTable = nullptr;
        body = emptyNote();
    }
    page(QStringLiteral("常錯字"), QStringLiteral("答錯最多的字，最近答錯的排在前面。"), body);
}

void ProgressWindow::buildRanking(const QList<ExerciseAccuracy>& ranking) {
    rankingTable = table("rankingTable", QStringLiteral("練習排名"),
                         {QStringLiteral("練習"), QStringLiteral("題數"), QStringLiteral("一次答對"),
                          QStringLiteral("正確率")},
                         int(ranking.size()));
    for (int r = 0; r < ranking.size(); ++r) {
        const ExerciseAccuracy& e = ranking[r];
        rankingTable->setItem(r, 0, cell(exerciseName(e.exercise, listTitles_), Qt::AlignLeft | Qt::AlignVCenter));
        rankingTable->setItem(r, 1, cell(QString::number(e.questions)));
        rankingTable->setItem(r, 2, cell(QString::number(e.known)));
        // The accuracy gives both the rounded text and the hue: 0 is hue 0, red; 0.5 is 0.165,
        // yellow; 1 is 0.33, green.
        auto* share = cell(percent(e.accuracy()));
        // Red for the rules to practise, green for those already sure.
        share->setBackground(QColor::fromHsvF(0.33 * e.accuracy(), 0.45, 1.0));
        rankingTable->setItem(r, 3, share);
    }
    // Overrides the even stretch from table() for the names alone, so long exercise titles are
    // fitted to their text and the figures share the rest.
    rankingTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    QWidget* body = rankingTable;
    if (ranking.isEmpty()) {
        delete rankingTable;
        rankingTable = nullptr;
        body = emptyNote();
    }
    page(QStringLiteral("練習排名"), QStringLiteral("正確率最低的練習排在最前：先多做排在前面的練習。"), body);
}

void ProgressWindow::buildRuns(const QList<PracticeRun>& runs) {
    QWidget* body = nullptr;
    if (runs.isEmpty()) {
        body = emptyNote();
    } else {
        // The model and the sorting proxy belong to the window, not to the view. With no runs
        // neither is made, and runsTable is not set here.
        auto* model = new PracticeRunModel(runs, listTitles_, this);
        runsOrder = new QSortFilterProxyModel(this);
        runsOrder->setSourceModel(model);
        // By the figures themselves: "10題" after "9題", 5分 after 50秒.
        runsOrder->setSortRole(PracticeRunModel::kSortRole);
        runsTable = new QTableView;
        runsTable->setObjectName(QStringLiteral("runsTable"));
        runsTable->setAccessibleName(QStringLiteral("練習記錄"));
        // The model has to be set before the sorting and the column modes below, because the
        // header has no columns to set until then.
        runsTable->setModel(runsOrder);
        runsTable->verticalHeader()->hide();
        runsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
        runsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Tab then moves on to the next control instead of walking through the table cell by cell.
        runsTable->setTabKeyNavigation(false);
        runsTable->setSortingEnabled(true);
        runsTable->sortByColumn(PracticeRunModel::Date, Qt::DescendingOrder);
        runsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Must follow the line for all columns, which would otherwise put this one back to its
        // contents' width.
        runsTable->horizontalHeader()->setSectionResizeMode(PracticeRunModel::What, QHeaderView::Stretch);
        body = runsTable;
    }
    page(QStringLiteral("練習記錄"),
         QStringLiteral("每天每個取碼練習一行，每局輔助字形練習、每次文章練習成績表各一行；按欄名排序。"), body);
}

void ProgressWindow::buildArticleSpeed(const QList<PracticeRun>& runs) {
    auto* series = new QLineSeries;
    series->setName(QStringLiteral("每分鐘字數"));
    series->setPointsVisible(true);
    series->setPen(QPen(QColor(0, 110, 190), 2.5));
    double fastest = 0;
    qint64 first = 0, last = 0;
    for (const PracticeRun& r : runs) {
        // Only article reports with counted time have a speed to draw; a run of 0 seconds would
        // give nothing to divide by.
        if (r.kind != PracticeRun::Kind::Article || r.seconds <= 0) continue;
        // The count is still 0 before the first append, which marks the first report. Taking first
        // and last this way relies on the runs coming oldest first, as the printed table does too.
        if (series->count() == 0) first = r.at;
        last = r.at;
        series->append(double(r.at), r.perMinute());
        fastest = qMax(fastest, r.perMinute());
    }
    QWidget* body = nullptr;
    if (series->count() == 0) {
        // The series joins a chart only in the other branch, so here nothing else would delete it.
        delete series;
        auto* note = new QLabel(QStringLiteral("還沒有文章練習的成績。在文章練習按「成績表」，這裡就會顯示你的打字速度。"));
        note->setObjectName(QStringLiteral("noArticleNote"));
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        body = note;
    } else {
        auto* chart = newChart();
        chart->addSeries(series);
        auto* timeAxis = new QDateTimeAxis;
        timeAxis->setFormat(QStringLiteral("M/d"));
        // Whole days, from the day before the first report to the day after the last, so a
        // single report is not on the edge; a tick a day while they fit.
        const QDate from = QDateTime::fromMSecsSinceEpoch(first).date().addDays(-1);
        const QDate to = QDateTime::fromMSecsSinceEpoch(last).date().addDays(2);
        timeAxis->setRange(from.startOfDay(), to.startOfDay());
        // A single report on 10 May gives a range from 9 May to 12 May at midnight: 3 days and 4
        // ticks, one for each midnight. Beyond 10 days the axis keeps its default tick count.
        const qint64 days = from.daysTo(to);
        if (days <= 10) timeAxis->setTickCount(int(days) + 1);
        timeAxis->setTitleText(QStringLiteral("日期"));
        chart->addAxis(timeAxis, Qt::AlignBottom);
        auto* speedAxis = new QValueAxis;
        // Whole, even steps, as on the answers' scale: figures are printed whole.
        speedAxis->setRange(0, qMax(10.0, fastest * 1.05));
        speedAxis->setTickCount(6);
        speedAxis->applyNiceNumbers();
        speedAxis->setLabelFormat(QStringLiteral("%d"));
        chart->addAxis(speedAxis, Qt::AlignLeft);
        setUprightTitle(chart, speedAxis, QStringLiteral("每分鐘字數"));
        series->attachAxis(timeAxis);
        series->attachAxis(speedAxis);
        body = chartView(chart, "articleSpeedChart", QStringLiteral("打字速度圖"), articleSpeedText(runs));
    }
    page(QStringLiteral("打字速度"), QStringLiteral("文章練習每次成績表的速度：打字時間內每分鐘打對的字數。"), body);
}

namespace {
QString escaped(const QString& s) { return s.toHtmlEscaped(); }

// The charts that go on paper, each named in the printout by its view's name.
constexpr const char* kPrintedCharts[] = {"activityChart", "accuracyChart", "articleSpeedChart"};
constexpr int kPrintedChartWidth = 560;  // the page's width, less its margins, in the document's units
}  // namespace

// The name serves as the view's object name and as the image's src, and printTo registers the
// picture under it too. An empty result means that no such chart was built, and callers use it to
// leave out the heading.
QString ProgressWindow::printedChart(const char* name) const {
    const auto* view = findChild<QChartView*>(QLatin1String(name));
    // The width is the divisor of the height below, so a view without any width is treated as
    // having no chart.
    if (!view || view->width() <= 0) return {};
    // The height keeps the view's proportions, multiplying before the whole-number division: a
    // view of 600 by 400 is printed 560 by 373.
    return QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
        .arg(QLatin1String(name))
        .arg(kPrintedChartWidth)
        .arg(kPrintedChartWidth * view->height() / view->width());
}

// Builds the page from the stored figures, not from the tables on screen, so sorting a column in
// the window does not change the printout. Names and characters are escaped, so a < in a list
// title is printed and not read as a tag.
QString ProgressWindow::printedHtml() const {
    QString html;
    html += QStringLiteral("<h1>%1</h1><p>印出日期：%2</p>")
                .arg(escaped(windowTitle()), QDate::currentDate().toString(QStringLiteral("yyyy/M/d")));
    int answers = 0, seconds = 0;
    for (const DayActivity& d : figures_.activity) {
        answers += d.answers;
        seconds += d.seconds;
    }
    html += QStringLiteral("<h2>每日練習</h2><p>最近%1個星期：共答題 %2 次，練習 %3 分 %4 秒。<br>%5</p>")
                .arg(kWeeks)
                .arg(answers)
                .arg(seconds / 60)
                .arg(seconds % 60)
                .arg(escaped(kCountedTimeNote));
    html += printedChart("activityChart");
    // The heading is written only when there is a chart under it. The daily section above needs no
    // such test, because its totals stand there in any case.
    if (const QString chart = printedChart("accuracyChart"); !chart.isEmpty())
        html += QStringLiteral("<h2>正確率</h2>") + chart;
    const QString table = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">");
    if (!figures_.ranking.isEmpty()) {
        html += QStringLiteral("<h2>練習排名</h2>") + table +
                QStringLiteral("<tr><th>練習</th><th>題數</th><th>一次答對</th><th>正確率</th></tr>");
        for (const ExerciseAccuracy& e : figures_.ranking)
            html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>")
                        .arg(escaped(exerciseName(e.exercise, listTitles_)))
                        .arg(e.questions)
                        .arg(e.known)
                        .arg(percent(e.accuracy()));
        html += QStringLiteral("</table>");
    }
    if (!figures_.missed.isEmpty()) {
        html += QStringLiteral("<h2>常錯字</h2>") + table +
                QStringLiteral("<tr><th>字</th><th>倉頡碼</th><th>字根</th><th>答錯</th><th>作答</th></tr>");
        for (const MissedCharacter& m : figures_.missed)
            html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>")
                        .arg(escaped(m.character), escaped(m.code), escaped(radicalsOf(m.code)))
                        .arg(m.misses)
                        .arg(m.questions);
        html += QStringLiteral("</table>");
    }
    if (!figures_.runs.isEmpty()) {
        // A model of its own, living only for this block, gives the same headings and cell texts
        // as the window's table without touching the sorting proxy.
        const PracticeRunModel model(figures_.runs, listTitles_);
        html += QStringLiteral("<h2>練習記錄</h2>") + table + QStringLiteral("<tr>");
        for (int c = 0; c < PracticeRunModel::ColumnCount; ++c)
            html += QStringLiteral("<th>%1</th>").arg(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        html += QStringLiteral("</tr>");
        // The latest first, as the table opens.
        for (int r = model.rowCount() - 1; r >= 0; --r) {
            html += QStringLiteral("<tr>");
            for (int c = 0; c < PracticeRunModel::ColumnCount; ++c)
                html += QStringLiteral("<td>%1</td>").arg(escaped(model.data(model.index(r, c), Qt::DisplayRole).toString()));
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
    }
    if (const QString chart = printedChart("articleSpeedChart"); !chart.isEmpty())
        html += QStringLiteral("<h2>打字速度</h2>") + chart;
    return html;
}

bool ProgressWindow::printTo(QPrinter& printer) const {
    // Without figures this reports failure like a printer error, so a direct caller must wait
    // until they have been shown.
    if (!hasFigures_) return false;
    QList<PrintedPicture> charts;
    // Charts that were not built are passed over. The names match those printedHtml writes, so
    // each img tag finds its picture when the document is laid out.
    for (const char* name : kPrintedCharts)
        if (auto* view = findChild<QChartView*>(QLatin1String(name)))
            charts.append({QLatin1String(name), pictureForPrint(view)});
    return printHtml(printer, printedHtml(), charts);
}

void ProgressWindow::print() {
    if (!hasFigures_) return;
    // The callback runs inside this call, before it returns, so capturing the window is enough. A
    // false from printTo brings up the failure sentence given here.
    printThroughDialog(this, QStringLiteral("學習進度"), QStringLiteral("列印學習進度"),
                       QStringLiteral("學習進度印不出來：請看看印表機或存檔的位置。"),
                       [this](QPrinter& printer) { return printTo(printer); });
}
