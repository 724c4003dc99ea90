// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/StepAside.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

StepAsideForModals::StepAsideForModals(QWidget* floating) : QObject(floating), floating_(floating) {
    floating_->setAttribute(Qt::WA_ShowWithoutActivating);
    // A filter on the application object sees the events of other windows too, so no modal has to
    // announce itself. Being a child of the floating window, it goes when that window goes.
    qApp->installEventFilter(this);
}

bool StepAsideForModals::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if ((t == QEvent::Show || t == QEvent::Hide) && watched != floating_ && watched->isWidgetType()) {
        const auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && w->isModal()) {
            if (t == QEvent::Show)
                modalShown();
            else
                modalHidden(w);
        }
    }
    return QObject::eventFilter(watched, event);
}

void StepAsideForModals::modalShown() {
    if (!floating_->isVisible()) return;
    // Set only when the window was really up, so one that was closed beforehand is not brought
    // back by modalHidden().
    hidden_ = true;
    floating_->hide();
}

void StepAsideForModals::modalHidden(const QWidget* modal) {
    if (!hidden_) return;
    // Another modal window may still be up (the save dialog over the record window).
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != modal && w->isVisible() && w->isModal()) return;
    hidden_ = false;
    floating_->show();
}
