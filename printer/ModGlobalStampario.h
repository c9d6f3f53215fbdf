#pragma once
// The print wizard's program-wide state and the two operations the pages
// use to drive the window.
#include "CStampario.h"

#include <QString>

#include <cstdint>
#include <memory>

class frmMain;

namespace ModGlobalStampario {

inline frmMain* pFrmMain = nullptr;
// Created by the loading page, alive for the rest of the run.
inline std::unique_ptr<CStampario> oStampario;
inline QString sPercorsoSessione;
inline bool bMischiaRisposte = false;
// 0 none, 1 "Su più righe", 2 "Su più colonne".
inline std::int32_t Formato = 0;
inline bool MostraArgomenti = true;
inline bool MostraCodici = true;
inline bool MostraDifficolta = true;

// Enabled state of the back, forward and exit buttons.
void EnableWalkButtons(bool bIndietro, bool bAvanti, bool bEsci);
// Runs the window's forward step.
void WizardNext();

void SetDefaultOptions();
// The session path and the shuffle flag from the command line: a leading
// "*" asks for shuffled answers; blanks around the path are removed.
void ReadCommandLine(const QString& sRiga);
// A bare file name is taken in the program folder; a path stays as it is.
QString CompletaPercorsoSessione(const QString& sPercorso);

} // namespace ModGlobalStampario
