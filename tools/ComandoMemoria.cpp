// memoria: what the candidate remembers of each question, from the activity
// log and the FSRS-6 memory model. Modes: the states as CSV (the default),
// the test the order "Ripasso (memoria)" would build with today's plan
// (--piano), the trainer's "Memoria" view per topic as its "Esporta CSV..."
// writes it (--argomenti), the candidate's own parameters fitted on the log
// (--adatta). Every mode reads the bank, the parameters and the log the same
// way; a new mode adds its flag to LeggiRichiesta and its branch at the end.
#include "Comandi.h"
#include "Cp1252.h"
#include "CsvAndamento.h"
#include "CsvMemoria.h"
#include "FileParametriFsrs.h"
#include "FileTesto.h"
#include "MemoriaArgomenti.h"
#include "MemoriaLog.h"
#include "Numeri.h"
#include "PianoRipasso.h"
#include "SelezioneRipasso.h"
#include "cDocumento.h"

#include <cstdio>
#include <optional>

namespace {

constexpr const char* kUsoMemoria =
    "argomenti non validi (uso: quivaro-bank memoria BANCA LOG [--oggi AAAA-MM-GG] "
    "[--parametri FILE] [--piano [--esame AAAA-MM-GG] [--argomento N] [--numero N] | "
    "--argomenti [--esame AAAA-MM-GG]] | --adatta)";

enum class eModo { Stati, Piano, Argomenti, Adatta };

struct Richiesta {
    std::string sBanca;
    std::string sLog;
    eModo modo = eModo::Stati;
    std::optional<std::int32_t> nOggi;  // NumeroGiorno; today's local date when absent
    std::string sParametri;             // empty: the default parameters
    std::optional<std::int32_t> nEsame; // NumeroGiorno; --piano and --argomenti
    // --piano only.
    std::int32_t nArgomento = 0; // 0 = all topics, else its 1-based place
    std::int32_t nNumero = 0;    // 0 = all the topic's questions
    bool bSoloPiano = false;     // an option that needs --piano was given
};

// A value after option args[i], read by fnLeggi; false when missing or wrong.
template <class Fn> bool Valore(const Argomenti& args, std::size_t& i, Fn&& fnLeggi) {
    return i + 1 < args.size() && fnLeggi(args[++i]);
}

std::optional<Richiesta> LeggiRichiesta(const Argomenti& args) {
    Richiesta r;
    std::vector<std::string> posizionali;
    const auto Data = [](std::optional<std::int32_t>& nGiorno) {
        return [&nGiorno](const std::string& s) {
            const std::optional<DataOra> d = LeggiDataIso(s);
            if (!d || nGiorno) {
                return false;
            }
            nGiorno = NumeroGiorno(*d);
            return true;
        };
    };
    const auto Intero = [](std::int32_t& n) {
        return [&n](const std::string& s) { return LeggiIntero(s, n) && n >= 0; };
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool bValido = true;
        if (a == "--oggi") {
            bValido = Valore(args, i, Data(r.nOggi));
        } else if (a == "--parametri") {
            bValido = r.sParametri.empty() && Valore(args, i, [&r](const std::string& s) {
                          r.sParametri = s;
                          return !s.empty();
                      });
        } else if (a == "--piano" || a == "--argomenti" || a == "--adatta") {
            bValido = r.modo == eModo::Stati;
            r.modo = a == "--piano"       ? eModo::Piano
                     : a == "--argomenti" ? eModo::Argomenti
                                          : eModo::Adatta;
        } else if (a == "--esame") {
            bValido = Valore(args, i, Data(r.nEsame));
        } else if (a == "--argomento") {
            bValido = Valore(args, i, Intero(r.nArgomento));
            r.bSoloPiano = true;
        } else if (a == "--numero") {
            bValido = Valore(args, i, Intero(r.nNumero));
            r.bSoloPiano = true;
        } else if (a.starts_with("--")) {
            bValido = false;
        } else {
            posizionali.push_back(a);
        }
        if (!bValido) {
            return std::nullopt;
        }
    }
    // The fit reads the log alone: today and given parameters play no part.
    const bool bAdattaConAltro = r.modo == eModo::Adatta && (r.nOggi || !r.sParametri.empty());
    const bool bEsameFuoriModo = r.nEsame && r.modo != eModo::Piano && r.modo != eModo::Argomenti;
    if (posizionali.size() != 2 || (r.bSoloPiano && r.modo != eModo::Piano) || bAdattaConAltro ||
        bEsameFuoriModo) {
        return std::nullopt;
    }
    r.sBanca = posizionali[0];
    r.sLog = posizionali[1];
    return r;
}

// The questions the order chooses from: the topic's (all topics for 0) that
// are not annulled, in bank order; nothing when the bank has no such topic.
QuesitiPtr QuesitiDelPiano(const cDocumento& banca, std::int32_t nArgomento) {
    QuesitiPtr quesiti = banca.Quesiti();
    if (nArgomento > 0) {
        const ArgomentoPtr argomento = banca.Argomenti()->SafeItem(nArgomento);
        if (!argomento) {
            return nullptr;
        }
        quesiti = quesiti->FilterByArgomento(argomento);
    }
    return quesiti->EliminaQuesitiAnnullati();
}

// The codes of the test in test order, one per line; the plan line after them
// on standard error.
int StampaPiano(const Richiesta& r, const cQuesiti& quesiti, const cMemoriaLog& memoria,
                std::int32_t nOggi) {
    std::string sCodici;
    for (const std::int32_t n :
         SelezionaRipasso(quesiti, memoria, nOggi, r.nEsame, static_cast<std::size_t>(r.nNumero))) {
        sCodici += Decimale(n) + "\n";
    }
    if (const int nUscita = ScriviUscita(sCodici); nUscita != kUscitaOk) {
        return nUscita;
    }
    const PianoRipasso piano = CalcolaPiano(quesiti, memoria, nOggi, r.nEsame);
    std::fprintf(stderr, "%s\n", Cp1252ToUtf8(piano.sTesto).c_str());
    return kUscitaOk;
}

} // namespace

