// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/StringGrid.h"

#include "windows/Colours.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {
constexpr int kLine = 1;   // grid line width
constexpr int kFrame = 1;  // sunken frame around the grid
constexpr int kFlashMs = 400;
const QColor kFlashColour(255, 96, 96);
}  // namespace

CellEditor::CellEditor(QWidget* parent) : QLineEdit(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
}

// Tab is caught here because QWidget::event() spends it on moving the focus before keyPressEvent()
// is reached. With Ctrl or Alt held it is left to QLineEdit.
bool CellEditor::event(QEvent* e) {
    // Tab belongs to the grid, not to the dialog's focus chain.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)) {
            // Shift+Tab usually arrives as Key_Backtab, but may also come as Key_Tab with Shift
            // held: both go back.
            emit tabPressed(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QLineEdit::event(e);
}

void CellEditor::keyPressEvent(QKeyEvent* e) {
    // Sent before any moveRequested, so the grid can drop a remembered composition cell while the
    // cursor is still where the key was pressed.
    emit keyPressed();
    // Left and Right leave the cell only from the text's edge with nothing selected. Arriving in a
    // filled cell selects its text, so the first arrow press works on the selection and a later
    // one moves on; an empty cell is left at once.
    const bool noSelection = !hasSelectedText();
    switch (e->key()) {
    case Qt::Key_Up: emit moveRequested(0, -1); return;
    case Qt::Key_Down: emit moveRequested(0, 1); return;
    case Qt::Key_Left:
        if (noSelection && cursorPosition() == 0) {
            emit moveRequested(-1, 0);
            return;
        }
        break;
    case Qt::Key_Right:
        if (noSelection && cursorPosition() == text().size()) {
            emit moveRequested(1, 0);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();  // not the dialog's default button
        return;
    default: break;
    }
    QLineEdit::keyPressEvent(e);
}

void CellEditor::keyReleaseEvent(QKeyEvent* e) {
    QLineEdit::keyReleaseEvent(e);
    // A key held down produces repeated releases; only the real one is reported.
    if (!e->isAutoRepeat()) emit keyReleased(e->key(), e->modifiers());
}

void CellEditor::inputMethodEvent(QInputMethodEvent* e) {
    QString commit = e->commitString();
    // A Tab pressed while composing comes back from some input methods as committed text: it
    // moves on, as the key does, and never lands in a cell as an invisible character.
    const qsizetype tabs = commit.count(QLatin1Char('\t'));
    // Declared outside the branch because e may point to it until the end of the function.
    QInputMethodEvent stripped(e->preeditString(), e->attributes());
    if (tabs) {
        commit.remove(QLatin1Char('\t'));
        stripped.setCommitString(commit, e->replacementStart(), e->replacementLength());
        e = &stripped;
    }
    // The order matters: aboutToCommit lets the grid switch cells before QLineEdit inserts, and
    // committed follows once the text is in. For "字\t" the cell gets 字, committed carries 字, and
    // one tabPressed(true) comes last. A lone tab empties the commit, so only the move is sent.
    if (!commit.isEmpty()) emit aboutToCommit();
    QLineEdit::inputMethodEvent(e);
    if (!commit.isEmpty()) emit committed(commit);
    emit composing(!e->preeditString().isEmpty());
    for (qsizetype i = 0; i < tabs; ++i) emit tabPressed(true);
}

// Cells are kept row by row in one list: column c of row r is at r * cols_ + c. The grid takes no
// focus until setEditable() gives it an editor.
StringGrid::StringGrid(int cols, int rows, QWidget* parent)
    : QWidget(parent), cols_(cols), rows_(rows), cells_(cols * rows), fixedColour_(palette().color(QPalette::Button)),
      colour_(palette().color(QPalette::Base)) {
    setFocusPolicy(Qt::NoFocus);
    // Qt then does not clear the background, so paintEvent() has to cover the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    flashTimer_ = new QTimer(this);
    flashTimer_->setSingleShot(true);
    flashTimer_->setInterval(kFlashMs);
    connect(flashTimer_, &QTimer::timeout, this, [this] {
        const QPoint was = flash_;
        // Reset before paintEditor(), which compares flash_ with the cursor's cell to choose the
        // colour.
        flash_ = QPoint(-1, -1);
        paintEditor();
        update(cellRect(was.x(), was.y()));
    });
}

void StringGrid::flashCell(int col, int row) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
    // Only one cell is lit at a time: a flash still showing is repainted in its normal colour, and
    // start() below gives the new one its full time.
    if (flash_.x() >= 0) update(cellRect(flash_.x(), flash_.y()));
    flash_ = QPoint(col, row);
    paintEditor();
    update(cellRect(col, row));
    flashTimer_->start();
}

void StringGrid::setRowCount(int rows) {
    QStringList next(cols_ * rows);
    // The column count never changes, so a kept cell has the same index in both lists: with 5
    // columns, column 3 of row 2 is 13 before and after.
    for (int r = 0; r < qMin(rows, rows_); ++r)
        for (int c = 0; c < cols_; ++c) next[r * cols_ + c] = cells_[r * cols_ + c];
    cells_ = next;
    rows_ = rows;
    fixedRows_ = qMin(fixedRows_, rows_);
    row_ = qMin(row_, rows_ - 1);
    update();
}

void StringGrid::setFixedRows(int n) {
    fixedRows_ = qBound(0, n, rows_);
    update();
}

// There is a line between cells but none after the last, hence the final minus. With cells of 20,
// 10 columns and 4 rows need 2 + 210 - 1 = 211 by 2 + 84 - 1 = 85 pixels.
QSize StringGrid::gridSize(int visibleRows) const {
    return {2 * kFrame + cols_ * (cellW_ + kLine) - kLine, 2 * kFrame + visibleRows * (cellH_ + kLine) - kLine};
}

// The inside of the cell, without its lines: column 3 of 20-pixel cells starts at 1 + 3 * 21 = 64.
QRect StringGrid::cellRect(int col, int row) const {
    return {kFrame + col * (cellW_ + kLine), kFrame + row * (cellH_ + kLine), cellW_, cellH_};
}

QString StringGrid::cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return {};
    return cells_[row * cols_ + col];
}

