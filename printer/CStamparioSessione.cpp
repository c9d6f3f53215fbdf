// The wizard's reading of a test session file: the header, the bank named on
// the settings line and the question codes.
#include "CStampario.h"

#include "CartellaDati.h"
#include "FileSessione.h"
#include "FineRiga.h"
#include "LetturaFile.h"
#include "Numeri.h"
#include "Testo.h"
#include "cDocumento.h"

#include <QDir>
#include <QFile>

#include <charconv>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

std::vector<std::string_view> Dividi(std::string_view sTesto, char cSeparatore) {
    std::vector<std::string_view> parti;
    for (;;) {
        const std::size_t n = sTesto.find(cSeparatore);
        parti.push_back(sTesto.substr(0, n));
        if (n == std::string_view::npos) {
            return parti;
        }
        sTesto.remove_prefix(n + 1);
    }
}

// A question code as the trainer writes it: decimal digits only, from 1 to
// the largest 32-bit number. Anything else ("8.0", "1e1", "&H9", a number
// too large) is not read as some other question.
bool CodiceQuesito(std::string_view sTesto, std::int32_t& nCodice) {
    if (sTesto.empty() || sTesto.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    std::int32_t n = 0;
    const auto [p, ec] = std::from_chars(sTesto.data(), sTesto.data() + sTesto.size(), n);
    if (ec != std::errc{} || n < 1) {
        return false;
    }
    nCodice = n;
    return true;
}

// A bank is always a file of the program folder: a plain name, never a path.
bool NomeSemplice(std::string_view sNome) {
    return !sNome.empty() && sNome != "." && sNome != ".." &&
           sNome.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace

void CStampario::CaricaQuesitiDaSessione(const QString& sNomeFile, bool bShuffle) {
    m_oQuesiti->Clear();
    m_sBanca.clear();
    m_nNumRisposte = 4;
    m_oQuesiti->SetRispostePerQuesito(m_nNumRisposte);

    const QString sMostrato = QDir::toNativeSeparators(sNomeFile);
    std::string sDati;
    std::string sCausa;
    if (!LeggiFileIntero(QFile::encodeName(sNomeFile).toStdString(), sDati, sCausa)) {
        throw ErroreSessione(QStringLiteral("Impossibile leggere il test da stampare \"%1\": %2.")
                                 .arg(sMostrato, QString::fromLocal8Bit(sCausa)));
    }
    const std::vector<std::string_view> righe = DividiRighe(sDati);
    if (righe.empty() || righe[0] != kIntestazioneSessione) {
        throw ErroreSessione(QStringLiteral("Il file \"%1\" non è un test da stampare: la prima "
                                            "riga non è \"%2\".")
                                 .arg(sMostrato, QString::fromLatin1(kIntestazioneSessione)));
    }
    if (righe.size() < 4) {
        throw ErroreSessione(
            QStringLiteral("Il test da stampare \"%1\" è incompleto: mancano le righe dei quesiti.")
                .arg(sMostrato));
    }
    // Every code the trainer writes is followed by ";": a line that does not
    // end so was cut, and its last code may be another question's.
    if (!righe[3].ends_with(';')) {
        throw ErroreSessione(QStringLiteral("Il test da stampare \"%1\" è incompleto: la riga dei "
                                            "quesiti è troncata (non termina con \";\").")
                                 .arg(sMostrato));
    }
    std::vector<std::string_view> voci = Dividi(righe[3], ';');
    voci.pop_back(); // the empty piece after the last ";"
    std::vector<std::int32_t> codici;
    codici.reserve(voci.size());
    for (const std::string_view sVoce : voci) {
        std::int32_t nCodice = 0;
        if (!CodiceQuesito(sVoce, nCodice)) {
            constexpr std::size_t kMostrati = 30;
            const QString sCitato = DaCp1252(sVoce.substr(0, kMostrati)) +
                                    (sVoce.size() > kMostrati ? QStringLiteral("...") : QString());
            throw ErroreSessione(
                QStringLiteral("Il test da stampare \"%1\" contiene \"%2\" tra i "
                               "quesiti, che non è un numero di quesito (un intero "
                               "da 1 a 2147483647).")
                    .arg(sMostrato, sCitato));
        }
        codici.push_back(nCodice);
    }
    const std::vector<std::string_view> campi = Dividi(righe[1], '|');
    if (campi.size() < 3) {
        throw ErroreSessione(
            QStringLiteral("Il test da stampare \"%1\" non indica la banca dati dei quesiti.")
                .arg(sMostrato));
    }
    const std::string_view sBanca = SenzaSpazi(campi[2]);
    const QString sNomeBanca = DaCp1252(sBanca);
    m_sBanca = sNomeBanca;
    if (!NomeSemplice(sBanca)) {
        throw ErroreSessione(QStringLiteral("Il test da stampare indica come banca dati \"%1\", "
                                            "che non è il nome di un file della cartella del "
                                            "programma.")
                                 .arg(sNomeBanca));
    }
    const std::filesystem::path percorsoBanca =
        PercorsoBanca(QFile::encodeName(sNomeBanca).toStdString());
    std::string sTestoBanca;
    if (!LeggiFileIntero(percorsoBanca, sTestoBanca, sCausa)) {
        throw ErroreSessione(
            QStringLiteral("Impossibile leggere la banca dati \"%1\" (%2): %3.")
                .arg(sNomeBanca, QDir::toNativeSeparators(QFile::decodeName(percorsoBanca.c_str())),
                     QString::fromLocal8Bit(sCausa)));
    }

    cDocumento oDocumento;
    oDocumento.LoadFromBytes(sTestoBanca);
    m_nNumRisposte = oDocumento.NumRisposte();
    m_oQuesiti->SetRispostePerQuesito(m_nNumRisposte);
    try {
        for (const std::int32_t nCodice : codici) {
            QuesitoPtr oQuesito = oDocumento.Quesiti()->ItemByCodice(nCodice);
            if (!oQuesito) {
                throw ErroreSessione(QStringLiteral("Il quesito n. %1 del test da stampare non si "
                                                    "trova nella banca dati \"%2\".")
                                         .arg(nCodice)
                                         .arg(sNomeBanca));
            }
            if (m_oQuesiti->ItemByCodice(nCodice)) {
                throw ErroreSessione(
                    QStringLiteral("Il quesito n. %1 compare due volte nel test da stampare.")
                        .arg(nCodice));
            }
            m_oQuesiti->AddObject(std::move(oQuesito));
        }
    } catch (...) {
        m_oQuesiti->Clear();
        throw;
    }
    if (bShuffle) {
        m_oQuesiti->ShuffleAnswers();
    }
}
