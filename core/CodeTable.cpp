// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CodeTable.h"

#include <QtEndian>

#include <algorithm>
#include <tuple>
#include <zlib.h>

namespace codetable {

namespace {

constexpr quint32 kMagic = 0x4B4C4A43;  // "CJLK" read as a little-endian word
constexpr quint32 kFormat = 3;
constexpr int kHeaderWords = 6;
constexpr quint32 kCodeMask = 0x1FFFFFF;
constexpr quint32 kPooled = 1u << 31;
// Inline word.
constexpr quint32 kInV3 = 1u << 25, kInV5 = 1u << 26, kInlineTaught = 1u << 27, kInlineUnchecked = 1u << 28;
constexpr quint32 kInlineUnused = 3u << 29;
// Pooled word.
constexpr quint32 kOffsetMask = 0xFFFFF;
constexpr quint32 kPoolUnchecked = 1u << 20, kPoolTaught = 1u << 29, kSame = 1u << 30;
constexpr int kMaxPool = 1 << 20;
constexpr int kMaxRuns = 1 << 16;

int pooledV3(quint32 w) { return int((w >> 21) & 0xF); }
int pooledV5(quint32 w) { return int((w >> 25) & 0xF); }
int storedCount(quint32 w) {
    if (!(w & kPooled)) return 1;
    return pooledV3(w) + ((w & kSame) ? 0 : pooledV5(w));
}

bool isSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

void put(QByteArray& out, quint32 w) {
    char b[4];
    qToLittleEndian(w, b);
    out.append(b, 4);
}

}  // namespace

quint32 pack(QByteArrayView letters) {
    if (letters.isEmpty() || letters.size() > kMaxCodeLetters) return 0;
    quint32 code = 0;
    int shift = 20;
    for (char c : letters) {
        if (c >= 'a' && c <= 'y') c = char(c - 'a' + 'A');
        if (c < 'A' || c > 'Y') return 0;
        code |= quint32(c - 'A' + 1) << shift;
        shift -= 5;
    }
    return code;
}

bool isValid(quint32 code) {
    if (code == 0 || code > kCodeMask) return false;
    bool ended = false;
    for (int shift = 20; shift >= 0; shift -= 5) {
        const quint32 letter = (code >> shift) & 31;
        if (letter == 0) {
            ended = true;
        } else if (ended || letter > 25) {
            return false;
        }
    }
    return true;
}

int length(quint32 code) {
    int n = 0;
    for (int shift = 20; shift >= 0 && ((code >> shift) & 31); shift -= 5) ++n;
    return n;
}

QByteArray unpack(quint32 code) {
    if (!isValid(code)) return {};
    QByteArray out;
    for (int shift = 20; shift >= 0; shift -= 5) {
        const quint32 letter = (code >> shift) & 31;
        if (!letter) break;
        out.append(char('A' + letter - 1));
    }
    return out;
}

namespace {
quint32 checksumOf(QByteArrayView bytes) {
    return quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}
}  // namespace

void seal(QByteArray& bytes) {
    if (bytes.size() < 4) return;
    qToLittleEndian(checksumOf(QByteArrayView(bytes).first(bytes.size() - 4)), bytes.data() + bytes.size() - 4);
}

QByteArray build(QList<Entry> entries, QString* why) {
    auto fail = [why](const QString& reason) {
        if (why) *why = reason;
        return QByteArray();
    };
    if (entries.isEmpty()) return fail(QStringLiteral("no characters"));
    if (entries.size() >= kMaxChars) return fail(QStringLiteral("too many characters (%1)").arg(entries.size()));
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.codePoint < b.codePoint; });

    QList<quint32> charWords, pool;
    struct Reverse {
        quint32 code;
        int tier;
        int index;
        int slot;
    };
    QList<Reverse> reverse;
    QList<std::pair<char32_t, int>> runs;
    for (int i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const QString which = QStringLiteral("U+%1").arg(quint32(e.codePoint), 4, 16, QLatin1Char('0')).toUpper();
        if (e.codePoint > 0x10FFFF || isSurrogate(e.codePoint)) return fail(which + QStringLiteral(" is no character"));
        if (i > 0 && entries[i - 1].codePoint == e.codePoint) return fail(which + QStringLiteral(" comes twice"));
        if (e.v3.isEmpty() && e.v5.isEmpty()) return fail(which + QStringLiteral(" has no code"));
        if (e.v3.size() > kMaxCodesPerChar || e.v5.size() > kMaxCodesPerChar)
            return fail(which + QStringLiteral(" has too many codes"));
        if (e.taught && e.v3.isEmpty()) return fail(which + QStringLiteral(" is taught without a code"));
        if (e.tier < 0 || e.tier > 3) return fail(which + QStringLiteral(" has no tier"));
        QList<quint32> v3, v5;
        for (const QByteArray& c : e.v3) v3.append(pack(c));
        for (const QByteArray& c : e.v5) v5.append(pack(c));
        if (v3.contains(0u) || v5.contains(0u)) return fail(which + QStringLiteral(" has a code that is not 1 to 5 letters A to Y"));

        if (runs.isEmpty() || entries[i - 1].codePoint + 1 != e.codePoint) runs.append({e.codePoint, i});

        const bool same = v3 == v5;
        QList<quint32> stored = v3;
        if (!same) stored += v5;
        if (stored.size() > kMaxStoredCodes) return fail(which + QStringLiteral(" has too many codes"));
        if (stored.size() == 1) {
            quint32 w = stored[0];
            if (!v3.isEmpty()) w |= kInV3;
            if (!v5.isEmpty()) w |= kInV5;
            if (e.taught) w |= kInlineTaught;
            if (e.unchecked) w |= kInlineUnchecked;
            charWords.append(w);
        } else {
            if (pool.size() + stored.size() > kMaxPool) return fail(QStringLiteral("the code pool is full"));
            quint32 w = kPooled | quint32(pool.size()) | quint32(v3.size()) << 21;
            if (same) w |= kSame;
            else w |= quint32(v5.size()) << 25;
            if (e.taught) w |= kPoolTaught;
            if (e.unchecked) w |= kPoolUnchecked;
            charWords.append(w);
            pool += stored;
        }
        for (int slot = 0; slot < stored.size(); ++slot) {
            if (stored.indexOf(stored[slot]) != slot) continue;  // each distinct code once
            reverse.append({stored[slot], e.tier, i, slot});
        }
    }
    std::sort(reverse.begin(), reverse.end(), [](const Reverse& a, const Reverse& b) {
        return std::tie(a.code, a.tier, a.index, a.slot) < std::tie(b.code, b.tier, b.index, b.slot);
    });

    QByteArray out;
    out.reserve(4 * (kHeaderWords + 2 * runs.size() + charWords.size() + pool.size() + reverse.size()));
    for (quint32 w : {kMagic, kFormat, quint32(runs.size()), quint32(charWords.size()), quint32(pool.size()),
                      quint32(reverse.size())})
        put(out, w);
    for (const auto& [cp, index] : runs) {
        put(out, quint32(cp));
        put(out, quint32(index));
    }
    for (quint32 w : charWords) put(out, w);
    for (quint32 w : pool) put(out, w);
    for (const Reverse& r : reverse) put(out, quint32(r.index) | quint32(r.slot) << 17 | quint32(r.tier) << 21);
    put(out, 0);
    seal(out);
    return out;
}


