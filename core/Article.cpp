// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Article.h"

#include "core/Big5.h"
#include "core/TimeRules.h"
#include "data/Passages.h"

#include <Qt>

PassageLayout layOutPassage(int firstLine, int linesTaken, int cols) {
    PassageLayout p;
    p.title = big5::decode(passageLine(firstLine));
    for (int offset = 2; offset < linesTaken; ++offset) {
        const QByteArray line = passageLine(firstLine + offset);
        const int pieces = int(line.size() / 2);
        QStringList row;
        for (int k = 0; k < pieces && k < cols; ++k) row << big5::decode(line.mid(2 * k, 2));
        p.rows << row;
    }
    return p;
}

std::optional<QPoint> cellAfter(QPoint cell, int cols, int rows) {
    if (cell.x() < cols - 1) return QPoint(cell.x() + 1, cell.y());
    if (cell.y() < rows - 1) return QPoint(0, cell.y() + 1);
    return std::nullopt;
}

int virtualKeyOf(int qtKey) {
    if (qtKey == Qt::Key_Space) return 32;
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    // Other printing keys: punctuation sits on the OEM keys (186 and up).
    if ((qtKey > 0x20 && qtKey < 0x7f) || (qtKey >= 0xa0 && qtKey <= 0xff)) return 186;
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: break;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    return 0;
}

bool keySplitsCell(int vkey) { return vkey == 32 || vkey > 47; }

namespace {
// Length of one code point starting at i: a surrogate pair is one character, anything else
// (a lone surrogate too) one unit, so a pair is never cut, even in malformed text.
qsizetype pieceLength(const QString& text, qsizetype i) {
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

// Bytes one character takes in a cell: its Big5 length; a character Big5 lacks counts as one
// whole double-byte character, so that it too gets a cell of its own.
int cellBytes(const QString& piece) {
    bool ok = false;
    const QByteArray b = big5::encode(piece, &ok);
    return ok ? int(b.size()) : 2;
}
}  // namespace

CellSplit splitCell(const QString& text) {
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype len = pieceLength(text, i);
        const int b = cellBytes(text.mid(i, len));
        // The first character always stays; the next ones only while they fit in two bytes.
        if (i > 0 && bytes + b > 2) break;
        bytes += b;
        i += len;
    }
    CellSplit s;
    s.keep = text.left(i);
    s.rest = text.mid(i);
    s.split = !s.rest.isEmpty();
    return s;
}

QByteArray ByteGrid::at(int col, int row) const {
    if (col < 0 || row < 0 || col >= cols || row >= rows) return {};
    return cells.at(row * cols + col);
}

void ByteGrid::set(int col, int row, const QByteArray& text) {
    if (col < 0 || row < 0 || col >= cols || row >= rows) return;
    cells[row * cols + col] = text;
}

GridScore compareGrids(const ByteGrid& passage, const ByteGrid& typed, int cols, int rows) {
    GridScore g;
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            const QByteArray want = passage.at(c, r);
            if (want.isEmpty()) continue;
            ++g.total;
            const QByteArray got = typed.at(c, r);
            if (got == want) {
                ++g.right;
            } else if (got.isEmpty()) {
                ++g.missed;
            } else {
                ++g.wrong;
                g.wrongCells.append(QPoint(c, r));
            }
        }
    }
    return g;
}

double typingSpeed(int right, int secondsUsed) {
    if (secondsUsed <= 0) return 0.0;
    return double(right) * 60.0 / double(secondsUsed);
}

QString speedText(double speed, int secondsUsed) {
    if (secondsUsed <= 0) return QStringLiteral("0");
    return fixedText(speed, 2, 6);
}

int speedCommentLine(double speed) {
    if (speed > 80) return 7;
    if (speed > 40) return 6;
    if (speed > 20) return 5;
    if (speed > 12) return 4;
    if (speed > 8) return 3;
    if (speed > 4) return 2;
    return 1;
}

int wrongCommentLine(int wrong) { return wrong >= 7 ? 11 : -1; }
