/*
 * Presents the statistics rows as a Qt table model. Imposta turns every cell into text once and
 * keeps it in m_celle in bank order; m_ordine maps each shown row to its place there and is all
 * that sorting changes. sort moves persistent indexes with their rows, and Imposta reapplies the
 * last sort key to new rows. data answers display, screen-reader text, tooltip and alignment roles
 * from the same stored cells.
 */
#include "ModelloStatistiche.h"

#include "Testo.h"

#include <QHash>

#include <numeric>

namespace {

// The order of the first click on a header, as the core's rule says.
Qt::SortOrder OrdineIniziale(int nColonna) {
    // No current column (-1) gives the order that a first click on nColonna sets.
    return OrdineDopoClic(OrdineStatistiche{-1, true}, nColonna).bCrescente ? Qt::AscendingOrder
                                                                            : Qt::DescendingOrder;
}

// A screen reader reads a row cell after cell, without the headers: each
// count says what it counts, in the words of the quiz window, and has none
// of the blanks that align the numbers on screen.
QString TestoLetto(const QString& sCella, int nColonna) {
    const QString s = sCella.trimmed();
    switch (nColonna) {
    case kColVisualizzate:
        return QStringLiteral("visualizzazioni ") + s;
    case kColEsatte:
        return QStringLiteral("esatte ") + s;
    case kColSbagliate:
        return QStringLiteral("errate ") + s;
    case kColErrata:
        // A blank cell stays blank; any mark is read as the word "ERRATA".
        return s.isEmpty() ? s : QStringLiteral("ERRATA");
    default:
        return s;
    }
}

bool ColonnaTestuale(int nColonna) {
    return nColonna == kColArgomento || nColonna == kColTesto;
}

Qt::Alignment Allineamento(int nColonna) {
    if (nColonna == kColErrata) {
        return Qt::AlignCenter;
    }
    if (ColonnaTestuale(nColonna)) {
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

} // namespace

cModelloStatistiche::cModelloStatistiche(QObject* pGenitore) : QAbstractTableModel(pGenitore) {}

int cModelloStatistiche::rowCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : static_cast<int>(m_ordine.size());
}

int cModelloStatistiche::columnCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : kNumColonne;
}

QVariant cModelloStatistiche::data(const QModelIndex& indice, int nRuolo) const {
    // Invalid or out-of-range indexes get an empty QVariant for every role.
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= kNumColonne) {
        return {};
    }
    switch (nRuolo) {
    case Qt::DisplayRole:
        return Cella(indice.row(), indice.column());
    case Qt::AccessibleTextRole:
        return TestoLetto(Cella(indice.row(), indice.column()), indice.column());
    case Qt::ToolTipRole:
        // Only the question text gets a tooltip, trimmed, to show text cut off in the cell.
        return indice.column() == kColTesto ? QVariant(Cella(indice.row(), kColTesto).trimmed())
                                            : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Allineamento(indice.column()));
    default:
        return {};
    }
}

QVariant cModelloStatistiche::headerData(int nSezione, Qt::Orientation orientamento,
                                         int nRuolo) const {
    if (orientamento != Qt::Horizontal || nSezione < 0 || nSezione >= kNumColonne) {
        return {};
    }
    switch (nRuolo) {
    case Qt::DisplayRole:
        return QString::fromLatin1(kIntestazioniStatistiche[nSezione]);
    case Qt::InitialSortOrderRole:
        // Qt expects this role as an int.
        return static_cast<int>(OrdineIniziale(nSezione));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Allineamento(nSezione));
    default:
        return {};
    }
}

Qt::ItemFlags cModelloStatistiche::flags(const QModelIndex& indice) const {
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Two-step lookup: with m_ordine {2, 0, 1}, shown row 0 reads the cells of m_celle[2]. nRiga must
// be below rowCount; nothing checks it.
const QString& cModelloStatistiche::Cella(int nRiga, int nColonna) const {
    return m_celle[static_cast<std::size_t>(m_ordine[static_cast<std::size_t>(nRiga)])]
                  [static_cast<std::size_t>(nColonna)];
}

void cModelloStatistiche::Imposta(std::vector<RigaStatistica> righe) {
    beginResetModel();
    m_righe = std::move(righe);
    // Every row gets a fresh, empty array of cells.
    m_celle.assign(m_righe.size(), {});
    // A bank has few topics: one conversion a topic name serves all its rows.
    QHash<std::int32_t, QString> nomiArgomenti;
    for (std::size_t i = 0; i < m_righe.size(); ++i) {
        const RigaStatistica& r = m_righe[i];
        auto& celle = m_celle[i];
        // The counts and the mark come from the core as Latin-1 text.
        for (int c : {kColCodice, kColVisualizzate, kColEsatte, kColSbagliate, kColErrata}) {
            celle[static_cast<std::size_t>(c)] = QString::fromLatin1(CellaStatistica(r, c));
        }
        auto it = nomiArgomenti.find(r.nArgomento);
        if (it == nomiArgomenti.end()) {
            it = nomiArgomenti.insert(r.nArgomento, DaCp1252(r.sArgomento));
        }
        celle[kColArgomento] = it.value();
        celle[kColTesto] = DaCp1252(r.sTesto);
    }
    // An identity order, {0, 1, 2} for three rows, then the last sort key if any column was
    // sorted; inside the reset no layout signals are needed.
    m_ordine.resize(m_righe.size());
    std::iota(m_ordine.begin(), m_ordine.end(), 0);
    if (m_nColonna >= 0) {
        Ordina(m_nColonna, m_ordineColonna);
    }
    endResetModel();
}

void cModelloStatistiche::sort(int nColonna, Qt::SortOrder ordine) {
    if (nColonna < 0 || nColonna >= kNumColonne) {
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The old order is needed to find which bank row each persistent index pointed at.
    const std::vector<std::int32_t> prima = m_ordine;
    Ordina(nColonna, ordine);
    // Selection and current row follow their questions to the new places.
    const QModelIndexList vecchi = persistentIndexList();
    if (!vecchi.isEmpty()) {
        // The inverse of the new order: with m_ordine {2, 0, 1}, nuovaRiga is {1, 2, 0}, so an
        // index on old row 0 whose bank place is 0 moves to row 1.
        std::vector<int> nuovaRiga(m_ordine.size());
        for (std::size_t i = 0; i < m_ordine.size(); ++i) {
            nuovaRiga[static_cast<std::size_t>(m_ordine[i])] = static_cast<int>(i);
        }
        QModelIndexList nuovi;
        nuovi.reserve(vecchi.size());
        for (const QModelIndex& indice : vecchi) {
            const auto nVecchia = static_cast<std::size_t>(indice.row());
            nuovi.append(
                index(nuovaRiga[static_cast<std::size_t>(prima[nVecchia])], indice.column()));
        }
        changePersistentIndexList(vecchi, nuovi);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void cModelloStatistiche::Ordina(int nColonna, Qt::SortOrder ordine) {
    m_nColonna = nColonna;
    m_ordineColonna = ordine;
    // The key is stored so that Imposta can sort new rows by it.
    OrdinaStatistiche(m_righe, m_ordine, {nColonna, ordine == Qt::AscendingOrder});
}
