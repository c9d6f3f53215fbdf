#include "ModelloStatistiche.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <numeric>

QString FormattaNumero(std::int32_t n) {
    return QString::number(n).rightJustified(6, QLatin1Char(' '));
}

namespace {

const std::array<QString, kNumColonne> kIntestazioni = {
    QStringLiteral("Codice"), QStringLiteral("Argomento"), QStringLiteral("Testo"),
    QStringLiteral("N.Vis"),  QStringLiteral("N.OK"),      QStringLiteral("N.Err"),
    QStringLiteral("E")};

// The first click on a header sorts the names ascending and the counts
// descending, so that the most shown, right or wrong questions come first.
Qt::SortOrder OrdineIniziale(int nColonna) {
    return nColonna <= kColTesto ? Qt::AscendingOrder : Qt::DescendingOrder;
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

cModelloStatistiche::cModelloStatistiche(QObject* pGenitore)
    : QAbstractTableModel(pGenitore), m_collatore(QLocale(QLocale::Italian, QLocale::Italy)) {
    m_collatore.setCaseSensitivity(Qt::CaseInsensitive);
}

int cModelloStatistiche::rowCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : static_cast<int>(m_righe.size());
}

int cModelloStatistiche::columnCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : kNumColonne;
}

QVariant cModelloStatistiche::data(const QModelIndex& indice, int nRuolo) const {
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= kNumColonne) {
        return {};
    }
    switch (nRuolo) {
    case Qt::DisplayRole:
        return Cella(indice.row(), indice.column());
    case Qt::AccessibleTextRole:
        return TestoLetto(Cella(indice.row(), indice.column()), indice.column());
    case Qt::ToolTipRole:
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
        return kIntestazioni[nSezione];
    case Qt::InitialSortOrderRole:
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

const QString& cModelloStatistiche::Cella(int nRiga, int nColonna) const {
    return m_righe[static_cast<std::size_t>(nRiga)].dati.celle[static_cast<std::size_t>(nColonna)];
}

void cModelloStatistiche::Imposta(std::vector<RigaStatistica> righe) {
    beginResetModel();
    m_righe.clear();
    m_righe.reserve(righe.size());
    for (RigaStatistica& riga : righe) {
        m_righe.push_back(Riga{std::move(riga), {}});
    }
    if (m_nColonna >= 0) {
        Ordina(m_nColonna, m_ordine);
    }
    endResetModel();
}

void cModelloStatistiche::sort(int nColonna, Qt::SortOrder ordine) {
    if (nColonna < 0 || nColonna >= kNumColonne) {
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> provenienza = Ordina(nColonna, ordine);
    // Selection and current row follow their questions to the new places.
    const QModelIndexList vecchi = persistentIndexList();
    if (!vecchi.isEmpty()) {
        std::vector<int> nuovaRiga(provenienza.size());
        for (std::size_t i = 0; i < provenienza.size(); ++i) {
            nuovaRiga[static_cast<std::size_t>(provenienza[i])] = static_cast<int>(i);
        }
        QModelIndexList nuovi;
        nuovi.reserve(vecchi.size());
        for (const QModelIndex& indice : vecchi) {
            nuovi.append(index(nuovaRiga[static_cast<std::size_t>(indice.row())], indice.column()));
        }
        changePersistentIndexList(vecchi, nuovi);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void cModelloStatistiche::PreparaChiavi(int nColonna) {
    if (!ColonnaTestuale(nColonna)) {
        return;
    }
    const std::size_t k = nColonna == kColArgomento ? 0 : 1;
    // A bank has few topics: one key a topic name serves all its rows.
    QHash<QString, QCollatorSortKey> perTesto;
    for (Riga& riga : m_righe) {
        if (riga.chiavi[k]) {
            continue;
        }
        const QString& sTesto = riga.dati.celle[static_cast<std::size_t>(nColonna)];
        if (nColonna == kColArgomento) {
            auto it = perTesto.find(sTesto);
            if (it == perTesto.end()) {
                it = perTesto.insert(sTesto, m_collatore.sortKey(sTesto));
            }
            riga.chiavi[k].emplace(it.value());
        } else {
            riga.chiavi[k].emplace(m_collatore.sortKey(sTesto));
        }
    }
}

std::vector<int> cModelloStatistiche::Ordina(int nColonna, Qt::SortOrder ordine) {
    m_nColonna = nColonna;
    m_ordine = ordine;
    PreparaChiavi(nColonna);
    const auto c = static_cast<std::size_t>(nColonna);
    const bool bTestuale = ColonnaTestuale(nColonna);
    const std::size_t k = nColonna == kColArgomento ? 0 : 1;
    auto confronta = [&](const Riga& a, const Riga& b) {
        return bTestuale ? a.chiavi[k]->compare(*b.chiavi[k])
                         : QString::compare(a.dati.celle[c], b.dati.celle[c], Qt::CaseSensitive);
    };
    std::vector<int> ordineRighe(m_righe.size());
    std::iota(ordineRighe.begin(), ordineRighe.end(), 0);
    std::stable_sort(ordineRighe.begin(), ordineRighe.end(), [&](int a, int b) {
        const int n =
            confronta(m_righe[static_cast<std::size_t>(a)], m_righe[static_cast<std::size_t>(b)]);
        return ordine == Qt::AscendingOrder ? n < 0 : n > 0;
    });
    std::vector<Riga> ordinate;
    ordinate.reserve(m_righe.size());
    for (int i : ordineRighe) {
        ordinate.push_back(std::move(m_righe[static_cast<std::size_t>(i)]));
    }
    m_righe = std::move(ordinate);
    return ordineRighe;
}
