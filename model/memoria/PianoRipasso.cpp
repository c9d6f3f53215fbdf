#include "PianoRipasso.h"

#include "Conteggi.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// The plan's draws: fixed, so the line does not change between two looks.
constexpr std::uint32_t kSemePiano = 20260613;
// A small topic is run through its days several times and the shares
// averaged, so that the luck of a few draws does not move its line: about
// this many questions in all, at most kMassimoCorse runs.
constexpr std::size_t kQuesitiSimulati = 4000;
constexpr std::size_t kMassimoCorse = 16;

// One question as the simulation of the days keeps it: its state and the
// terms of the formulas that change only when it is answered.
struct Simulato {
    StatoFsrs Stato;                // clamped, as the formulas take it
    std::int32_t nUltimoGiorno = 0; // of the last answer
    bool bVisto = false;
    bool bUltimaEsatta = false;
    double dLasciato = 0.0;  // R on exam day if left alone
    double dCrescita = 0.0;  // e^w8 (11 - D) S^(-w9), a right answer's growth
    double dLapsus = 0.0;    // w11 D^(-w12) ((S + 1)^w13 - 1), a lapse's stability
    double dTettoLapsus = 0; // S / e^(w17 w18), the most a lapse leaves
};

// What answering a question today would leave, right or wrong: its stability
// and its R on exam day.
struct Esiti {
    double dStabilitaGiusta = 0;
    double dStabilitaSbagliata = 0;
    double dEsameGiusta = 0;
    double dEsameSbagliata = 0;
};

class cSimulazione {
public:
    cSimulazione(const std::vector<QuesitoRipasso>& quesiti, const ContestoRipasso& c)
        : m_c(c), m_m(c.Modello), m_nEsame(*c.nEsame) {
        m_quesiti.reserve(quesiti.size());
        for (const QuesitoRipasso& q : quesiti) {
            Simulato s;
            if (q.bVisto) {
                s.bVisto = true;
                s.nUltimoGiorno = q.nUltimoGiorno;
                s.bUltimaEsatta = q.bUltimaEsatta;
                Imposta(s, q.Stato);
            }
            m_quesiti.push_back(s);
        }
        m_chiavi.resize(m_quesiti.size());
        m_esiti.resize(m_quesiti.size());
    }

    // The days to the exam, each taking the questions the plan of that day
    // lists (those due and the new ones of the day) in the order's order, the
    // answers drawn from R with gen. Returns the mean R on exam day.
    double Corri(std::mt19937& gen) {
        std::uniform_real_distribution<double> caso(0.0, 1.0);
        for (std::int32_t nGiorno = m_c.nOggi; nGiorno < m_nEsame; ++nGiorno) {
            Giorno(nGiorno, [&] { return caso(gen); });
        }
        double dSomma = 0.0;
        for (const Simulato& s : m_quesiti) {
            dSomma += s.bVisto ? RicordoEsame(s) : 0.0;
        }
        return m_quesiti.empty() ? 0.0 : dSomma / static_cast<double>(m_quesiti.size());
    }

private:
    // Each question's key in the order: highest gain first, ties by lowest R
    // today, then bank order (as OrdinaRipasso).
    struct Chiave {
        double dGuadagno;
        double dRicordo;
        std::size_t nPosizione;
        bool operator<(const Chiave& o) const noexcept {
            if (dGuadagno != o.dGuadagno)
                return dGuadagno > o.dGuadagno;
            if (dRicordo != o.dRicordo)
                return dRicordo < o.dRicordo;
            return nPosizione < o.nPosizione;
        }
    };

    double RicordoEsameDopo(double S, std::int32_t nGiorno) const {
        return RicordoFsrs(m_m, static_cast<double>(std::max(0, m_nEsame - nGiorno)), S);
    }
    double RicordoEsame(const Simulato& s) const {
        return RicordoEsameDopo(s.Stato.S, s.nUltimoGiorno);
    }

