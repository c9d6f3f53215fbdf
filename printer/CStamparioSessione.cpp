// The wizard's reading of a test session file: the header, the bank named on
// the settings line and the question codes.
#include "CStampario.h"

#include "CartellaDati.h"
#include "FileSessione.h"
#include "LetturaFile.h"
#include "StampaTest.h"
#include "Testo.h"
#include "cDocumento.h"

#include <QDir>
#include <QFile>

#include <string_view>

void CStampario::CaricaQuesitiDaSessione(const QString& sNomeFile, bool bShuffle) {
    // Resetting comes first: on every throw below, Quesiti is left empty and the answer count back
    // at 4.
    m_oQuesiti->Clear();
    m_sBanca.clear();
    m_nNumRisposte = 4;
    m_oQuesiti->SetRispostePerQuesito(m_nNumRisposte);

    // The path appears in messages with the platform's own separators.
    const QString sMostrato = QDir::toNativeSeparators(sNomeFile);
    std::string sDati;
    std::string sCausa;
    if (!LeggiFileIntero(QFile::encodeName(sNomeFile).toStdString(), sDati, sCausa)) {
        throw ErroreSessione(QStringLiteral("Impossibile leggere il test da stampare \"%1\": %2.")
                                 .arg(sMostrato, QString::fromLocal8Bit(sCausa)));
    }
    using E = TestDaStampare::eErrore;
    const TestDaStampare t = LeggiTestDaStampare(sDati);
    // Set before the error check so the BancaNonValida message can quote it. It stays set when an
    // error is thrown.
    m_sBanca = DaCp1252(t.sBanca);
    switch (t.Errore) {
    case E::Nessuno:
        break;
    case E::NonSessione:
        throw ErroreSessione(QStringLiteral("Il file \"%1\" non è un test da stampare: la prima "
                                            "riga non è \"%2\".")
                                 .arg(sMostrato, QString::fromLatin1(kIntestazioneSessione)));
    case E::SenzaQuesiti:
        throw ErroreSessione(
            QStringLiteral("Il test da stampare \"%1\" è incompleto: mancano le righe dei quesiti.")
                .arg(sMostrato));
    case E::RigaTroncata:
        throw ErroreSessione(QStringLiteral("Il test da stampare \"%1\" è incompleto: la riga dei "
                                            "quesiti è troncata (non termina con \";\").")
                                 .arg(sMostrato));
    case E::CodiceNonValido: {
        // A bad code is quoted up to 30 bytes, with "..." added when it is longer. A 45-byte entry
        // shows its first 30 bytes followed by "...".
        constexpr std::size_t kMostrati = 30;
        const std::string_view sVoce = t.sDettaglio;
        const QString sCitato = DaCp1252(sVoce.substr(0, kMostrati)) +
                                (sVoce.size() > kMostrati ? QStringLiteral("...") : QString());
        throw ErroreSessione(QStringLiteral("Il test da stampare \"%1\" contiene \"%2\" tra i "
                                            "quesiti, che non è un numero di quesito (un intero "
                                            "da 1 a 2147483647).")
                                 .arg(sMostrato, sCitato));
    }
    case E::SenzaBanca:
        throw ErroreSessione(
            QStringLiteral("Il test da stampare \"%1\" non indica la banca dati dei quesiti.")
                .arg(sMostrato));
    case E::BancaNonValida:
        throw ErroreSessione(QStringLiteral("Il test da stampare indica come banca dati \"%1\", "
                                            "che non è il nome di un file della cartella del "
                                            "programma.")
                                 .arg(m_sBanca));
    }
    const QString& sNomeBanca = m_sBanca;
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
    // The bank's own answer count replaces the default 4 before the questions are taken, so the
    // list and the layouts use it.
    m_nNumRisposte = oDocumento.NumRisposte();
    m_oQuesiti->SetRispostePerQuesito(m_nNumRisposte);
    // The codes are looked up in session order. On failure, oQuesiti is null and nCodiceErrato
    // names the code, with bDoppio telling a duplicate apart from a code missing from the bank.
    QuesitiStampa presi = PrendiQuesitiDaStampare(oDocumento, t.codici, bShuffle);
    if (!presi.oQuesiti) {
        if (presi.bDoppio) {
            throw ErroreSessione(
                QStringLiteral("Il quesito n. %1 compare due volte nel test da stampare.")
                    .arg(presi.nCodiceErrato));
        }
        throw ErroreSessione(QStringLiteral("Il quesito n. %1 del test da stampare non si "
                                            "trova nella banca dati \"%2\".")
                                 .arg(presi.nCodiceErrato)
                                 .arg(sNomeBanca));
    }
    // The loaded list replaces the cleared one only when every code was found.
    m_oQuesiti = std::move(presi.oQuesiti);
}