void StringGrid::setCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
    cells_[row * cols_ + col] = text;
    // The editor mirrors the current cell and must follow. Equal text is not set again, since
    // setText() would move the text cursor; syncing_ keeps the textChanged handler from treating
    // the change as typing.
    if (editor_ && col == col_ && row == row_ && editor_->text() != text) {
        syncing_ = true;
        editor_->setText(text);
        syncing_ = false;
    }
    update(cellRect(col, row));
}

void StringGrid::clearCells() {
    // Going through setCell() empties the open editor as well as the list.
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) setCell(c, r, QString());
}

void StringGrid::setCurrent(int col, int row) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
    col_ = col;
    row_ = row;
    if (editor_) {
        syncing_ = true;
        editor_->setText(cells_[row * cols_ + col]);
        syncing_ = false;
        // Arriving in a cell selects what it holds, so typing replaces it.
        editor_->selectAll();
        placeEditor();
    }
    // The whole grid is repainted because the cursor's outline lies on the lines outside the cell,
    // at both the old and the new place.
    update();
}

// In a grid of 5 columns and 4 rows, (4, 1) leads to (0, 2) and (4, 3) to (0, 0). Fixed rows are
// visited like the others.
void StringGrid::tabForward() {
    int c = col_ + 1, r = row_;
    if (c >= cols_) {
        c = 0;
        r = (r + 1) % rows_;
    }
    setCurrent(c, r);
}

void StringGrid::tabBack() {
    int c = col_ - 1, r = row_;
    if (c < 0) {
        c = cols_ - 1;
        // rows_ is added first because % keeps the sign of a negative number in C++: from row 0 of
        // 4, (0 - 1 + 4) % 4 gives 3.
        r = (r - 1 + rows_) % rows_;
    }
    setCurrent(c, r);
}

// Unlike Tab, the arrows stop at the grid's edges.
void StringGrid::moveBy(int dcol, int drow) {
    setCurrent(qBound(0, col_ + dcol, cols_ - 1), qBound(0, row_ + drow, rows_ - 1));
}

