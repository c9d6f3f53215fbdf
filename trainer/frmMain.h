#pragma once
// The quiz window: runs one test from the shared state, one question at a
// time, and gives the set-up screen back when it closes.
#include "Svolgimento.h"
#include "cDocumento.h"
#include "cQuesiti.h"
#include "cRecordBase.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class BottoneColorato;
class RiquadroRisposta;
class QFrame;
class QLabel;
class QTimer;

class frmMain : public QWidget {
    Q_OBJECT
public:
    enum class eStatoRisposta { Normale, SottoIlMouse, Scelta };

    frmMain();
    ~frmMain() override;

    // Load: takes the test from the shared state, runs InizializzaTest and
    // sets the caption. The test may end here already (every question of a
    // resumed session answered); the window has then unloaded itself.
    void Carica();
    bool Scaricato() const noexcept { return m_bScaricato; }

    // The run, as the window's events drive them.
    void Rispondi(int nIndice);
    void RispondiDopo();
    void CambiaErrata();
    void MostraRispostaCorretta();
    void RegistraSessioneCorrente();
    void PassoCountDown();
    void TracciaMouse();

    std::int32_t QuesitoCorrente() const noexcept;

    // The font-size rules, from the window's outer width in pixels.
    static int CarattereQuesito(int nLarghezzaPixel, int nLunghezzaTesto);
    static int CarattereRispostaPer(int nLarghezzaPixel, int nLunghezzaTesto);

protected:
    bool eventFilter(QObject* pOggetto, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CreaControlli();
    void CreaRisposta(int i);
    void Disponi(); // the resize rule
    void AdattaCarattereQuesito();
    int CarattereRisposta(int i) const;
    void MostraRisposta(int i, std::int32_t nLettera, const cQuesito& q, int& nMinimo);
    void ImpostaCarattereRisposta(int i, int nDimensione);
    void ColoraRisposta(int i, eStatoRisposta eStato);

    void InizializzaTest();
    void ProssimoQuesito(bool bContaVisualizzazione);
    void MostraQuesito();
    void AggiornaPunteggio();
    void AggiornaSegnoErrata(const cQuesito& q);
    void MostraTempo(bool bIniziale);
    void LeggiTempoResiduo();
    void FineTest();
    void TieniTestInterrotto(std::int32_t nPosizione);
    bool GestisciTasto(QKeyEvent* e);
    void Scarica();
    void Rilascia();

    QuesitoPtr QuesitoAVideo() const;
    std::optional<cRecordSpec> LeggiRecord(std::int32_t nCodice) const;
    // Reads, changes and writes one record under its lock; the record as it
    // was read, or nothing when it cannot be read or the update was skipped.
    std::optional<cRecordSpec> AggiornaRecord(std::int32_t nCodice,
                                              const std::function<void(cRecordSpec&)>& fnCambia);

    int PxX(int nTwips) const;
    int PxY(int nTwips) const;

    // The test, taken from the shared state at load.
    QuesitiPtr m_quesiti;
    DocumentoPtr m_documento;
    RecordBasePtr m_recordBase;

    // The run's rules: the question on screen, the score, the put-off ones.
    std::unique_ptr<cSvolgimento> m_svolgimento;
    std::int32_t nLunghezzaTesto = 0;
    std::int32_t nOreResidue = 0;
    std::int32_t nMinutiResidui = 0;
    std::int32_t nSecondiResidui = 0;
    bool m_bScaricato = false;
    int m_nAltezzaRiquadro = 0; // the boxes' height as laid out for a tall screen
    // The bank's interrupted-test file holds this test: written by it, or
    // the test was resumed from it.
    bool m_bTestInterrottoNostro = false;
    int m_nIndicePremuto = -1;

    QFrame* picErrata = nullptr;
    BottoneColorato* cmdAddRipetere = nullptr;
    QLabel* lbDaRipetere = nullptr;
    QFrame* picStatDomanda = nullptr;
    QLabel* lbnVisual = nullptr;
    QLabel* lbnEsatte = nullptr;
    QLabel* lbnErrate = nullptr;
    std::array<RiquadroRisposta*, 5> picBoxRisposta{};
    std::array<QFrame*, 5> picRispSide{};
    std::array<QLabel*, 5> lbLetter{};
    std::array<QLabel*, 5> lbRisposta{};
    QFrame* picTop = nullptr;
    QLabel* lbNumero = nullptr;
    QLabel* lbDifficolta = nullptr;
    QLabel* lbContaRisposte = nullptr;
    QFrame* picSide = nullptr;
    BottoneColorato* cmdRispostaCorretta = nullptr;
    BottoneColorato* cmdSalva = nullptr;
    BottoneColorato* cmdRispDopo = nullptr;
    QLabel* lbTempo = nullptr;
    QLabel* lbHdrTempo = nullptr;
    QLabel* lbArgomento = nullptr;
    QLabel* lbQuesito = nullptr;
    QTimer* timCountDown = nullptr;
    QTimer* timUI = nullptr;
};
