/*
 * Implements the trainer's shared routines over the globals of ModGlobal. Costruisci loads the
 * bank afresh, opens its statistics, fills an AmbienteCostruzione and hands it to
 * CostruisciQuesiti; CostruisciTest wraps it so that any exception leaves an empty cQuesiti.
 * ApriStatistiche can create a missing statistics file only when oDocumento is already loaded, so
 * it follows the bank load. Each warning has its own static flag passed to AvvisoUnaVolta, so each
 * one shows at most once per run whatever the others did.
 */
#include "ModFunzioni.h"

#include "CartellaDati.h"
#include "Conversioni.h"
#include "CostruzioneTest.h"
#include "DataEsame.h"
#include "MemoriaCandidato.h"
#include "ModGlobal.h"
#include "Ordini.h"
#include "Piattaforma.h"
#include "ScritturaAtomica.h"
#include "Testo.h"

#include <QApplication>
#include <QFile>

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;
using namespace ModGlobal;

namespace {

// Every path helper below takes the bank's name in this form.
std::string NomeBanca() {
    return sFileBanca.toStdString();
}

// A warning that the run shows the first time only: bDetto is the caller's
// own flag.
void AvvisoUnaVolta(bool& bDetto, const QString& sTesto) {
    if (bDetto) {
        return;
    }
    // The flag is set before the box opens, so the same warning cannot reopen while it is still
    // shown.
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
    // The wording follows where CartellaRegistri resolved: the user's data folder or any other
    // folder.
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

void Costruisci(bool bPoolRipresa) {
    // A new shared document replaces the old one; holders of the previous pointer keep the
    // previous document.
    oDocumento = std::make_shared<cDocumento>();
    oDocumento->LoadFromText(PercorsoBanca(NomeBanca()));
    // Runs after the load because a missing statistics file is created from oDocumento.
    ModFunzioni::ApriStatistiche();
    AmbienteCostruzione ambiente;
    // A raw pointer into oRecordBase, valid while ApriStatistiche does not replace it.
    ambiente.pStatistiche = oRecordBase.get();
    ambiente.pianoEsame = colPianoEsame;
    ambiente.nOggi = GiornoDiOggi();
    // The memory is computed only when the builder calls this, so only then can a refit run and
    // show its wait text; the fitted parameters are dropped.
    ambiente.fnMemoria = [] {
        ParametriCandidato parametri;
        return MemoriaAggiornata(*oDocumento, NomeBanca(), parametri);
    };
    ScelteTest scelte = ModFunzioni::ScelteCorrenti();
    oQuesitiTest = CostruisciQuesiti(*oDocumento, scelte, ambiente, bPoolRipresa);
    // "Originale come da gazzetta" makes the first number relative to the topic.
    nNumeroIniziale = scelte.nNumeroIniziale;
}

} // namespace

namespace ModFunzioni {

void AggiungiConcorso(const QString& sCodice, const QString& sDescrizione, const QString& sNomeFile,
                      const QString& sURL, std::int64_t nDimensione) {
    // The QStrings are stored as std::string through toStdString.
    colConcorsi.push_back({sCodice.toStdString(), sDescrizione.toStdString(),
                           sNomeFile.toStdString(), sURL.toStdString(), nDimensione});
}

ScelteTest ScelteCorrenti() {
    ScelteTest s;
    // The bank's name is converted to Windows-1252 for the core; every other field is copied as it
    // is.
    s.sFileBanca = ACp1252(sFileBanca);
    s.nArgomento = nArgomento;
    s.nOrdine = nOrdine;
    s.nNumeroQuesiti = nNumeroQuesiti;
    s.nNumeroIniziale = nNumeroIniziale;
    s.bNonMischiare = bNonMischiare;
    s.bRegistraErrate = bRegistraErrate;
    s.bMinuscole = bMinuscole;
    s.nOre = nOre;
    s.nMinuti = nMinuti;
    s.nGiornoEsame = nGiornoEsame;
    return s;
}

void ImpostaScelte(const ScelteTest& s) {
    nArgomento = s.nArgomento;
    nOrdine = s.nOrdine;
    nNumeroQuesiti = s.nNumeroQuesiti;
    nNumeroIniziale = s.nNumeroIniziale;
    bNonMischiare = s.bNonMischiare;
    bRegistraErrate = s.bRegistraErrate;
    bMinuscole = s.bMinuscole;
    nOre = s.nOre;
    nMinuti = s.nMinuti;
    nGiornoEsame = s.nGiornoEsame;
}

// The plan and its time are cleared together.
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
    // Each set gets its own object; the plan keeps the order of the calls.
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
    // A new record base replaces the previous one first, so a failed open leaves an unopened
    // record base, not the previous bank's.
    oRecordBase = std::make_shared<cRecordBase>();
    // The result is ignored: a folder that cannot be made shows up as a failed open below.
    PreparaCartellaRegistri(NomeBanca());
    const fs::path percorso = PercorsoStatistiche(NomeBanca());
    std::error_code ec;
    // A failed existence check also reaches the creation; without a loaded document a missing file
    // stays missing and the open fails.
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
    // The core builds the line from the current choices and the local time, in Windows-1252; it is
    // converted back for the caller.
    return DaCp1252(
        ::RigaImpostazioni(ScelteCorrenti(), DataOraLocale(std::chrono::system_clock::now())));
}

fs::path PercorsoBancaInUso() {
    return PercorsoBanca(NomeBanca());
}

fs::path PercorsoLogBanca() {
    return PercorsoLog(NomeBanca());
}

void ScriviLog(const QString& sRiga) {
    try {
        // The folder is prepared on every append, since it may not exist yet; the error text is
        // discarded.
        PreparaCartellaRegistri(NomeBanca());
        std::string sErrore;
        AggiungiAFile(PercorsoLogBanca(), ACp1252(sRiga) + "\r\n", sErrore);
    } catch (...) {
        // the activity log never reports a failure
    }
}

} // namespace ModFunzioni
