// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The code table behind the code lookup: every character with its version-3 and version-5 codes,
// in a compact binary form that is used in place once checked. A character's codes are either
// the input methods' own (the learner's version-3 table and a version-5 table) or, for a
// character the learner's table lacks, libcangjie's, which that input method may not take.
//
// A code is packed into 25 bits, five bits a letter (A = 1 .. Y = 25), first letter highest and
// unused places zero, so packed codes sort as their letters do and a code's prefix is a range.
//
// File layout, every field a little-endian 32-bit word:
//   header   magic "CJLK", format 3, run count, character count, pool count, reverse count
//   runs     (first code point, first character index) per run of consecutive code points
//   chars    one word per character, in code point order:
//              bit 31 clear: the character's one code inline: bits 0-24 the code, bit 25 it is a
//                version-3 code, bit 26 a version-5 code, bit 27 the code the exercises teach;
//              bit 31 set: its codes lie in the pool: bits 0-20 where, bits 21-24 how many
//                version-3 codes, bits 25-28 how many version-5 codes, bit 29 the first
//                version-3 code is the one the exercises teach, bit 30 the version-5 codes are
//                the version-3 codes (then they are stored once and the version-5 count is 0)
//   pool     packed codes: a character's version-3 codes, then its version-5 codes
//   reverse  one word per distinct code of each character, ordered by code, then tier, then
//            character: bits 0-16 the character's index, bits 17-20 the place of the code among
//            the character's stored codes, bits 21-22 the character's tier (0 taught in the
//            exercise lists, 1 Big5, 2 HKSCS, 3 the rest)
//   checksum the CRC-32 of every byte before it: a flipped bit in a code would otherwise pass
//            every other check and show the learner a wrong code without a word
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVarLengthArray>
#include <QtEndian>

#include <utility>

namespace codetable {

inline constexpr int kMaxCodeLetters = 5;
// The reverse index has 17 bits for a character's index.
inline constexpr int kMaxChars = 1 << 17;
inline constexpr int kMaxCodesPerChar = 15;
// Version-3 and version-5 codes together, as stored (the reverse index has 4 bits for a place).
inline constexpr int kMaxStoredCodes = 16;
// Far above the real table (under a megabyte), far below what hurts.
inline constexpr qint64 kMaxTableBytes = 8 * 1024 * 1024;

// Writes the checksum word at the end of `bytes` (at least one word long) for what comes before
// it: for tables changed on purpose, as the fuzzing harness and the tests change them.
void seal(QByteArray& bytes);

// Letters (A to Y, either case, 1 to 5 of them) to a packed code; 0 for anything else.
quint32 pack(QByteArrayView letters);
// A packed code back to upper-case letters; empty for a word that is not a valid code.
QByteArray unpack(quint32 code);
// Whether a word is a packed code: 1 to 5 letters of 1..25, no gap, nothing above bit 24.
bool isValid(quint32 code);
int length(quint32 code);

// One character as the generator hands it over.
struct Entry {
    char32_t codePoint = 0;
    QList<QByteArray> v3;  // upper-case letters, the exercises' code first
    QList<QByteArray> v5;
    bool taught = false;   // v3.first() is the code the exercises teach
    int tier = 3;
    bool unchecked = false;  // the codes are libcangjie's: the learner's input method lacks the character
};

// The table's bytes for the entries (any order). Fails, saying why, on a code that is not 1 to 5
// letters A to Y, a character without codes, a repeated character, a surrogate or too many.
QByteArray build(QList<Entry> entries, QString* why);

class Table {
public:
    // Checks every word and keeps the bytes. On failure the table is left empty and `why`
    // (if given) says what was wrong.
    bool parse(const QByteArray& bytes, QString* why = nullptr);
    bool isEmpty() const { return charCount_ == 0; }
    int charCount() const { return charCount_; }
    int reverseCount() const { return reverseCount_; }
    qsizetype byteSize() const { return bytes_.size(); }

    // The index of a code point, or -1.
    int indexOf(char32_t cp) const;
    char32_t codePointAt(int index) const;

    struct Codes {
        QVarLengthArray<quint32, 4> v3;
        QVarLengthArray<quint32, 4> v5;
        bool taught = false;
        bool unchecked = false;
    };
    Codes codesAt(int index) const;

    // The code at `slot` of a character's stored codes (version 3, then version 5), as the
    // reverse index points at it.
    quint32 codeAt(int index, int slot) const;

    // Reverse entry i: the character's index, the place of its code, its tier and its code.
    int reverseChar(int i) const { return int(word(reverseAt_ + i) & 0x1FFFF); }
    int reverseSlot(int i) const { return int((word(reverseAt_ + i) >> 17) & 0xF); }
    int reverseTier(int i) const { return int((word(reverseAt_ + i) >> 21) & 3); }
    quint32 reverseCode(int i) const { return i >= 0 && i < reverseCodes_.size() ? reverseCodes_[i] : 0; }
    // The reverse entries whose codes lie in [low, high): the first and one past the last.
    std::pair<int, int> reverseRange(quint32 low, quint32 high) const;

private:
    quint32 word(qsizetype i) const { return qFromLittleEndian<quint32>(bytes_.constData() + 4 * i); }
    void clear();

    QByteArray bytes_;
    // The code of each reverse entry, gathered while checking their order: a search scans these
    // one after the other instead of going through each entry to its character.
    QList<quint32> reverseCodes_;
    int runCount_ = 0;
    int charCount_ = 0;
    int poolCount_ = 0;
    int reverseCount_ = 0;
    qsizetype runsAt_ = 0, charsAt_ = 0, poolAt_ = 0, reverseAt_ = 0;  // in words
};

}  // namespace codetable
