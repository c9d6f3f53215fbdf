/*
 * Builds a read-only table with one row per answer and five columns, from the question's place in
 * the test to the right answer, plus a button that emits the codes of the wrong or unanswered
 * rows. The rows stay in m_righe. The codes are collected once in the constructor and captured by
 * the click handler, so the button stays disabled when there are none.
 */
#include "ElencoRisposte.h"

#include "Accessibilita.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

QString Esito(const RigaRisposta& r) {
    // An unanswered question (nData 0) is caught here first, since Sbagliata would also count it
    // as wrong.
    if (r.nData == 0) {
        return QStringLiteral("Non data");
    }
    return r.nData == r.nCorretta ? QStringLiteral("Esatta") : QStringLiteral("Errata");
}

} // namespace

cElencoRisposte::cElencoRisposte(std::vector<RigaRisposta> righe, const QString& sNome,
                                 QWidget* pGenitore)
    : QWidget(pGenitore), m_righe(std::move(righe)) {
    setObjectName(QStringLiteral("elencoRisposte"));
    auto* pColonna = new QVBoxLayout(this);
    pColonna->setContentsMargins(0, 0, 0, 0);
    auto* lbTitolo = new QLabel(sNome + QLatin1Char(':'), this);
    pColonna->addWidget(lbTitolo);

    lvRisposte = new QTableWidget(static_cast<int>(m_righe.size()), 5, this);
    lvRisposte->setObjectName(QStringLiteral("lvRisposte"));
    lvRisposte->setHorizontalHeaderLabels(
        {QStringLiteral("N."), QStringLiteral("Esito"), QStringLiteral("Quesito"),
         QStringLiteral("Risposta data"), QStringLiteral("Risposta corretta")});
    lvRisposte->verticalHeader()->hide();
    lvRisposte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvRisposte->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvRisposte->setTabKeyNavigation(false);
    lvRisposte->setWordWrap(true);
    QHeaderView* pIntestazione = lvRisposte->horizontalHeader();
    pIntestazione->setSectionResizeMode(QHeaderView::Interactive);
    pIntestazione->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    pIntestazione->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    pIntestazione->setSectionResizeMode(2, QHeaderView::Stretch);
    pIntestazione->resizeSection(3, 220);
    pIntestazione->resizeSection(4, 220);
    for (int i = 0; i < static_cast<int>(m_righe.size()); ++i) {
        const RigaRisposta& r = m_righe[static_cast<std::size_t>(i)];
        // The cells in column order. Each tooltip repeats its cell, so text cut short by a narrow
        // column can still be read.
        const QString celle[] = {QString::number(r.nPosizione), Esito(r), r.sQuesito,
                                 r.nData == 0 ? QStringLiteral("nessuna") : r.sData, r.sCorretta};
        for (int c = 0; c < 5; ++c) {
            auto* pCella = new QTableWidgetItem(celle[c]);
            pCella->setToolTip(celle[c]);
            // Only the outcome cell of a wrong or unanswered row is bold.
            if (c == 1 && r.Sbagliata()) {
                QFont f = pCella->font();
                f.setBold(true);
                pCella->setFont(f);
            }
            lvRisposte->setItem(i, c, pCella);
        }
    }
    lvRisposte->resizeRowsToContents();
    // A row as tall as its wrapped text at the width the question gets.
    connect(pIntestazione, &QHeaderView::sectionResized, lvRisposte, [this](int nColonna) {
        if (nColonna == 2) {
            lvRisposte->resizeRowsToContents();
        }
    });
    EtichettaDi(lbTitolo, lvRisposte);
    pColonna->addWidget(lvRisposte, 1);

    cmdRipetiErrori = new QPushButton(QStringLiteral("Ripeti gli errori"), this);
    cmdRipetiErrori->setObjectName(QStringLiteral("cmdRipetiErrori"));
    cmdRipetiErrori->setAutoDefault(false);
    // Codes in list order: rows 1 right, 2 wrong and 3 unanswered give the codes of rows 2 and 3.
    // The lambda captures this list by value, so later changes never reach it.
    std::vector<std::int32_t> codici;
    for (const RigaRisposta& r : m_righe) {
        if (r.Sbagliata()) {
            codici.push_back(r.nCodice);
        }
    }
    cmdRipetiErrori->setEnabled(!codici.empty());
    auto* pBasso = new QHBoxLayout();
    pBasso->addWidget(cmdRipetiErrori);
    pBasso->addStretch(1);
    pColonna->addLayout(pBasso);
    connect(cmdRipetiErrori, &QPushButton::clicked, this,
            [this, codici] { emit RipetiErrori(codici); });
}
