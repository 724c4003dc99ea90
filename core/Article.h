// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window-free rules of the article exercise: laying a passage out, splitting a typing cell and
// moving on, comparing the typing grid with the passage grid, and the speed and comment of the
// report.
#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

// A passage as the passage grid shows it: the title line, and each body line (the lines after
// the title and its blank line) cut into cells of one double-byte character, at most `cols` a
// row. A trailing odd byte makes no cell.
struct PassageLayout {
    QString title;
    QList<QStringList> rows;
};
PassageLayout layOutPassage(int firstLine, int linesTaken, int cols);

// The typing cell after `cell` going on along the row and then to the next row's start;
// nothing after the last cell of a grid `cols` by `rows`.
std::optional<QPoint> cellAfter(QPoint cell, int cols, int rows);

// The virtual-key code (the numbering the cell rules are written in) of a Qt key: 32 for the
// space bar, the digits and letters by their upper-case ASCII codes, the other printing keys
// above 47, editing and moving keys below. 0 for keys with no code.
int virtualKeyOf(int qtKey);

// Whether the release of a key (virtual-key code) may split the current cell: the space bar
// and every key numbered above 47.
bool keySplitsCell(int vkey);

// A typing cell holding more than one Big5 character (more than two bytes) keeps its first
// character and hands the rest on. Characters are never cut in half: a cell starting with a
// single-byte character keeps what fits in two bytes. A character Big5 lacks counts as one
// double-byte character, and a surrogate pair as one character, also among lone surrogates.
struct CellSplit {
    bool split = false;  // the cell held more than two bytes
    QString keep;
    QString rest;
};
CellSplit splitCell(const QString& text);

// Cells of a grid, row by row: cells[row * cols + col]; Big5 bytes.
struct ByteGrid {
    int cols = 0;
    int rows = 0;
    QList<QByteArray> cells;
    ByteGrid() = default;
    ByteGrid(int c, int r) : cols(c), rows(r), cells(c * r) {}
    QByteArray at(int col, int row) const;
    void set(int col, int row, const QByteArray& text);
};

struct GridScore {
    int total = 0;   // characters of the passage
    int right = 0;
    int missed = 0;
    int wrong = 0;
    QList<QPoint> wrongCells;  // (column, row) of the typing cells to empty
};

// Compares `cols` columns by `rows` rows, column by column: an empty passage cell is skipped;
// a typing cell equal byte for byte is right, an empty one missed, anything else wrong.
GridScore compareGrids(const ByteGrid& passage, const ByteGrid& typed, int cols = 20, int rows = 7);

// Right characters per minute; 0 when no second was counted.
double typingSpeed(int right, int secondsUsed);
// "0" when no second was counted, else two decimals right-aligned to six places.
QString speedText(double speed, int secondsUsed);
// Line of the comment table chosen by the speed (1..7).
int speedCommentLine(double speed);
// Line 11 for 7 or more wrong characters, else -1 (no comment).
int wrongCommentLine(int wrong);
