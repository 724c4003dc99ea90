// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label whose lines stand a set distance apart, whatever the face's own line height: the
// windows' boxes were drawn for lines about an em apart, and the system's Chinese faces set
// lines almost half an em further.
#include <QLabel>

class QTextLayout;

class SpacedLabel : public QLabel {
    Q_OBJECT
public:
    explicit SpacedLabel(QWidget* parent = nullptr);
    // Lines the text takes in the box's width, and the distance from one line to the next.
    int lineCount() const;
    int lineStep() const { return lineStep_; }
    void setLineStep(int step);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int layoutLines(QTextLayout& layout) const;
    int lineStep_ = 18;
};
