// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CodeLookup.h"

#include "core/AppDir.h"
#include "core/Big5.h"
#include "core/BoundedFile.h"
#include "core/ExList.h"
#include "core/Grading.h"
#include "data/AuxShapes.h"
#include "data/CodeRules.h"
#include "data/Lists.h"

#include <QBitArray>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <bit>
#include <optional>

namespace {

// Pads to at least four digits and lets longer values grow: 0x41 gives U+0041, 0x20000 gives
// U+20000.
QString hexName(char32_t cp) { return QStringLiteral("U+%1").arg(quint32(cp), 4, 16, QLatin1Char('0')).toUpper(); }

bool isSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

QString textOf(char32_t cp) {
    // A lone surrogate is kept as its single unit, so the result can be text that is not valid
    // UTF-16. Values past U+10FFFF give an empty string.
    if (isSurrogate(cp)) return QString(QChar(char16_t(cp)));
    if (cp > 0x10FFFF) return {};
    return QString::fromUcs4(&cp, 1);
}

QStringList lettersOf(const QVarLengthArray<quint32, 4>& codes) {
    QStringList out;
    for (quint32 c : codes) out.append(QString::fromLatin1(codetable::unpack(c)));
    return out;
}

QStringList radicalsOf(const QStringList& codes) {
    QStringList out;
    for (const QString& c : codes) out.append(codeRadicals(c));
    return out;
}

// Blanks and line breaks separate what is looked up; they are no character of it.
bool isBlank(char32_t cp) { return !isSurrogate(cp) && QChar::isSpace(cp); }

// What a character the table does not hold is, and one sentence for the learner about it.
std::pair<CharKind, QString> classify(char32_t cp) {
    const QString shown = QStringLiteral("「%1」").arg(textOf(cp));
    if (isSurrogate(cp))
        return {CharKind::Invalid, QStringLiteral("無效的字元（單獨的代理碼 %1）：文字可能在複製時損壞了。").arg(hexName(cp))};
    // U+FFFD is an assigned symbol in Unicode, so without this test it would reach the last return
    // and be described as an ordinary symbol.
    if (cp == 0xFFFD)
        return {CharKind::Invalid, QStringLiteral("「\uFFFD」是無法辨認的字元：文字可能在轉碼時損壞了。")};
    // Noncharacters have the category of unassigned code points, so they must be caught before the
    // switch to get their own sentence.
    if (cp > 0x10FFFF || QChar::isNonCharacter(cp)) return {CharKind::Invalid, QStringLiteral("%1 不是有效的字元。").arg(hexName(cp))};
    switch (QChar::category(cp)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
        return {CharKind::Invalid, QStringLiteral("看不見的控制字元 %1，沒有倉頡碼。").arg(hexName(cp))};
    case QChar::Other_NotAssigned:
        return {CharKind::Invalid, QStringLiteral("%1 是未編定的字元，沒有倉頡碼。").arg(hexName(cp))};
    case QChar::Other_PrivateUse:
        return {CharKind::NotInTable, QStringLiteral("%1（%2）是私人造字，倉頡碼表沒有收錄。").arg(shown, hexName(cp))};
    default:
        break;
    }
    // Has to precede the letter test: Han characters are letters to Unicode and would otherwise be
    // answered as another script. Han radicals, which are symbols by category, are caught here
    // too.
    if (QChar::script(cp) == QChar::Script_Han)
        return {CharKind::NotInTable, QStringLiteral("%1不在倉頡碼表裡，查不到它的倉頡碼。").arg(shown)};
    const QChar::Category category = QChar::category(cp);
    // Covers decimal digits of every script, full-width ones included. A Roman numeral such as Ⅳ
    // is neither a decimal digit nor a letter here and ends as a symbol.
    if (category == QChar::Number_DecimalDigit)
        return {CharKind::Digit, QStringLiteral("%1是數字，不是中文字，沒有倉頡碼。").arg(shown)};
    if (QChar::isLetter(cp)) {
        if (QChar::script(cp) == QChar::Script_Latin)
            return {CharKind::LatinLetter, QStringLiteral("%1是英文字母，不是中文字，沒有倉頡碼。").arg(shown)};
        return {CharKind::OtherScript, QStringLiteral("%1不是中文字，沒有倉頡碼。").arg(shown)};
    }
    if (QChar::isMark(cp)) return {CharKind::Symbol, QStringLiteral("附加符號 %1 沒有倉頡碼。").arg(hexName(cp))};
    if (QChar::isPunct(cp)) return {CharKind::Symbol, QStringLiteral("%1是標點符號，沒有倉頡碼。").arg(shown)};
    return {CharKind::Symbol, QStringLiteral("%1是符號，沒有倉頡碼。").arg(shown)};
}

// Glob match of a code's letters against a pattern of letters, '?' and '*'.
bool globMatch(const char* pat, int pn, const char* s, int sn) {
    // starP is the last star met and starI the place in s where the text after it is being tried.
    // On a mismatch that star takes one more letter. A*BC against ABBC: the first B fits, the
    // second is no C, so the star takes the first B and BC then fits.
    int p = 0, i = 0, starP = -1, starI = 0;
    while (i < sn) {
        if (p < pn && (pat[p] == '?' || pat[p] == s[i])) {
            ++p;
            ++i;
        } else if (p < pn && pat[p] == '*') {
            starP = p++;
            starI = i;
        } else if (starP >= 0) {
            // Going back to the last star alone is enough: any letters an earlier star could give
            // up can be taken by the later one as well.
            p = starP + 1;
            i = ++starI;
        } else {
            return false;
        }
    }
    while (p < pn && pat[p] == '*') ++p;
    // Letters are used up here and trailing stars have been skipped, as they may stand for
    // nothing. Anything else left in the pattern still needs a letter.
    return p == pn;
}

// A pattern with at most one '*' compared on packed codes, with no letters unpacked: the known
// letters before the star against the code's first places, those after it against its last.
struct PackedMatcher {
    bool star = false;
    int headLength = 0, tailLength = 0;
    // A letter takes five bits, A as 1 to Y as 25, and the first sits at bits 20 to 24. AB is 1 <<
    // 20 | 2 << 15, or 1114112. Zero marks an empty place.
    quint32 headMask = 0, headValue = 0;  // first letter highest, as codes are packed
    quint32 tailMask = 0, tailValue = 0;  // last letter lowest

