// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/LookupWindow.h"

#include "windows/Fonts.h"
#include "windows/WindowParts.h"
#include "windows/KeyLetterBox.h"
#include "windows/Pictures.h"
#include "windows/Prompter.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QAccessibleWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace {
enum Column { CharColumn, CodeColumn, RadicalsColumn, QuickColumn, V5Column, ColumnCount };

// Several codes of one character, one a line, each with its radicals.
QString joinLines(const QStringList& list) { return list.join(QLatin1Char('\n')); }

QString withRadicals(const QStringList& codes, const QStringList& radicals) {
    QStringList lines;
    for (qsizetype i = 0; i < codes.size(); ++i)
        lines << QStringLiteral("%1（%2）").arg(codes[i], i < radicals.size() ? radicals[i] : QString());
    return joinLines(lines);
}

// Codes of a character the learner's input method lacks (they come from libcangjie).
QString uncheckedMark() { return QStringLiteral("（輸入法可能不收）"); }
QString uncheckedSentence(const QString& text) {
    return QStringLiteral("「%1」不在倉頡輸入法的碼表裡：這些碼取自 libcangjie 字庫，輸入法可能打不出來。").arg(text);
}

// How a character that is not text is named in the table: its code point.
QString shownChar(const CharCodes& c) {
    if (c.kind == CharKind::Invalid)
        return QStringLiteral("U+") + QString::number(uint(c.codePoint), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return c.text;
}
}  // namespace

