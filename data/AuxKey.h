// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answer key of the auxiliary-shape quiz: letter n (1-based) is the key letter whose
// auxiliary shape is drawn in black on question picture n.
#include <QByteArray>

// The 100 upper-case key letters, picture 1 first.
const QByteArray& auxKey();
// The key letter of picture n (1..100); '\0' outside that range.
char auxKeyLetter(int n);
