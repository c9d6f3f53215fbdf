/*
 * Keeps each competition's exam date in the settings, under "DataEsame" joined to the
 * competition's code, as an ISO date text read back as a day number; an empty text means none.
 */
#include "DataEsame.h"

#include "DataOra.h"
#include "Impostazioni.h"
#include "ModGlobal.h"

namespace {

QString Chiave() {
    return ChiaveDelConcorso(QStringLiteral("DataEsame"));
}

} // namespace

QString ChiaveDelConcorso(const QString& sNome) {
    // With no matching competition the file name itself is the code; with several matches the last
    // one's code wins.
    QString sCodice = ModGlobal::sFileConcorso;
    for (const cConcorso& c : ModGlobal::colConcorsi) {
        if (QString::fromStdString(c.NomeFile) == ModGlobal::sFileConcorso) {
            sCodice = QString::fromStdString(c.Codice);
        }
    }
    return sNome + sCodice;
}

std::optional<std::int32_t> DataEsameRegistrata() {
    const auto d = LeggiDataIso(GetSetting(Chiave()).toStdString());
    if (!d) {
        return std::nullopt;
    }
    return NumeroGiorno(*d);
}

void RegistraDataEsame(std::optional<std::int32_t> nGiorno) {
    SaveSetting(Chiave(), nGiorno ? QString::fromStdString(FormattaDataIso(DataDelGiorno(*nGiorno)))
                                  : QString());
}
