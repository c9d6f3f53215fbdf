/*
 * Converts a document into PDF by running LibreOffice headless as a child process. The process
 * gets a fresh temporary folder that serves as its HOME, holds its profile and receives its
 * output. The call waits for it in 100 ms steps and gives up after ten minutes. The PDF produced
 * there is read and written to the target path with one atomic write. Every failure comes back as
 * a message in sErrore. The QTemporaryDir removes the folder and all it holds when the function
 * returns.
 */
#include "ConversionePdf.h"

#include "CartellaPrivata.h"
#include "DocumentiTemporanei.h"
#include "ScritturaAtomica.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// A very long document on a slow machine takes a minute or two; beyond
// this LibreOffice is stuck.
constexpr qint64 kTempoMassimoMs = 10 * 60 * 1000;

// The last non-empty line LibreOffice wrote, which says what went wrong.
QString UltimaRiga(const QByteArray& uscita) {
    // Trimming first keeps a trailing newline from giving an empty last line. For "a\nb\n" the
    // result is "b".
    const QList<QByteArray> righe = uscita.trimmed().split('\n');
    return righe.isEmpty() ? QString() : QString::fromLocal8Bit(righe.back().trimmed());
}

} // namespace

QString ProgrammaLibreOffice() {
    // "soffice" is tried before "libreoffice". The first one found on the PATH is returned.
    for (const char* pNome : {"soffice", "libreoffice"}) {
        const QString sProgramma = QStandardPaths::findExecutable(QString::fromLatin1(pNome));
        if (!sProgramma.isEmpty()) {
            return sProgramma;
        }
    }
    return {};
}

bool ConvertiInPdf(const QString& sDocx, const QString& sPdf, QString& sErrore,
                   const std::function<void()>& attesa) {
    const QString sProgramma = ProgrammaLibreOffice();
    if (sProgramma.isEmpty()) {
        sErrore = QStringLiteral("LibreOffice non è installato (pacchetto %1)")
                      .arg(QLatin1String(kPacchettoLibreOffice));
        return false;
    }
    const QString sPrivata = CartellaDocumenti();
    // The temporary folder goes under the private documents folder when that exists, and under
    // CartellaTemporanea otherwise. QTemporaryDir fills in "XXXXXX" to give a new name.
    QTemporaryDir cartella((sPrivata.isEmpty() ? CartellaTemporanea() : sPrivata) +
                           QStringLiteral("/pdf-XXXXXX"));
    if (!cartella.isValid()) {
        sErrore = QStringLiteral("impossibile creare una cartella temporanea: %1")
                      .arg(cartella.errorString());
        return false;
    }
    const QString sUscita = cartella.filePath(QStringLiteral("uscita"));

    QProcess lo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Whatever LibreOffice keeps beside its profile stays in the folder too.
    env.insert(QStringLiteral("HOME"), cartella.path());
    lo.setProcessEnvironment(env);
    // Error output is merged with normal output so UltimaRiga sees both. Input comes from the null
    // device, so the process can never wait for input.
    lo.setProcessChannelMode(QProcess::MergedChannels);
    lo.setStandardInputFile(QProcess::nullDevice());
    lo.start(sProgramma,
             {QStringLiteral("-env:UserInstallation=") +
                  QUrl::fromLocalFile(cartella.filePath(QStringLiteral("profilo"))).toString(),
              QStringLiteral("--headless"), QStringLiteral("--norestore"),
              QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
              sUscita, sDocx});
    if (!lo.waitForStarted(60000)) {
        sErrore = QStringLiteral("impossibile avviare LibreOffice: %1").arg(lo.errorString());
        return false;
    }
    QElapsedTimer tempo;
    tempo.start();
    // waitForFinished also returns false once the process has already ended, so the NotRunning
    // check is needed to leave the loop.
    while (!lo.waitForFinished(100)) {
        if (lo.state() == QProcess::NotRunning) {
            break;
        }
        if (tempo.elapsed() > kTempoMassimoMs) {
            // After the kill, up to 5 seconds are allowed for the process to end before returning.
            lo.kill();
            lo.waitForFinished(5000);
            sErrore = QStringLiteral("LibreOffice non ha finito la conversione in %1 minuti")
                          .arg(kTempoMassimoMs / 60000);
            return false;
        }
        if (attesa) {
            attesa();
        }
    }
    const QString sProdotto =
        sUscita + QLatin1Char('/') + QFileInfo(sDocx).completeBaseName() + QStringLiteral(".pdf");
    QFile prodotto(sProdotto);
    if (lo.exitStatus() != QProcess::NormalExit || lo.exitCode() != 0 ||
        !prodotto.open(QIODevice::ReadOnly)) {
        const QString sRiga = UltimaRiga(lo.readAll());
        sErrore = QStringLiteral("LibreOffice non ha creato il PDF") +
                  (sRiga.isEmpty() ? QString() : QStringLiteral(" (") + sRiga + QLatin1Char(')'));
        return false;
    }
    const QByteArray dati = prodotto.readAll();
    // An empty PDF counts as a failure, the same as a read error.
    if (prodotto.error() != QFileDevice::NoError || dati.isEmpty()) {
        sErrore =
            QStringLiteral("impossibile leggere il PDF creato: %1").arg(prodotto.errorString());
        return false;
    }
    std::string sErroreScrittura;
    // sPdf changes only in this step, so every earlier failure leaves it as it was.
    if (!ScriviFileAtomico(
            QFile::encodeName(sPdf).toStdString(),
            std::string_view(dati.constData(), static_cast<std::size_t>(dati.size())),
            sErroreScrittura)) {
        sErrore = QStringLiteral("impossibile scrivere %1: %2")
                      .arg(QDir::toNativeSeparators(sPdf),
                           QString::fromLocal8Bit(sErroreScrittura.c_str()));
        return false;
    }
    return true;
}
