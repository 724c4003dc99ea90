// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/PasswordKeeper.h"

#include <qt6keychain/keychain.h>

namespace {

// Keeps passwords in the desktop's keyring, each request being one QtKeychain job that is started
// and left to answer later from the event loop. The service name is part of each entry's key
// together with the account, so changing it would make passwords already kept unreachable.
const QString kService = QStringLiteral("quarb16-class-server");

class DesktopKeyring : public PasswordKeeper {
public:
    void load(const QString& account, std::function<void(std::optional<QString>)> done) override {
        // A QtKeychain job deletes itself after finishing by default, so it has no parent and is
        // not deleted here.
        auto* job = new QKeychain::ReadPasswordJob(kService);
        job->setKey(account);
        QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job* j) {
            // The signal hands over the base type; the cast holds because only this read job is
            // connected.
            auto* read = static_cast<QKeychain::ReadPasswordJob*>(j);
            if (read->error() == QKeychain::NoError) done(read->textData());
            else done(std::nullopt);
        });
        job->start();
    }
    void save(const QString& account, const QString& password, std::function<void(QString)> done) override {
        auto* job = new QKeychain::WritePasswordJob(kService);
        job->setKey(account);
        job->setTextData(password);
        QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job* j) {
            done(j->error() == QKeychain::NoError ? QString() : j->errorString());
        });
        job->start();
    }
    void forget(const QString& account) override {
        auto* job = new QKeychain::DeletePasswordJob(kService);
        job->setKey(account);
        job->start();
    }
};

}  // namespace

std::unique_ptr<PasswordKeeper> desktopKeyring() { return std::make_unique<DesktopKeyring>(); }
