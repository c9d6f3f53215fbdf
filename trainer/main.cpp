#include "AvvisiModello.h"
#include "ModGlobal.h"
#include "Traduzioni.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallaTraduzioniItaliane();
    InstallaAvvisiModello();
    ModGlobal::Main();
    return app.exec();
}
