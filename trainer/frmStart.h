#pragma once
// The test set-up screen: topic, order, number of questions, time limit and
// answer options; starts, resumes and prints tests and opens the statistics.
#include "CampoDataEsame.h"
#include "ModalProcess.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QCheckBox;
class QCalendarWidget;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class cDocumento;
class cMemoriaLog;
class cSceltaProva;

class frmStart final : public QWidget, public IModalProcess {
    Q_OBJECT
public:
    frmStart();
    ~frmStart() override;

    // Checks the choices, builds the test behind the progress window and
    // hands it to the quiz window, or with bModoStampario to the print wizard.
    void AvviaTest(bool bModoStampario);
    // Closes the screen and shows a freshly loaded one 10 ms later.
    void RiavviaSchermata();
    // A new print hand-off file of its own name, in the user's private
    // folder; empty, with the reason in pErrore, when none can be made.
    static QString PercorsoFileStampa(QString* pErrore = nullptr);
    // Starts the print wizard on sPercorso without waiting.
    void LanciaStampa(const QString& sPercorso);
    void LeggiArgomento();
    void AggiornaNomeArgomento();

    bool AbortAllowed() const override { return false; }
    QString WindowCaption() const override { return {}; }
    QString WindowText() const override;
    void Execute() override;
    void Abort() override {}

    QLabel* Label1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label12 = nullptr;
    QComboBox* cbOrdine = nullptr;
    QLabel* Label13 = nullptr;
    QComboBox* cbNumero = nullptr;
    QLabel* lbHdrNumeroIniziale = nullptr;
    QLineEdit* txtNumeroIniziale = nullptr;
    QCheckBox* ckDontMixAnswers = nullptr;
    QCheckBox* ckRecordBad = nullptr;
    QCheckBox* ckLowerCase = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* ckAbilitaTempo = nullptr;
    QWidget* picBack = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtOre = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtMin = nullptr;
    QLabel* lbSelezioneArea = nullptr;
    std::array<QPushButton*, 2> optArea{};
    QLabel* lbArgomenti = nullptr;
    QListWidget* lstArgomenti = nullptr;
    // The exam date: "non indicata" (the field's lowest date) until one is
    // picked, and again after cmdNessunaData.
    QLabel* lbDataEsame = nullptr;
    CampoDataEsame* txtDataEsame = nullptr;
    QPushButton* cmdNessunaData = nullptr;
    QCalendarWidget* pCalendarioEsame = nullptr; // the box's pop-up
    // Today's plan for the chosen topic.
    QLabel* lbPiano = nullptr;
    QPushButton* cmdInizia = nullptr;
    QPushButton* cmdStampa = nullptr;
    QPushButton* cmdCarica = nullptr;
    QPushButton* cmdStatistiche = nullptr;
    QPushButton* cmdEsci = nullptr;
    QPushButton* cmdAndamento = nullptr;
    QFrame* Picture1 = nullptr;
    QLabel* Label11 = nullptr;
    cSceltaProva* pSceltaProva = nullptr; // "Modalità" and the exam's rule
    QTimer* timRestarter = nullptr;
    QTimer* timLanciaStampa = nullptr;

protected:
    bool event(QEvent* pEvento) override;
    void showEvent(QShowEvent* pEvento) override;
    void closeEvent(QCloseEvent* pEvento) override;
    bool eventFilter(QObject* pOggetto, QEvent* pEvento) override;

private:
    void CreaControlli();
    void Carica();
    void PrimaAttivazione();
    void RiempiElenchi();
    void CaricaArgomenti(const QString& sNomeFile);
    void CaricaImpostazioni();
    void SalvaImpostazioni();
    void AggiornaControlli();
    void CambioDataEsame();
    void AggiornaPiano();
    void AggiornaVocePiano();
    void DescriviRighe();
    void SceltaArea(int nArea);
    void ClickAbilitaTempo();
    void CaricaTestInSospeso();
    bool LeggiTempo();
    bool LeggiProva();
    void Riavvio();
    void LanciaStampaInAttesa();
    // Closes this screen after the next window has been shown, storing the
    // settings first unless the screen is told not to.
    void CediA(void (*fnMostraSuccessiva)());

    bool bPrimaAttivazione = true;
    bool bNonSalvare = false;
    bool bRipristino = false; // the stored settings are being put in place
    // The bank and the replay of its log, read for the first plan of this
    // load; the plan shown, for its topic and date.
    std::unique_ptr<cDocumento> m_oBancaPiano;
    std::unique_ptr<cMemoriaLog> m_oMemoria;
    std::optional<std::pair<int, std::optional<std::int32_t>>> m_pianoMostrato;
    // The plan's N and M with an exam date, offered as a number of questions.
    std::optional<std::pair<std::int32_t, std::int32_t>> m_vocePiano;
    bool m_bPianoRicordato = false; // it was the number chosen last time
    QString m_sAvvisoInterrotto;    // empty without an interrupted test
};
