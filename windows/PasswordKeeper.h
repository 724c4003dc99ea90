// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a teacher's password is kept when they ask for it: the desktop's keyring (through
// QtKeychain), never a file. Behind this small interface so the tests keep it in memory and never
// need a keyring; the answers come through callbacks, as the keyring answers when it is ready.
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class PasswordKeeper {
public:
    virtual ~PasswordKeeper() = default;
    // The password kept under `account`, or nothing (none kept, or no keyring).
    virtual void load(const QString& account, std::function<void(std::optional<QString>)> done) = 0;
    // Keeps it; `done` gets an empty string, or why it could not.
    virtual void save(const QString& account, const QString& password, std::function<void(QString)> done) = 0;
    virtual void forget(const QString& account) = 0;
};

// The desktop's keyring (the Secret Service, KWallet, ...), whichever QtKeychain finds.
std::unique_ptr<PasswordKeeper> desktopKeyring();
