#include "ConsegnaStampa.h"

#include "CartellaPrivata.h"

#include <QFile>
#include <QFileInfo>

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

const QString kCartella = QStringLiteral("Quivaro");
constexpr std::string_view kInizio = "qvprint-";
constexpr std::string_view kSegnaposto = "XXXXXX";
constexpr std::string_view kFine = ".tmp";
constexpr std::time_t kSecondiConsegna = 24 * 60 * 60;

bool NomeDiConsegna(std::string_view sNome) {
    return NomeDaModello(sNome, kInizio, kSegnaposto, kFine);
}

// Of this user, and no one else's to enter or change (never through a link).
bool DellUtente(const QString& sPercorso, bool bCartella) {
    struct stat st {};
    if (::lstat(QFile::encodeName(sPercorso).constData(), &st) != 0 || st.st_uid != ::getuid()) {
        return false;
    }
    return bCartella ? S_ISDIR(st.st_mode) && (st.st_mode & 077) == 0 : S_ISREG(st.st_mode);
}

// A wizard that never started, or ended before reading its test, leaves
// the hand-off behind: one a day old is no print's any more.
void RimuoviConsegneScadute(const QString& sCartella) {
    RimuoviFileScaduti(sCartella, NomeDiConsegna, kSecondiConsegna);
}

} // namespace

QString NuovoFileConsegna(QString* pErrore) {
    const QString sCartella = CartellaTemporaneaPrivata(kCartella, pErrore);
    if (sCartella.isEmpty()) {
        return {};
    }
    RimuoviConsegneScadute(sCartella);
    QByteArray nome = QFile::encodeName(sCartella) + '/' +
                      QByteArray::fromStdString(std::string(kInizio) + std::string(kSegnaposto) +
                                                std::string(kFine));
    // The name is taken here, so that no other print can have it.
    const int fd = ::mkstemps(nome.data(), static_cast<int>(kFine.size()));
    if (fd < 0) {
        if (pErrore) {
            *pErrore = QString::fromStdString(std::generic_category().message(errno));
        }
        return {};
    }
    ::close(fd);
    return QFile::decodeName(nome);
}

bool FileDiConsegna(const QString& sPercorso) {
    const QFileInfo file(sPercorso);
    const QString sCartella = file.absolutePath();
    return NomeDiConsegna(QFile::encodeName(file.fileName()).toStdString()) &&
           QFileInfo(sCartella).fileName().startsWith(kCartella) && DellUtente(sCartella, true) &&
           DellUtente(file.absoluteFilePath(), false);
}

void RimuoviFileConsegna(const QString& sPercorso) {
    if (FileDiConsegna(sPercorso)) {
        ::unlink(QFile::encodeName(QFileInfo(sPercorso).absoluteFilePath()).constData());
    }
}
