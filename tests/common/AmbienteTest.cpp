/*
 * Makes a throwaway root folder per test program and points the XDG folders, TMPDIR and the
 * program folder inside it. PreparaAmbienteTest must run first, because it sets the root that
 * every other helper builds its paths on. The other helpers remake program folders, locate
 * fixtures, clear the settings store and close leftover windows.
 */
#include "AmbienteTest.h"

#include "ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>

namespace {
// Empty until PreparaAmbienteTest sets it.
QString g_sRadice;

QString Crea(const QString& sPercorso) {
    QDir().mkpath(sPercorso);
    // Each folder made is owner-only (0700), as the XDG rules require of XDG_RUNTIME_DIR.
    QFile::setPermissions(sPercorso,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return sPercorso;
}
} // namespace

void PreparaAmbienteTest() {
    const char* pRadice = std::getenv("QUIVARO_TEST_ROOT");
    // A non-empty QUIVARO_TEST_ROOT wins. Otherwise the process id keeps parallel test programs
    // apart: pid 4321 gives <tmp>/quivaro-test-4321.
    g_sRadice = pRadice && *pRadice ? QString::fromLocal8Bit(pRadice)
                                    : QDir::tempPath() + QStringLiteral("/quivaro-test-") +
                                          QString::number(QCoreApplication::applicationPid());
    // Removed first, so nothing left by an earlier run with the same root is seen.
    QDir(g_sRadice).removeRecursively();
    Crea(g_sRadice);
    qputenv("XDG_RUNTIME_DIR", Crea(g_sRadice + "/runtime").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", Crea(g_sRadice + "/config").toLocal8Bit());
    // Documents saved for the user go to a documents folder of the test's own.
    QFile cartelleUtente(g_sRadice + "/config/user-dirs.dirs");
    if (cartelleUtente.open(QIODevice::WriteOnly)) {
        cartelleUtente.write("XDG_DOCUMENTS_DIR=\"" +
                             QFile::encodeName(Crea(g_sRadice + "/Documenti")) + "\"\n");
    }
    // The user's data folder is looked in before the program folder: never
    // the real one of whoever runs the tests.
    qputenv("XDG_DATA_HOME", Crea(g_sRadice + "/dati").toLocal8Bit());
    qputenv("TMPDIR", Crea(g_sRadice + "/tmp").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    NuovaCartellaProgramma(QStringLiteral("programma"));
}

QString CartellaRadiceTest() {
    return g_sRadice;
}

QString NuovaCartellaProgramma(const QString& sNome, const QStringList& fileDaCopiare) {
    const QString sCartella = g_sRadice + QStringLiteral("/") + sNome;
    QDir(sCartella).removeRecursively();
    Crea(sCartella);
    for (const QString& sFile : fileDaCopiare) {
        const QString sOrigine =
            QFileInfo(sFile).isAbsolute() ? sFile : QStringLiteral(QUIVARO_BIN_DIR "/") + sFile;
        const QString sDestinazione = sCartella + '/' + QFileInfo(sFile).fileName();
        // The folder was just emptied, so QFile::copy, which does not overwrite, finds no file in
        // the way.
        QFile::copy(sOrigine, sDestinazione);
        QFile::setPermissions(sDestinazione, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    SetProgramFolder(sCartella.toStdString());
    return sCartella;
}

QString Fixture(const QString& sNome) {
    return QStringLiteral(QUIVARO_FIXTURES "/") + sNome;
}

void AzzeraImpostazioniTest() {
    QSettings archivio(QSettings::UserScope, QStringLiteral("Quivaro"), QStringLiteral("Quivaro"));
    archivio.clear();
    archivio.sync();
}

void ChiudiTutto() {
    // At most ten rounds. Each round closes the visible top-level windows, lets posted events run
    // and deletes what closing scheduled for deletion. A round that found nothing open ends the
    // loop.
    for (int i = 0; i < 10; ++i) {
        bool bAperte = false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                w->close();
                bAperte = true;
            }
        }
        QTest::qWait(1); // what closing posted
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!bAperte) {
            break;
        }
    }
}
