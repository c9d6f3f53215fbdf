#pragma once
// The quiz window: runs one test from the shared state, one question at a
// time, and gives the set-up screen back when it closes.
#include "ProvaEsame.h"
#include "Svolgimento.h"
#include "SvolgimentoProva.h"
#include "cDocumento.h"
#include "cQuesiti.h"
#include "cRecordBase.h"

#include <QPointer>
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
    // F4 pressed or released: reveals the correct answer while held, or from
    // one short press to the next.
    void TastoRivela(bool bPremuto);

    // The place of the question on screen, 1-based.
    std::int32_t QuesitoCorrente() const noexcept;

    // F10 in training: asks, then ends the test with the result of the
    // answers given.
    void TerminaTest();

    // The exam rehearsal ("Prova d'esame"): the answer is chosen and can be
    // changed or cleared; moving is free; the test is scored at hand-in.
    // The exam half of the window is in frmMainProva.cpp.
    bool InProva() const noexcept { return static_cast<bool>(m_svolgimentoProva); }
    void ScegliRisposta(int nIndice);
    void CancellaRisposta();
    void VaiA(std::int32_t nPosizione);
    void MostraRiepilogo();
    void ChiediConsegna();
    // Scores and records the exam and shows its result; bTempoScaduto when
    // the time limit handed it in.
    void Consegna(bool bTempoScaduto);

    // The font-size rules, from the window's outer width in pixels.
    static int CarattereQuesito(int nLarghezzaPixel, int nLunghezzaTesto);
    static int CarattereRispostaPer(int nLarghezzaPixel, int nLunghezzaTesto);

protected:
    bool eventFilter(QObject* pOggetto, QEvent* e) override;
    void changeEvent(QEvent* e) override;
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
    // Marks box i as the correct answer (letter and border) while the answer
    // message tells it, and its name says so.
    void SegnaRispostaCorretta(int i, bool bSegna);
    // The correct answer shown (index) or hidden (-1), by the pointer on the
    // reveal button or by F4; a screen reader hears it on the control it is on.
    void Rivela(int nCorretta);

    void InizializzaTest();
    // The run's next question shown, or the end of the test.
    void ProssimoQuesito(bool bContaVisualizzazione);
    void MostraQuesitoDelTest();
    // Shows q with its heading, its statistics before this view and the
    // score line.
    void MostraQuesito(const cQuesito& q, const QString& sNumero, const cRecordSpec& mostrato,
                       const QString& sPunteggio);
    void AggiornaSegnoErrata(const cQuesito& q);
    void MostraTempo(bool bIniziale);
    void LeggiTempoResiduo();
    void FineTest();
    void ChiudiTest(const std::string& sTesto);
    void TieniTestInterrotto();
    std::string TestoSessioneCorrente() const;
    void PreparaRiquadri(bool bTempo);
    AccessoStatistiche AccessoRecord();
    bool GestisciTasto(QKeyEvent* e);
    void Scarica();
    void Rilascia();
    static QString NomeConcorso();

    void CreaControlliProva();
    void InizializzaProva(const StatoProva& stato);
    void MostraSceltaProva();
    bool GestisciTastoProva(QKeyEvent* e);
    void PassoTempoProva(bool bConta);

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

    // The training run; nothing in an exam.
    std::unique_ptr<cSvolgimento> m_svolgimento;
    // The exam rehearsal's run; nothing in training.
    std::unique_ptr<cSvolgimentoProva> m_svolgimentoProva;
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
    int m_nRivelata = -1;          // the answer revealed, -1 for none
    bool m_bRivelaTasto = false;   // F4 holds the reveal on
    qint64 m_nPremutoF4 = -1;      // when F4 turned it on, ms; -1 when it did not
    QString m_sDescrizioneSospesa; // the focused control's own, while revealed
    QPointer<QWidget> m_pDescrizioneSospesa;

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
    BottoneColorato* cmdTermina = nullptr;
    BottoneColorato* cmdPrecedente = nullptr;
    BottoneColorato* cmdSuccessivo = nullptr;
    BottoneColorato* cmdRiepilogo = nullptr;
    BottoneColorato* cmdConsegna = nullptr;
    QLabel* lbTempo = nullptr;
    QLabel* lbHdrTempo = nullptr;
    QLabel* lbArgomento = nullptr;
    QLabel* lbQuesito = nullptr;
    QTimer* timCountDown = nullptr;
    QTimer* timUI = nullptr;
    QTimer* timProva = nullptr; // one tick a second while an exam runs
};