void Table::clear() {
    bytes_.clear();
    reverseCodes_.clear();
    runCount_ = charCount_ = poolCount_ = reverseCount_ = 0;
    runsAt_ = charsAt_ = poolAt_ = reverseAt_ = 0;
}

bool Table::parse(const QByteArray& bytes, QString* why) {
    clear();
    auto fail = [this, why](const QString& reason) {
        clear();
        if (why) *why = reason;
        return false;
    };
    if (bytes.size() > kMaxTableBytes) return fail(QStringLiteral("檔案太大"));
    if (bytes.size() < 4 * kHeaderWords) return fail(QStringLiteral("檔案太短"));
    bytes_ = bytes;
    if (word(0) != kMagic) return fail(QStringLiteral("不是查碼表"));
    if (word(1) != kFormat) return fail(QStringLiteral("格式是第 %1 版，應為第 %2 版").arg(word(1)).arg(kFormat));
    const quint32 runs = word(2), chars = word(3), pool = word(4), reverse = word(5);
    if (runs > quint32(kMaxRuns) || chars >= quint32(kMaxChars) || pool > quint32(kMaxPool) ||
        reverse > chars * quint32(kMaxStoredCodes))
        return fail(QStringLiteral("表頭的數目超出範圍"));
    const qint64 words = kHeaderWords + 2 * qint64(runs) + chars + pool + reverse;
    if (4 * (words + 1) != bytes.size())
        return fail(QStringLiteral("檔案有 %1 個位元組，表頭卻說是 %2 個").arg(bytes.size()).arg(4 * (words + 1)));
    if (word(words) != checksumOf(QByteArrayView(bytes).first(4 * words)))
        return fail(QStringLiteral("檢查碼不符：表的內容被更改過"));
    if (chars == 0 || runs == 0) return fail(QStringLiteral("表內沒有字"));
    runCount_ = int(runs);
    charCount_ = int(chars);
    poolCount_ = int(pool);
    reverseCount_ = int(reverse);
    runsAt_ = kHeaderWords;
    charsAt_ = runsAt_ + 2 * runs;
    poolAt_ = charsAt_ + chars;
    reverseAt_ = poolAt_ + pool;

    // Runs: consecutive character indices from 0, code points rising without overlap or surrogates.
    reverseCodes_.reserve(reverseCount_);
    quint64 nextCp = 0;
    for (int r = 0; r < runCount_; ++r) {
        const quint32 cp = word(runsAt_ + 2 * r), first = word(runsAt_ + 2 * r + 1);
        const quint32 end = r + 1 < runCount_ ? word(runsAt_ + 2 * r + 3) : chars;
        if ((r == 0 && first != 0) || first >= end || end > chars) return fail(QStringLiteral("第 %1 段的位置錯了").arg(r));
        const quint64 last = quint64(cp) + (end - first) - 1;
        if (cp < nextCp || last > 0x10FFFF || (cp <= 0xDFFF && last >= 0xD800))
            return fail(QStringLiteral("第 %1 段的字碼錯了").arg(r));
        nextCp = last + 1;
    }
    for (int p = 0; p < poolCount_; ++p)
        if (!isValid(word(poolAt_ + p))) return fail(QStringLiteral("第 %1 個共用碼不是倉頡碼").arg(p));
    for (int i = 0; i < charCount_; ++i) {
        const quint32 w = word(charsAt_ + i);
        if (!(w & kPooled)) {
            if (!isValid(w & kCodeMask) || (w & kInlineUnused) || !(w & (kInV3 | kInV5)) ||
                ((w & kInlineTaught) && !(w & kInV3)))
                return fail(QStringLiteral("第 %1 個字已損壞").arg(i));
            continue;
        }
        const qint64 end = qint64(w & kOffsetMask) + storedCount(w);
        if (storedCount(w) < 2 || storedCount(w) > kMaxStoredCodes || end > poolCount_ || ((w & kSame) && pooledV5(w) != 0) ||
            ((w & kPoolTaught) && pooledV3(w) == 0))
            return fail(QStringLiteral("第 %1 個字已損壞").arg(i));
    }
    quint32 previous = 0;
    for (int i = 0; i < reverseCount_; ++i) {
        const quint32 e = word(reverseAt_ + i);
        const int index = int(e & 0x1FFFF), slot = int((e >> 17) & 0xF);
        if ((e >> 23) || index >= charCount_ || slot >= storedCount(word(charsAt_ + index)))
            return fail(QStringLiteral("反查表第 %1 項已損壞").arg(i));
        const quint32 code = codeAt(index, slot);
        if (code < previous) return fail(QStringLiteral("反查表第 %1 項次序錯了").arg(i));
        previous = code;
        reverseCodes_.append(code);
    }
    return true;
}

