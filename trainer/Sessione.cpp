#include "Sessione.h"

#include "LetturaFile.h"
#include "ModFunzioni.h"
#include "ModGlobal.h"
#include "Piattaforma.h"
#include "ScritturaAtomica.h"
#include "SessioneTest.h"
#include "Testo.h"

#include <QApplication>
#include <QFile>

#include <stdexcept>
#include <string>

using namespace ModGlobal;

namespace {

std::string LeggiFile(const QString& sPercorso) {
    std::string sDati;
    std::string sCausa;
    if (!LeggiFileIntero(QFile::encodeName(sPercorso).toStdString(), sDati, sCausa)) {
        throw std::runtime_error(sCausa);
    }
    return sDati;
}

bool BancaDelConcorso(std::string_view sBanca) {
    const QString s = DaCp1252(sBanca);
    return s == sFileBanca || s == sFileConcorso;
}

void Avviso(QWidget* pGenitore, const QString& sTesto, eIcona icona) {
    Piattaforma().MsgBox(pGenitore, sTesto, eBottoni::OK, icona, QStringLiteral("Attenzione!"));
}

bool Carica(const QString& sPercorso, QWidget* pGenitore,
            const std::function<void()>& fnAggiornaNomeArgomento) {
    const std::string sDati = LeggiFile(sPercorso);
    // The pool is built with the file's choices in the shared state.
    const auto Pool = [&](const ScelteTest& s) {
        nArgomento = s.nArgomento;
        if (fnAggiornaNomeArgomento) {
            fnAggiornaNomeArgomento();
        }
        nOrdine = s.nOrdine;
        nNumeroQuesiti = s.nNumeroQuesiti;
        bNonMischiare = s.bNonMischiare;
        bRegistraErrate = s.bRegistraErrate;
        nOre = s.nOre;
        nMinuti = s.nMinuti;
        ModFunzioni::CostruisciTest(true);
        return oQuesitiTest ? oQuesitiTest : std::make_shared<cQuesiti>();
    };
    const RipresaSessione r = RiprendiSessione(sDati, {}, BancaDelConcorso, Pool);
    switch (r.Esito) {
    case RipresaSessione::eEsito::Ripresa:
        break;
    case RipresaSessione::eEsito::NonSessione:
        Avviso(
            pGenitore,
            QStringLiteral("Il file selezionato non è una sessione creata con questo programma!"),
            eIcona::Errore);
        return false;
    case RipresaSessione::eEsito::AltraBanca:
        Avviso(pGenitore,
               QStringLiteral("Il file selezionato non è relativo alla lingua straniera "
                              "selezionata."),
               eIcona::Avviso);
        return false;
    case RipresaSessione::eEsito::Errore:
        throw std::runtime_error(r.sErrore);
    case RipresaSessione::eEsito::NessunQuesito:
        break;
    }
    nRipresa = r.nRipresa;
    nRipresaEsatte = r.nRipresaEsatte;
    oQuesitiTest = r.oQuesiti;
    if (r.Esito == RipresaSessione::eEsito::NessunQuesito) {
        Avviso(pGenitore, QStringLiteral("Nessun quesito trovato per i filtri impostati!"),
               eIcona::Avviso);
        return false;
    }
    return true;
}

} // namespace

RichiestaFile DialogoSessione() {
    RichiestaFile r;
    r.sFiltro = QStringLiteral("Test in sospeso (*.test)");
    r.sEstensione = QStringLiteral("test");
    return r;
}

std::string TestoSessione(std::int32_t nPosizione) {
    return ::TestoSessione(oQuesitiTest ? *oQuesitiTest : cQuesiti(),
                           ACp1252(ModFunzioni::RigaImpostazioni()), nPosizione);
}

bool RegistraSessione(const QString& sPercorso, std::int32_t nPosizione) {
    const std::string sTesto = TestoSessione(nPosizione);
    std::string sErrore;
    if (ScriviFileAtomico(QFile::encodeName(sPercorso).toStdString(), sTesto, sErrore)) {
        return true;
    }
    AvvisaRegistrazioneFallita(QString::fromLocal8Bit(sErrore.c_str()));
    return false;
}

void AvvisaRegistrazioneFallita(const QString& sMotivo) {
    Piattaforma().MsgBox(QApplication::activeWindow(),
                         QStringLiteral("Errore inaspettato nella registrazione della sessione: ") +
                             sMotivo + QLatin1Char('.'),
                         eBottoni::OK, eIcona::Errore, QStringLiteral("Quivaronet"));
}

bool CaricaSessione(const QString& sPercorso, QWidget* pGenitore,
                    const std::function<void()>& fnAggiornaNomeArgomento) {
    QString sDescrizione;
    try {
        return Carica(sPercorso, pGenitore, fnAggiornaNomeArgomento);
    } catch (const std::exception& e) {
        sDescrizione = QString::fromUtf8(e.what());
    } catch (...) {
        sDescrizione = QStringLiteral("errore sconosciuto");
    }
    Piattaforma().MsgBox(pGenitore,
                         QStringLiteral("Errore inaspettato nel caricamento della sessione: ") +
                             sDescrizione + QLatin1Char('.'),
                         eBottoni::OK, eIcona::Errore, QStringLiteral("Quivaronet"));
    return false;
}
