#pragma once
// Only one classroom runs at a time. The first copy claims the instance name and listens; a
// later copy finds the claim, asks the first copy to come forward, and ends.
//
// The claim is one atomic step (a lock file created exclusively), so two copies started at the
// same instant cannot both win, and a lock left by a copy that crashed is recognised as stale
// and taken over, so it never blocks the next start.
#include <QObject>
#include <QString>

class QLocalServer;
class QLockFile;
class QWidget;

// The fixed 16-character identifier of the classroom.
extern const char* const kInstanceId;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum Error : unsigned { ListenFailed = 1, ClaimFailed = 2 };

    explicit SingleInstance(const QString& id = QString::fromLatin1(kInstanceId), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first copy (or the claim could not be made at all, in which case
    // the program runs on silently). False when another copy runs: it has been asked to come
    // forward and this copy should end.
    bool claim();

    unsigned instanceErrors() const { return errors_; }
    bool isFirst() const { return first_; }

signals:
    // A later copy has started.
    void comeForward();

private:
    bool notifyRunningCopy();
    QString id_;
    QLockFile* lock_ = nullptr;
    QLocalServer* server_ = nullptr;
    unsigned errors_ = 0;
    bool first_ = false;
};

// What the first copy does when asked: restore if minimised, raise and activate.
void bringForward(QWidget* mainWindow);
