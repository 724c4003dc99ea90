// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ClassList.h"

#include "core/Big5.h"
#include "core/BoundedFile.h"

#include <QDir>
#include <QHash>
#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>

namespace {
// Longer than any class, number or name a teacher types; a longer field is not one.
constexpr int kMaxClassChars = 40;
constexpr int kMaxNumberChars = 10;
constexpr int kMaxNameChars = 60;
// All four limits count UTF-16 units, so a character beyond the basic plane uses up two. This one
// is tested before the line is split into fields.
constexpr int kMaxLineChars = 1000;

// A BOM names its encoding; without one, text that is valid UTF-8 is UTF-8 and anything else
// is taken for Big5 (what older Traditional Chinese spreadsheets save).
QString decodeText(const QByteArray& bytes, bool* big5Used) {
    *big5Used = false;
    // Bytes that are wrong for the marked encoding are not tried as Big5: they become U+FFFD, and
    // parseClassList leaves out the lines whose fields hold it.
    if (const auto byMark = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*byMark, QStringConverter::Flag::Stateless);  // the BOM is skipped
        return decoder.decode(bytes);
    }
    // Stateless makes a sequence cut off at the end of the bytes an error, not a state kept for a
    // next call. Pure ASCII passes here and so is not counted as Big5.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    *big5Used = true;
    return big5::decode(bytes);
}

// One line's fields, split at commas outside quotes; "" inside quotes is one quote. False for a
// quote left open.
bool splitFields(const QString& line, QStringList* fields) {
    fields->clear();
    QString field;
    bool quoted = false;
    // Set once the field has had its quotes, so that a later quote in the same field is an
    // ordinary character and cannot open a second quoted part.
    bool wasQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Looks one character ahead to tell a doubled quote from a closing one: "A""B"
                // gives A"B.
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.trimmed().isEmpty() && !wasQuoted) {
            // A quote opens only at the start of a field, where blanks before it are dropped; in
            // 5"2 it is kept as a plain character.
            quoted = wasQuoted = true;
            field.clear();
        } else if (c == QLatin1Char(',')) {
            fields->append(field.trimmed());
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    if (quoted) return false;
    // The last field has no comma after it to store it. A line ending in a comma therefore gets an
    // empty last field.
    fields->append(field.trimmed());
    return true;
}

// A tab inside a field counts as a control character; zero-width characters of the format category
// do not.
bool hasControl(const QString& s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.category() == QChar::Other_Control || c.isNull(); });
}

// ASCII digits only. A number in full-width digits is kept as text, and membersOf sorts it after
// the plain ones.
bool allDigits(const QString& s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// A first line without a digit in its number column names the columns ("班級,座號,姓名").
bool isHeader(const QStringList& fields) {
    // isDigit also accepts full-width digits, so a first learner numbered ７ is not taken for a
    // header.
    return fields.size() == 3 && std::none_of(fields.at(1).begin(), fields.at(1).end(), [](QChar c) { return c.isDigit(); });
}

QString atLine(int line, const QString& what) { return QStringLiteral("第 %1 行：%2").arg(line).arg(what); }
}  // namespace

QStringList ClassList::classes() const {
    QStringList out;
    for (const ClassMember& m : members)
        if (!out.contains(m.className)) out << m.className;
    return out;
}

QList<ClassMember> ClassList::membersOf(const QString& className) const {
    QList<ClassMember> out;
    for (const ClassMember& m : members)
        if (m.className == className) out << m;
    // Digits go before other numbers and compare by value: 7, 12, A1, where text order would put
    // 12 before 7. Equal values put the shorter first, so 7 comes before 07.
    std::stable_sort(out.begin(), out.end(), [](const ClassMember& a, const ClassMember& b) {
        if (allDigits(a.number) && allDigits(b.number)) {
            const qlonglong na = a.number.toLongLong(), nb = b.number.toLongLong();
            if (na != nb) return na < nb;
            return a.number.size() < b.number.size();
        }
        if (allDigits(a.number) != allDigits(b.number)) return allDigits(a.number);
        return a.number < b.number;
    });
    return out;
}

