#pragma once
// The charts of the window "Andamento", drawn from the rows of the figures.
// Colours come from a palette that stays distinct for colour-blind readers
// and on black-and-white paper: no pair differs only as red against green,
// and lines differ from bars by shape as well as colour.
#include "Andamento.h"
#include "MemoriaArgomenti.h"

#include <QAbstractTableModel>

#include <vector>

class QChart;

// An empty chart as every chart of the window starts: Italian numbers, no
// animation, the legend below.
QChart* NuovoGrafico();
// Per day from nPrimo to nUltimo (days without answers left as gaps): answers
// as bars, the share of right answers as a line over 0-100.
QChart* GraficoGiorni(const std::vector<RigaGiorno>& righe, std::int32_t nPrimo,
                      std::int32_t nUltimo);
// Per topic, weakest at the top: share right and coverage as horizontal bars
// with their figures beside them; each topic named with its number of answers.
QChart* GraficoArgomenti(const std::vector<RigaArgomento>& righe);
// Per topic, in bank order: the share remembered today, on exam day (with
// bEsame) and never answered, as horizontal bars with their figures beside.
QChart* GraficoMemoria(const std::vector<RigaMemoriaArgomento>& righe, bool bEsame);
// The share right of every test with answers, in time order; exam
// simulations stand out as points of their own.
QChart* GraficoTest(const std::vector<RigaTest>& righe);

// The tests as a table; exam simulations in bold on a tinted background.
class cModelloTestAndamento final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    static constexpr int kColonnaArgomento = 2;
    void Imposta(std::vector<RigaTest> righe);
    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int nRuolo) const override;
    QVariant headerData(int nSezione, Qt::Orientation o, int nRuolo) const override;

private:
    std::vector<RigaTest> m_righe;
};