namespace {
// 查碼 is a window of its own: announced as one, not as a filler inside the classroom.
QAccessibleInterface* announcedAsWindow(const QString& className, QObject* object) {
    if (className == QLatin1String("LookupWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}
}  // namespace

namespace {
// The code table. A row for what is not a character holds one sentence across the columns: it
// wraps in the width of the columns it spans and sets no column's width, so a text of many
// letters never pushes the columns behind a scrollbar.
class CodeTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    int sizeHintForColumn(int column) const override {
        if (column != CodeColumn || !spansAny()) return QTableWidget::sizeHintForColumn(column);
        ensurePolished();
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        int hint = -1;
        for (int row = 0; row < qMin(rowCount(), kRowsMeasured); ++row) {
            if (columnSpan(row, column) > 1 || !item(row, column)) continue;
            const QModelIndex index = model()->index(row, column);
            hint = qMax(hint, itemDelegateForIndex(index)->sizeHint(option, index).width());
        }
        if (hint < 0) return horizontalHeader()->sectionSizeHint(column);
        return hint + (showGrid() ? 1 : 0);
    }
    int sizeHintForRow(int row) const override {
        const int span = columnSpan(row, CodeColumn);
        if (span <= 1) return QTableWidget::sizeHintForRow(row);
        ensurePolished();
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        int height = 0;
        for (const auto& [column, width] : {std::pair{int(CharColumn), columnWidth(CharColumn)},
                                            std::pair{int(CodeColumn), spannedWidth(span)}}) {
            const QModelIndex index = model()->index(row, column);
            if (!item(row, column)) continue;
            option.rect = QRect(0, 0, width, 1);  // a valid rectangle: the text wraps in its width
            height = qMax(height, itemDelegateForIndex(index)->sizeHint(option, index).height());
        }
        return height + (showGrid() ? 1 : 0);
    }

private:
    static constexpr int kRowsMeasured = 1000;  // a long pasted text: its first rows set the widths
    bool spansAny() const {
        for (int row = 0; row < rowCount(); ++row)
            if (columnSpan(row, CodeColumn) > 1) return true;
        return false;
    }
    int spannedWidth(int span) const {
        int width = 0;
        for (int c = CodeColumn; c < CodeColumn + span; ++c) width += columnWidth(c);
        return width;
    }
};
}  // namespace

namespace {
// The rule text with its buttons: as tall as they are at the width given while the window has
// room; with less they give way, down to three lines of text, and scroll, so the table above
// keeps its rows.
class RuleDetailArea : public QScrollArea {
public:
    RuleDetailArea(QWidget* detail, QLabel* text, QWidget* parent) : QScrollArea(parent), text_(text) {
        setObjectName(QStringLiteral("ruleArea"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Not a stop of its own on the Tab walk: its buttons are, and it scrolls to the one reached.
        setFocusPolicy(Qt::NoFocus);
        setWidget(detail);
        // Tab from the table comes to a button from outside: the area scrolls to it all the same.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && widget()->isAncestorOf(now)) ensureWidgetVisible(now, 0, 0);
        });
    }
    QSize sizeHint() const override { return {QScrollArea::sizeHint().width(), detailHeight()}; }
    QSize minimumSizeHint() const override {
        const QMargins m = text_->contentsMargins();
        return {0, qMin(detailHeight(), 3 * text_->fontMetrics().lineSpacing() + m.top() + m.bottom())};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        // The height wanted follows the width given.
        if (event->oldSize().width() != event->size().width()) updateGeometry();
    }

private:
    int detailHeight() const { return widget()->heightForWidth(qMax(1, width())); }
    QLabel* text_;
};
}  // namespace

LookupWindow::LookupWindow(QString tablePath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      tablePath_(std::move(tablePath)) {
    setObjectName(QStringLiteral("lookupWindow"));
    setWindowTitle(QStringLiteral("查碼"));
    static const bool announced = (QAccessible::installFactory(announcedAsWindow), true);
    Q_UNUSED(announced);
    resize(430, 540);
    const QFont textFont = Faces::ming(16);
    setFont(textFont);

    auto* layout = new QVBoxLayout(this);

    auto* textRow = new QHBoxLayout;
    textCaption = new QLabel(QStringLiteral("輸入或貼上中文[&T]："), this);
    textCaption->setObjectName(QStringLiteral("textCaption"));
    textBox = new QLineEdit(this);
    textBox->setObjectName(QStringLiteral("textBox"));
    // Chinese comes through the learner's input method, unlike the answer box.
    textBox->setAttribute(Qt::WA_InputMethodEnabled, true);
    textBox->setClearButtonEnabled(true);
    textBox->setPlaceholderText(QStringLiteral("例如：倉頡輸入法"));
    textBox->setFont(Faces::ming(20));
    labelField(textCaption, textBox);
    for (QAction* a : textBox->findChildren<QAction*>()) a->setText(QStringLiteral("清除文字"));
    textRow->addWidget(textCaption);
    textRow->addWidget(textBox, 1);
    layout->addLayout(textRow);

    noticeLabel = new QLabel(this);
    noticeLabel->setObjectName(QStringLiteral("noticeLabel"));
    noticeLabel->setWordWrap(true);
    noticeLabel->setStyleSheet(QStringLiteral("color: maroon;"));
    noticeLabel->hide();
    layout->addWidget(noticeLabel);

    codeTable = new CodeTable(0, ColumnCount, this);
    codeTable->setObjectName(QStringLiteral("codeTable"));
    codeTable->setAccessibleName(QStringLiteral("各字的倉頡碼"));
    codeTable->setHorizontalHeaderLabels({QStringLiteral("字"), QStringLiteral("倉頡碼"), QStringLiteral("字根"),
                                          QStringLiteral("速成"), QStringLiteral("第五代")});
    codeTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    codeTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    codeTable->setSelectionMode(QAbstractItemView::SingleSelection);
    codeTable->verticalHeader()->hide();
    codeTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The last column takes the room left, no more: its text wraps rather than run behind a scrollbar.
    codeTable->horizontalHeader()->setSectionResizeMode(V5Column, QHeaderView::Stretch);
    codeTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    codeTable->verticalHeader()->setMinimumSectionSize(32);  // room for the large character
    codeTable->setWordWrap(true);
    // A sentence across the columns wraps in their width: its row is measured again once they
    // have theirs.
    connect(codeTable->horizontalHeader(), &QHeaderView::sectionResized, codeTable, [this] {
        QMetaObject::invokeMethod(codeTable, &QTableView::resizeRowsToContents, Qt::QueuedConnection);
    });
    // Tab goes on to the next control; the arrows move from character to character.
    codeTable->setTabKeyNavigation(false);
    layout->addWidget(codeTable, 3);

    ruleLabel = new QLabel(this);
    ruleLabel->setObjectName(QStringLiteral("ruleLabel"));
    ruleLabel->setWordWrap(true);
    ruleLabel->setTextFormat(Qt::PlainText);
    auto* detail = new QWidget(this);
    detail->setObjectName(QStringLiteral("ruleDetail"));
    auto* detailColumn = new QVBoxLayout(detail);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    detailColumn->addWidget(ruleLabel);
    buttonColumn = new QVBoxLayout;
    buttonColumn->setSpacing(2);
    // One under the other: an exercise's name can take half the window. The rule exercises' buttons
    // are made as a character needs them (most are in one, a few in two or three).
    ruleButton(0);
    ruleButton(1);
    flowChartButton = new QPushButton(this);
    flowChartButton->setObjectName(QStringLiteral("flowChartButton"));
    flowChartButton->setAutoDefault(false);
    buttonColumn->addWidget(flowChartButton, 0, Qt::AlignLeft);
    detailColumn->addLayout(buttonColumn);
    ruleArea = new RuleDetailArea(detail, ruleLabel, this);
    layout->addWidget(ruleArea);

    auto* searchRow = new QHBoxLayout;
    searchCaption = new QLabel(QStringLiteral("由倉頡碼找字[&S]："), this);
    searchCaption->setObjectName(QStringLiteral("searchCaption"));
    searchBox = new QLineEdit(this);
    searchBox->setObjectName(QStringLiteral("searchBox"));
    searchBox->setPlaceholderText(QStringLiteral("如 HQ?U、H*、*MR"));
    searchBox->setToolTip(QStringLiteral("輸入倉頡碼的英文字母：? 代表一個不知道的字母，* 代表任何數目的字母"));
    searchBox->setMaxLength(32);
    keepInputMethodsOff(searchBox);  // letters, not Chinese, even with a Chinese input mode on
    labelField(searchCaption, searchBox);
    searchButton = new QPushButton(QStringLiteral("找字"), this);
    searchButton->setObjectName(QStringLiteral("searchButton"));
    searchButton->setAutoDefault(false);
    searchRow->addWidget(searchCaption);
    searchRow->addWidget(searchBox, 1);
    searchRow->addWidget(searchButton);
    layout->addLayout(searchRow);

    searchMessage = new QLabel(this);
    searchMessage->setObjectName(QStringLiteral("searchMessage"));
    searchMessage->setWordWrap(true);
    layout->addWidget(searchMessage);
    searchResults = new QListWidget(this);
    searchResults->setObjectName(QStringLiteral("searchResults"));
    searchResults->setAccessibleName(QStringLiteral("找到的字"));
    searchResults->setViewMode(QListView::ListMode);
    searchResults->setTextElideMode(Qt::ElideNone);
    searchResults->setFlow(QListView::LeftToRight);
    searchResults->setWrapping(true);
    searchResults->setResizeMode(QListView::Adjust);
    searchResults->setMovement(QListView::Static);
    searchResults->setFont(Faces::ming(18));
    searchResults->setToolTip(QStringLiteral("按兩下一個字，看它的倉頡碼"));
    layout->addWidget(searchResults, 2);

    connect(textBox, &QLineEdit::textChanged, this, &LookupWindow::lookUpText);
    connect(codeTable, &QTableWidget::currentCellChanged, this, [this](int row) { showDetail(row); });
    connect(flowChartButton, &QPushButton::clicked, this, [this] {
        const int row = codeTable->currentRow();
        if (row < 0 || row >= shown_.size() || shown_[row].flowExample == 0) return;
        emit flowChartAsked(shown_[row].flowExample);
    });
    connect(searchBox, &QLineEdit::returnPressed, this, &LookupWindow::searchCode);
    connect(searchButton, &QPushButton::clicked, this, &LookupWindow::searchCode);
    connect(searchResults, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        showFor(item->data(Qt::UserRole).toString());
    });
    // Esc puts the window away, as it does a dialog.
    auto* away = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(away, &QShortcut::activated, this, &QWidget::close);
    showDetail(-1);
}

LookupWindow::~LookupWindow() = default;

bool LookupWindow::tableReady() {
    if (!triedLoading_) {
        triedLoading_ = true;
        QString why;
        if (!lookup_.load(tablePath_, &why)) {
            tableError_ = why;
            // Reported once a run: a missing file as the other missing files are, a damaged one
            // in an error box of its own.
            if (!QFileInfo::exists(tablePath_))
                reportMissing(isVisible() ? this : parentWidget(), {tablePath_});
            else
                errorBox(isVisible() ? this : parentWidget(), why);
        }
    }
    if (!lookup_.isLoaded()) showTableTrouble();
    return lookup_.isLoaded();
}

void LookupWindow::showTableTrouble() {
    noticeLabel->setText(QStringLiteral("查碼表無法使用，查不到任何字的倉頡碼。") +
                         (tableError_.isEmpty() ? QString() : QLatin1Char('\n') + tableError_));
    noticeLabel->show();
    searchMessage->setText(QStringLiteral("查碼表無法使用。"));
}

void LookupWindow::showFor(const QString& text) {
    show();
    raise();
    activateWindow();
    if (!text.isEmpty() && textBox->text() != text)
        textBox->setText(text);  // looked up through textChanged
    else
        lookUpText();
    textBox->setFocus();
}

void LookupWindow::lookUpText() {
    if (!tableReady()) {
        shown_.clear();
        codeTable->setRowCount(0);
        showDetail(-1);
        return;
    }
    showResult(lookup_.lookup(textBox->text()));
}

void LookupWindow::showResult(const LookupResult& result) {
    // An empty box needs no answer: its placeholder says what to do.
    const QString notice = textBox->text().isEmpty() ? QString() : result.notice;
    noticeLabel->setText(notice);
    noticeLabel->setVisible(!notice.isEmpty());
    shown_ = result.chars;
    codeTable->clearSpans();
    codeTable->setRowCount(int(shown_.size()));
    const QFont charFont = Faces::ming(24);
    for (int row = 0; row < shown_.size(); ++row) {
        const CharCodes& c = shown_[row];
        auto* charItem = new QTableWidgetItem(shownChar(c));
        charItem->setFont(charFont);
        charItem->setTextAlignment(Qt::AlignCenter);
        codeTable->setItem(row, CharColumn, charItem);
        if (c.kind != CharKind::Found) {
            codeTable->setItem(row, CodeColumn, new QTableWidgetItem(c.answer));
            for (int col = RadicalsColumn; col < ColumnCount; ++col) codeTable->setItem(row, col, nullptr);
            codeTable->setSpan(row, CodeColumn, 1, ColumnCount - CodeColumn);
            continue;
        }
        // An auxiliary shape leads with the letter it stands for, then how it is typed alone.
        const bool shape = !c.shapeKeys.isEmpty() && !c.keyRadical;
        QStringList codeLines = c.v3, radicalLines = c.v3Radicals;
        if (shape) {
            codeLines.prepend(QStringLiteral("%1（字形）").arg(c.shapeKeys));
            radicalLines.prepend(c.shapeRadicals);
        }
        if (c.unchecked && !c.v3.isEmpty()) codeLines << uncheckedMark();
        auto* codeItem = new QTableWidgetItem(joinLines(codeLines));
        if (c.unchecked) codeItem->setToolTip(uncheckedSentence(c.text));
        codeTable->setItem(row, CodeColumn, codeItem);
        codeTable->setItem(row, RadicalsColumn, new QTableWidgetItem(joinLines(radicalLines)));
        codeTable->setItem(row, QuickColumn, new QTableWidgetItem(joinLines(c.quick)));
        codeTable->setItem(row, V5Column, new QTableWidgetItem(c.v5.isEmpty()  ? QStringLiteral("（無）")
                                                               : c.v5Differs ? withRadicals(c.v5, c.v5Radicals)
                                                                             : QStringLiteral("相同")));
    }
    // Room for three rows (or as many as there are) under the header, whatever the rule text.
    codeTable->resizeRowsToContents();
    int tableHeight = codeTable->horizontalHeader()->sizeHint().height() + 2 * codeTable->frameWidth();
    for (int row = 0; row < 3; ++row)
        tableHeight += row < codeTable->rowCount() ? codeTable->rowHeight(row) : codeTable->verticalHeader()->minimumSectionSize();
    codeTable->setMinimumHeight(tableHeight);
    // The first character is shown in detail; when it was already the current one the table
    // says nothing of the change, so the detail is shown here in any case.
    if (!shown_.isEmpty()) codeTable->setCurrentCell(0, CharColumn);
    showDetail(shown_.isEmpty() ? -1 : 0);
    QStringList found;
    for (const CharCodes& c : shown_)
        if (c.kind == CharKind::Found) found << c.text;
    if (!found.isEmpty()) emit codesShown(found);
}

QPushButton* LookupWindow::ruleButton(int rule) {
    while (ruleButtons_.size() <= rule) {
        const int n = int(ruleButtons_.size());
        auto* b = new QPushButton(this);
        b->setObjectName(n == 0   ? QStringLiteral("exerciseButton")
                         : n == 1 ? QStringLiteral("secondExerciseButton")
                                  : QStringLiteral("exerciseButton%1").arg(n + 1));
        b->setAutoDefault(false);
        b->hide();
        buttonColumn->insertWidget(n, b, 0, Qt::AlignLeft);
        connect(b, &QPushButton::clicked, this, [this, n] { startRuleExercise(n); });
        ruleButtons_.append(b);
    }
    return ruleButtons_[rule];
}

void LookupWindow::startRuleExercise(int rule) {
    const int row = codeTable->currentRow();
    if (row < 0 || row >= shown_.size() || rule >= shown_[row].rules.size()) return;
    const int entry = shown_[row].rules[rule].entry;
    hide();  // out of the way of the exercise
    emit exerciseAsked(entry);
}

void LookupWindow::showDetail(int row) {
    for (QPushButton* b : ruleButtons_) b->hide();
    flowChartButton->hide();
    if (row < 0 || row >= shown_.size()) {
        ruleLabel->clear();
        ruleLabel->hide();
        ruleArea->hide();
        return;
    }
    const CharCodes& c = shown_[row];
    QStringList lines;
    if (c.kind == CharKind::Found && !c.shapeNote.isEmpty()) lines << c.shapeNote;
    if (c.kind == CharKind::Found && c.unchecked && !c.v3.isEmpty()) lines << uncheckedSentence(c.text);
    for (const RuleLink& link : c.rules)
        lines << QStringLiteral("「%1」在練習「%2」裡：%3").arg(c.text, link.exercise, link.rule);
    for (int i = 0; i < c.rules.size(); ++i) {
        QPushButton* b = ruleButton(i);
        b->setText(QStringLiteral("練習「%1」").arg(c.rules[i].exercise));
        b->show();
    }
    if (c.flowExample > 0) {
        lines << QStringLiteral("「%1」是取碼流程圖的字例。").arg(c.text);
        flowChartButton->setText(QStringLiteral("看流程圖字例「%1」").arg(c.text));
        flowChartButton->show();
    }
    ruleLabel->setText(lines.join(QLatin1Char('\n')));
    ruleLabel->setVisible(!lines.isEmpty());
    ruleArea->setVisible(!lines.isEmpty());
    ruleArea->verticalScrollBar()->setValue(0);
    ruleArea->updateGeometry();
}

void LookupWindow::searchCode() {
    searchResults->clear();
    if (!tableReady()) return;
    const SearchResult found = lookup_.search(searchBox->text());
    const QFontMetrics metrics(searchResults->font());
    const QSize cell(metrics.horizontalAdvance(QStringLiteral("國 WWWWW")) + 16, metrics.height() + 6);
    int undrawable = 0;
    for (const CodeMatch& m : found.matches)
        if (!m.character.isEmpty() && !someFaceDraws(m.character.toUcs4().value(0))) ++undrawable;
    searchMessage->setText(undrawable == 0 ? found.message
                                           : found.message + (found.message.isEmpty() ? QString() : QStringLiteral("\n")) +
                                                 QStringLiteral("有%1個字這部電腦沒有字型可以顯示，只見方格。"
                                                                "安裝涵蓋中文擴充字集的字型（如 fonts-noto-cjk-extra 或 fonts-hanazono）就看得到。")
                                                     .arg(undrawable));
    for (const CodeMatch& m : found.matches) {
        auto* item = new QListWidgetItem(QStringLiteral("%1 %2").arg(m.character, m.code), searchResults);
        item->setData(Qt::UserRole, m.character);
        // Cells of one width, enough for a character and the longest code, so none is cut short.
        item->setSizeHint(cell);
        item->setToolTip(QStringLiteral("%1（%2）%3%4")
                             .arg(m.code, codeRadicals(m.code), m.inV3 ? QString() : QStringLiteral("，第五代的碼"),
                                  m.unchecked ? QStringLiteral("；取自 libcangjie 字庫，輸入法可能不收") : QString()));
    }
}
