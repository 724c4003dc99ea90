// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TeacherList.h"

#include "core/Big5.h"
#include "core/BoundedFile.h"
#include "core/CodeLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace teacher_list {

namespace {

// Turns teachers' text files into typing exercises checked against the code table. read() loads
// one file and parse() decodes it and goes through its lines, giving either a list with notes on
// what was left out or a refusal of the whole file. readFolder() does this for a folder and
// gathers the messages from report(). ListShelf then holds the lists and keeps their exercise
// numbers distinct, so a number given by parse() is provisional until put() has accepted the list.
QString shownPath(const QString& path) { return QDir::toNativeSeparators(path); }

Reading refuse(const QString& path, const QString& reason) {
    Reading r;
    // Both texts go in through one arg() call, so a "%2" inside a file name is not taken for a
    // placeholder.
    r.refusal = QStringLiteral("「%1」不能當作老師的練習：%2。").arg(shownPath(path), reason);
    return r;
}

// Bytes no text file holds: a zero byte, or control characters other than the blanks and line
// breaks an editor writes.
bool looksBinary(const QByteArray& bytes) {
    for (const char c : bytes) {
        // Where char is signed, the high bytes of UTF-8 or Big5 text would be negative and count
        // as control characters without this cast.
        const uchar b = uchar(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != '\v') return true;
        if (b == 0x7F) return true;
    }
    return false;
}

// A title fit to show: no control or format characters (a right-to-left override would turn the
// selector's text around), blanks collapsed, at most kMaxTitleChars code points.
QString cleanTitle(const QString& raw) {
    QString kept;
    for (const char32_t cp : QStringView(raw).toUcs4()) {
        const QChar::Category cat = QChar::category(cp);
        if (cat == QChar::Other_Control || cat == QChar::Other_Format || cat == QChar::Other_Surrogate ||
            cat == QChar::Other_NotAssigned || cat == QChar::Other_PrivateUse || cp == 0xFFFD)
            continue;
        // Other kinds of blank, such as the full-width space, become a plain one here, and
        // simplified() then joins the runs.
        kept += QChar::isSpace(cp) ? QString(QLatin1Char(' ')) : QString::fromUcs4(&cp, 1);
    }
    kept = kept.simplified();
    const QList<uint> points = kept.toUcs4();
    // Cut by code points, since cutting the QString itself could split a surrogate pair.
    if (points.size() > kMaxTitleChars) kept = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), kMaxTitleChars);
    return kept;
}

// The text of the file: UTF-8 when it is valid UTF-8, else Big5; nothing when it is neither.
std::optional<QString> decodeText(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    // Stateless makes a sequence cut off at the end of the file an error, instead of being kept
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works lazily: assigning to a QString is what runs it, so hasError() means
    // something only after this line.
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    text = big5::decode(bytes);
    // A replacement character is taken as the sign of bytes that Big5 could not decode either.
    if (text.contains(QChar(0xFFFD))) return std::nullopt;
    return text;
}

// A code as the line gives it: 1 to 5 letters a to y, either case.
bool isCodeLetters(const QString& token) {
    if (token.isEmpty() || token.size() > codetable::kMaxCodeLetters) return false;
    for (const QChar c : token) {
        const char16_t l = c.toLower().unicode();
        if (l < u'a' || l > u'y') return false;
    }
    return true;
}

// Wider than isCodeLetters() on purpose: it decides whether a line is meant as a character with
// its code. A "z" or a sixth letter still counts, so the line is reported as a bad code and not
// read as running text.
bool isAsciiLetters(const QString& token) {
    for (const QChar c : token)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
    return !token.isEmpty();
}

// The code the learner is taught for a character, or empty when the table has none.
QString taughtCode(const CharCodes& codes) {
    return codes.kind == CharKind::Found && !codes.v3.isEmpty() ? codes.v3.first() : QString();
}

}  // namespace

int idOfFileName(const QString& fileName) {
    // FNV-1a over the name's UTF-8: the same name gives the same number on every machine and run.
    quint32 h = 2166136261u;
    for (const char c : fileName.toUtf8()) {
        // The cast gives the same hash whether char is signed or not.
        h ^= uchar(c);
        h *= 16777619u;
    }
    // The remainder runs from 0 to kIdCount - 1, so the result satisfies isListId(). Two names can
    // still share a number, which put() settles.
    return kFirstId + int(h % quint32(kIdCount));
}

bool isListId(int exercise) { return exercise >= kFirstId && exercise < kFirstId + kIdCount; }

