#include "windows/AuxUnit.h"

#include <QLabel>
#include <QVBoxLayout>

TfrmAux* frmAux = nullptr;

TfrmAux::TfrmAux(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAux"));
    setWindowTitle(QStringLiteral("輔助字形"));
    setFixedSize(394, 403);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("輔助字形"), this));
}

TfrmAux::~TfrmAux() {
    if (frmAux == this) frmAux = nullptr;
}