    static std::optional<PackedMatcher> of(const QByteArray& pattern) {
        // Text between two stars can lie anywhere in the code, which fixed masks cannot express.
        // Such patterns make search fall back to globMatch.
        if (pattern.count('*') > 1) return std::nullopt;
        PackedMatcher m;
        const qsizetype starAt = pattern.indexOf('*');
        m.star = starAt >= 0;
        const QByteArray head = m.star ? pattern.left(starAt) : pattern;
        const QByteArray tail = m.star ? pattern.mid(starAt + 1) : QByteArray();
        m.headLength = int(head.size());
        m.tailLength = int(tail.size());
        for (int i = 0; i < m.headLength; ++i) {
            if (head[i] == '?') continue;
            // The shift stays at zero or above only because readPattern limits the letters and
            // question marks to the length of a code. An unnormalised pattern must not be passed
            // in.
            const int shift = 20 - 5 * i;
            m.headMask |= 31u << shift;
            m.headValue |= quint32(head[i] - 'A' + 1) << shift;
        }
        for (int j = 0; j < m.tailLength; ++j) {
            if (tail[j] == '?') continue;
            // Counts from the end, so the last letter has shift 0. For H*AB the tail value is 1 <<
            // 5 | 2, or 34.
            const int shift = 5 * (m.tailLength - 1 - j);
            m.tailMask |= 31u << shift;
            m.tailValue |= quint32(tail[j] - 'A' + 1) << shift;
        }
        return m;
    }

