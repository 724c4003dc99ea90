#include "windows/Cjex2.h"

#include <QLabel>
#include <QVBoxLayout>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("關於星橋字塾"));
    setFixedSize(303, 272);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("關於星橋字塾"), this));
}

TAboutBox::~TAboutBox() {
    if (AboutBox == this) AboutBox = nullptr;
}
