/*
 * Holds the helpers behind the wizard's shared state. It passes page requests on to the window
 * once pFrmMain is set, resets the print options, and fills the session path and shuffle flag from
 * the command line, resolving a bare name against the program folder.
 */
#include "ModGlobalStampario.h"

#include "CStampario.h"
#include "ProgramFolder.h"
#include "frmMain.h"

#include <QFile>

namespace ModGlobalStampario {

// Does nothing until the window has set pFrmMain.
void EnableWalkButtons(bool bIndietro, bool bAvanti, bool bEsci) {
    if (pFrmMain) {
        pFrmMain->EnableWalkButtons(bIndietro, bAvanti, bEsci);
    }
}

void WizardNext() {
    if (pFrmMain) {
        pFrmMain->GoForward();
    }
}

void SetDefaultOptions() {
    Formato = 0;
    MostraArgomenti = true;
    MostraCodici = true;
    MostraDifficolta = true;
}

namespace {
// Only the space character is trimmed. Tabs and other white space stay, unlike QString::trimmed.
QString SenzaSpazi(const QString& s) {
    qsizetype nInizio = 0;
    qsizetype nFine = s.size();
    while (nInizio < nFine && s[nInizio] == QLatin1Char(' ')) {
        ++nInizio;
    }
    while (nFine > nInizio && s[nFine - 1] == QLatin1Char(' ')) {
        --nFine;
    }
    return s.mid(nInizio, nFine - nInizio);
}
} // namespace

void ReadCommandLine(const QString& sRiga) {
    // The "*" is dropped before trimming, so "* prova.ses" gives "prova.ses" with shuffling on.
    bMischiaRisposte = sRiga.startsWith(QLatin1Char('*'));
    sPercorsoSessione = SenzaSpazi(bMischiaRisposte ? sRiga.mid(1) : sRiga);
}

QString CompletaPercorsoSessione(const QString& sPercorso) {
    // Any "/" counts as a path, a relative one included, so "dati/prova.ses" is not joined to the
    // program folder.
    if (sPercorso.contains(QLatin1Char('/'))) {
        return sPercorso;
    }
    return QFile::decodeName(ProgramFolder().c_str()) + QLatin1Char('/') + sPercorso;
}

} // namespace ModGlobalStampario