    bool matches(quint32 code) const {
        // Every place of a code up to its last letter holds a letter, so the lowest set bit tells
        // the length.
        const int length = codetable::kMaxCodeLetters - std::countr_zero(code) / 5;
        if ((code & headMask) != headValue) return false;
        // The mask says nothing about question marks, so the length has to be compared too: A?
        // would otherwise accept the one-letter code A.
        if (!star) return length == headLength;
        // Keeps head and tail from sharing letters: AB*BC needs four, so ABC does not match
        // although it begins with AB and ends with BC.
        if (length < headLength + tailLength) return false;
        // Drops the empty places, which brings the last letter to the lowest five bits where the
        // tail mask expects it. HAB has length 3, is shifted by 10, and its low ten bits are 34,
        // the tail of H*AB.
        return ((code >> (5 * (codetable::kMaxCodeLetters - length))) & tailMask) == tailValue;
    }
};

// The normalised pattern, or an empty one and the reason.
QString readPattern(const QString& pattern, QString* why) {
    QString out;
    for (qsizetype k = 0; k < pattern.size(); ++k) {
        char16_t u = pattern[k].unicode();
        // Blanks are skipped before anything else, so "* *" also collapses to one star below.
        if (QChar::isSpace(u)) continue;
        if (u >= 0xFF01 && u <= 0xFF5E) u = char16_t(u - 0xFEE0);  // full-width forms of ASCII
        if (u >= 'a' && u <= 'z') u = char16_t(u - 'a' + 'A');
        if (u >= 'A' && u <= 'Y') {
            out += QChar(u);
        } else if (u == '?' || u == '*') {
            if (!(u == '*' && out.endsWith(QLatin1Char('*')))) out += QChar(u);  // "**" is "*"
        } else if (u == 'Z') {
            *why = QStringLiteral("Z 不是倉頡字母：倉頡碼只用 A 至 Y。");
            return {};
        } else {
            // Quotes the character as it was typed, before the full-width and upper-case changes.
            // A surrogate pair is quoted whole; a lone half or an unprintable character is shown
            // by its number.
            QString bad = pattern.mid(k, 1);
            if (QChar::isHighSurrogate(pattern[k].unicode()) && k + 1 < pattern.size() && pattern[k + 1].isLowSurrogate())
                bad = pattern.mid(k, 2);
            else if (pattern[k].isSurrogate() || !pattern[k].isPrint())
                bad = hexName(pattern[k].unicode());
            *why = QStringLiteral("「%1」不能用在倉頡碼裡：只可以用字母 A 至 Y、?（一個不知道的字母）和 *（任意多個字母）。").arg(bad);
            return {};
        }
    }
    // Each question mark stands for exactly one letter and so counts towards the code length,
    // while a star may stand for none. A?*BC counts as four.
    const auto fixed = std::count_if(out.begin(), out.end(), [](QChar c) { return c != QLatin1Char('*'); });
    const auto letters = std::count_if(out.begin(), out.end(), [](QChar c) { return c.isLetter(); });
    if (out.isEmpty()) {
        *why = QStringLiteral("請輸入倉頡碼的字母：不知道的位置用 ? 代表一個字母，用 * 代表任意多個字母。");
        return {};
    }
    if (fixed > codetable::kMaxCodeLetters) {
        *why = QStringLiteral("倉頡碼最多五碼，「%1」有 %2 碼。").arg(out).arg(fixed);
        return {};
    }
    // A pattern of wildcards alone, such as ?*, would match by length only and could list a large
    // part of the table.
    if (letters == 0) {
        *why = QStringLiteral("請最少輸入一個知道的字母，例如 A?C 或 H*。");
        return {};
    }
    return out;
}

}  // namespace

QString quickCode(const QString& code) {
    if (code.size() <= 1) return code;
    // HQI gives HI. A two-letter code comes out unchanged, and the test above keeps a single
    // letter from being doubled.
    return QString(code.front()) + code.back();
}

QString codeRadicals(const QString& letters) { return big5::decode(lettersToRadicals(letters.toLatin1())); }

QList<RuleLink> ruleLinks(char32_t cp) {
    // Built on the first call from the catalogue's lists and kept for the life of the program;
    // later calls are one hash lookup.
    static const QHash<char32_t, QList<RuleLink>> links = [] {
        QHash<char32_t, QList<RuleLink>> out;
        for (const CatalogueEntry& e : catalogue()) {
            if (e.selector != Selector::Advanced || e.list > exercise_id::kLastBuiltIn) continue;  // the endless list is every character
            const RuleLink link{e.entry, e.list, QString::fromUtf8(e.name), codeRuleSentence(e.entry)};
            for (const QByteArray& item : builtinList(e.list)) {
                const QList<uint> ucs = big5::decode(itemChar(item)).toUcs4();
                if (ucs.size() != 1) continue;  // the empty items of a list
                QList<RuleLink>& mine = out[char32_t(ucs[0])];
                // The items of one list are handled in a row, so comparing with the last link is
                // enough to keep a character that is repeated in a list from getting the same rule
                // twice.
                if (mine.isEmpty() || mine.last().entry != link.entry) mine.append(link);
            }
        }
        return out;
    }();
    return links.value(cp);
}

