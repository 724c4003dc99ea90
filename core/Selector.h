// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classroom's two exercise selectors: 基礎取碼 (the basic exercises) and 取碼進階 (the
// advanced ones, with the endless list and the weak characters at their end).
enum class Selector { Basic, Advanced };