QString Reading::report() const {
    // A refused file has its reason as the whole report; a file taken in full gives an empty one,
    // which readFolder() relies on.
    if (!ok) return refusal;
    if (list.leftOut.isEmpty()) return QString();
    QStringList lines;
    lines << QStringLiteral("「%1」（%2）有 %3 處沒有收進練習：")
                 .arg(list.title, shownPath(list.path))
                 .arg(list.leftOut.size());
    for (qsizetype i = 0; i < list.leftOut.size() && i < kMaxReportedLines; ++i)
        lines << QStringLiteral("第 %1 行：%2").arg(list.leftOut[i].line).arg(list.leftOut[i].what);
    if (list.leftOut.size() > kMaxReportedLines)
        lines << QStringLiteral("還有 %1 處沒有列出。").arg(list.leftOut.size() - kMaxReportedLines);
    return lines.join(QLatin1Char('\n'));
}

Reading parse(const QByteArray& bytes, const QString& path, const CodeLookup& lookup) {
    if (!lookup.isLoaded()) return refuse(path, QStringLiteral("查碼用的倉頡碼表沒有載入，無法核對字碼"));
    // Repeats the limit read() sets, for callers that pass bytes in directly.
    if (bytes.size() > kMaxFileBytes)
        return refuse(path, QStringLiteral("檔案太大（最多 %1 個位元組）").arg(kMaxFileBytes));
    // UTF-16 text containing ASCII ends here as well, because of its zero bytes.
    if (looksBinary(bytes)) return refuse(path, QStringLiteral("這不是文字檔"));
    const std::optional<QString> decoded = decodeText(bytes);
    if (!decoded) return refuse(path, QStringLiteral("檔案的文字既不是 UTF-8 也不是 Big5，可能已經損壞"));

    QString text = *decoded;
    // Pairs go first; otherwise each would become two line breaks and the reported line numbers
    // would be wrong.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));

    List list;
    list.path = path;
    list.exercise = idOfFileName(QFileInfo(path).fileName());
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const int lineNo = int(n + 1);
        const QString line = lines[n].trimmed();
        if (line.startsWith(QLatin1Char('#'))) {
            // Only a "#" on the very first line gives the title; later ones are plain comments.
            if (n == 0) list.title = cleanTitle(line.mid(1));
            continue;
        }
        if (line.isEmpty()) continue;
        auto leaveOut = [&](const QString& what) { list.leftOut.append({lineNo, what}); };

        const QStringList tokens = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // Counted in code points, so a character outside the basic plane, two units in a QString,
        // still counts as one.
        const QList<uint> first = tokens.size() == 2 ? tokens[0].toUcs4() : QList<uint>();
        if (first.size() == 1 && isAsciiLetters(tokens[1])) {
            // One character and the code it is to be typed with.
            const QString& ch = tokens[0];
            // The codes are compared exactly further down, so "mg" has to become "MG" first.
            const QString given = tokens[1].toUpper();
            if (!isCodeLetters(given)) {
                leaveOut(QStringLiteral("「%1」不是倉頡碼（倉頡碼是 a 到 y 的一到五個字母）").arg(tokens[1]));
                continue;
            }
            const CharCodes codes = lookup.lookupChar(first[0]);
            if (taughtCode(codes).isEmpty()) {
                leaveOut(QStringLiteral("碼表沒有「%1」這個字").arg(ch));
                continue;
            }
            // Any code the table lists for the character will do, not just the first, which is the
            // one taught.
            if (codes.unchecked || !codes.v3.contains(given)) {
                leaveOut(QStringLiteral("倉頡輸入法不接受用 %1 打「%2」（可用的碼：%3）")
                             .arg(given, ch, codes.unchecked ? QStringLiteral("沒有") : codes.v3.join(QLatin1Char(' '))));
                continue;
            }
            // Keeps the code the teacher gave, even where running text would have used another.
            list.items.append({ch, given, QString()});
        } else {
            QStringList lacking;
            // Running text: each character becomes an item with its taught code, and the ones
            // without a code are gathered into a single note for the line.
            for (const uint cp : line.toUcs4()) {
                if (QChar::isSpace(cp)) continue;
                const CharCodes codes = lookup.lookupChar(cp);
                // Punctuation between the characters separates them; it is nothing to practise.
                if (codes.kind == CharKind::Symbol) continue;
                const QString code = taughtCode(codes);
                const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
                if (code.isEmpty()) {
                    // A character missing several times in one line is named once.
                    if (!lacking.contains(ch)) lacking.append(ch);
                    continue;
                }
                list.items.append({ch, code, QString()});
                // Stops at one item over the limit, which is enough for the check after this block
                // to refuse the file without looking up the rest of a long line.
                if (list.items.count() > kMaxItems) break;
            }
            if (!lacking.isEmpty()) {
                // Names the first eight and adds an ellipsis, so a line of unknown characters does
                // not flood the report.
                if (lacking.size() > 8) lacking = lacking.mid(0, 8) << QStringLiteral("……");
                leaveOut(QStringLiteral("碼表沒有「%1」").arg(lacking.join(QStringLiteral("、"))));
            }
        }
        if (list.items.count() > kMaxItems)
            return refuse(path, QStringLiteral("字太多（一個練習最多 %1 個字）").arg(kMaxItems));
    }
    // An empty leftOut means there was nothing to look up; otherwise everything in the file
    // failed, and the two get different reasons.
    if (list.items.count() == 0)
        return refuse(path, list.leftOut.isEmpty() ? QStringLiteral("檔案裏沒有要練習的字")
                                                   : QStringLiteral("檔案裏沒有一個字查得到倉頡碼"));
    // The file name stands in for a missing title, and a fixed title follows if cleaning leaves
    // nothing of it.
    if (list.title.isEmpty()) list.title = cleanTitle(QFileInfo(path).completeBaseName());
    if (list.title.isEmpty()) list.title = QStringLiteral("老師的練習");
    Reading r;
    r.ok = true;
    r.list = std::move(list);
    return r;
}

