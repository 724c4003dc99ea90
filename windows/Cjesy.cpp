#include "windows/Cjesy.h"

#include <QLabel>
#include <QVBoxLayout>

Tesyex* esyex = nullptr;

Tesyex::Tesyex(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("esyex"));
    setWindowTitle(QStringLiteral("文章練習"));
    setFixedSize(541, 403);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("文章練習"), this));
}

Tesyex::~Tesyex() {
    if (esyex == this) esyex = nullptr;
}