QString shapeKeysOf(const QString& text) {
    QString keys;
    for (const AuxShapeRow& row : kAuxShapeRows) {
        const bool radical = text == QString::fromUtf8(row.radical);
        // Compares with whole entries of the space-separated shapes, not with parts of them. A
        // text listed in several rows collects several letters, each once, in row order.
        if ((radical || QString::fromUtf8(row.shapes).split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(text)) &&
            !keys.contains(QLatin1Char(row.letter)))
            keys += QLatin1Char(row.letter);
    }
    return keys;
}

int flowChartExample(char32_t cp) {
    const qsizetype k = flowChartExampleChars().indexOf(textOf(cp));
    // Counted from 1, which leaves 0 to mean that the character is no example.
    return k < 0 ? 0 : int(k + 1);
}

QString CodeLookup::defaultPath() { return appDir() + QStringLiteral("Resource/Data/codes.tbl"); }

bool CodeLookup::load(const QString& path, QString* error) {
    // Holds the file reader's reason or the parser's, whichever step fails. The caller's error
    // string is written only on failure and keeps its old content on success.
    QString why;
    const std::optional<QByteArray> bytes = readRegularFile(path, codetable::kMaxTableBytes, &why);
    if (!bytes) {
        table_.parse({});
        if (error) *error = QStringLiteral("查碼表 %1 無法讀取：%2").arg(path, why);
        return false;
    }
    if (!table_.parse(*bytes, &why)) {
        if (error) *error = QStringLiteral("查碼表 %1 已損壞：%2").arg(path, why);
        return false;
    }
    return true;
}

bool CodeLookup::loadBytes(const QByteArray& bytes, QString* error) {
    QString why;
    if (!table_.parse(bytes, &why)) {
        if (error) *error = QStringLiteral("查碼表已損壞：%1").arg(why);
        return false;
    }
    return true;
}

CharCodes CodeLookup::lookupChar(char32_t cp) const {
    CharCodes out;
    out.codePoint = cp;
    out.text = textOf(cp);
    out.rules = ruleLinks(cp);
    out.flowExample = flowChartExample(cp);
    // Surrogates are never looked up in the table. With a negative index the codes must not be
    // used: typed tests the index first, and the other uses come after the early return.
    const int index = isSurrogate(cp) ? -1 : table_.indexOf(cp);
    const codetable::Table::Codes codes = table_.codesAt(index);
    out.shapeKeys = isSurrogate(cp) ? QString() : shapeKeysOf(out.text);
    out.shapeRadicals = codeRadicals(out.shapeKeys);
    if (!out.shapeKeys.isEmpty()) {
        // A shape is named by its letter. How it is typed alone is only told when the learner's
        // input method takes that code: libcangjie spells some shapes stroke by stroke.
        const bool typed = index >= 0 && !codes.unchecked && !codes.v3.isEmpty();
        const bool radical = std::any_of(std::begin(kAuxShapeRows), std::end(kAuxShapeRows),
                                         [&](const AuxShapeRow& r) { return out.text == QString::fromUtf8(r.radical); });
        out.keyRadical = radical;
        QStringList keys;
        for (QChar k : out.shapeKeys) keys << k;
        const QString letters = keys.join(QLatin1Char('/'));
        if (radical) {
            out.shapeNote = QStringLiteral("「%1」是 %2 鍵的字根。").arg(out.text, letters);
        } else {
            // Splitting at an empty separator gives single characters, so several radicals are
            // joined by slashes just as their letters are.
            out.shapeNote = QStringLiteral("「%1」是 %2 鍵（%3）的輔助字形：拆字時取 %2。")
                                .arg(out.text, letters, out.shapeRadicals.split(QString(), Qt::SkipEmptyParts).join(QLatin1Char('/')));
            out.shapeNote += typed ? QStringLiteral("單獨打這個字形，倉頡輸入法用 %1。").arg(lettersOf(codes.v3).join(QStringLiteral(" 或 ")))
                                   : QStringLiteral("倉頡輸入法沒有單獨打這個字形的碼。");
        }
    }
    if (index < 0) {
        std::tie(out.kind, out.answer) = classify(cp);
        // The shape's own sentence replaces the general one, but the kind set by classify stays,
        // so a caller may see Symbol beside an answer about a key.
        if (!out.shapeNote.isEmpty()) out.answer = out.shapeNote;
        return out;
    }
    out.kind = CharKind::Found;
    out.unchecked = codes.unchecked;
    // A shape the input method cannot type alone shows no version-3 code at all.
    if (out.shapeKeys.isEmpty() || !codes.unchecked) out.v3 = lettersOf(codes.v3);
    out.v5 = lettersOf(codes.v5);
    out.v3Radicals = radicalsOf(out.v3);
    out.v5Radicals = radicalsOf(out.v5);
    // Quick codes come from the version-3 codes only, so there are none when those were held back.
    // Different codes can share first and last letters, hence the test for duplicates.
    for (const QString& c : out.v3)
        if (!out.quick.contains(quickCode(c))) out.quick.append(quickCode(c));
    // Sorted copies are compared, so the same codes in another order are no difference, while
    // out.v3 and out.v5 keep the table's order. An empty version 3 beside a version-5 code does
    // count as different.
    QStringList a = out.v3, b = out.v5;
    a.sort();
    b.sort();
    out.v5Differs = a != b;
    out.taught = codes.taught;
    return out;
}

