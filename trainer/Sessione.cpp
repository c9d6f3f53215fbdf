/*
 * Connects session files with the shared test state in ModGlobal. Saving builds the file text from
 * oQuesitiTest and the settings line and writes it atomically. Loading reads the whole file, lets
 * RiprendiSessione parse it and rebuild its question pool through the test builder, then copies
 * the result into the shared globals. Expected failures are reported by the local Carica itself;
 * unexpected ones come back as text, so CaricaSessione shows one "Errore inaspettato" message.
 */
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

#include <string>
#include <string_view>

using namespace ModGlobal;

namespace {

void Avvisa(QWidget* pGenitore, const QString& sTesto, eIcona icona) {
    Piattaforma().MsgBox(pGenitore, sTesto, eBottoni::OK, icona, QStringLiteral("Attenzione!"));
}

// The file's test into the shared state: its choices, its questions (taken
// from the builder's pool for those choices), where it resumes and a running
// exam's state. An unexpected failure comes back as its description.
bool Carica(const std::string& sDati, QWidget* pGenitore,
            const std::function<void()>& fnAggiornaNomeArgomento, std::string& sErrore) {
    // A session belongs here when its bank name, converted from CP1252, equals either the bank
    // file or the competition file in use.
    const auto fnBanca = [](std::string_view sBanca) {
        const QString s = DaCp1252(sBanca);
        return s == sFileBanca || s == sFileConcorso;
    };
    // Sets the session's choices and rebuilds the test from them, so the pool matches what the
    // session was built from. This changes the shared choices and oQuesitiTest before the outcome
    // of the load is known.
    const auto fnPool = [&fnAggiornaNomeArgomento](const ScelteTest& scelte) {
        ModFunzioni::ImpostaScelte(scelte);
        if (fnAggiornaNomeArgomento) {
            fnAggiornaNomeArgomento();
        }
        ModFunzioni::CostruisciTest(true);
        return oQuesitiTest;
    };
    RipresaSessione r = RiprendiSessione(sDati, ModFunzioni::ScelteCorrenti(), fnBanca, fnPool);
    switch (r.Esito) {
    case RipresaSessione::eEsito::NonSessione:
        Avvisa(
            pGenitore,
            QStringLiteral("Il file selezionato non è una sessione creata con questo programma!"),
            eIcona::Errore);
        return false;
    case RipresaSessione::eEsito::AltraBanca:
        Avvisa(pGenitore,
               QStringLiteral("Il file selezionato non è relativo alla lingua straniera "
                              "selezionata."),
               eIcona::Avviso);
        return false;
    case RipresaSessione::eEsito::Errore:
        // A default text is filled in so CaricaSessione, which treats an empty sErrore as already
        // reported, still shows a message.
        sErrore = r.sErrore.empty() ? std::string("errore sconosciuto") : r.sErrore;
        return false;
    case RipresaSessione::eEsito::NessunQuesito:
    // A session with no questions goes on to the same copy, and the count check below then warns
    // the user.
    case RipresaSessione::eEsito::Ripresa:
        break;
    }
    // The session's own choices are set again after the pool was built, followed by the resume
    // position, the correct-answer count, the questions and any exam state.
    ModFunzioni::ImpostaScelte(r.scelte);
    nRipresa = r.nRipresa;
    nRipresaEsatte = r.nRipresaEsatte;
    oQuesitiTest = r.oQuesiti;
    // Empty when the session holds no running exam.
    oProva = r.prova ? std::make_shared<StatoProva>(std::move(*r.prova)) : nullptr;
    if (oQuesitiTest->Count() == 0) {
        Avvisa(pGenitore, QStringLiteral("Nessun quesito trovato per i filtri impostati!"),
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
    // With no test built, an empty question set is written, so the file still carries the settings
    // line.
    return ::TestoSessione(oQuesitiTest ? *oQuesitiTest : cQuesiti(),
                           ACp1252(ModFunzioni::RigaImpostazioni()), nPosizione);
}

bool RegistraSessione(const QString& sPercorso, std::int32_t nPosizione) {
    return RegistraSessione(sPercorso, TestoSessione(nPosizione));
}

bool RegistraSessione(const QString& sPercorso, const std::string& sTesto) {
    std::string sErrore;
    // encodeName turns the path into the local 8-bit file name that the std::string file functions
    // take.
    if (ScriviFileAtomico(QFile::encodeName(sPercorso).toStdString(), sTesto, sErrore)) {
        return true;
    }
    AvvisaRegistrazioneFallita(QString::fromLocal8Bit(sErrore.c_str()));
    return false;
}

void AvvisaRegistrazioneFallita(const QString& sMotivo) {
    // No parent widget is passed in, so the message attaches to the active window.
    Piattaforma().MsgBox(QApplication::activeWindow(),
                         QStringLiteral("Errore inaspettato nella registrazione della sessione: ") +
                             sMotivo + QLatin1Char('.'),
                         eBottoni::OK, eIcona::Errore, QStringLiteral("Quivaronet"));
}

bool CaricaSessione(const QString& sPercorso, QWidget* pGenitore,
                    const std::function<void()>& fnAggiornaNomeArgomento) {
    std::string sDati;
    std::string sErrore;
    if (LeggiFileIntero(QFile::encodeName(sPercorso).toStdString(), sDati, sErrore)) {
        // Exceptions from parsing or from building the test are caught here and turned into the
        // unexpected-error message.
        try {
            if (Carica(sDati, pGenitore, fnAggiornaNomeArgomento, sErrore)) {
                return true;
            }
        } catch (const std::exception& e) {
            sErrore = e.what();
        } catch (...) {
            sErrore = "errore sconosciuto";
        }
        // An empty sErrore after a false return means Carica has already shown its own warning. A
        // failed read skips this and goes straight to the message below.
        if (sErrore.empty()) {
            return false; // already told
        }
    }
    Piattaforma().MsgBox(pGenitore,
                         QStringLiteral("Errore inaspettato nel caricamento della sessione: ") +
                             QString::fromUtf8(sErrore.c_str()) + QLatin1Char('.'),
                         eBottoni::OK, eIcona::Errore, QStringLiteral("Quivaronet"));
    return false;
}
