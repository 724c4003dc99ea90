#include "windows/RptUnit.h"

#include <QLabel>
#include <QVBoxLayout>

TfrmReport* frmReport = nullptr;

TfrmReport::TfrmReport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("成績表"));
    setFixedSize(256, 341);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("成績表"), this));
}

TfrmReport::~TfrmReport() {
    if (frmReport == this) frmReport = nullptr;
}