Reading read(const QString& path, const CodeLookup& lookup) {
    QString why;
    const std::optional<QByteArray> bytes = readRegularFile(path, kMaxFileBytes, &why);
    if (!bytes) return refuse(path, why);
    return parse(*bytes, path, lookup);
}

// Lists are matched by file name without the folder, so a same-named file from another folder
// replaces the earlier list.
void ListShelf::put(List list) {
    const QString name = QFileInfo(list.path).fileName();
    for (List& l : lists_) {
        if (QFileInfo(l.path).fileName() == name) {
            // The replaced list's number is carried over, so an exercise number already in use
            // finds the new contents.
            list.exercise = l.exercise;
            l = std::move(list);
            return;
        }
    }
    // Another name took the number: the next free one. Which list gets which then depends on the
    // order they were read in, so this is kept for the rare case it is.
    while (find(list.exercise)) list.exercise = isListId(list.exercise + 1) ? list.exercise + 1 : kFirstId;
    lists_.push_back(std::move(list));
}

// The pointer leads into the shelf itself, and a later put() can overwrite the list behind it.
const List* ListShelf::find(int exercise) const {
    for (const List& l : lists_)
        if (l.exercise == exercise) return &l;
    return nullptr;
}

List* ListShelf::find(int exercise) {
    for (List& l : lists_)
        if (l.exercise == exercise) return &l;
    return nullptr;
}

FolderReading readFolder(const QString& folder, const CodeLookup& lookup, bool mustExist) {
    FolderReading out;
    const QFileInfo info(folder);
    if (!info.exists()) {
        // Where the folder is optional, its absence is normal and gives no message.
        if (mustExist) out.problems << QStringLiteral("找不到老師的練習資料夾「%1」。").arg(shownPath(folder));
        return out;
    }
    // On Unix a folder also needs the execute right before the files in it can be opened.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        out.problems << QStringLiteral("無法讀取老師的練習資料夾「%1」。").arg(shownPath(folder));
        return out;
    }
    const QDir dir(folder);
    // System entries, such as pipes and dangling links, are listed too, so they reach read() and
    // are not passed over here. Sorting by name makes the reading order, and which files fall past
    // the limit, the same each time.
    QFileInfoList files = dir.entryInfoList({QStringLiteral("*.txt")}, QDir::Files | QDir::System, QDir::Name);
    if (files.size() > kMaxFilesPerFolder) {
        out.problems << QStringLiteral("老師的練習資料夾「%1」有 %2 個練習檔，只讀了前 %3 個。")
                            .arg(shownPath(folder))
                            .arg(files.size())
                            .arg(kMaxFilesPerFolder);
        files = files.mid(0, kMaxFilesPerFolder);
    }
    for (const QFileInfo& f : files) {
        Reading r = read(f.filePath(), lookup);
        // Taken before the list is moved out, since the report reads its title and notes.
        const QString report = r.report();
        // A list with some lines left out gives both a message and a usable exercise.
        if (!report.isEmpty()) out.problems << report;
        if (r.ok) out.lists.append(std::move(r.list));
    }
    return out;
}

}  // namespace teacher_list