ClassList parseClassList(const QByteArray& bytes) {
    ClassList list;
    bool big5Used = false;
    const QString text = decodeText(bytes, &big5Used);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // A newline after the last line makes split give one more, empty piece, so 10000 lines may
    // arrive as 10001 pieces. The extra one is allowed only when blank.
    if (lines.size() > kMaxClassListLines + 1 ||
        (lines.size() == kMaxClassListLines + 1 && !lines.last().trimmed().isEmpty())) {
        list.refusal = QStringLiteral("名單有 %1 行，超過 %2 行，不像是班級名單。").arg(lines.size()).arg(kMaxClassListLines);
        return list;
    }
    int extraProblems = 0;
    auto report = [&](int line, const QString& what) {
        if (list.problems.size() < kMaxClassListProblems)
            list.problems << atLine(line, what);
        else
            ++extraProblems;
    };
    QHash<QString, int> seen;  // class + number -> line
    bool first = true;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        if (line.size() > kMaxLineChars) {
            report(lineNumber, QStringLiteral("這一行太長，不是一位學生。"));
            // Only the first line that is not blank may be a header, so a line rejected here uses
            // up that chance too.
            first = false;
            continue;
        }
        QStringList fields;
        if (!splitFields(line, &fields)) {
            report(lineNumber, QStringLiteral("引號沒有配對。"));
            first = false;
            continue;
        }
        // A spreadsheet may save empty columns after the three.
        while (fields.size() > 3 && fields.last().isEmpty()) fields.removeLast();
        if (first) {
            first = false;
            if (isHeader(fields)) continue;
        }
        if (fields.size() != 3) {
            report(lineNumber, QStringLiteral("應該有三欄（班級、座號、姓名），這一行有 %1 欄。").arg(fields.size()));
            continue;
        }
        ClassMember m{fields.at(0), fields.at(1), fields.at(2), lineNumber};
        if (m.className.isEmpty() || m.number.isEmpty() || m.name.isEmpty()) {
            report(lineNumber, m.name.isEmpty() ? QStringLiteral("姓名是空的。")
                               : m.number.isEmpty() ? QStringLiteral("座號是空的。")
                                                    : QStringLiteral("班級是空的。"));
            continue;
        }
        if (hasControl(m.className + m.number + m.name)) {
            report(lineNumber, QStringLiteral("有看不見的控制字元。"));
            continue;
        }
        if ((m.className + m.number + m.name).contains(QChar::ReplacementCharacter)) {
            report(lineNumber, QStringLiteral("有無法辨認的字（檔案請存成 UTF-8 或 Big5）。"));
            continue;
        }
        // The cap of ten characters on the number also keeps toLongLong below from overflowing, so
        // this test has to come first.
        if (m.className.size() > kMaxClassChars || m.number.size() > kMaxNumberChars || m.name.size() > kMaxNameChars) {
            report(lineNumber, QStringLiteral("班級、座號或姓名太長。"));
            continue;
        }
        // "07" and "7" are one seat.
        const QString seat = allDigits(m.number) ? QString::number(m.number.toLongLong()) : m.number;
        // The separator cannot occur in a field, because hasControl has already rejected control
        // characters. Without it, class 1 number 11 and class 11 number 1 would share the key 111.
        const QString key = m.className + QChar(0x1F) + seat;
        if (const auto it = seen.constFind(key); it != seen.constEnd()) {
            report(lineNumber, QStringLiteral("%1 的 %2 號已經在第 %3 行，這一行不用。").arg(m.className, m.number).arg(*it));
            continue;
        }
        // Only an accepted line claims its seat, so a rejected line does not block a later good
        // one with the same class and number.
        seen.insert(key, lineNumber);
        list.members << m;
    }
    if (extraProblems > 0) list.problems << QStringLiteral("另外還有 %1 行有問題。").arg(extraProblems);
    // Whatever is not valid UTF-8 ends up as Big5, binary data included, hence the hint that it
    // may not be a text file. One good line is enough to avoid refusal.
    if (list.members.isEmpty())
        list.refusal = big5Used && !list.problems.isEmpty()
                           ? QStringLiteral("名單裡沒有一行是「班級,座號,姓名」，也許不是文字檔。")
                           : QStringLiteral("名單裡沒有一行是「班級,座號,姓名」。");
    return list;
}

ClassList readClassList(const QString& path) {
    QString why;
    const auto bytes = readRegularFile(path, kMaxClassListBytes, &why);
    ClassList list;
    if (!bytes) {
        list.refusal = QStringLiteral("無法讀取班級名單 %1：%2").arg(QDir::toNativeSeparators(path), why);
        return list;
    }
    list = parseClassList(*bytes);
    // The parser's reason is wrapped with the path; the list of problems stays as it was.
    if (!list.refusal.isEmpty())
        list.refusal = QStringLiteral("班級名單 %1 不能用：%2").arg(QDir::toNativeSeparators(path), list.refusal);
    return list;
}
