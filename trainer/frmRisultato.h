#pragma once
// The result of a finished test, shown over the set-up screen once the quiz
// window has closed: for a training test its mistakes under its result, for
// an exam its score, the topics and every answer. "Ripeti gli errori" starts
// a training test on the questions answered wrong or left unanswered.
#include "ElencoRisposte.h"
#include "FileProve.h"
#include "ProvaEsame.h"
#include "SvolgimentoProva.h"
#include "cQuesiti.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

struct RisultatoTest {
    QString sIntestazione;           // the training result's text
    std::vector<RigaRisposta> righe; // training: the wrong answers; exam: every question
    std::vector<EsitoArgomento> argomenti;
    std::optional<RigaProva> prova;
    bool bTempoScaduto = false;
};

// A training test's rows: the questions answered wrong.
RisultatoTest RisultatoDi(const cQuesiti& quesiti);
// An exam's result as its hand-in gives it: every question in the result's
// order (wrong and unanswered first), the topics and the score.
RisultatoTest RisultatoDi(const cQuesiti& quesiti, const ConsegnaProva& consegna);
// Shows the window (not modal); a training result without mistakes has
// nothing to show.
void MostraRisultato(RisultatoTest risultato);

class frmRisultato final : public QDialog {
    Q_OBJECT
public:
    explicit frmRisultato(RisultatoTest risultato, QWidget* pGenitore = nullptr);

    QLabel* lbRisultato = nullptr;
    QTableWidget* lvArgomenti = nullptr; // exam only
    cElencoRisposte* elenco = nullptr;
    QPushButton* cmdChiudi = nullptr;

private:
    void Ripeti(const std::vector<std::int32_t>& codici);
    RisultatoTest m_risultato;
};
