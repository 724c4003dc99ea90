// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a code is what it is, as the classroom teaches it: the rule behind each of the thirteen
// code-taking exercises of the advanced selector, and the flow chart's ten worked examples.
#include <QString>
#include <QStringList>

// One sentence on the rule exercise `entry` (0..12 of the advanced selector) teaches, in the
// learner's language; empty outside that range.
QString codeRuleSentence(int entry);

// The flow chart's example characters in button order: example k (1..10) is at k - 1.
const QStringList& flowChartExampleChars();
