#pragma once
// The rows of the statistics window as a Qt model: the core's rows and
// order (ElencoStatistiche), every cell kept as the text shown.
#include "ElencoStatistiche.h"

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class cModelloStatistiche final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit cModelloStatistiche(QObject* pGenitore = nullptr);

    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int nRuolo = Qt::DisplayRole) const override;
    QVariant headerData(int nSezione, Qt::Orientation orientamento,
                        int nRuolo = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // Sorts the rows by the text of one column; rows that compare equal keep
    // their order. A column outside the list leaves the rows as they are.
    void sort(int nColonna, Qt::SortOrder ordine = Qt::AscendingOrder) override;

    // Replaces every row (given in bank order); the new rows are sorted once
    // by the current key.
    void Imposta(std::vector<RigaStatistica> righe);
    const QString& Cella(int nRiga, int nColonna) const;

private:
    void Ordina(int nColonna, Qt::SortOrder ordine);

    std::vector<RigaStatistica> m_righe;
    std::vector<std::array<QString, kNumColonne>> m_celle; // as m_righe
    std::vector<std::int32_t> m_ordine;                    // shown row -> place in m_righe
    int m_nColonna = -1;
    Qt::SortOrder m_ordineColonna = Qt::AscendingOrder;
};
