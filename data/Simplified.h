// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Simplified form of a passage character, for telling a learner whose input method gives
// Simplified characters why they count as wrong.

// The Simplified form of `traditional`, or 0 when it has none (or is no character of the passages).
char32_t simplifiedFormOf(char32_t traditional);

// Whether `typed` is the Simplified form of the passage's `expected`.
bool isSimplifiedFormOf(char32_t typed, char32_t expected);
