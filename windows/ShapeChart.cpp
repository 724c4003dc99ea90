// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ShapeChart.h"

#include "windows/Fonts.h"
#include "windows/Pictures.h"
#include "windows/StepAside.h"
#include "windows/WindowParts.h"

#include <QEvent>
#include <QLabel>

ShapeChart::ShapeChart(QWidget* parent) : QDialog(parent) {
    // Close box and minimise box. It stays above the classroom while the learner types as the
    // classroom's transient (given when it opens), not above every window: an open selector list
    // and the help viewer come over it.
    setUpWindow(this, {.name = "shapeChart",
                       .title = QStringLiteral("輔助字形"),
                       .frame = Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint,
                       .fixedSize = QSize(394, 403)});
    new StepAsideForModals(this);
    setFont(Faces::system(11));

    chart = new QLabel(this);
    chart->setObjectName(QStringLiteral("chart"));
    chart->setGeometry(0, 0, 394, 403);
    chart->setAlignment(Qt::AlignCenter);
    QStringList missing;
    chart->setPixmap(loadPixmap(QStringLiteral("Resource/Image/AuxChart.bmp"), &missing));
    chart->installEventFilter(this);
    reportMissing(this, missing);
}

ShapeChart::~ShapeChart() = default;

void ShapeChart::hideChart() { close(); }

bool ShapeChart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chart && event->type() == QEvent::MouseButtonDblClick) {
        hideChart();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
