#pragma once
// The trainer's shared state: the chosen competition, the set-up choices and
// the objects of the running test, passed between the windows.
#include "ProvaEsame.h"
#include "cConcorso.h"
#include "cDocumento.h"
#include "cQuesiti.h"
#include "cRecordBase.h"
#include "cSetEsame.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ModGlobal {

inline QString sTitoloConcorso;
inline QString sFileConcorso;
inline QString sFileBanca;
inline std::int32_t nArgomento = 0;
inline QString sArgomento;
inline std::int32_t nOre = 0;
inline std::int32_t nMinuti = 0;
inline bool bRegistraErrate = false;
inline bool bNonMischiare = false;
inline bool bMinuscole = false;
inline std::int32_t nNumeroQuesiti = 0;
inline std::int32_t nNumeroIniziale = 0;
inline std::int32_t nOrdine = 0;
inline std::int32_t nRipresa = 0;
inline std::int32_t nRipresaEsatte = 0;
// The exam date of the set-up screen (a day number), nothing when not set.
inline std::optional<std::int32_t> nGiornoEsame;
inline bool bStampaInAttesa = false;
// The session file the running test was resumed from; empty for a new test.
inline QString sFileRipreso;
// The hand-off file the last print run wrote: the wizard is started on it.
inline QString sFileStampa;

// The exam rehearsal of the test about to run or running: its rule, time and
// answer times; nothing for a training test.
inline std::shared_ptr<StatoProva> oProva;

inline DocumentoPtr oDocumento;
inline QuesitiPtr oQuesitiTest;
inline RecordBasePtr oRecordBase;

inline std::vector<cConcorso> colConcorsi;
inline std::vector<SetEsamePtr> colPianoEsame;
inline std::int32_t nOreEsame = 0;
inline std::int32_t nMinutiEsame = 0;

// Entry routine: registers the competitions and shows the competition choice.
void Main();
void RegistraConcorsi();
void RegistraPianoEsame();

} // namespace ModGlobal
