// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small string grid: fixed-size cells with grid lines, fixed rows painted in their own colour,
// and, when editable, one cell editor that is always open on the current cell. Tab and
// Shift-Tab move between cells and wrap around the grid; key releases and input-method commits
// in the editor are reported to the owner.
#include <QColor>
#include <QLineEdit>
#include <QPoint>
#include <QStringList>
#include <QWidget>

class QInputMethodEvent;
class QTimer;

// The in-place editor. It takes input methods (preedit shows in the cell while composing).
class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit CellEditor(QWidget* parent = nullptr);

signals:
    void tabPressed(bool forward);
    void moveRequested(int dcol, int drow);
    void keyReleased(int qtKey, Qt::KeyboardModifiers modifiers);
    void committed(const QString& text);
    // Around every input-method event: before a commit is inserted, and after the event with
    // whether a composition is still going on.
    void aboutToCommit();
    void keyPressed();
    void composing(bool on);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
};

class StringGrid : public QWidget {
    Q_OBJECT
public:
    StringGrid(int cols, int rows, QWidget* parent = nullptr);

    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }
    void setRowCount(int rows);           // keeps the cells that still fit
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int cellWidth() const { return cellW_; }
    int cellHeight() const { return cellH_; }
    // Size that shows `visibleRows` rows and every column, lines and frame included.
    QSize gridSize(int visibleRows) const;

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    void clearCells();

    // The cursor (only meaningful for an editable grid).
    int col() const { return col_; }
    int row() const { return row_; }
    void setCurrent(int col, int row);
    // One cell forward / back, from a row's end to the next row's start, wrapping around the grid.
    void tabForward();
    void tabBack();

    void setEditable(bool on);
    bool isEditable() const { return editor_ != nullptr; }
    CellEditor* editor() const { return editor_; }

    void setColours(const QColor& fixedCells, const QColor& cells);

    // Lights a cell up briefly, to show the learner that something typed there was refused.
    void flashCell(int col, int row);
    // The cell lit up now, or (-1, -1).
    QPoint flashedCell() const { return flash_; }

signals:
    void keyReleased(int qtKey, Qt::KeyboardModifiers modifiers);
    void committed(const QString& text);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    QRect cellRect(int col, int row) const;
    void placeEditor();
    void paintEditor();
    void moveBy(int dcol, int drow);

    int cols_;
    int rows_;
    int fixedRows_ = 0;
    int cellW_ = 20;
    int cellH_ = 20;
    int col_ = 0;
    int row_ = 0;
    QStringList cells_;
    QColor fixedColour_;
    QColor colour_;
    CellEditor* editor_ = nullptr;
    bool syncing_ = false;
    // The cell a composition began in, and where the cursor went meanwhile (a click): an input
    // method may hand the composed character over only after the cursor has moved.
    QPoint composeCell_{-1, -1};
    QPoint returnTo_{-1, -1};
    bool composingNow_ = false;
    QPoint flash_{-1, -1};
    QTimer* flashTimer_ = nullptr;
};
