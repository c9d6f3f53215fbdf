#include "StampaBatch.h"
#include "Traduzioni.h"
#include "frmMain.h"

#include <QApplication>
#include <QCoreApplication>

int main(int argc, char** argv) {
    QStringList argomenti;
    for (int i = 1; i < argc; ++i) {
        argomenti.append(QString::fromLocal8Bit(argv[i]));
    }
    if (RigaComandoBatch(argomenti)) {
        QCoreApplication app(argc, argv);
        return EseguiBatch(argomenti);
    }
    // The trainer passes one argument: "*" to shuffle, then the session path.
    const QString sRiga = argomenti.value(0);
    if (sRiga.trimmed().isEmpty()) {
        return 0;
    }
    QApplication app(argc, argv);
    InstallaTraduzioniItaliane();
    return frmMain::Esegui(sRiga);
}
