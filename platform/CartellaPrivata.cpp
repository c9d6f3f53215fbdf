/*
 * Finds or makes a temporary folder that only the current user can enter, and clears out that
 * folder's old files. CartellaDellUtente opens each candidate without following links and checks
 * its owner and rights. CartellaTemporaneaPrivata tries three places in turn: the preferred
 * folder, then a folder under XDG_RUNTIME_DIR, then a fresh mkdtemp folder. It keeps its choice in
 * a map for the rest of the process. RimuoviFileScaduti and NomeDaModello let a caller delete only
 * the regular files whose names match its own pattern.
 */
#include "CartellaPrivata.h"

#include <QFile>

#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// Crea may make the folder and take rights away from others; Esistente only checks.
enum class eUso { Crea, Esistente };

// 0 when percorso is a folder of this user that no one else can enter
// (never through a symbolic link), otherwise the reason as an errno value.
// eUso::Crea makes the folder when missing and takes the rights of others
// away from a folder of ours; a runtime folder of the system is only checked.
int CartellaDellUtente(const QByteArray& percorso, eUso eUsa) {
    // EEXIST is not a failure: the open below decides whether what exists can be used.
    if (eUsa == eUso::Crea && ::mkdir(percorso.constData(), 0700) != 0 && errno != EEXIST) {
        return errno;
    }
    const int fd = ::open(percorso.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // O_NOFOLLOW makes a symbolic link fail with ELOOP, which is reported as ENOTDIR, "not a
        // folder".
        return errno == ELOOP ? ENOTDIR : errno;
    }
    struct stat st {};
    int nErrore = 0;
    // The checks use fstat on the opened descriptor, so they apply to the folder that was opened,
    // not to whatever the path names later.
    if (::fstat(fd, &st) != 0) {
        nErrore = errno;
    } else if (st.st_uid != ::getuid()) {
        nErrore = EPERM;
    } else if ((st.st_mode & 077) != 0) {
        if (eUsa == eUso::Esistente) {
            nErrore = EPERM;
        } else if (::fchmod(fd, 0700) != 0) {
            nErrore = errno;
        }
    }
    ::close(fd);
    return nErrore;
}

QString Descrizione(int nErrore) {
    return QString::fromStdString(std::generic_category().message(nErrore));
}

} // namespace

QString CartellaTemporanea() {
    const QByteArray tmpdir = qgetenv("TMPDIR");
    struct stat st {};
    // TMPDIR is used only when it is absolute and names an existing folder.
    if (tmpdir.startsWith('/') && ::stat(tmpdir.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        QString sCartella = QFile::decodeName(tmpdir);
        // Trailing slashes go, so "/var/tmp//" gives "/var/tmp", while "/" stays "/".
        while (sCartella.size() > 1 && sCartella.endsWith(QLatin1Char('/'))) {
            sCartella.chop(1);
        }
        return sCartella;
    }
    return QStringLiteral("/tmp");
}

QString CartellaTemporaneaPrivata(const QString& sPrefisso, QString* pErrore) {
    const QString sBase = CartellaTemporanea();
    // With prefix "quiz" and uid 1000 under /tmp this gives "/tmp/quiz-1000".
    const QString sPreferita =
        sBase + QLatin1Char('/') + sPrefisso + QLatin1Char('-') + QString::number(::getuid());

    // The decision of this run, by the folder that would be preferred: the
    // same program asking again gets the same folder back.
    static std::map<QString, QString> decise;
    const auto it = decise.find(sPreferita);
    // The cached folder is checked again, and re-created if it was removed since.
    if (it != decise.end() && CartellaDellUtente(QFile::encodeName(it->second), eUso::Crea) == 0) {
        return it->second;
    }

    QString sScelta;
    const int nErrore = CartellaDellUtente(QFile::encodeName(sPreferita), eUso::Crea);
    if (nErrore == 0) {
        sScelta = sPreferita;
    }
    // The runtime folder itself must already belong to this user and be private; only the
    // subfolder is created.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (sScelta.isEmpty() && runtime.startsWith('/') &&
        CartellaDellUtente(runtime, eUso::Esistente) == 0) {
        const QString sNelRuntime = QFile::decodeName(runtime) + QLatin1Char('/') + sPrefisso;
        if (CartellaDellUtente(QFile::encodeName(sNelRuntime), eUso::Crea) == 0) {
            sScelta = sNelRuntime;
        }
    }
    if (sScelta.isEmpty()) {
        // This is a last resort: mkdtemp makes a new folder with a unique name beside the
        // preferred one.
        QByteArray modello = QFile::encodeName(sPreferita + QStringLiteral("-XXXXXX"));
        if (::mkdtemp(modello.data()) != nullptr) {
            sScelta = QFile::decodeName(modello);
        }
    }
    if (sScelta.isEmpty()) {
        if (pErrore) {
            *pErrore = nErrore == ENOTDIR || nErrore == EPERM
                           ? QStringLiteral("%1 esiste già e non è una cartella privata "
                                            "dell'utente")
                                 .arg(sPreferita)
                           : QStringLiteral("impossibile creare la cartella %1 (%2)")
                                 .arg(sPreferita, Descrizione(nErrore));
        }
        return {};
    }
    // Only successes are cached, so a failed call is tried in full again next time.
    decise[sPreferita] = sScelta;
    return sScelta;
}

void RimuoviFileScaduti(const QString& sCartella,
                        const std::function<bool(std::string_view)>& bNome, std::time_t nSecondi) {
    const int fd = ::open(QFile::encodeName(sCartella).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    // On success fdopendir owns fd and closedir closes it; on failure fd must be closed here.
    DIR* pCartella = ::fdopendir(fd);
    if (pCartella == nullptr) {
        ::close(fd);
        return;
    }
    // A file is stale when it was last modified more than nSecondi before now.
    const std::time_t limite = std::time(nullptr) - nSecondi;
    std::vector<std::string> scaduti;
    while (const dirent* pVoce = ::readdir(pCartella)) {
        struct stat st {};
        // AT_SYMLINK_NOFOLLOW together with S_ISREG means links and folders are never removed.
        if (bNome(pVoce->d_name) && ::fstatat(fd, pVoce->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_mtime < limite) {
            scaduti.emplace_back(pVoce->d_name);
        }
    }
    // Names are removed only after reading ends, so unlinking cannot disturb readdir.
    for (const std::string& sNome : scaduti) {
        ::unlinkat(fd, sNome.c_str(), 0);
    }
    ::closedir(pCartella);
}

bool NomeDaModello(std::string_view sNome, std::string_view sInizio, std::string_view sSegnaposto,
                   std::string_view sFine) {
    // The lengths must match exactly: a start "q-", placeholder "XXXXXX" and end ".tmp" accept
    // only 12-character names.
    if (sNome.size() != sInizio.size() + sSegnaposto.size() + sFine.size() ||
        !sNome.starts_with(sInizio) || !sNome.ends_with(sFine)) {
        return false;
    }
    for (const char c : sNome.substr(sInizio.size(), sSegnaposto.size())) {
        // The placeholder's place must hold only letters and digits: "q-a1B2c3.tmp" passes,
        // "q-a1B2c_.tmp" fails.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}
