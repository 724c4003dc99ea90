#include "core/AppDir.h"
#include "windows/Fonts.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installFontSubstitutes();
    QLabel l(QStringLiteral("星橋字塾：課室建造中"));
    l.show();
    return app.exec();
}