void StringGrid::setEditable(bool on) {
    if (on == isEditable()) return;
    if (!on) {
        delete editor_;
        editor_ = nullptr;
        setFocusProxy(nullptr);
        setFocusPolicy(Qt::NoFocus);
        return;
    }
    editor_ = new CellEditor(this);
    editor_->setObjectName(objectName().isEmpty() ? QStringLiteral("editor") : objectName() + QStringLiteral("Editor"));
    editor_->setAccessibleName(accessibleName());
    editor_->setFont(font());
    paintEditor();
    // Focus given to the grid lands in the editor.
    setFocusProxy(editor_);
    setFocusPolicy(Qt::StrongFocus);
    connect(editor_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (syncing_) return;
        // Each edit is stored at once, so cell() is current without any closing step.
        cells_[row_ * cols_ + col_] = t;
    });
    connect(editor_, &CellEditor::tabPressed, this, [this](bool forward) { forward ? tabForward() : tabBack(); });
    connect(editor_, &CellEditor::moveRequested, this, &StringGrid::moveBy);
    connect(editor_, &CellEditor::keyReleased, this, &StringGrid::keyReleased);
    connect(editor_, &CellEditor::aboutToCommit, this, [this] {
        // A character composed in another cell goes back to that cell, at the end of what it
        // holds, as if the cursor had not moved; the cursor returns once the commit is handled.
        if (composeCell_.x() < 0 || composeCell_ == QPoint(col_, row_)) return;
        // For a character begun in (2, 1) with the cursor now in (4, 1), col_ and row_ go back to
        // (2, 1) so that textChanged stores the character there; the committed handler then
        // returns to (4, 1).
        returnTo_ = QPoint(col_, row_);
        col_ = composeCell_.x();
        row_ = composeCell_.y();
        syncing_ = true;
        editor_->setText(cells_[row_ * cols_ + col_]);
        syncing_ = false;
        editor_->deselect();
        editor_->end(false);
    });
    // Connected before the handler below, and Qt calls slots in the order of connection: the owner
    // hears of the commit while col() and row() still name the cell that received it.
    connect(editor_, &CellEditor::committed, this, &StringGrid::committed);
    connect(editor_, &CellEditor::committed, this, [this] {
        if (returnTo_.x() >= 0) {
            const QPoint back = returnTo_;
            returnTo_ = QPoint(-1, -1);
            setCurrent(back.x(), back.y());
        }
        composeCell_ = QPoint(-1, -1);
    });
    connect(editor_, &CellEditor::composing, this, [this](bool on) {
        // The preedit may be emptied before the composed character arrives, so the cell is kept
        // until a commit, a new composition or a key that reaches the editor.
        if (on && (!composingNow_ || composeCell_.x() < 0)) composeCell_ = QPoint(col_, row_);
        composingNow_ = on;
    });
    connect(editor_, &CellEditor::keyPressed, this, [this] {
        if (!composingNow_) composeCell_ = QPoint(-1, -1);
    });
    // Loads the current cell's text into the new editor and puts it in place.
    setCurrent(col_, row_);
    editor_->show();
}

void StringGrid::setColours(const QColor& fixedCells, const QColor& cells) {
    fixedColour_ = fixedCells;
    colour_ = cells;
    paintEditor();
    update();
}

void StringGrid::placeEditor() {
    if (!editor_) return;
    editor_->setGeometry(cellRect(col_, row_));
    paintEditor();
}

void StringGrid::paintEditor() {
    // The editor covers the cursor's cell, so a flash of that cell shows in the editor.
    if (!editor_) return;
    QPalette p = editor_->palette();
    p.setColor(QPalette::Base, flash_ == QPoint(col_, row_) ? kFlashColour : colour_);
    editor_->setPalette(p);
}

void StringGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Colours::grey);  // grid lines show between the cells
    // Sunken frame.
    p.setPen(Colours::grey);
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    // A light grey rather than white, so white cells of the last row and column still look closed.
    p.setPen(Colours::silver);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.setFont(font());
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            const QRect cr = cellRect(c, r);
            // Cells outside the widget are skipped, as when the grid has more rows than its height
            // shows.
            if (!cr.intersects(rect())) continue;
            p.fillRect(cr, flash_ == QPoint(c, r) ? kFlashColour : r < fixedRows_ ? fixedColour_ : colour_);
            const QString& t = cells_[r * cols_ + c];
            if (!t.isEmpty()) {
                p.setPen(Qt::black);
                p.drawText(cr, Qt::AlignCenter | Qt::TextDontClip, t);
            }
        }
    }
    if (editor_) {
        // The cursor cell is outlined on its grid lines, so the learner sees where typing goes.
        p.setPen(Colours::inkBlue);
        p.setBrush(Qt::NoBrush);
        // drawRect() with a thin pen reaches one pixel beyond the rectangle's width and height. A
        // 20-pixel cell starting at 1 thus gets its outline at 0 and 21, exactly on the lines
        // around it.
        p.drawRect(cellRect(col_, row_).adjusted(-1, -1, 0, 0));
    }
}

void StringGrid::mousePressEvent(QMouseEvent* e) {
    if (editor_) {
        const QPoint pos = e->position().toPoint() - QPoint(kFrame, kFrame);
        const int c = pos.x() / (cellW_ + kLine);
        const int r = pos.y() / (cellH_ + kLine);
        // The signs are checked because division rounds toward zero: -1 / 21 would pass for column
        // 0. A click on a line counts for the cell to its left or above it.
        if (pos.x() >= 0 && pos.y() >= 0 && c < cols_ && r < rows_) setCurrent(c, r);
        editor_->setFocus(Qt::MouseFocusReason);
    }
    QWidget::mousePressEvent(e);
}

void StringGrid::keyReleaseEvent(QKeyEvent* e) {
    if (!e->isAutoRepeat()) emit keyReleased(e->key(), e->modifiers());
    QWidget::keyReleaseEvent(e);
}
