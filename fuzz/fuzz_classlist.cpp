// SPDX-License-Identifier: GPL-3.0-or-later
// The class list reader on any bytes: it never crashes, every learner it keeps is whole (class,
// number and name present, no control characters, one per seat), the teacher's box of problems
// stays bounded, and a file is either used or refused with a reason, never both or neither.
#include "FuzzCheck.h"
#include "core/ClassList.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const ClassList list = parseClassList(bytes);
    FUZZ_CHECK(list.members.isEmpty() == !list.refusal.isEmpty(), hexOf(bytes));
    FUZZ_CHECK(list.problems.size() <= kMaxClassListProblems + 1, hexOf(bytes));
    FUZZ_CHECK(list.members.size() <= bytes.count('\n') + 1, hexOf(bytes));
    QSet<QString> seats;
    int lastLine = 0;
    for (const ClassMember& m : list.members) {
        FUZZ_CHECK(!m.className.isEmpty() && !m.number.isEmpty() && !m.name.isEmpty(), hexOf(bytes));
        for (const QString& field : {m.className, m.number, m.name})
            for (QChar c : field) FUZZ_CHECK(c.category() != QChar::Other_Control && !c.isNull(), hexOf(bytes));
        FUZZ_CHECK(m.line > lastLine, hexOf(bytes));
        lastLine = m.line;
        seats.insert(m.className + QChar(0x1F) + m.number);
    }
    FUZZ_CHECK(seats.size() == list.members.size(), hexOf(bytes));
    for (const QString& c : list.classes()) FUZZ_CHECK(!list.membersOf(c).isEmpty(), hexOf(bytes));
    return 0;
}
