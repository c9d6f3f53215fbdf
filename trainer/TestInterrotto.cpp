#include "TestInterrotto.h"

#include "CartellaDati.h"
#include "DataOra.h"
#include "LettoreRighe.h"
#include "ModGlobal.h"
#include "Piattaforma.h"
#include "ScritturaAtomica.h"
#include "Sessione.h"

#include <QFile>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace fs = std::filesystem;

namespace {

fs::path Percorso() {
    return PercorsoTestInterrotto(ModGlobal::sFileBanca.toStdString());
}

// When the file was last written: the date of its settings line, else the
// file's own time.
std::optional<DataOra> DataDelTest(const fs::path& percorso) {
    LettoreRighe lettore(percorso);
    std::string_view sRiga;
    if (!lettore.Prossima(sRiga) || sRiga != kIntestazioneSessione) {
        return std::nullopt;
    }
    if (lettore.Prossima(sRiga)) {
        if (const auto d = LeggiDataOra(sRiga.substr(0, sRiga.find('|')))) {
            return d;
        }
    }
    std::error_code ec;
    const auto t = fs::last_write_time(percorso, ec);
    if (ec) {
        return std::nullopt;
    }
    return DataOraLocale(std::chrono::file_clock::to_sys(t));
}

} // namespace

QString PercorsoTestInterrotto() {
    return QFile::decodeName(Percorso().c_str());
}

bool RegistraTestInterrotto(std::int32_t nPosizione, std::string& sErrore) {
    return CreaCartellaDatiUtente(sErrore) &&
           ScriviFileAtomico(Percorso(), TestoSessione(nPosizione), sErrore);
}

void RimuoviTestInterrotto() {
    std::error_code ec;
    fs::remove(Percorso(), ec);
}

QString AvvisoTestInterrotto() {
    const std::optional<DataOra> quando = DataDelTest(Percorso());
    if (!quando) {
        return {};
    }
    return QStringLiteral("Un test interrotto il ") +
           QString::fromStdString(FormattaDataOra(*quando)) +
           QStringLiteral(" può essere ripreso con \"Carica un test in sospeso\".");
}

bool SostituireTestInterrotto(QWidget* pGenitore, const QString& sDaCaricare) {
    const fs::path percorso = Percorso();
    if (!sDaCaricare.isEmpty()) {
        std::error_code ec;
        if (fs::equivalent(percorso, fs::path(QFile::encodeName(sDaCaricare).toStdString()), ec)) {
            return true;
        }
    }
    const std::optional<DataOra> quando = DataDelTest(percorso);
    if (!quando) {
        return true;
    }
    const QString sDomanda =
        QStringLiteral("Il test interrotto il ") +
        QString::fromStdString(FormattaDataOra(*quando)) +
        QStringLiteral(" non potrà più essere ripreso: al suo posto verrà conservato il test che "
                       "si sta per iniziare.\r\n\r\nContinuare?");
    return Piattaforma().MsgBox(pGenitore, sDomanda, eBottoni::SiNo, eIcona::Avviso,
                                QStringLiteral("Attenzione!"), eRisposta::No) == eRisposta::Si;
}
