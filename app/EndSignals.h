#pragma once
// SIGTERM (what a shutdown or logout sends), SIGHUP (a closed terminal) and SIGINT (Ctrl+C) end
// the program the way closing the classroom does, so what the history has queued is written.
// The handler only writes a byte to a pipe; the rest happens in the event loop.
#include <QObject>

#include <functional>

class QSocketNotifier;

class EndSignals : public QObject {
    Q_OBJECT
public:
    // `closeNormally` runs in the event loop at the first of these signals; a second one of them
    // ends the program at once, as it would without this handler.
    explicit EndSignals(std::function<void()> closeNormally, QObject* parent = nullptr);
    ~EndSignals() override;
    // False when the pipe or the handlers could not be set up: the signals then act as by default.
    bool ok() const { return notifier_ != nullptr; }

private:
    void received();

    std::function<void()> closeNormally_;
    QSocketNotifier* notifier_ = nullptr;
};
