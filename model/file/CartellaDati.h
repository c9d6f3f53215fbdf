#pragma once
// Where a bank is read from and where its statistics file and activity log
// go. An installed program folder is read-only, so each user has a data
// folder of their own, $XDG_DATA_HOME/quivaro-ata: a bank copied there is
// used instead of the program folder's one of the same name, and the
// records of a bank whose folder cannot be written are kept there.
#include <filesystem>
#include <string>

// The user's data folder: $XDG_DATA_HOME/quivaro-ata, or
// ~/.local/share/quivaro-ata when the variable is unset, empty or relative.
std::filesystem::path CartellaDatiUtente();
// Makes the user's data folder (and any missing folder above it) with mode
// 0700 when it does not exist. False with the reason in sErrore on failure.
bool CreaCartellaDatiUtente(std::string& sErrore);

// The bank sNomeFile (a file name): in the user's data folder when it is
// there, otherwise in the program folder.
std::filesystem::path PercorsoBanca(const std::string& sNomeFile);

// The folder of the bank's statistics file and activity log: the bank's own
// folder when it can be written, otherwise the user's data folder. Decided on
// first call for each bank and kept for the run, so that the statistics and
// the log of one bank never end up in two places.
std::filesystem::path CartellaRegistri(const std::string& sNomeFile);
// "<bank>.rec" and "<bank without extension>.log" in CartellaRegistri.
std::filesystem::path PercorsoStatistiche(const std::string& sNomeFile);
std::filesystem::path PercorsoLog(const std::string& sNomeFile);
// The handed-in exams, "<bank>.prove", in CartellaRegistri.
std::filesystem::path PercorsoProve(const std::string& sNomeFile);
// The candidate's memory parameters, "<bank>.memoria" (the 21 numbers the bank
// tool reads), and the figures of the fit that made them,
// "<bank>.adattamento", in CartellaRegistri.
std::filesystem::path PercorsoParametriMemoria(const std::string& sNomeFile);
std::filesystem::path PercorsoAdattamentoMemoria(const std::string& sNomeFile);
// The running test of the bank sNomeFile, kept in the user's data folder so
// that it outlives its window: "<bank without extension>-interrotto.test",
// one for each bank.
std::filesystem::path PercorsoTestInterrotto(const std::string& sNomeFile);
// Makes the folder of the bank's records when it is the user's data folder
// and missing; true when the folder is there to be written in.
bool PreparaCartellaRegistri(const std::string& sNomeFile);

// Drops the decisions of CartellaRegistri (the program folder or the
// environment changed).
void DimenticaCartelleRegistri();
