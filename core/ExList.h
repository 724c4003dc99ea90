// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exercise items and lists. An item is a character and its Cangjie code, in Unicode; either may
// be empty (a list may hold empty items). Lists keep their order. List files and the built-in
// lists are lines of Big5 bytes: a two-byte character, then the code, sometimes with trailing
// blanks; they become items here, once, as they are read.
#include <QByteArray>
#include <QList>
#include <QString>

struct ExItem {
    // A character is a string: one outside the Basic Multilingual Plane takes two UTF-16 units.
    // From a damaged line it is whatever its first two bytes decode to.
    QString character;
    QString code;  // what the learner types, as rightCodeOf() takes it from the line
    // What followed the code on its line (trailing blanks, or what an inner blank cut off): never
    // asked for, but the record shows and saves each line as it was.
    QString rest;

    // The item as the record shows it and saves it: its whole line.
    QString text() const { return character + code + rest; }
    bool isEmpty() const { return character.isEmpty() && code.isEmpty() && rest.isEmpty(); }
    friend bool operator==(const ExItem&, const ExItem&) = default;
};

// The item of one Big5 line: its first two bytes are the character, its code is rightCodeOf().
ExItem itemOfBig5Line(const QByteArray& line);
QList<ExItem> itemsOfBig5Lines(const QList<QByteArray>& lines);
// The item as one line of a Big5 file, without the line break; characters Big5 lacks become '?'.
QByteArray big5LineOf(const ExItem& item);

// How a saved list of items is written: UTF-8 with the system's line ends, which any editor of
// today reads, or Big5 with CR LF for the older machines that need it.
enum class TextEncoding { Utf8, Big5 };
// A text file of the items, one a line, each line ended.
QByteArray textFileOf(const QList<ExItem>& items, TextEncoding encoding);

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

// Splits raw file bytes into lines, each the Big5 form of an item: the text ends at the first
// zero byte; CR LF, lone CR and lone LF end lines; a final line break adds no item, an empty
// middle line is one. A line longer than maxItemBytes keeps its first bytes, never half a
// double-byte character.
QList<QByteArray> parseItems(const QByteArray& bytes, qsizetype maxItemBytes = kMaxItemBytes, ItemsCut* cut = nullptr);

// Reads exall.dta into `into`. On failure returns false, leaves `into` untouched and puts the
// message naming the full path into `error`. Only a regular file of at most kMaxDataFileBytes
// is read. When lines were cut, `notice` (if given) gets one sentence saying so, else is cleared.
bool loadItemsFile(const QString& path, ExList& into, QString* error, QString* notice = nullptr);

// The first two bytes of a Big5 line: the question's character.
QByteArray itemChar(const QByteArray& line);
