// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 查碼: the Cangjie codes of any text, character by character; the characters of a code typed as
// letters; and, for a character the exercises teach, the exercise and the rule behind its code.
// The codes come from the generated code table (Resource/Data/codes.tbl): the version-3 codes are
// those the learner's input method takes, or, for a character it lacks, libcangjie's, marked as
// unchecked. The rule links come from the built-in lists, never from a guessed decomposition.
#include "core/CodeTable.h"

#include <QList>
#include <QString>
#include <QStringList>

// What a character of the looked-up text is.
enum class CharKind {
    Found,        // in the code table
    NotInTable,   // a Chinese character (or a private-use one) the table does not hold
    OtherScript,  // a letter of another script: kana, Hangul, Greek ...
    LatinLetter,  // a Latin letter, also full-width
    Digit,        // a decimal digit of any script, also full-width
    Symbol,       // punctuation, symbols, combining marks
    Invalid,      // a lone surrogate, a noncharacter, U+FFFD, a control or format character
};

// A rule exercise whose built-in list holds the character.
struct RuleLink {
    int entry = -1;    // the exercise's entry in the advanced selector (取碼進階), 0..11
    int list = 0;      // the list behind it (6..17)
    QString exercise;  // its name, as the selector shows it
    QString rule;      // one sentence on the rule it teaches
};

struct CharCodes {
    QString text;                   // the character as given (a lone surrogate stays one unit)
    char32_t codePoint = 0;
    CharKind kind = CharKind::Invalid;
    QStringList v3;                 // version-3 codes in letters, the one the exercises teach first
    QStringList v3Radicals;         // v3[i] as radicals (日月金 ...)
    QStringList quick;              // 速成 codes of the version-3 codes, first and last letter, no repeats
    QStringList v5;                 // version-5 codes, as the database orders them
    QStringList v5Radicals;
    bool v5Differs = false;         // the version-5 codes are not the version-3 codes
    bool taught = false;            // v3.first() is the code the exercises teach
    bool unchecked = false;         // the learner's input method lacks the character: the codes are
                                    // libcangjie's, and the input method may not type them
    QString shapeKeys;              // the key letters whose radical or auxiliary shape the character is (扌: Q)
    QString shapeRadicals;          // those letters' radicals (扌: 手)
    bool keyRadical = false;        // the character is a key letter's own radical (手), not a shape of it
    QString shapeNote;              // for such a character: one sentence on its letter and how it is typed alone
    QString answer;                 // for every kind but Found: one sentence for the learner
    QList<RuleLink> rules;          // rule exercises that hold it, in selector order
    int flowExample = 0;            // the flow chart's worked example (1..10), 0 for none
};

// Longer texts are looked up only this far.
inline constexpr int kMaxLookupChars = 200;
inline constexpr int kMaxSearchResults = 200;

struct LookupResult {
    QList<CharCodes> chars;  // one per character of the text in order, blanks and line breaks left out
    int skipped = 0;         // characters past kMaxLookupChars, not looked up
    QString notice;          // one sentence when the text was cut, held nothing, or looks like a code
};

struct CodeMatch {
    QString character;
    char32_t codePoint = 0;
    QString code;        // the character's code that matched, in letters
    bool inV3 = false;   // the code is a version-3 code of the character
    bool inV5 = false;   // ... a version-5 code
    bool unchecked = false;  // libcangjie's code of a character the learner's input method lacks
};

struct SearchResult {
    bool ok = false;            // the pattern could be read (even when nothing matched)
    QString pattern;            // the pattern as read: upper-case letters, ? and *
    QString message;            // one sentence: how many were found, or what is wrong with the pattern
    QList<CodeMatch> matches;   // at most `limit`: characters the exercises teach first, then Big5,
                                // HKSCS and the rest, each group in code point order
    int total = 0;              // all characters that match
};

class CodeLookup {
public:
    // Where the build puts the table: appDir() + "Resource/Data/codes.tbl".
    static QString defaultPath();

    // Reads and checks the table (a regular file of at most codetable::kMaxTableBytes). On
    // failure the lookup holds nothing and `error` gets one sentence naming the file.
    bool load(const QString& path, QString* error = nullptr);
    bool loadBytes(const QByteArray& bytes, QString* error = nullptr);
    bool isLoaded() const { return !table_.isEmpty(); }
    int characterCount() const { return table_.charCount(); }
    qsizetype tableBytes() const { return table_.byteSize(); }

    // One code point; a surrogate given alone is answered as invalid.
    CharCodes lookupChar(char32_t cp) const;
    // Every character of the text, up to kMaxLookupChars of them.
    LookupResult lookup(const QString& text) const;

    // The characters whose codes match `pattern`: letters A to Y (either case, also full-width),
    // `?` for exactly one unknown letter and `*` for any run of letters, none included ("A?C",
    // "H*", "*MR"). Blanks are ignored. At least one letter must be known; no more than five
    // positions. At most `limit` characters are listed; each character once.
    SearchResult search(const QString& pattern, int limit = kMaxSearchResults) const;

private:
    codetable::Table table_;
};

// The 速成 code of a code: its first and last letters; a one-letter code stays as it is.
QString quickCode(const QString& code);
// Letters to their radicals: "HQBU" gives 竹手月山; letters other than A to Y add nothing.
QString codeRadicals(const QString& letters);
// The rule exercises whose built-in lists hold the character, in selector order.
QList<RuleLink> ruleLinks(char32_t cp);
// The flow chart's worked example of the character (1..10), or 0.
int flowChartExample(char32_t cp);
// The key letters whose radical or auxiliary shape (as the shape chart shows them) the text is:
// "扌" gives "Q", "日" gives "A"; empty for anything else.
QString shapeKeysOf(const QString& text);
