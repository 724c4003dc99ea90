#include "windows/Cjex7.h"

#include <QLabel>
#include <QVBoxLayout>

Tuserbook* userbook = nullptr;

Tuserbook::Tuserbook(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("userbook"));
    setWindowTitle(QStringLiteral("課室手冊"));
    setFixedSize(432, 293);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("課室手冊"), this));
}

Tuserbook::~Tuserbook() {
    if (userbook == this) userbook = nullptr;
}
