#include "CartellaPrivata.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

QString CartellaTemporaneaPrivata(const QString& sPrefisso) {
    const uid_t uid = ::getuid();
    const QString sBase = QDir::tempPath();
    const QString sCartella = sBase + '/' + sPrefisso + '-' + QString::number(uid);
    const QByteArray percorso = QFile::encodeName(sCartella);
    if (::mkdir(percorso.constData(), 0700) == 0 || errno == EEXIST) {
        struct stat st {};
        if (::lstat(percorso.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid &&
            ((st.st_mode & 077) == 0 || ::chmod(percorso.constData(), 0700) == 0)) {
            return sCartella;
        }
    }
    QByteArray modello = QFile::encodeName(sBase + '/' + sPrefisso + QStringLiteral("-XXXXXX"));
    if (::mkdtemp(modello.data()) == nullptr) {
        return {};
    }
    return QFile::decodeName(modello);
}
