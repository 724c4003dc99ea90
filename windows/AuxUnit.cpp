#include "windows/AuxUnit.h"

#include "windows/Fonts.h"
#include "windows/Pictures.h"
#include "windows/StepAside.h"

#include <QEvent>
#include <QLabel>

TfrmAux* frmAux = nullptr;

TfrmAux::TfrmAux(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAux"));
    setWindowTitle(QStringLiteral("輔助字形"));
    // Close box and minimise box; it stays above the classroom while the learner types.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(394, 403);
    new StepAsideForModals(this);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 11));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 394, 403);
    Image1->setAlignment(Qt::AlignCenter);
    QStringList missing;
    Image1->setPixmap(loadPixmap(QStringLiteral("Resource/Image/AuxChart.bmp"), &missing));
    Image1->installEventFilter(this);
    reportMissing(this, missing);
}

TfrmAux::~TfrmAux() {
    if (frmAux == this) frmAux = nullptr;
}

void TfrmAux::Image1DblClick() { close(); }

bool TfrmAux::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        Image1DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
