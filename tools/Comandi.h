#pragma once
// The subcommands of the bank tool. Each takes the arguments after its name
// and returns the exit code of the program.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Argomenti = std::vector<std::string>;

constexpr int kUscitaOk = 0;
constexpr int kUscitaProblemi = 1; // check found problems
constexpr int kUscitaErrore = 2;   // bad arguments, unreadable or unusable input

// Prints "quivaro-bank: <sMessaggio>" on stderr and returns kUscitaErrore.
int Errore(const std::string& sMessaggio);
// Writes s whole on standard output; false when it could not.
bool ScriviTutto(std::string_view s);
// Writes s whole on standard output and flushes it: kUscitaOk, or the error
// when standard output cannot take it.
int ScriviUscita(std::string_view s);
int ErroreDiScrittura();
// Tells on stderr how many lines of a log were skipped as unreadable, if any.
void AvvisaRigheIlleggibili(std::int64_t nRighe);

int ComandoEncode(const Argomenti& args);
int ComandoDecode(const Argomenti& args);
int ComandoShow(const Argomenti& args);
int ComandoCheck(const Argomenti& args);
int ComandoInstall(const Argomenti& args);

// What "check" does: reads the bank sBanca into sDati and prints its
// problems; with problems, says how many on standard error followed by sCoda
// and returns kUscitaProblemi. Returns kUscitaOk for a bank without problems.
int VerificaBanca(const std::string& sBanca, std::string& sDati, std::string_view sCoda);
int ComandoAndamento(const Argomenti& args);
int ComandoMemoria(const Argomenti& args);

class cMemoriaLog;
// memoria --adatta: prints the parameters fitted on the log's answers to the
// questions of memoria, then the evaluation of the fit on standard error.
int StampaAdattamento(const cMemoriaLog& memoria, const std::string& sLog);
