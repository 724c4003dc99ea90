#include "windows/Cjauxex.h"

#include <QLabel>
#include <QVBoxLayout>

Tauxex* auxex = nullptr;

Tauxex::Tauxex(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("auxex"));
    setWindowTitle(QStringLiteral("輔助字形練習"));
    setFixedSize(545, 399);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("輔助字形練習"), this));
}

Tauxex::~Tauxex() {
    if (auxex == this) auxex = nullptr;
}
