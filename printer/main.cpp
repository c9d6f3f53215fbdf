#include "Desktop.h"
#include "IdentitaDesktop.h"
#include "StampaBatch.h"
#include "Traduzioni.h"
#include "frmMain.h"

#include <QApplication>
#include <QGuiApplication>

int main(int argc, char** argv) {
    QStringList argomenti;
    for (int i = 1; i < argc; ++i) {
        argomenti.append(QString::fromLocal8Bit(argv[i]));
    }
    if (RigaComandoBatch(argomenti)) {
        // No window, but font metrics to measure the table's columns with:
        // the offscreen platform gives them without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return EseguiBatch(argomenti);
    }
    // The trainer passes one argument: "*" to shuffle, then the session path.
    const QString sRiga = argomenti.value(0);
    if (sRiga.trimmed().isEmpty()) {
        return 0;
    }
    QApplication app(argc, argv);
    ImpostaIdentitaDesktop(QStringLiteral("io.github.quivaro.StamparioATA"));
    InstallaTraduzioniItaliane();
    PreparaDesktop();
    return frmMain::Esegui(sRiga);
}
