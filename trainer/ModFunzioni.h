#pragma once
// Routines shared by the trainer's windows: the competition and exam-plan
// registers, the test builder, the statistics file, the settings line and
// the activity log.
#include "ScelteTest.h"

#include <QString>

#include <cstdint>
#include <filesystem>

namespace ModFunzioni {

void AggiungiConcorso(const QString& sCodice, const QString& sDescrizione, const QString& sNomeFile,
                      const QString& sURL, std::int64_t nDimensione);
void AzzeraPianoEsame();
void ImpostaTempoEsame(std::int32_t nOre, std::int32_t nMinuti);
void AggiungiSetEsame(std::int32_t nIDArgomento, std::int32_t nDifficolta,
                      std::int32_t nNumeroDomande);

// Builds oQuesitiTest (with oDocumento and oRecordBase) from the shared state.
// Never throws: a failure leaves an empty test. With bPoolRipresa, the pool a
// saved test is taken back from: "Ripasso (memoria)" and "SIMULAZIONE ESAME"
// then take every usable question of their pool as "Casuale" does, since what
// they picked depended on the day and on the draw of the build, so a saved
// test of theirs keeps all its questions.
void CostruisciTest(bool bPoolRipresa = false);
// Creates the bank's statistics file when missing and opens it into oRecordBase.
void ApriStatistiche();
// Said once per run: a statistics record stayed locked by another window or
// program, so one update of it was skipped.
void AvvisaStatisticheOccupate();
// Said once per run each: a write that failed (a full disk, a folder that
// became read-only) while the test goes on.
void AvvisaStatisticheNonScritte(const QString& sMotivo);
void AvvisaTestInterrottoNonSalvabile(const QString& sMotivo);
// The set-up choices of the shared state, and the shared state made of them
// (all but the bank's name).
ScelteTest ScelteCorrenti();
void ImpostaScelte(const ScelteTest& s);
// The ten set-up fields joined by "|".
QString RigaImpostazioni();
// The bank in use (sFileBanca) and its activity log, where ScriviLog appends.
std::filesystem::path PercorsoBancaInUso();
std::filesystem::path PercorsoLogBanca();
// Appends one line (Windows-1252, CR LF) to the activity log of sFileBanca;
// failures are silent.
void ScriviLog(const QString& sRiga);

} // namespace ModFunzioni
