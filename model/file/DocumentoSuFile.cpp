// The desktop's side of a bank document: reading and writing bank files and
// creating a statistics file.
#include "cDocumento.h"

#include "CartellaDati.h"
#include "LettoreRighe.h"
#include "ScritturaAtomica.h"
#include "cRecordBase.h"

void cDocumento::LoadArgomentiFromText(const std::string& sNomeFile) {
    m_argomenti->Clear();
    LettoreRighe lettore(PercorsoBanca(sNomeFile));
    std::string_view sRiga;
    while (lettore.Prossima(sRiga) && RigaElencoArgomenti(sRiga)) {
    }
}

void cDocumento::LoadFromText(const std::filesystem::path& percorso) {
    Clear();
    LettoreRighe lettore(percorso);
    Caricatore caricatore(*this);
    std::string_view sRiga;
    while (lettore.Prossima(sRiga)) {
        caricatore.Riga(sRiga);
    }
    if (lettore.Errore()) {
        Clear(); // a bank that cannot be read leaves the document empty
    }
}

bool cDocumento::SaveToFile(const std::filesystem::path& percorso) const {
    const std::string sOut = TestoBanca();
    if (sOut.empty() && m_quesiti->Count() > 0) {
        return false;
    }
    // The whole bank or nothing: a failure never leaves a cut-off bank
    // in place of the file being replaced.
    std::string sErrore;
    return ScriviFileAtomico(percorso, sOut, sErrore);
}

void cDocumento::InitializeRecordBase(const std::filesystem::path& percorso) const {
    std::error_code ec;
    std::filesystem::remove(percorso, ec);
    cRecordBase oRecordBase;
    if (!oRecordBase.CreateNew(percorso.string())) {
        return;
    }
    try {
        oRecordBase.ClearRecords(1, m_quesiti->Count());
    } catch (...) {
        // Nothing is reported: the file stays as far as it was written.
    }
}
