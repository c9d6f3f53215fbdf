#pragma once
// Test session files: the saved test and the print hand-off.
#include "FileSessione.h"
#include "Piattaforma.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

// The open and save dialogs of session files: their filter and suffix.
RichiestaFile DialogoSessione();

// The bytes of a session file of the training test oQuesitiTest with the
// shared state, the question on screen being at nPosizione.
std::string TestoSessione(std::int32_t nPosizione);
// Writes a session file's bytes (by default TestoSessione's) to sPercorso,
// never destroying an earlier file of that name; on failure shows the
// message and returns false.
bool RegistraSessione(const QString& sPercorso, std::int32_t nPosizione);
bool RegistraSessione(const QString& sPercorso, const std::string& sTesto);
// The writer's failure message, with sMotivo as the reason.
void AvvisaRegistrazioneFallita(const QString& sMotivo);

// Reads the session file sPercorso into the shared state (shows its own
// messages). fnAggiornaNomeArgomento is the set-up screen's routine that
// sets sArgomento from nArgomento. True when oQuesitiTest holds a resumed test
// with at least one question, ready for the quiz window.
bool CaricaSessione(const QString& sPercorso, QWidget* pGenitore,
                    const std::function<void()>& fnAggiornaNomeArgomento);
