#pragma once
// The statistics window: how often every question of one topic (or of the
// whole bank) was shown, answered right and answered wrong, with the resets
// of those counts and of the wrong-answer list.
#include "ModalProcess.h"
#include "cDocumento.h"
#include "cQuesiti.h"
#include "cRecordBase.h"

#include <QDialog>

#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeView;
class cModelloStatistiche;

class frmStatistiche final : public QDialog, public IModalProcess {
    Q_OBJECT
public:
    // Fills the topic box from the bank in use; the list loads when the
    // window is first shown.
    explicit frmStatistiche(QWidget* pGenitore = nullptr);
    ~frmStatistiche() override;

    bool AbortAllowed() const override { return false; }
    QString WindowCaption() const override { return {}; }
    QString WindowText() const override;
    void Execute() override { CaricaElenco(); }
    void Abort() override {}

    // Loads the list of the chosen topic afresh, keeping the current sort.
    void CaricaElenco();
    const cModelloStatistiche& Modello() const { return *m_pModello; }

protected:
    void showEvent(QShowEvent* pEvento) override;
    void done(int nRisultato) override;

private:
    void OrdinaPerColonna(int nColonna);
    void DescriviOrdine();
    void CreaControlli();
    void CaricaArgomenti();
    void cbArgomenti_Click(int nIndice);
    void cmdAzzera_Click();
    void cmdAzzeraRispErrate_Click();
    bool Conferma(const QString& sDomanda);
    bool StatisticheAperte() const;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* cbArgomenti = nullptr;
    QTreeView* lvDomande = nullptr;
    QPushButton* cmdAzzeraRispErrate = nullptr;
    QPushButton* cmdAzzera = nullptr;
    QPushButton* cmdChiudi = nullptr;
    cModelloStatistiche* m_pModello = nullptr;

    std::int32_t nArgomentoScelto = 0;
    bool bPrimaAttivazione = true;
    bool bRiempimento = false;
    DocumentoPtr m_oDocumento;
    QuesitiPtr m_oQuesiti;
    RecordBasePtr m_oRecordBase;
    // The topic whose questions are listed, as the topic box names it.
    QString m_sArgomentoElencato;
};
