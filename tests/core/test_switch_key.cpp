// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SwitchKey.h"

#include <gtest/gtest.h>

// Checks that fcitx in the deciding variable gives Ctrl+Space and that ibus, an unknown name or
// nothing at all gives Super+Space.
TEST(SwitchKey, NamesTheKeyOfTheRunningFramework) {
    const struct {
        InputMethodEnvironment env;
        const char* key;
    } cases[] = {
        {{"ibus", "@im=ibus", "ibus"}, "Super+Space"},
        {{"fcitx", "@im=fcitx", "fcitx"}, "Ctrl+Space"},
        {{"fcitx5", "", ""}, "Ctrl+Space"},
        {{"", "@im=fcitx", ""}, "Ctrl+Space"},
        {{"", "", "fcitx"}, "Ctrl+Space"},
        // Qt's own variable wins over what the other toolkits are told.
        {{"ibus", "@im=fcitx", "fcitx"}, "Super+Space"},
        {{"", "", ""}, "Super+Space"},
        {{"xim", "@im=none", ""}, "Super+Space"},
    };
    // The third field is not printed: the two rows that differ only there both show "|" and are
    // told apart by the expected key.
    for (const auto& c : cases)
        EXPECT_EQ(inputMethodSwitchKey(c.env).toStdString(), c.key)
            << c.env.qtModule.toStdString() << "|" << c.env.xModifiers.toStdString();
}
