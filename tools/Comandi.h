#pragma once
// The subcommands of the bank tool. Each takes the arguments after its name
// and returns the exit code of the program.
#include <string>
#include <vector>

using Argomenti = std::vector<std::string>;

constexpr int kUscitaOk = 0;
constexpr int kUscitaProblemi = 1; // check found problems
constexpr int kUscitaErrore = 2;   // bad arguments, unreadable or unusable input

// Prints "quivaro-bank: <sMessaggio>" on stderr and returns kUscitaErrore.
int Errore(const std::string& sMessaggio);

int ComandoEncode(const Argomenti& args);
int ComandoDecode(const Argomenti& args);
int ComandoShow(const Argomenti& args);
int ComandoCheck(const Argomenti& args);
int ComandoAndamento(const Argomenti& args);
