// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place where Big5 bytes meet Unicode. Exercise items, lists and the record are Unicode:
// Big5 is decoded where a list file, a built-in list or a table of texts is read, and encoded
// where a Big5 file (the saved record) is written.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>

namespace big5 {

// Big5 bytes to Unicode. Bytes that are not valid Big5 come out as U+FFFD, so a damaged
// file still shows something; the bytes themselves are never touched.
QString decode(const QByteArray& bytes);

// Unicode to Big5, code point by code point. Each character without a Big5 form that decodes
// back to it becomes one '?' (invisible ones and lone surrogates too, so nothing vanishes);
// `ok` (if given) tells whether none did, that is whether decode() gives the text back.
QByteArray encode(const QString& text, bool* ok = nullptr);

// Whether the text round-trips: decode(encode(text)) == text.
bool encodable(const QString& text);

}  // namespace big5

// Shorthand for built-in texts written as UTF-8 literals in the source.
QByteArray B5(const char* utf8);

// A fixed table of texts written as UTF-8 literals, held as Big5 and addressed by number.
class Big5Table {
public:
    template <std::size_t N>
    explicit Big5Table(const char* const (&lines)[N]) {
        for (const char* s : lines) lines_.append(B5(s));
    }
    int count() const { return int(lines_.size()); }
    // Line n, or empty outside the table.
    QByteArray line(int n) const { return n >= 0 && n < lines_.size() ? lines_.at(n) : QByteArray(); }

private:
    QList<QByteArray> lines_;
};
