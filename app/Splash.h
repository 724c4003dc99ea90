// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card shown while the classroom loads: borderless, 260 x 160, centred, hourglass cursor.
#include <QWidget>

class QLabel;
class QFrame;

class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);
    // Shows the card and paints it at once (no event loop runs yet at start-up).
    void showNow();

private:
    QFrame* cardFrame;
    QLabel* cardPicture;
    QLabel* titlePicture;
};