int Table::indexOf(char32_t cp) const {
    int lo = 0, hi = runCount_;  // the first run starting above cp, less one
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (word(runsAt_ + 2 * mid) <= cp) lo = mid + 1;
        else hi = mid;
    }
    if (lo == 0) return -1;
    const int r = lo - 1;
    const quint32 first = word(runsAt_ + 2 * r + 1);
    const quint32 end = r + 1 < runCount_ ? word(runsAt_ + 2 * r + 3) : quint32(charCount_);
    const quint32 offset = cp - word(runsAt_ + 2 * r);
    return offset < end - first ? int(first + offset) : -1;
}

char32_t Table::codePointAt(int index) const {
    if (index < 0 || index >= charCount_) return 0;
    int lo = 0, hi = runCount_;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (word(runsAt_ + 2 * mid + 1) <= quint32(index)) lo = mid + 1;
        else hi = mid;
    }
    const int r = lo - 1;
    return char32_t(word(runsAt_ + 2 * r) + (quint32(index) - word(runsAt_ + 2 * r + 1)));
}

quint32 Table::codeAt(int charIndex, int slot) const {
    if (charIndex < 0 || charIndex >= charCount_ || slot < 0) return 0;
    const quint32 w = word(charsAt_ + charIndex);
    if (slot >= storedCount(w)) return 0;
    if (!(w & kPooled)) return w & kCodeMask;
    return word(poolAt_ + (w & kOffsetMask) + slot);
}


Table::Codes Table::codesAt(int index) const {
    Codes out;
    if (index < 0 || index >= charCount_) return out;
    const quint32 w = word(charsAt_ + index);
    if (!(w & kPooled)) {
        if (w & kInV3) out.v3.append(w & kCodeMask);
        if (w & kInV5) out.v5.append(w & kCodeMask);
        out.taught = w & kInlineTaught;
        out.unchecked = w & kInlineUnchecked;
        return out;
    }
    const qsizetype at = poolAt_ + (w & kOffsetMask);
    const int n3 = pooledV3(w);
    for (int k = 0; k < n3; ++k) out.v3.append(word(at + k));
    if (w & kSame) {
        out.v5 = out.v3;
    } else {
        for (int k = 0; k < pooledV5(w); ++k) out.v5.append(word(at + n3 + k));
    }
    out.taught = w & kPoolTaught;
    out.unchecked = w & kPoolUnchecked;
    return out;
}

std::pair<int, int> Table::reverseRange(quint32 low, quint32 high) const {
    auto lowerBound = [this](quint32 code) {
        int lo = 0, hi = reverseCount_;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (reverseCode(mid) < code) lo = mid + 1;
            else hi = mid;
        }
        return lo;
    };
    return {lowerBound(low), lowerBound(high)};
}

}  // namespace codetable
