#include "core/Article.h"

#include "core/Big5.h"
#include "core/TimeRules.h"

#include <Qt>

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

CellSplit splitCell(const QString& text) {
    CellSplit s;
    if (big5::encode(text).size() <= 2) {
        s.keep = text;
        return s;
    }
    s.split = true;
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const int b = int(big5::encode(text.mid(i, len)).size());
        if (i > 0 && bytes + b > 2) break;
        bytes += b;
        i += len;
        if (bytes >= 2) break;
    }
    s.keep = text.left(i);
    s.rest = text.mid(i);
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
