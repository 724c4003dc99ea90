#include "windows/Cjex5.h"

#include <QLabel>
#include <QVBoxLayout>

TFLOW* FLOW = nullptr;

TFLOW::TFLOW(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FLOW"));
    setWindowTitle(QStringLiteral("倉頡取碼流程圖"));
    setFixedSize(619, 430);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("倉頡取碼流程圖"), this));
}

TFLOW::~TFLOW() {
    if (FLOW == this) FLOW = nullptr;
}