LookupResult CodeLookup::lookup(const QString& text) const {
    LookupResult out;
    int seen = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        // A half without its partner stays a character of its own and is answered as invalid by
        // lookupChar.
        char32_t cp = text[k].unicode();
        if (text[k].isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[k], text[k + 1]);
            ++k;
        }
        if (isBlank(cp)) continue;
        // Goes on counting after the limit instead of stopping, because the notice tells how many
        // characters were left out. Blanks were passed over above and count in neither number.
        if (++seen > kMaxLookupChars) {
            ++out.skipped;
            continue;
        }
        out.chars.append(lookupChar(cp));
    }
    if (out.skipped > 0) {
        out.notice = QStringLiteral("只查了頭 %1 個字，其餘 %2 個字沒有查；請分段查。").arg(kMaxLookupChars).arg(out.skipped);
    } else if (out.chars.isEmpty()) {
        out.notice = QStringLiteral("請輸入或貼上要查的中文字。");
    } else {
        const QString trimmed = text.simplified();
        // Some character was looked up on this branch, so trimmed is not empty and all_of cannot
        // succeed on nothing. "hqi" gets the hint, "size" does not because of its z; the looked-up
        // characters are returned either way.
        const bool code = trimmed.size() <= codetable::kMaxCodeLetters &&
                          std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) {
                              const char16_t u = c.toUpper().unicode();
                              return u >= 'A' && u <= 'Y';
                          });
        if (code)
            out.notice = QStringLiteral("「%1」看來是倉頡碼：要找這個碼的字，請用反查。").arg(trimmed.toUpper());
    }
    return out;
}

