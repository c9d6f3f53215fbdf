/*
 * Manages the single interrupted-test file of the bank in use, whose path comes from
 * PercorsoTestInterrotto with the bank's file name. The file is written atomically after the user
 * data folder is created, and removed with errors ignored. It is also dated for the set-up
 * screen's notice and the replace question. A file counts only when its first line is the session
 * header, and its date comes from inside the file, falling back on the file's write time.
 */
#include "TestInterrotto.h"

#include "CartellaDati.h"
#include "DataOra.h"
#include "LetturaFile.h"
#include "ModGlobal.h"
#include "Piattaforma.h"
#include "ScritturaAtomica.h"
#include "SessioneTest.h"
#include "Testo.h"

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
    std::string sDati;
    std::string sCausa;
    if (!LeggiFileIntero(percorso, sDati, sCausa) ||
        std::string_view(sDati).substr(0, sDati.find_first_of("\r\n")) != kIntestazioneSessione) {
        return std::nullopt;
    }
    if (const auto d = DataDellaSessione(sDati)) {
        return d;
    }
    std::error_code ec;
    const auto t = fs::last_write_time(percorso, ec);
    if (ec) {
        return std::nullopt;
    }
    // The file-clock time is moved to the system clock before being turned into a local date.
    return DataOraLocale(std::chrono::file_clock::to_sys(t));
}

} // namespace

QString PercorsoTestInterrotto() {
    return QFile::decodeName(Percorso().c_str());
}

bool RegistraTestInterrotto(const std::string& sTesto, std::string& sErrore) {
    // The && skips the write when the folder cannot be created; that failure's reason is left in
    // sErrore.
    return CreaCartellaDatiUtente(sErrore) && ScriviFileAtomico(Percorso(), sTesto, sErrore);
}

void RimuoviTestInterrotto() {
    std::error_code ec;
    // The error_code form throws nothing, so a missing file is simply left missing.
    fs::remove(Percorso(), ec);
}

QString AvvisoTestInterrotto() {
    const std::optional<DataOra> quando = DataDelTest(Percorso());
    if (!quando) {
        return {};
    }
    return DaCp1252(::AvvisoTestInterrotto(*quando));
}

bool SostituireTestInterrotto(QWidget* pGenitore, const QString& sDaCaricare) {
    const fs::path percorso = Percorso();
    if (!sDaCaricare.isEmpty()) {
        std::error_code ec;
        // Loading the interrupted file itself replaces nothing. If equivalent fails, for example
        // on a missing path, it returns false and the date check below decides.
        if (fs::equivalent(percorso, fs::path(QFile::encodeName(sDaCaricare).toStdString()), ec)) {
            return true;
        }
    }
    const std::optional<DataOra> quando = DataDelTest(percorso);
    if (!quando) {
        return true;
    }
    const QString sDomanda = DaCp1252(DomandaSostituzioneTestInterrotto(*quando));
    // Only an explicit Yes goes on, and No is preselected.
    return Piattaforma().MsgBox(pGenitore, sDomanda, eBottoni::SiNo, eIcona::Avviso,
                                QStringLiteral("Attenzione!"), eRisposta::No) == eRisposta::Si;
}
