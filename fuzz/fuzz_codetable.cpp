// SPDX-License-Identifier: GPL-3.0-or-later
// The code table reader: any bytes are either refused, leaving nothing, or give a table whose
// every character, code and reverse entry is sound, so the lookup and the search built on it
// answer within the table.
#include "FuzzCheck.h"
#include "core/CodeLookup.h"
#include "core/CodeTable.h"

#include <QRegularExpression>

#include <algorithm>

using namespace codetable;

namespace {

// The characters looked at per input: enough to reach every part of a small table.
constexpr int kMaxChecked = 4096;

QRegularExpression patternRegex(const QString& pattern) {
    QString re = QStringLiteral("^");
    for (QChar c : pattern) {
        if (c == QLatin1Char('?')) re += QStringLiteral("[A-Y]");
        else if (c == QLatin1Char('*')) re += QStringLiteral("[A-Y]*");
        else re += c;
    }
    return QRegularExpression(re + QStringLiteral("$"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Random bytes would almost never carry a matching checksum and stop there: make it match,
    // so the input reaches the checks of the table's structure.
    seal(bytes);
    Table table;
    QString why;
    if (!table.parse(bytes, &why)) {
        FUZZ_CHECK(table.isEmpty() && !why.isEmpty(), hexOf(bytes.left(64)));
        FUZZ_CHECK(table.indexOf(0x65E5) == -1, hexOf(bytes.left(64)));
        return 0;
    }

    const int checked = std::min(table.charCount(), kMaxChecked);
    char32_t previous = 0;
    for (int i = 0; i < checked; ++i) {
        const char32_t cp = table.codePointAt(i);
        FUZZ_CHECK(cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF), QByteArray::number(quint32(cp)));
        FUZZ_CHECK(i == 0 || cp > previous, QByteArray::number(i));
        FUZZ_CHECK(table.indexOf(cp) == i, QByteArray::number(quint32(cp)));
        previous = cp;
        const Table::Codes codes = table.codesAt(i);
        FUZZ_CHECK(!codes.v3.isEmpty() || !codes.v5.isEmpty(), QByteArray::number(i));
        FUZZ_CHECK(!codes.taught || !codes.v3.isEmpty(), QByteArray::number(i));
        for (const auto* list : {&codes.v3, &codes.v5})
            for (quint32 c : *list) FUZZ_CHECK(isValid(c) && !unpack(c).isEmpty(), QByteArray::number(c));
    }
    const int reverse = std::min(table.reverseCount(), kMaxChecked);
    for (int i = 0; i < reverse; ++i) {
        FUZZ_CHECK(table.reverseChar(i) < table.charCount(), QByteArray::number(i));
        FUZZ_CHECK(isValid(table.reverseCode(i)), QByteArray::number(i));
        FUZZ_CHECK(i == 0 || table.reverseCode(i - 1) <= table.reverseCode(i), QByteArray::number(i));
    }

    CodeLookup lookup;
    FUZZ_CHECK(lookup.loadBytes(bytes), hexOf(bytes.left(64)));
    // Every character found is answered from the table; its rows hold only codes.
    QString text;
    for (int i = 0; i < std::min(checked, 64); ++i) {
        const char32_t cp = table.codePointAt(i);
        text += QString::fromUcs4(&cp, 1);
    }
    const LookupResult looked = lookup.lookup(text);
    for (const CharCodes& c : looked.chars) {
        if (c.kind != CharKind::Found) continue;
        FUZZ_CHECK(c.v3.size() == c.v3Radicals.size() && c.v5.size() == c.v5Radicals.size(), hexOf(c.text));
        FUZZ_CHECK(c.quick.size() <= c.v3.size(), hexOf(c.text));
    }
    // Each match of a search matches its pattern and is a code of its character, once.
    for (const char* p : {"A*", "?M", "M", "*Y", "B?C*", "*M*", "YYYYY"}) {
        const QString pattern = QString::fromLatin1(p);
        const SearchResult r = lookup.search(pattern, 50);
        FUZZ_CHECK(r.ok && r.total >= r.matches.size() && r.matches.size() <= 50, p);
        const QRegularExpression re = patternRegex(pattern);
        QList<char32_t> seen;
        for (const CodeMatch& m : r.matches) {
            FUZZ_CHECK(re.match(m.code).hasMatch(), m.code.toLatin1());
            FUZZ_CHECK(!seen.contains(m.codePoint), m.code.toLatin1());
            seen.append(m.codePoint);
            const CharCodes c = lookup.lookupChar(m.codePoint);
            FUZZ_CHECK(c.kind == CharKind::Found, m.code.toLatin1());
            FUZZ_CHECK((c.v3.contains(m.code) || c.v5.contains(m.code)) && (m.inV3 || m.inV5), m.code.toLatin1());
        }
    }
    return 0;
}