SearchResult CodeLookup::search(const QString& pattern, int limit) const {
    SearchResult out;
    QString why;
    out.pattern = readPattern(pattern, &why);
    if (out.pattern.isEmpty()) {
        out.message = why;
        return out;
    }
    if (!isLoaded()) {
        out.message = QStringLiteral("查碼表沒有載入，無法反查。");
        return out;
    }
    out.ok = true;

    const QByteArray pat = out.pattern.toLatin1();
    // The number of known letters before the first wildcard, or the whole length when there is
    // none.
    const int firstWild = int(std::min(pat.indexOf('?') < 0 ? pat.size() : pat.indexOf('?'),
                                       pat.indexOf('*') < 0 ? pat.size() : pat.indexOf('*')));
    // Codes that begin with the known letters before the first wildcard lie in one range.
    quint32 low = 0, high = 1u << 25;
    if (firstWild > 0) {
        // For AB* this gives 1114112 up to but not including 1114112 + 32768, which holds AB and
        // every longer code starting with it. Five known letters leave a range of one code.
        low = codetable::pack(QByteArrayView(pat.constData(), firstWild));
        high = low + (1u << (5 * (codetable::kMaxCodeLetters - firstWild)));
    }
    const auto [from, to] = table_.reverseRange(low, high);

    // A shape the input method cannot type alone shows no version-3 code (see lookupChar), so
    // the search must not find it under one either.
    QSet<int> shapesWithoutV3;
    for (const AuxShapeRow& row : kAuxShapeRows) {
        QStringList texts = QString::fromUtf8(row.shapes).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        texts << QString::fromUtf8(row.radical);
        for (const QString& t : texts) {
            const QList<uint> ucs = t.toUcs4();
            // A shape written with more than one code point cannot be an entry of the table, which
            // is keyed by single ones.
            if (ucs.size() != 1) continue;
            const int index = table_.indexOf(char32_t(ucs[0]));
            if (index >= 0 && table_.codesAt(index).unchecked) shapesWithoutV3.insert(index);
        }
    }
    // Hides a match only when the code is not also a version-5 code, since lookupChar still shows
    // those for such a shape.
    const auto hiddenV3 = [&](int index, quint32 code) {
        return shapesWithoutV3.contains(index) && !table_.codesAt(index).v5.contains(code);
    };

    // Keys that order the matches as they are listed: tier, then character, then the code's place.
    QList<quint32> keys;
    const std::optional<PackedMatcher> packed = PackedMatcher::of(pat);
    char letters[codetable::kMaxCodeLetters];
    for (int i = from; i < to; ++i) {
        const quint32 code = table_.reverseCode(i);
        if (packed) {
            if (!packed->matches(code)) continue;
        } else {
            int n = 0;
            // Unpacks by hand into the fixed buffer, first letter first, and stops at the first
            // empty place, so n is the code's length.
            for (int shift = 20; shift >= 0 && ((code >> shift) & 31); shift -= 5)
                letters[n++] = char('A' + ((code >> shift) & 31) - 1);
            if (!globMatch(pat.constData(), int(pat.size()), letters, n)) continue;
        }
        if (hiddenV3(table_.reverseChar(i), code)) continue;
        // The slot takes bits 0 to 3, the character index bits 4 to 20 and the tier the bits
        // above. Tier 1, character 5, slot 2 gives 2097152 + 80 + 2. An index over 131071 or a
        // slot over 15 would spill into its neighbour, and the two places below that unpack keys
        // use the same layout.
        keys.append(quint32(table_.reverseTier(i)) << 21 | quint32(table_.reverseChar(i)) << 4 |
                    quint32(table_.reverseSlot(i)));
    }
    std::sort(keys.begin(), keys.end());
    // Each character once, at its first place (a table may give one character two tiers).
    QBitArray seen(table_.charCount());
    // Relies on the sort just before: the first key met for a character is the one with its lowest
    // tier and slot, and that one is kept.
    keys.removeIf([&seen](quint32 key) {
        const int index = int((key >> 4) & 0x1FFFF);
        if (seen.testBit(index)) return true;
        seen.setBit(index);
        return false;
    });
    // Counted after duplicates are gone but before the limit applies, so the message can say how
    // many characters were found beyond those listed.
    out.total = int(keys.size());
    for (qsizetype k = 0; k < keys.size() && k < limit; ++k) {
        const int index = int((keys[k] >> 4) & 0x1FFFF);
        // Takes the code from the slot that matched, which need not be the character's first code.
        const quint32 code = table_.codeAt(index, int(keys[k] & 0xF));
        const codetable::Table::Codes codes = table_.codesAt(index);
        CodeMatch m;
        m.codePoint = table_.codePointAt(index);
        m.character = textOf(m.codePoint);
        m.code = QString::fromLatin1(codetable::unpack(code));
        // Follows the same rule as hiddenV3: a shape found through its version-5 code is not
        // marked as version 3, even if the table lists the code there.
        m.inV3 = codes.v3.contains(code) && !shapesWithoutV3.contains(index);
        m.inV5 = codes.v5.contains(code);
        m.unchecked = codes.unchecked;
        out.matches.append(m);
    }
    const bool wild = out.pattern.contains(QLatin1Char('?')) || out.pattern.contains(QLatin1Char('*'));
    if (out.total == 0)
        out.message = wild ? QStringLiteral("沒有字的倉頡碼合乎 %1。").arg(out.pattern)
                           : QStringLiteral("沒有字的倉頡碼是 %1。").arg(out.pattern);
    else if (out.total > out.matches.size())
        out.message = QStringLiteral("倉頡碼 %1：找到 %2 個字，只列出頭 %3 個，常用字在前。")
                          .arg(out.pattern)
                          .arg(out.total)
                          .arg(out.matches.size());
    else
        out.message = QStringLiteral("倉頡碼 %1：找到 %2 個字。").arg(out.pattern).arg(out.total);
    return out;
}
