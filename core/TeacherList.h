// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A teacher's own list: a plain text file of characters that the classroom runs like a built-in
// exercise. The file is UTF-8 (a BOM is skipped) or, when it is not valid UTF-8, Big5. Its lines:
//
//   # 第三課 常用字        the first line, when it starts with '#', is the list's title;
//                          any later line starting with '#' is a note and is skipped
//   日月金木水火土         one or more characters a line; blanks and punctuation between
//                          them are ignored; each takes the code the lookup table teaches
//                          (for one the input method lacks, the table's other code, as the
//                          endless list does)
//   車 jwj                 one character, a blank and its code (letters a to y, 1 to 5 of
//                          them, either case): kept when the learner's input method takes it
//
// Without a title line the title is the file's name without its extension. A character the
// table lacks, or a code the input method does not take, is left out and reported with its
// line. A file that cannot be read as text, is too large, holds too many characters or nothing
// to practise is refused whole, with its name and the reason.
#include "core/ExList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>

class CodeLookup;

namespace teacher_list {

// Far above a lesson's list, far below what makes the classroom wait.
inline constexpr qint64 kMaxFileBytes = 1024 * 1024;
inline constexpr int kMaxItems = 5000;
// A title longer than this is cut: it has to fit the selector.
inline constexpr int kMaxTitleChars = 24;
// The lists read from one folder: more are left out with a word.
inline constexpr int kMaxFilesPerFolder = 200;
// Lines left out that a report names one by one; the rest are counted.
inline constexpr int kMaxReportedLines = 12;

// The lists' exercise numbers lie in a range of their own, far from the catalogue's, so the
// learner's history keeps them apart from every built-in exercise.
inline constexpr int kFirstId = 1'000'000;
inline constexpr int kIdCount = 1 << 24;
// The exercise number of a list file, from its name alone (not its folder), so the same file in
// the shared folder or copied into the learner's own is the same exercise in the history.
int idOfFileName(const QString& fileName);
bool isListId(int exercise);

// One line left out of a list, for the report.
struct LeftOut {
    int line = 0;      // counted from 1
    QString what;      // one sentence, in the learner's language
};

struct List {
    int exercise = 0;   // idOfFileName() of its file (or the next free number, see ListShelf)
    QString title;
    QString path;       // the file it was read from
    ExList items;
    QList<LeftOut> leftOut;
};

struct Reading {
    bool ok = false;
    List list;          // when ok
    QString refusal;    // when not: one sentence naming the file and the reason
    // What the learner sees about the file: the refusal, or the lines left out; empty when all
    // went in.
    QString report() const;
};

// Reads a list from bytes; `path` names it in the title and the refusal. `lookup` must be
// loaded: without a table no code can be checked and the file is refused.
Reading parse(const QByteArray& bytes, const QString& path, const CodeLookup& lookup);
// Reads the file (a regular file of at most kMaxFileBytes) and parses it.
Reading read(const QString& path, const CodeLookup& lookup);

// The lists of the classroom in the order they are shown, each exercise number once.
class ListShelf {
public:
    // Adds a list read; one with the file name of a list already there takes its place (the
    // learner's own copy over the shared one), one whose number another name took gets the next
    // free number.
    void put(List list);
    // In the order put; a list stays where it is while the shelf lives, so the exercise that runs
    // one may hold on to its items.
    const std::deque<List>& lists() const { return lists_; }
    const List* find(int exercise) const;
    List* find(int exercise);
    bool isEmpty() const { return lists_.empty(); }

private:
    std::deque<List> lists_;
};

// What reading a folder of lists gave.
struct FolderReading {
    QList<List> lists;
    QStringList problems;  // refused files, lines left out, a folder missing or unreadable
};
// Reads every "*.txt" file of `folder` (not its subfolders), by name, at most
// kMaxFilesPerFolder. A missing folder is a problem only when `mustExist`.
FolderReading readFolder(const QString& folder, const CodeLookup& lookup, bool mustExist);

}  // namespace teacher_list
