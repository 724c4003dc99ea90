// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

const char* const kInstanceId = "StarBridgeQuarb1";  // 16 characters

// Silent unless asked (QT_LOGGING_RULES="quarb16.instance.info=true"): what a come-forward did,
// for whoever wonders why a window did not take the focus.
Q_LOGGING_CATEGORY(lcInstance, "quarb16.instance", QtWarningMsg)

namespace {
// The request a later copy sends: one line, the word and, when it has one, its activation token.
const QByteArray kComeForward = "come-forward";
constexpr qsizetype kMaxRequest = 1024;

// A folder no other user can write to or read from: a real folder (a link could be swapped),
// ours, and closed to everyone else.
bool isPrivateDir(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

// `path` as a private folder: made with mode 0700 when it does not exist, accepted as it is only
// when it already is private. Someone else's folder of that name is never used.
QString makePrivateDir(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) == 0) ::chmod(name.constData(), 0700);  // whatever the umask
    else if (errno != EEXIST) return {};
    return isPrivateDir(path) ? path : QString();
}

// A lock file this user did not write (or a link, or anything but a file) is not a claim: it is
// removed, which our own folder lets us do. False when it is there and cannot be removed.
bool dropForeignLock(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return true;
    if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) return true;
    return ::unlink(name.constData()) == 0;
}
}  // namespace

QString privateRuntimeDir() {
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (QDir::isAbsolutePath(runtime) && isPrivateDir(runtime)) return QDir::cleanPath(runtime);
    const QString own = makePrivateDir(QDir::tempPath() + QStringLiteral("/quarb16-%1").arg(::geteuid()));
    if (!own.isEmpty()) return own;
    // Someone else took that name in the shared folder: the user's cache is the user's own.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache)) return {};
    return makePrivateDir(cache + QStringLiteral("/quarb16-run"));
}

SingleInstance::SingleInstance(const QString& id, QObject* parent) : QObject(parent), id_(id) {}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
    delete lock_;  // unlocks
}

QByteArray usableActivationToken(const QByteArray& token) {
    if (token.size() > 512) return {};
    for (char c : token)
        if (c <= ' ' || c > '~') return {};
    return token;
}

bool SingleInstance::claim(const QByteArray& activationToken) {
    const QString dir = privateRuntimeDir();
    if (dir.isEmpty()) {
        // Nowhere safe to claim: better two classrooms than none.
        errors_ |= ClaimFailed;
        first_ = true;
        return true;
    }
    lockPath_ = dir + QLatin1Char('/') + id_ + QStringLiteral(".lock");
    socketPath_ = dir + QLatin1Char('/') + id_ + QStringLiteral(".socket");
    if (!dropForeignLock(lockPath_)) {
        errors_ |= ClaimFailed;
        first_ = true;
        return true;
    }
    lock_ = new QLockFile(lockPath_);
    // A lock held by a process that no longer exists is stale at once.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        if (lock_->error() == QLockFile::LockFailedError) {
            // Another copy holds the claim: ask it to come forward and end.
            notifyRunningCopy(activationToken);
            first_ = false;
            return false;
        }
        // The claim itself could not be made (a full disk, permissions): run on.
        errors_ |= ClaimFailed;
        first_ = true;
        return true;
    }
    first_ = true;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath_);  // a crashed copy leaves its socket behind
    if (!server_->listen(socketPath_)) {
        errors_ |= ListenFailed;
        return true;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] { readRequest(s); });
        }
    });
    return true;
}

void SingleInstance::readRequest(QLocalSocket* s) {
    // The line may come in pieces; a peer that sends more than a request is cut off.
    if (!s->canReadLine()) {
        if (s->bytesAvailable() > kMaxRequest) s->disconnectFromServer();
        return;
    }
    const QByteArray line = s->readLine(kMaxRequest).trimmed();
    s->disconnectFromServer();
    const qsizetype space = line.indexOf(' ');
    if (line.left(space < 0 ? line.size() : space) != kComeForward) return;
    const QByteArray token = space < 0 ? QByteArray() : usableActivationToken(line.mid(space + 1));
    qCInfo(lcInstance, "a later start asked to come forward, activation token: %s",
           token.isEmpty() ? "none" : token.constData());
    emit comeForward(token);
}

bool SingleInstance::notifyRunningCopy(const QByteArray& activationToken) {
    QByteArray request = kComeForward;
    if (const QByteArray token = usableActivationToken(activationToken); !token.isEmpty()) request += ' ' + token;
    request += '\n';
    // The first copy may still be starting up and not listening yet: try for a moment.
    const QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(300)) {
            socket.write(request);
            socket.waitForBytesWritten(500);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

void bringForward(QWidget* mainWindow, const QByteArray& activationToken) {
    if (!mainWindow) return;
    // The Wayland plugin activates with the token in XDG_ACTIVATION_TOKEN and then clears it.
    const QByteArray token = usableActivationToken(activationToken);
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (!token.isEmpty() && wayland) qputenv("XDG_ACTIVATION_TOKEN", token);
    if (mainWindow->isMinimized()) mainWindow->showNormal();
    mainWindow->show();
    mainWindow->raise();
    if (lcInstance().isInfoEnabled()) {
        qCInfo(lcInstance, "asking the window system (%s) to activate the classroom, %s",
               qPrintable(QGuiApplication::platformName()),
               token.isEmpty() || !wayland ? "without a token" : "with the token");
        if (mainWindow->isActiveWindow()) {
            qCInfo(lcInstance, "the classroom is active");
        } else {
            // Whether the window system granted it shows only later, if ever: the next change of focus.
            QObject::connect(
                qApp, &QGuiApplication::focusWindowChanged, mainWindow,
                [mainWindow](QWindow* focus) {
                    qCInfo(lcInstance, focus && focus == mainWindow->windowHandle() ? "the classroom is active"
                                                                                    : "the focus went elsewhere");
                },
                Qt::SingleShotConnection);
        }
    }
    mainWindow->activateWindow();
}
