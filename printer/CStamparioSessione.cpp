// The wizard's reading of a test session file: the header, the bank named on
// the settings line and the question codes.
#include "CStampario.h"

#include "Numeri.h"
#include "ProgramFolder.h"
#include "Testo.h"
#include "cDocumento.h"

#include <QDir>
#include <QFile>

#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kIntestazione = "quivaronet ATA3 SaveFile";

// Lines ended by CR LF or by LF alone.
std::vector<std::string_view> Righe(std::string_view sTesto) {
    std::vector<std::string_view> righe;
    while (!sTesto.empty()) {
        const std::size_t nFine = sTesto.find('\n');
        std::string_view sRiga = sTesto.substr(0, nFine);
        if (!sRiga.empty() && sRiga.back() == '\r') {
            sRiga.remove_suffix(1);
        }
        righe.push_back(sRiga);
        if (nFine == std::string_view::npos) {
            break;
        }
        sTesto.remove_prefix(nFine + 1);
    }
    return righe;
}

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

// A bank is always a file of the program folder: a plain name, never a path.
bool NomeSemplice(std::string_view sNome) {
    return !sNome.empty() && sNome != "." && sNome != ".." &&
           sNome.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

QByteArray LeggiTutto(const QString& sPercorso, QString& sErrore) {
    QFile file(sPercorso);
    if (!file.open(QIODevice::ReadOnly)) {
        sErrore = file.errorString();
        return {};
    }
    QByteArray dati = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        sErrore = file.errorString();
        return {};
    }
    return dati;
}

} // namespace

void CStampario::CaricaQuesitiDaSessione(const QString& sNomeFile, bool bShuffle) {
    m_oQuesiti->Clear();
    m_sBanca.clear();
    m_nNumRisposte = 4;
    m_oQuesiti->SetRispostePerQuesito(m_nNumRisposte);

    const QString sMostrato = QDir::toNativeSeparators(sNomeFile);
    QString sErrore;
    const QByteArray dati = LeggiTutto(sNomeFile, sErrore);
    if (!sErrore.isEmpty()) {
        throw ErroreSessione(QStringLiteral("Impossibile leggere il test da stampare \"%1\": %2.")
                                 .arg(sMostrato, sErrore));
    }
    const std::vector<std::string_view> righe =
        Righe(std::string_view(dati.constData(), static_cast<std::size_t>(dati.size())));
    if (righe.empty() || righe[0] != kIntestazione) {
        return;
    }
    if (righe.size() < 4) {
        throw ErroreSessione(
            QStringLiteral("Il test da stampare \"%1\" è incompleto: mancano le righe dei quesiti.")
                .arg(sMostrato));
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
    const QString sCartella = QFile::decodeName(ProgramFolder().c_str());
    const QByteArray banca = LeggiTutto(sCartella + QLatin1Char('/') + sNomeBanca, sErrore);
    if (!sErrore.isEmpty()) {
        throw ErroreSessione(QStringLiteral("Impossibile leggere la banca dati \"%1\" nella "
                                            "cartella del programma (%2): %3.")
                                 .arg(sNomeBanca, QDir::toNativeSeparators(sCartella), sErrore));
    }

    cDocumento oDocumento;
    oDocumento.LoadFromBytes(
        std::string_view(banca.constData(), static_cast<std::size_t>(banca.size())));
    m_nNumRisposte = oDocumento.NumRisposte();
    m_oQuesiti->SetRispostePerQuesito(m_nNumRisposte);
    try {
        for (const std::string_view sCodice : Dividi(righe[3], ';')) {
            std::int32_t nCodice = 0;
            if (sCodice.empty() || !LeggiIntero(sCodice, nCodice)) {
                continue;
            }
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
