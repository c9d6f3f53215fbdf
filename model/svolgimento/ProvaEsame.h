#pragma once
// The exam rehearsal ("Prova d'esame"): answers can be given, changed and
// cleared until the test is handed in, and only then scored by a marking rule
// and recorded as training answers are. Points are kept in hundredths, so
// that sums of decimals come out exact (-0,33 three times is -0,99).
#include "DataOra.h"
#include "cRecordSpec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Points for a right answer, a wrong one and none, in hundredths, and the
// optional pass mark in hundredths of a point.
struct RegolaPunteggio {
    std::int32_t nEsatta = 100;
    std::int32_t nErrata = 0;
    std::int32_t nNonData = 0;
    std::optional<std::int64_t> nSoglia;

    friend bool operator==(const RegolaPunteggio&, const RegolaPunteggio&) = default;
};

// A number of points as typed: optional sign, digits, at most two decimals
// after "," or "."; blanks around it allowed. Nothing for anything else or
// beyond a million points.
std::optional<std::int32_t> LeggiCentesimi(std::string_view sTesto) noexcept;
// Hundredths as an Italian number: "1", "-0,25", "0,5", "-0,99".
std::string FormattaCentesimi(std::int64_t nCentesimi);

// The set-up screen's four rule fields as typed ("Esatta", "Errata", "Non
// data", "Soglia"; the pass mark may be left empty): the rule, or the field
// that is wrong (0 to 3) and the message naming it by sCampo, its caption.
struct LetturaRegola {
    std::optional<RegolaPunteggio> regola;
    std::int32_t nCampoErrato = -1;
    std::string sErrore;
};
LetturaRegola LeggiRegola(std::string_view sEsatta, std::string_view sErrata,
                          std::string_view sNonData, std::string_view sSoglia);
// "Il valore di "<campo>" non è valido: ..." for field nCampo (0 to 3).
std::string ErroreCampoRegola(std::int32_t nCampo);
inline constexpr std::string_view kCampiRegola[] = {"Esatta", "Errata", "Non data", "Soglia"};

// One question as the score sees it: the answer given (0 = none) and the
// right one, 1 to 5 for A to E.
struct RispostaProva {
    std::int32_t nData = 0;
    std::int32_t nCorretta = 0;
};

struct EsitoProva {
    std::int32_t nQuesiti = 0;
    std::int32_t nEsatte = 0;
    std::int32_t nErrate = 0;
    std::int32_t nNonDate = 0;
    std::int64_t nPunteggio = 0;   // hundredths
    std::int64_t nMassimo = 0;     // every answer right, hundredths
    std::optional<bool> bSuperata; // with a pass mark only

    friend bool operator==(const EsitoProva&, const EsitoProva&) = default;
};

// The score of a test's answers under the rule.
EsitoProva CalcolaPunteggio(const RegolaPunteggio& regola,
                            const std::vector<RispostaProva>& risposte);

// What the hand-in records for one question, in the test's order: the view
// and the answer as a training answer records them. An unanswered question
// counts only its view and writes no log line.
struct RegistrazioneConsegna {
    std::int32_t nCodice = 0;
    std::int32_t nData = 0; // 0 = no answer
    bool bEsatta = false;
    std::string sRigaLog; // "DOM:<last change>|<code>|1 or 0"; empty without an answer
};

// One question of a handed-in test: code, answer given, right answer and
// when the answer was last changed.
struct QuesitoConsegnato {
    std::int32_t nCodice = 0;
    std::int32_t nData = 0;
    std::int32_t nCorretta = 0;
    std::optional<DataOra> modificata;
};

std::vector<RegistrazioneConsegna>
RegistrazioniConsegna(const std::vector<QuesitoConsegnato>& quesiti, const DataOra& consegna);
// The change a hand-in makes to a question's statistics record.
void ApplicaConsegna(const RegistrazioneConsegna& r, cRecordSpec& record) noexcept;

// The running exam beyond the answers the questions hold: the rule, when
// each answer was last changed, the time left and the time used. Kept with
// the running test in its session file as two more lines, which readers of
// older files and the print wizard never look at.
struct StatoProva {
    RegolaPunteggio regola;
    std::int32_t nSecondiResidui = -1; // -1: no time limit
    std::int32_t nSecondiUsati = 0;
    std::vector<std::optional<DataOra>> modifiche; // one per question, in test order

    friend bool operator==(const StatoProva&, const StatoProva&) = default;
};

inline constexpr std::string_view kIntestazioneStatoProva = "PROVA";

// The two lines (each ended by CR LF) that follow a session's answers.
std::string RigheStatoProva(const StatoProva& stato);
// Reads the two lines back; nothing when they are no exam's (a training
// session ends before them) or are damaged.
std::optional<StatoProva> LeggiStatoProva(std::string_view sRiga1, std::string_view sRiga2);

// Right, wrong and unanswered questions of one topic.
struct EsitoArgomento {
    std::string sArgomento;
    std::int32_t nEsatte = 0;
    std::int32_t nErrate = 0;
    std::int32_t nNonDate = 0;

    friend bool operator==(const EsitoArgomento&, const EsitoArgomento&) = default;
};

// The test's answers counted per topic, the topics in the order they first
// appear in the test.
std::vector<EsitoArgomento>
EsitoPerArgomento(const std::vector<std::pair<std::string, RispostaProva>>& risposte);
