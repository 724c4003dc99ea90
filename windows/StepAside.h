// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window that floats above the others (the hint, the shape chart) must never cover a box or
// window that wants an answer (the record window, its save dialog, the score sheet...): while a
// modal window of the program is up it is hidden, and afterwards it comes back without taking
// the keyboard.
#include <QObject>

class QWidget;

class StepAsideForModals : public QObject {
public:
    // Owned by the floating window.
    explicit StepAsideForModals(QWidget* floating);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void modalShown();
    void modalHidden(const QWidget* modal);
    QWidget* floating_;
    bool hidden_ = false;
};
