/*
 * Routes the model's reports to an OK message box over the window active at that moment, titled
 * with the application's name.
 */
#include "AvvisiModello.h"

#include "ModAvvisi.h"
#include "Piattaforma.h"

#include <QApplication>

void InstallaAvvisiModello() {
    ImpostaGestoreAvvisi([](const std::string& sTesto) {
        Piattaforma().MsgBox(QApplication::activeWindow(), QString::fromStdString(sTesto),
                             eBottoni::OK, eIcona::Nessuna, QCoreApplication::applicationName());
    });
}
