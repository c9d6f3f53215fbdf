#pragma once
// A test session file's bytes: the saved test, the interrupted test and the
// print hand-off. Line 1 the header, line 2 the settings line, line 3 the
// place of the question on screen, then the codes (";" after each), the given
// answers and the correct answers, one digit per question. An older layout
// (bank, topic and place on lines of their own) is still read.
#include "FileSessione.h"
#include "ProvaEsame.h"
#include "ScelteTest.h"
#include "cQuesiti.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

std::string TestoSessione(const cQuesiti& quesiti, std::string_view sRigaImpostazioni,
                          std::int32_t nPosizione);

struct RipresaSessione {
    enum class eEsito {
        Ripresa,      // oQuesiti holds the test
        NonSessione,  // the first line is no session header
        AltraBanca,   // fnBancaAmmessa said no
        Errore,       // sErrore says why (UTF-8), as "Errore inaspettato..." shows it
        NessunQuesito // none of its questions is in the pool
    };
    eEsito Esito = eEsito::Errore;
    std::string sErrore;
    // The choices of the file over those given: topic, order, keep answers in
    // order, record wrong answers; number 0 and no time limit.
    ScelteTest scelte;
    QuesitiPtr oQuesiti;
    std::int32_t nRipresa = -1; // for cSvolgimento::Riprendi; -1: from the start
    std::int32_t nRipresaEsatte = 0;
    // An exam's state, its changes those of the questions kept; nothing for
    // a training test.
    std::optional<StatoProva> prova;
};

// Reads a session file's bytes. fnBancaAmmessa tells whether the bank the file
// names (Windows-1252) is the one in use; fnPool builds the questions the
// saved ones are taken from, with the file's choices (the builder with
// bPoolRipresa), once they are read. Answers are put back, correct answers
// moved back to their saved places where an answer was given.
RipresaSessione RiprendiSessione(std::string_view sDati, const ScelteTest& base,
                                 const std::function<bool(std::string_view sBanca)>& fnBancaAmmessa,
                                 const std::function<QuesitiPtr(const ScelteTest&)>& fnPool);

// Whether a session file holds a running exam ("Prova d'esame"), to be
// resumed as one.
bool SessioneDiProva(std::string_view sDati);

// When a session file was written: the date of its settings line; nothing
// for a file of the older layout or no session at all.
std::optional<DataOra> DataDellaSessione(std::string_view sDati);
// The set-up screen's notice of the bank's interrupted test, written at quando.
std::string AvvisoTestInterrotto(const DataOra& quando);
// Asked before another test takes the interrupted one's place.
std::string DomandaSostituzioneTestInterrotto(const DataOra& quando);
