// One short test of the trainer, answered by the scripted desktop, on the
// program folder given on the command line (the package's, extracted): the
// package test runs it with that folder read-only and checks where the
// statistics and the log went. Prints one line per finding; exit 0 when the
// test ran to its end.
#include "AmbienteTest.h"
#include "AvvisiModello.h"
#include "Finestre.h"
#include "ModGlobal.h"
#include "PiattaformaScriptata.h"
#include "ProgramFolder.h"
#include "frmMain.h"
#include "frmMessage.h"
#include "frmStart.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

template <class T> T* Finestra() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<T*>(w); f && f->isVisible()) {
            return f;
        }
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    PreparaAmbienteTest();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 2) {
        std::fputs("uso: package_guida CARTELLA_PROGRAMMA\n", stderr);
        return 2;
    }
    SetProgramFolder(argv[1]);
    InstallaAvvisiModello();
    AzzeraImpostazioniTest();
    PiattaformaScriptata piattaforma;

    // The answer messages are modal windows of their own: Enter closes each.
    int nEsiti = 0;
    QTimer chiudiEsiti;
    QObject::connect(&chiudiEsiti, &QTimer::timeout, [&nEsiti] {
        if (auto* m = qobject_cast<frmMessage*>(QApplication::activeModalWidget());
            m && m->isVisible()) {
            ++nEsiti;
            QTest::keyClick(m, Qt::Key_Return);
        }
    });
    chiudiEsiti.start(2);

    ModGlobal::sFileConcorso = QStringLiteral("ata3_aa.dat");
    ModGlobal::sTitoloConcorso = QStringLiteral("Seconda posizione economica ATA - Prova");
    MostraFrmStart();
    frmStart* s = Finestra<frmStart>();
    if (s == nullptr) {
        std::puts("schermata di preparazione non aperta");
        return 1;
    }
    s->cbOrdine->setCurrentIndex(0); // "Casuale"
    s->cbNumero->setCurrentText(QStringLiteral("30"));
    QTest::mouseClick(s->cmdInizia, Qt::LeftButton);
    QTest::qWait(20);

    int nRisposte = 0;
    for (frmMain* f = Finestra<frmMain>(); f != nullptr && nRisposte < 100;
         f = Finestra<frmMain>()) {
        QTest::keyClick(f, Qt::Key_A);
        ++nRisposte;
        QTest::qWait(5);
    }
    std::printf("risposte date: %d, esiti mostrati: %d\n", nRisposte, nEsiti);
    for (const QString& sTesto : piattaforma.Testi()) {
        std::printf("messaggio: %s\n", qPrintable(QString(sTesto).replace("\r\n", " / ")));
    }
    const bool bCompletato =
        !piattaforma.Testi().isEmpty() && piattaforma.Testi().last().contains("TEST COMPLETATO");
    return nRisposte == 30 && nEsiti == 30 && bCompletato ? 0 : 1;
}