    // The state after an answer, and the terms that follow from it; R on
    // exam day when already known.
    void Imposta(Simulato& s, const StatoFsrs& stato, std::optional<double> dLasciato = {}) const {
        using fsrs_dettaglio::Potenza;
        const ParametriFsrs& w = m_m.w;
        s.Stato = {std::clamp(stato.D, kDifficoltaMinFsrs, kDifficoltaMaxFsrs),
                   std::clamp(stato.S, kStabilitaMinFsrs, kStabilitaMaxFsrs)};
        const double S = s.Stato.S;
        const double D = s.Stato.D;
        s.dLasciato = dLasciato ? *dLasciato : RicordoEsame(s);
        s.dCrescita = m_m.crescitaRichiamo * (11.0 - D) * Potenza<double>(S, -w[9]);
        s.dLapsus = w[11] * Potenza<double>(D, -w[12]) * (Potenza<double>(S + 1.0, w[13]) - 1.0);
        s.dTettoLapsus = S / m_m.tettoLapsus;
    }

    // What an answer today, on a later day than the last one, would leave:
    // the formulas of StatoFsrsDopo with the terms kept, R today being r.
    Esiti EsitiDi(const Simulato& s, double r, std::int32_t nGiorno) const {
        const ParametriFsrs& w = m_m.w;
        const double S = s.Stato.S;
        Esiti e;
        e.dStabilitaGiusta =
            std::clamp(S * (s.dCrescita * (std::exp((1.0 - r) * w[10]) - 1.0) + 1.0),
                       kStabilitaMinFsrs, kStabilitaMaxFsrs);
        e.dStabilitaSbagliata =
            std::clamp(std::min(s.dLapsus * std::exp((1.0 - r) * w[14]), s.dTettoLapsus),
                       kStabilitaMinFsrs, kStabilitaMaxFsrs);
        e.dEsameGiusta = RicordoEsameDopo(e.dStabilitaGiusta, nGiorno);
        e.dEsameSbagliata = RicordoEsameDopo(e.dStabilitaSbagliata, nGiorno);
        return e;
    }

    template <class Caso> void Giorno(std::int32_t nGiorno, Caso&& dCaso) {
        ContestoRipasso c = m_c;
        c.nOggi = nGiorno;
        const double dGuadagnoNuovo = GuadagnoEsame(QuesitoRipasso{}, c);
        std::size_t nDovuti = 0;
        std::size_t nMaiVisti = 0;
        for (std::size_t i = 0; i < m_quesiti.size(); ++i) {
            const Simulato& s = m_quesiti[i];
            if (!s.bVisto) {
                ++nMaiVisti;
                m_chiavi[i] = {dGuadagnoNuovo, c.dQuotaPrimeEsatte, i};
                continue;
            }
            const std::int32_t nGiorni = nGiorno - s.nUltimoGiorno;
            if (nGiorni <= 0) {
                // Answered today already (the log's answers, on the first day).
                QuesitoRipasso q{0, true, s.Stato, s.nUltimoGiorno, s.bUltimaEsatta};
                const double r = RicordoOggi(q, c);
                nDovuti += DovutoOggi(q, c, r) ? 1 : 0;
                m_chiavi[i] = {GuadagnoEsame(q, c), r, i};
                continue;
            }
            const double r = RicordoFsrs(m_m, static_cast<double>(nGiorni), s.Stato.S);
            nDovuti += r <= kRicordoDovuto ? 1 : 0;
            const Esiti& e = m_esiti[i] = EsitiDi(s, r, nGiorno);
            m_chiavi[i] = {r * e.dEsameGiusta + (1.0 - r) * e.dEsameSbagliata - s.dLasciato, r, i};
        }
        const auto nGiorniRimasti = static_cast<std::size_t>(m_nEsame - nGiorno);
        const std::size_t nOggi =
            std::min(m_quesiti.size(), nDovuti + (nMaiVisti + nGiorniRimasti - 1) / nGiorniRimasti);
        if (nOggi < m_chiavi.size()) {
            std::nth_element(m_chiavi.begin(),
                             m_chiavi.begin() + static_cast<std::ptrdiff_t>(nOggi), m_chiavi.end());
        }
        for (std::size_t k = 0; k < nOggi; ++k) {
            const std::size_t i = m_chiavi[k].nPosizione;
            Simulato& s = m_quesiti[i];
            const double r = m_chiavi[k].dRicordo;
            const bool bEsatta = dCaso() < r;
            if (!s.bVisto) {
                s.nUltimoGiorno = nGiorno;
                Imposta(s, PrimoStatoFsrs(m_m, bEsatta));
            } else if (nGiorno > s.nUltimoGiorno) {
                const Esiti& e = m_esiti[i];
                s.nUltimoGiorno = nGiorno;
                Imposta(s,
                        {DifficoltaFsrsDopo(m_m, s.Stato.D, bEsatta),
                         bEsatta ? e.dStabilitaGiusta : e.dStabilitaSbagliata},
                        bEsatta ? e.dEsameGiusta : e.dEsameSbagliata);
            } else {
                Imposta(s, StatoFsrsDopo(m_m, s.Stato, 0, bEsatta, 1.0));
            }
            s.bVisto = true;
            s.bUltimaEsatta = bEsatta;
        }
    }

