// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/AuxKey.h"

// Keeps the key letters in one string built on first use and maps picture numbers from 1 to
// positions from 0.
const QByteArray& auxKey() {
    static const QByteArray key(
        "AABBBBCCCDDDEEEEFFFGGHHIIIIHJJKKKLLLLMMMMNNNNNNOOOOOOPPPPPPPPQQQQRSSSSSSSTTTTTTUUUVVVVWWYYYYVVTSPGOJ");
    return key;
}

char auxKeyLetter(int n) {
    if (n < 1 || n > auxKey().size()) return '\0';
    return auxKey().at(n - 1);
}
