// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of a teacher's list: any bytes are either refused whole, with a reason and no items,
// or give a list whose every item is one character with a code of the table (the input method's,
// or for a character it lacks the one the table teaches),
// whose title is short and printable, and whose lines left out lie inside the file, in order.
#include "FuzzCheck.h"
#include "core/CodeLookup.h"
#include "core/CodeTable.h"
#include "core/TeacherList.h"

namespace {

// A small table: a few characters, one of them with two codes, one the input method lacks.
const CodeLookup& table() {
    static const CodeLookup lookup = [] {
        QList<codetable::Entry> entries = {
            {U'日', {"A"}, {"A"}, true, 0, false},
            {U'月', {"B"}, {"B"}, true, 0, false},
            {U'車', {"JWJ"}, {"JWJ"}, true, 0, false},
            {U'明', {"AB"}, {"AB"}, true, 0, false},
            {U'好', {"VND", "VNDD"}, {"VND"}, true, 1, false},
            {0x20000, {"MVNL"}, {"MVNL"}, false, 3, true},
        };
        QString why;
        CodeLookup l;
        const QByteArray bytes = codetable::build(entries, &why);
        FUZZ_CHECK(l.loadBytes(bytes, &why), why.toUtf8());
        return l;
    }();
    return lookup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const teacher_list::Reading r = teacher_list::parse(bytes, QStringLiteral("/lists/fuzz.txt"), table());
    if (!r.ok) {
        FUZZ_CHECK(r.list.items.count() == 0 && r.refusal.contains(QStringLiteral("fuzz.txt")), hexOf(bytes.left(64)));
        return 0;
    }
    FUZZ_CHECK(r.list.items.count() >= 1 && r.list.items.count() <= teacher_list::kMaxItems, hexOf(bytes.left(64)));
    for (const ExItem& item : r.list.items.items) {
        const QList<uint> cps = item.character.toUcs4();
        FUZZ_CHECK(cps.size() == 1, hexOf(item.character));
        const CharCodes codes = table().lookupChar(cps[0]);
        // A character the input method lacks can only have come with the code the table teaches.
        FUZZ_CHECK(codes.v3.contains(item.code) && (!codes.unchecked || item.code == codes.v3.first()),
                   hexOf(item.character) + " " + item.code.toUtf8());
        FUZZ_CHECK(item.rest.isEmpty(), hexOf(item.rest));
    }
    const QList<uint> title = r.list.title.toUcs4();
    FUZZ_CHECK(!title.isEmpty() && title.size() <= teacher_list::kMaxTitleChars, hexOf(r.list.title));
    for (const uint cp : title) {
        const QChar::Category cat = QChar::category(cp);
        FUZZ_CHECK(cat != QChar::Other_Control && cat != QChar::Other_Format && cat != QChar::Other_Surrogate,
                   hexOf(r.list.title));
    }
    const int lines = int(bytes.count('\n') + bytes.count('\r')) + 1;
    int previous = 0;
    for (const teacher_list::LeftOut& l : r.list.leftOut) {
        FUZZ_CHECK(l.line > previous && l.line <= lines && !l.what.isEmpty(), hexOf(bytes.left(64)));
        previous = l.line;
    }
    // The same bytes give the same list.
    const teacher_list::Reading again = teacher_list::parse(bytes, QStringLiteral("/lists/fuzz.txt"), table());
    FUZZ_CHECK(again.ok && again.list.items.items == r.list.items.items && again.list.title == r.list.title, hexOf(bytes.left(64)));
    return 0;
}
