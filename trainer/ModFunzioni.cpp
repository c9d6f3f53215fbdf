#include "ModFunzioni.h"

#include "CartellaDati.h"
#include "Conversioni.h"
#include "DataEsame.h"
#include "MemoriaCandidato.h"
#include "ModGlobal.h"
#include "Ordini.h"
#include "Piattaforma.h"
#include "ScritturaAtomica.h"
#include "SelezioneRipasso.h"
#include "Testo.h"
#include "cEsaSorter.h"
#include "cMISorter.h"

#include <QApplication>
#include <QFile>

#include <filesystem>

namespace fs = std::filesystem;
using namespace ModGlobal;

namespace {

std::string NomeBanca() {
    return sFileBanca.toStdString();
}

// A warning that the run shows the first time only: bDetto is the caller's
// own flag.
void AvvisoUnaVolta(bool& bDetto, const QString& sTesto) {
    if (bDetto) {
        return;
    }
    bDetto = true;
    Piattaforma().MsgBox(QApplication::activeWindow(), sTesto, eBottoni::OK, eIcona::Avviso,
                         QStringLiteral("Attenzione!"));
}

// Said once per run: the bank's statistics file cannot be opened where it
// belongs (beside the bank, or in the user's data folder when the bank's
// folder is read-only), so every record reads as zero and the orders built
// on them come out random.
void AvvisaStatisticheNonSalvabili() {
    static bool bDetto = false;
    const fs::path cartella = CartellaRegistri(NomeBanca());
    const QString sDove = cartella == CartellaDatiUtente()
                              ? QStringLiteral("nella cartella dei dati personali")
                              : QStringLiteral("nella cartella del programma");
    AvvisoUnaVolta(bDetto, QStringLiteral("Impossibile registrare le statistiche ") + sDove +
                               QStringLiteral(":\r\n") + QFile::decodeName(cartella.c_str()) +
                               QStringLiteral("\r\n\r\nI test funzionano ugualmente, ma le "
                                              "risposte date non verranno conteggiate.\r\n"
                                              "Le sequenze basate sulle statistiche saranno "
                                              "casuali."));
}

QuesitiPtr OrdinaPerStatistiche(const cQuesiti& oQuesiti, bool bPrimaErrate, bool bSoloErrate) {
    cMISorter oSorter;
    oSorter.RecordBase = oRecordBase.get();
    oSorter.PrimaErrate = bPrimaErrate;
    oSorter.SoloErrate = bSoloErrate;
    return oQuesiti.GetRandomized(&oSorter);
}

QuesitiPtr DallaGazzetta(const QuesitiPtr& oQuesiti) {
    if (nNumeroIniziale <= 1) {
        return oQuesiti->EliminaQuesitiAnnullati();
    }
    if (nArgomento > 0) {
        std::int32_t nPrimo = 0;
        std::int32_t nUltimo = 0;
        oDocumento->GetRangePerArgomento(oDocumento->Argomenti()->Item(nArgomento), nPrimo,
                                         nUltimo);
        if (nNumeroIniziale < nPrimo) {
            nNumeroIniziale =
                static_cast<std::int32_t>(static_cast<std::int64_t>(nNumeroIniziale) + nPrimo - 1);
        }
    }
    return oQuesiti->GetRangeGazzetta(nNumeroIniziale, 0);
}

QuesitiPtr SimulazioneEsame(const QuesitiPtr& oQuesiti) {
    // The final shuffle leaves annulled questions out, so a row that drew
    // them would fall short of its count: draw from the usable ones only.
    const QuesitiPtr oUtilizzabili = oQuesiti->EliminaQuesitiAnnullati();
    auto oScelti = std::make_shared<cQuesiti>();
    for (const SetEsamePtr& oRiga : colPianoEsame) {
        cEsaSorter oSorter;
        oSorter.SetEsame = oRiga;
        const QuesitiPtr oEstratti = oUtilizzabili->GetRandomized(&oSorter);
        std::int32_t nPresi = 0;
        for (const QuesitoPtr& q : *oEstratti) {
            if (nPresi >= oRiga->NumeroDomande) {
                break;
            }
            if (!oScelti->ItemByCodice(q->Codice)) { // drawn by an earlier row
                oScelti->AddObject(q);
                ++nPresi;
            }
        }
    }
    return oScelti->GetRandomized();
}

// The questions the candidate most needs today, by the memory model.
QuesitiPtr Ripasso(const QuesitiPtr& oQuesiti) {
    const QuesitiPtr oUtilizzabili = oQuesiti->EliminaQuesitiAnnullati();
    ParametriCandidato parametri;
    const auto memoria = MemoriaAggiornata(*oDocumento, NomeBanca(), parametri);
    auto oScelti = std::make_shared<cQuesiti>();
    for (const std::int32_t nCodice :
         SelezionaRipasso(*oUtilizzabili, *memoria, GiornoDiOggi(), nGiornoEsame,
                          static_cast<std::size_t>(std::max(nNumeroQuesiti, 0)))) {
        oScelti->AddObject(oUtilizzabili->ItemByCodice(nCodice));
    }
    return oScelti;
}

void Costruisci(bool bPoolRipresa) {
    oDocumento = std::make_shared<cDocumento>();
    oDocumento->LoadFromText(PercorsoBanca(NomeBanca()));
    ModFunzioni::ApriStatistiche();
    if (!bNonMischiare) {
        oDocumento->Quesiti()->ShuffleAnswers();
    }
    oQuesitiTest = oDocumento->Quesiti();
    if (nOrdine != kOrdineSimulazioneEsame && nArgomento > 0) {
        oQuesitiTest = oQuesitiTest->FilterByArgomento(oDocumento->Argomenti()->Item(nArgomento));
    }
    switch (nOrdine) {
    case kOrdineCasuale:
        oQuesitiTest = oQuesitiTest->GetRandomized();
        break;
    case kOrdinePrimaErrate:
        oQuesitiTest = OrdinaPerStatistiche(*oQuesitiTest, true, false);
        break;
    case kOrdinePrimaMenoProposti:
        oQuesitiTest = OrdinaPerStatistiche(*oQuesitiTest, false, false);
        break;
    case kOrdineGazzetta:
        oQuesitiTest = DallaGazzetta(oQuesitiTest);
        break;
    case kOrdineSoloErrate:
        oQuesitiTest = OrdinaPerStatistiche(*oQuesitiTest, true, true);
        break;
    case kOrdineSimulazioneEsame:
        oQuesitiTest =
            bPoolRipresa ? oQuesitiTest->GetRandomized() : SimulazioneEsame(oQuesitiTest);
        break;
    case kOrdineRipasso:
        oQuesitiTest = bPoolRipresa ? oQuesitiTest->GetRandomized() : Ripasso(oQuesitiTest);
        break;
    default: // no order chosen: bank order
        break;
    }
    if (nNumeroQuesiti > 0) {
        oQuesitiTest = oQuesitiTest->GetFirstN(nNumeroQuesiti);
    }
    for (const QuesitoPtr& q : *oQuesitiTest) {
        q->RispostaData = 0;
    }
}

} // namespace

