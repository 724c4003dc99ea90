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

// Splits raw file bytes into items: the text ends at the first zero byte; CR LF, lone CR and
// lone LF end lines; a final line break adds no item, an empty middle line is one.
QList<ExItem> parseItems(const QByteArray& bytes);

// Reads exall.dta into `into`. On failure returns false, leaves `into` untouched and puts the
// message naming the full path into `error`.
bool loadItemsFile(const QString& path, ExList& into, QString* error);

// The first two bytes of an item: the question's character.
QByteArray itemChar(const ExItem& item);
