/*
 * Reads and writes text settings through one user-scope QSettings, made on the first call and
 * shared for the rest of the run.
 */
#include "Impostazioni.h"

#include <QSettings>

namespace {
QSettings& Archivio() {
    static QSettings archivio(QSettings::UserScope, QStringLiteral("Quivaro"),
                              QStringLiteral("Quivaro"));
    return archivio;
}
QString Chiave(const QString& sChiave) {
    // Every key goes under the ATA1 group, so a key k is stored as "ATA1/k".
    return QStringLiteral("ATA1/") + sChiave;
}
} // namespace

QString GetSetting(const QString& sChiave, const QString& sPredefinito) {
    QSettings& archivio = Archivio();
    // sync() picks up what another process wrote since the last read. A store it cannot read
    // leaves an error status, and the default is returned.
    archivio.sync();
    if (archivio.status() != QSettings::NoError) {
        return sPredefinito;
    }
    const QVariant valore = archivio.value(Chiave(sChiave));
    return valore.isValid() ? valore.toString() : sPredefinito;
}

void SaveSetting(const QString& sChiave, const QString& sValore) {
    QSettings& archivio = Archivio();
    archivio.setValue(Chiave(sChiave), sValore);
    archivio.sync();
}