namespace ModFunzioni {

void AggiungiConcorso(const QString& sCodice, const QString& sDescrizione, const QString& sNomeFile,
                      const QString& sURL, std::int64_t nDimensione) {
    colConcorsi.push_back({sCodice.toStdString(), sDescrizione.toStdString(),
                           sNomeFile.toStdString(), sURL.toStdString(), nDimensione});
}

void AzzeraPianoEsame() {
    colPianoEsame.clear();
    nOreEsame = 0;
    nMinutiEsame = 0;
}

void ImpostaTempoEsame(std::int32_t nOre, std::int32_t nMinuti) {
    nOreEsame = nOre;
    nMinutiEsame = nMinuti;
}

void AggiungiSetEsame(std::int32_t nIDArgomento, std::int32_t nDifficolta,
                      std::int32_t nNumeroDomande) {
    auto oRiga = std::make_shared<cSetEsame>();
    oRiga->IDArgomento = nIDArgomento;
    oRiga->Difficolta = nDifficolta;
    oRiga->NumeroDomande = nNumeroDomande;
    colPianoEsame.push_back(std::move(oRiga));
}

void CostruisciTest(bool bPoolRipresa) {
    try {
        Costruisci(bPoolRipresa);
    } catch (...) {
        // an unreadable statistics file, a failing orderer...: no test
        oQuesitiTest = std::make_shared<cQuesiti>();
    }
}

void ApriStatistiche() {
    oRecordBase = std::make_shared<cRecordBase>();
    PreparaCartellaRegistri(NomeBanca());
    const fs::path percorso = PercorsoStatistiche(NomeBanca());
    std::error_code ec;
    if (!fs::exists(percorso, ec) && oDocumento) {
        oDocumento->InitializeRecordBase(percorso);
    }
    if (!oRecordBase->OpenExisting(percorso.string())) {
        AvvisaStatisticheNonSalvabili();
    }
}

void AvvisaStatisticheNonScritte(const QString& sMotivo) {
    static bool bDetto = false;
    AvvisoUnaVolta(bDetto,
                   QStringLiteral("Impossibile registrare una risposta nelle statistiche: ") +
                       sMotivo +
                       QStringLiteral(".\r\n\r\nIl test prosegue normalmente, ma le "
                                      "risposte che non si possono registrare non "
                                      "verranno conteggiate."));
}

void AvvisaTestInterrottoNonSalvabile(const QString& sMotivo) {
    static bool bDetto = false;
    AvvisoUnaVolta(bDetto, QStringLiteral("Impossibile conservare il test in corso: ") + sMotivo +
                               QStringLiteral(".\r\n\r\nIl test prosegue normalmente, ma se il "
                                              "programma si chiude prima della fine non potrà "
                                              "essere ripreso."));
}

void AvvisaStatisticheOccupate() {
    static bool bDetto = false;
    AvvisoUnaVolta(bDetto, QStringLiteral("Le statistiche di un quesito sono rimaste occupate da "
                                          "un'altra finestra del programma, e una risposta non è "
                                          "stata conteggiata.\r\n\r\nIl test prosegue "
                                          "normalmente."));
}

QString RigaImpostazioni() {
    const QStringList campi = {
        DataOraCorrente(),
        QString::number(nArgomento),
        sFileBanca,
        QString::number(nOrdine),
        QString::number(nNumeroQuesiti),
        TestoBooleano(bNonMischiare),
        TestoBooleano(bRegistraErrate),
        QString::number(nOre),
        QString::number(nMinuti),
        QString::number(nNumeroIniziale),
    };
    return campi.join(QLatin1Char('|'));
}

fs::path PercorsoBancaInUso() {
    return PercorsoBanca(NomeBanca());
}

fs::path PercorsoLogBanca() {
    return PercorsoLog(NomeBanca());
}

void ScriviLog(const QString& sRiga) {
    try {
        PreparaCartellaRegistri(NomeBanca());
        std::string sErrore;
        AggiungiAFile(PercorsoLogBanca(), ACp1252(sRiga) + "\r\n", sErrore);
    } catch (...) {
        // the activity log never reports a failure
    }
}

} // namespace ModFunzioni