int ComandoMemoria(const Argomenti& args) {
    const std::optional<Richiesta> r = LeggiRichiesta(args);
    if (!r) {
        return Errore(kUsoMemoria);
    }
    std::string sErrore;
    cDocumento banca;
    if (!CaricaBancaDati(r->sBanca, banca, sErrore)) {
        return Errore(sErrore);
    }

    QuesitiPtr quesitiPiano;
    if (r->modo == eModo::Piano) {
        quesitiPiano = QuesitiDelPiano(banca, r->nArgomento);
        if (!quesitiPiano) {
            return Errore("la banca non ha l'argomento " + Decimale(r->nArgomento));
        }
    }

    ParametriFsrs parametri = kParametriFsrsPredefiniti;
    if (!r->sParametri.empty()) {
        const auto letti = LeggiFileParametriFsrs(r->sParametri, sErrore);
        if (!letti) {
            return Errore(sErrore.starts_with("riga ")
                              ? "file dei parametri '" + r->sParametri + "', " + sErrore
                              : sErrore);
        }
        parametri = *letti;
    }

    cMemoriaLog memoria(banca, parametri);
    if (r->modo == eModo::Adatta) {
        // The fit reads the answers itself: no replay needed.
        return StampaAdattamento(memoria, r->sLog);
    }
    const EsitoLettura esito = RipercorriLog(r->sLog, memoria);
    if (!esito.bAperto) {
        return Errore("impossibile leggere il log '" + r->sLog + "'");
    }
    AvvisaRigheIlleggibili(esito.nIlleggibili);
    const std::int32_t nOggi = r->nOggi.value_or(GiornoDiOggi());

    if (r->modo == eModo::Piano) {
        return StampaPiano(*r, *quesitiPiano, memoria, nOggi);
    }
    if (r->modo == eModo::Argomenti) {
        return ScriviUscita(
            CsvMemoriaArgomenti(MemoriaPerArgomento(banca, memoria, nOggi, r->nEsame)));
    }
    return ScriviUscita(CsvMemoria(banca, memoria, nOggi));
}
