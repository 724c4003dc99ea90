// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A failed property stops the fuzzer with a message; libFuzzer then saves the input that broke it.
#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

// Reports a broken property on stderr with its place, its condition and the caller's details, then
// aborts. The details are evaluated only on failure, so passing checks build no hex dump, and the
// do/while makes the macro one statement, usable after an if without braces.
#define FUZZ_CHECK(cond, what)                                                                   \
    do {                                                                                         \
        if (!(cond)) {                                                                           \
            std::fprintf(stderr, "%s:%d: property broken: %s (%s)\n", __FILE__, __LINE__, #cond, \
                         QByteArray(what).constData());                                          \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)

inline QByteArray hexOf(const QByteArray& b) { return b.toHex(' '); }
inline QByteArray hexOf(const QString& s) {
    // Dumps UTF-16 units, two bytes each in the machine's order, so lone surrogates stay visible.
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2).toHex(' ');
}
