#pragma once
// The rows of the statistics window: one question a row, every cell kept as
// the text shown, sorted as text on any column.
#include <QAbstractTableModel>
#include <QCollator>
#include <QCollatorSortKey>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The decimal text of n right-aligned in six characters ("     0", "  1234"),
// so that text order is numeric order; a longer number is its plain text.
QString FormattaNumero(std::int32_t n);

enum eColonnaStatistiche {
    kColCodice,
    kColArgomento,
    kColTesto,
    kColVisualizzate,
    kColEsatte,
    kColSbagliate,
    kColErrata,
    kNumColonne
};

struct RigaStatistica {
    std::array<QString, kNumColonne> celle;
};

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

    // Replaces every row; the new rows are sorted once by the current key.
    void Imposta(std::vector<RigaStatistica> righe);
    const QString& Cella(int nRiga, int nColonna) const;

private:
    struct Riga {
        RigaStatistica dati;
        // Collation keys of the topic and text columns, made on first need.
        std::array<std::optional<QCollatorSortKey>, 2> chiavi;
    };
    void PreparaChiavi(int nColonna);
    // Sorts the rows; element i of the result is the old place of new row i.
    std::vector<int> Ordina(int nColonna, Qt::SortOrder ordine);

    std::vector<Riga> m_righe;
    int m_nColonna = -1;
    Qt::SortOrder m_ordine = Qt::AscendingOrder;
    QCollator m_collatore;
};