    const ContestoRipasso& m_c;
    const ModelloFsrs& m_m;
    const std::int32_t m_nEsame;
    std::vector<Simulato> m_quesiti;
    std::vector<Chiave> m_chiavi;
    std::vector<Esiti> m_esiti; // of the day, by position
};

} // namespace

void RispostaRipasso(QuesitoRipasso& q, const ModelloFsrs& m, std::int32_t nGiorno, bool bEsatta) {
    if (!q.bVisto) {
        q.Stato = PrimoStatoFsrs(m, bEsatta);
        q.bVisto = true;
        q.nPrimoGiorno = nGiorno;
    } else {
        q.Stato = StatoFsrsDopo(m, q.Stato, std::max(0, nGiorno - q.nUltimoGiorno), bEsatta);
    }
    q.nUltimoGiorno = std::max(q.nUltimoGiorno, nGiorno);
    q.bUltimaEsatta = bEsatta;
}

ConteggiPiano ContaPiano(const std::vector<QuesitoRipasso>& quesiti, const ContestoRipasso& c) {
    ConteggiPiano n;
    std::int32_t nNuoviDiOggi = 0; // first answered today
    for (const QuesitoRipasso& q : quesiti) {
        if (!q.bVisto) {
            ++n.nMaiVisti;
            continue;
        }
        if (q.nPrimoGiorno == c.nOggi) {
            ++nNuoviDiOggi;
        }
        if (DovutoOggi(q, c, RicordoOggi(q, c))) {
            ++n.nDaRipassare;
        }
    }
    if (c.ConEsame()) {
        // Today's share is fixed by what was new when the day began, so that
        // what is taken today counts toward it.
        const std::int32_t nGiorni = *c.nEsame - c.nOggi;
        n.nNuoviAlGiorno = (n.nMaiVisti + nNuoviDiOggi + nGiorni - 1) / nGiorni;
        n.nNuovi = std::max(0, n.nNuoviAlGiorno - nNuoviDiOggi);
    } else {
        n.nNuoviAlGiorno = n.nNuovi = n.nMaiVisti;
    }
    return n;
}

PianoRipasso CalcolaPiano(const std::vector<QuesitoRipasso>& quesiti, const ContestoRipasso& c) {
    PianoRipasso piano;
    const ConteggiPiano n = ContaPiano(quesiti, c);
    piano.nDaRipassare = n.nDaRipassare;
    piano.nNuovi = n.nNuovi;
    piano.nNuoviAlGiorno = n.nNuoviAlGiorno;
    const std::string sDaRipassare =
        "Oggi: " + Conteggio(piano.nDaRipassare, "da ripassare", "da ripassare") + ", ";
    if (!c.ConEsame()) {
        piano.sTesto = sDaRipassare + Conteggio(piano.nNuovi, "mai visto", "mai visti");
        return piano;
    }
    const std::size_t nCorse =
        quesiti.empty()
            ? 1
            : std::clamp<std::size_t>(kQuesitiSimulati / quesiti.size(), 1, kMassimoCorse);
    std::mt19937 gen(kSemePiano);
    double dSomma = 0.0;
    for (std::size_t k = 0; k < nCorse; ++k) {
        cSimulazione simulazione(quesiti, c);
        dSomma += simulazione.Corri(gen);
    }
    piano.dRicordoEsame = dSomma / static_cast<double>(nCorse);
    piano.sTesto = sDaRipassare + Conteggio(piano.nNuovi, "nuovo", "nuovi") + " \xB7 all'esame: " +
                   std::to_string(static_cast<int>(std::lround(*piano.dRicordoEsame * 100.0))) +
                   "% dei quesiti ricordati";
    return piano;
}

PianoRipasso CalcolaPiano(const cQuesiti& quesiti, const cMemoriaLog& memoria, std::int32_t nOggi,
                          std::optional<std::int32_t> nEsame) {
    return CalcolaPiano(QuesitiRipasso(quesiti, memoria), ContestoDi(memoria, nOggi, nEsame));
}
