// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 輔助字形: the chart of every key letter's auxiliary shapes. Made once at start-up and kept;
// closing it only hides it, so the next showing is the same window.
#include <QDialog>

class QLabel;

class ShapeChart : public QDialog {
    Q_OBJECT
public:
    explicit ShapeChart(QWidget* parent = nullptr);
    ~ShapeChart() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A double click on the chart hides the window.
    void hideChart();

    QLabel* chart;
};
