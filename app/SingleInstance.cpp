#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QWidget>

#include <unistd.h>

const char* const kInstanceId = "StarBridgeQuarb1";  // 16 characters

namespace {
// One name per user: the lock and the socket live in the user's temporary folder.
QString userScopedName(const QString& id) { return id + QStringLiteral("-%1").arg(::getuid()); }
const QByteArray kComeForward = "come-forward\n";
}  // namespace

SingleInstance::SingleInstance(const QString& id, QObject* parent) : QObject(parent), id_(userScopedName(id)) {}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
    delete lock_;  // unlocks
}

bool SingleInstance::claim() {
    lock_ = new QLockFile(QDir::temp().filePath(id_ + QStringLiteral(".lock")));
    // A lock held by a process that no longer exists is stale at once.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        if (lock_->error() == QLockFile::LockFailedError) {
            // Another copy holds the claim: ask it to come forward and end.
            notifyRunningCopy();
            first_ = false;
            return false;
        }
        // The claim itself could not be made (no temporary folder, permissions): run on.
        errors_ |= ClaimFailed;
        first_ = true;
        return true;
    }
    first_ = true;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(id_);  // a crashed copy leaves its socket behind
    if (!server_->listen(id_)) {
        errors_ |= ListenFailed;
        return true;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().contains("come-forward")) emit comeForward();
                s->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SingleInstance::notifyRunningCopy() {
    // The first copy may still be starting up and not listening yet: try for a moment.
    const QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(id_);
        if (socket.waitForConnected(300)) {
            socket.write(kComeForward);
            socket.waitForBytesWritten(500);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

void bringForward(QWidget* mainWindow) {
    if (!mainWindow) return;
    if (mainWindow->isMinimized()) mainWindow->showNormal();
    mainWindow->show();
    mainWindow->raise();
    mainWindow->activateWindow();
}
