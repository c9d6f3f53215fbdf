#include "AvvisiModello.h"
#include "Desktop.h"
#include "ModGlobal.h"
#include "Traduzioni.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallaTraduzioniItaliane();
    PreparaDesktop();
    InstallaAvvisiModello();
    ModGlobal::Main();
    return app.exec();
}
