#include "AvvisiModello.h"
#include "ModGlobal.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallaAvvisiModello();
    ModGlobal::Main();
    return app.exec();
}
