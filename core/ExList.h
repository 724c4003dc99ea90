#pragma once
// Exercise items and lists. An item is one line of Big5 bytes: a two-byte character, then its
// Cangjie code, sometimes with trailing blanks; it may be empty. Lists keep their order.
#include <QByteArray>
#include <QList>
#include <QString>

using ExItem = QByteArray;

struct ExList {
    QList<ExItem> items;
    int count() const { return int(items.size()); }
    ExItem item(int i) const { return i >= 0 && i < items.size() ? items[i] : ExItem(); }
    void append(const ExItem& it) { items.append(it); }
    void clear() { items.clear(); }
};

// The longest item kept from a list file. A real item is a character, at most five letters and a
// few blanks; one line of megabytes would make every window that shows an item crawl.
inline constexpr qsizetype kMaxItemBytes = 16;

// Lines of a list file that were longer than kMaxItemBytes and kept only in part.
struct ItemsCut {
    int lines = 0;      // how many were cut
    int firstLine = 0;  // the first of them, counted from 1
};

// Splits raw file bytes into items: the text ends at the first zero byte; CR LF, lone CR and
// lone LF end lines; a final line break adds no item, an empty middle line is one. An item
// longer than maxItemBytes keeps its first bytes, never half a double-byte character.
QList<ExItem> parseItems(const QByteArray& bytes, qsizetype maxItemBytes = kMaxItemBytes, ItemsCut* cut = nullptr);

// Reads exall.dta into `into`. On failure returns false, leaves `into` untouched and puts the
// message naming the full path into `error`. Only a regular file of at most kMaxDataFileBytes
// is read. When lines were cut, `notice` (if given) gets one sentence saying so, else is cleared.
bool loadItemsFile(const QString& path, ExList& into, QString* error, QString* notice = nullptr);

// The first two bytes of an item: the question's character.
QByteArray itemChar(const ExItem& item);
