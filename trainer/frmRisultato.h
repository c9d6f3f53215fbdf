#pragma once
// The result of a finished test, shown over the set-up screen once the quiz
// window has closed: for a training test its mistakes under its result, for
// an exam its score, the topics and every answer. "Ripeti gli errori" starts
// a training test on the questions answered wrong or left unanswered.
#include "ElencoRisposte.h"
#include "FileProve.h"
#include "ProvaEsame.h"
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

// The rows of a test: with bProva every question, wrong and unanswered ones
// first, and the topics; otherwise the questions answered wrong.
RisultatoTest RisultatoDi(const cQuesiti& quesiti, bool bProva);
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
