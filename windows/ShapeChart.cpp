// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ShapeChart.h"

#include "data/AuxShapes.h"
#include "windows/Fonts.h"
#include "windows/Pictures.h"
#include "windows/StepAside.h"
#include "windows/WindowParts.h"

#include <QEvent>
#include <QLabel>

namespace {
// The chart in words, group by group, for a learner who hears the screen.
QString chartText() {
    QString text;
    QString group;
    QStringList rows;
    auto closeGroup = [&] {
        if (!rows.isEmpty()) text += QStringLiteral("%1：%2。").arg(group, rows.join(QStringLiteral("；")));
        rows.clear();
    };
    for (const AuxShapeRow& r : kAuxShapeRows) {
        if (QString::fromUtf8(r.group) != group) {
            closeGroup();
            group = QString::fromUtf8(r.group);
        }
        const QString shapes = QString::fromUtf8(r.shapes).split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QStringLiteral("、"));
        rows << QStringLiteral("%1（%2）%3")
                    .arg(QString::fromUtf8(r.radical), QString(QChar(r.letter)),
                         shapes.isEmpty() ? QStringLiteral("沒有輔助字形") : shapes);
    }
    closeGroup();
    return text;
}
}  // namespace

ShapeChart::ShapeChart(QWidget* parent) : QDialog(parent) {
    // Close box and minimise box. It stays above the classroom while the learner types as the
    // classroom's transient (given when it opens), not above every window: an open selector list
    // and the help viewer come over it. A dialog, because the window manager hears of a transient
    // parent only for one: as a plain window it went under the classroom the moment the classroom
    // took the keyboard back.
    setUpWindow(this, {.name = "shapeChart",
                       .title = QStringLiteral("輔助字形"),
                       .frame = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint,
                       .fixedSize = QSize(394, 403)});
    new StepAsideForModals(this);
    setFont(Faces::system(11));

    chart = new QLabel(this);
    chart->setObjectName(QStringLiteral("chart"));
    chart->setGeometry(0, 0, 394, 403);
    chart->setAlignment(Qt::AlignCenter);
    // A picture: a screen reader hears each letter's radical and shapes instead, when the
    // learner comes to the window.
    chart->setFocusPolicy(Qt::StrongFocus);
    chart->setAccessibleName(QStringLiteral("輔助字形表"));
    chart->setAccessibleDescription(chartText());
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
