#pragma once
// The window "Andamento": how the candidate's preparation is going with the
// bank in use, per day, per topic and per test, over the last 30 days, the
// last 90 days or the whole log, and what the memory model says is remembered
// of each topic; the view shown exported as CSV. The figures are read once,
// behind the progress window, for all three periods; the memory of the topics,
// which needs the whole log replayed and maybe a fit, when its view is first
// opened.
// This file holds the window and its export; GraficiAndamento the charts.
#include "Andamento.h"
#include "MemoriaArgomenti.h"
#include "MemoriaCandidato.h"
#include "ModalProcess.h"
#include "cDocumento.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QChartView;
class cModelloTestAndamento;
class cVistaProve;

class frmAndamento final : public QDialog, public IModalProcess {
    Q_OBJECT
public:
    enum ePeriodo { Ultimi30 = 0, Ultimi90 = 1, Tutto = 2 };
    enum eVista {
        VistaGiorni = 0,
        VistaArgomenti = 1,
        VistaTest = 2,
        VistaMemoria = 3,
        VistaProve = 4
    };

    // nOggi: the day the periods end on (NumeroGiorno), today when not given.
    explicit frmAndamento(QWidget* pGenitore = nullptr, std::optional<std::int32_t> nOggi = {});
    ~frmAndamento() override;

    bool AbortAllowed() const override { return false; }
    QString WindowCaption() const override { return {}; }
    QString WindowText() const override;
    void Execute() override { Carica(); }
    void Abort() override {}

    // Reads the bank and its log into the figures of the three periods.
    void Carica();
    bool Caricata() const noexcept { return m_bCaricata; }
    // The view shown, as "Esporta CSV..." writes it.
    std::string CsvVista() const;
    const cAndamento& Figure(ePeriodo p) const { return *m_figure[p]; }
    // Empty until the view "Memoria" has been opened.
    const std::vector<RigaMemoriaArgomento>& Memoria() const { return m_memoria; }

    QComboBox* cbPeriodo = nullptr;
    QLabel* lbRiepilogo = nullptr;
    QTabWidget* tabViste = nullptr;
    QChartView* grfGiorni = nullptr;
    QChartView* grfArgomenti = nullptr;
    QChartView* grfTest = nullptr;
    QTableView* lvTest = nullptr;
    QChartView* grfMemoria = nullptr;
    QLabel* lbParametri = nullptr;
    QLabel* lbSignificatoParametri = nullptr;
    cVistaProve* vistaProve = nullptr;
    QLabel* lbAvvisi = nullptr;
    QPushButton* cmdEsporta = nullptr;
    QPushButton* cmdChiudi = nullptr;

protected:
    void showEvent(QShowEvent* pEvento) override;

private:
    void CreaControlli();
    void MostraPeriodo();
    void cmdEsporta_Click();
    void CambioVista(int nVista);
    void CaricaMemoria();
    void MostraMemoria();

    std::int32_t m_nOggi;
    bool m_bCaricata = false;
    bool m_bCaricamentoChiesto = false;
    bool m_bMemoriaCaricata = false;
    std::unique_ptr<cDocumento> m_oBanca;
    std::array<std::unique_ptr<cAndamento>, 3> m_figure;
    EsitoLettura m_esito;
    std::vector<RigaMemoriaArgomento> m_memoria;
    cModelloTestAndamento* m_pModelloTest = nullptr;
};
