// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Only one classroom runs at a time. The first copy claims the instance name and listens; a
// later copy finds the claim, asks the first copy to come forward, and ends.
//
// The claim is one atomic step (a lock file created exclusively), so two copies started at the
// same instant cannot both win, and a lock left by a copy that crashed is recognised as stale
// and taken over, so it never blocks the next start.
//
// The lock and the socket live in a folder only this user can write to (see privateRuntimeDir),
// never in the shared temporary folder: there another user could plant a lock naming a running
// process and keep the classroom from ever opening.
#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QLockFile;
class QWidget;

// The fixed 16-character identifier of the classroom.
extern const char* const kInstanceId;

// The user's own folder for the lock and the socket: XDG_RUNTIME_DIR when it is a folder (not a
// link) owned by this user with mode 0700; otherwise quarb16-<uid> in the temporary folder, made
// with mode 0700, or, when that name is taken by someone else, quarb16-run in the user's cache.
// Empty when no safe folder can be had.
QString privateRuntimeDir();

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum Error : unsigned { ListenFailed = 1, ClaimFailed = 2 };

    explicit SingleInstance(const QString& id = QString::fromLatin1(kInstanceId), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first copy (or the claim could not be made at all, in which case
    // the program runs on silently). False when another copy runs: it has been asked to come
    // forward, with the activation token this start was given (XDG_ACTIVATION_TOKEN, which a
    // Wayland compositor asks for before it lets a window take the focus), and this copy should end.
    bool claim(const QByteArray& activationToken = {});

    unsigned instanceErrors() const { return errors_; }
    bool isFirst() const { return first_; }
    // Where the claim was made (empty before claim() or when no private folder could be had).
    QString lockPath() const { return lockPath_; }
    QString socketPath() const { return socketPath_; }

signals:
    // A later copy has started; `activationToken` is the one its launcher gave it, or empty.
    void comeForward(const QByteArray& activationToken);

private:
    bool notifyRunningCopy(const QByteArray& activationToken);
    void readRequest(QLocalSocket* socket);
    QString id_;
    QString lockPath_;
    QString socketPath_;
    QLockFile* lock_ = nullptr;
    QLocalServer* server_ = nullptr;
    unsigned errors_ = 0;
    bool first_ = false;
};

// What the first copy does when asked: restore if minimised, raise and activate. On Wayland the
// later copy's activation token is what lets the compositor give the classroom the focus.
void bringForward(QWidget* mainWindow, const QByteArray& activationToken = {});

// An activation token as it may travel and be used: printable ASCII without spaces, not too long;
// anything else gives an empty token.
QByteArray usableActivationToken(const QByteArray& token);
