/*
 * Handles where documents are written. The private temporary folder holds working documents, and a
 * folder under the user's documents receives documents the user keeps. A kept document is written
 * under a readable name with a number added when the name is taken, so no existing file is
 * overwritten. Temporary documents older than a number of days are removed, and only files whose
 * names fit the "Stampario-XXXXXX.docx" template are offered for removal.
 */
#include "DocumentiTemporanei.h"

#include "CartellaPrivata.h"
#include "Piattaforma.h"
#include "ScritturaAtomica.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view kInizio = "Stampario-";
constexpr std::string_view kSegnaposto = "XXXXXX";
constexpr std::string_view kFine = ".docx";

// A name ModelloDocumento can give: the template's letters and digits in
// place of its placeholder.
bool NomeDiDocumento(std::string_view sNome) {
    return NomeDaModello(sNome, kInizio, kSegnaposto, kFine);
}

} // namespace

QString CartellaDocumenti(QString* pErrore) {
    return CartellaTemporaneaPrivata(QStringLiteral("StamparioATA"), pErrore);
}

QString CartellaDocumentiUtenteStampario(QString* pErrore) {
    const QString sCartella = CartellaDocumentiUtente() + QStringLiteral("/Quivaro ATA");
    if (!QDir().mkpath(sCartella)) {
        if (pErrore) {
            *pErrore = QStringLiteral("impossibile creare la cartella %1")
                           .arg(QDir::toNativeSeparators(sCartella));
        }
        return {};
    }
    return sCartella;
}

QString ScriviDocumentoUtente(const QString& sCartella, std::string_view dati, QString& sErrore) {
    const QString sNome = NomeFileLeggibile(QStringLiteral("Test"), QStringLiteral("docx"));
    const QString sBase = sNome.chopped(5); // without ".docx"
    // The name is taken first, so that no other document can have it.
    for (int n = 1; n < 1000; ++n) {
        const QString sPercorso = sCartella + QLatin1Char('/') +
                                  (n == 1 ? sNome : sBase + QStringLiteral(" (%1).docx").arg(n));
        const QByteArray nome = QFile::encodeName(sPercorso);
        // O_CREAT with O_EXCL creates the file only if it does not exist, and does so in one step.
        // EEXIST therefore means the name is taken, and the loop moves on to the next number.
        const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            sErrore = QString::fromStdString(std::generic_category().message(errno));
            return {};
        }
        ::close(fd);
        std::string sMotivo;
        if (!ScriviFileAtomico(nome.toStdString(), dati, sMotivo, false)) {
            ::unlink(nome.constData());
            sErrore = QString::fromLocal8Bit(sMotivo.c_str());
            return {};
        }
        return sPercorso;
    }
    sErrore = QStringLiteral("troppi documenti con lo stesso nome");
    return {};
}

void RimuoviDocumentiScaduti(int nGiorni) {
    const QString sCartella = CartellaDocumenti();
    if (!sCartella.isEmpty()) {
        // Days are turned into seconds, so 7 days is 604800. NomeDiDocumento is the test that
        // decides which file names count as documents.
        RimuoviFileScaduti(sCartella, NomeDiDocumento, static_cast<std::time_t>(nGiorni) * 86400);
    }
}
