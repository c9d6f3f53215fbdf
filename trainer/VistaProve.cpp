/*
 * Shows the history of handed-in exams as a chart above a table, with a summary label on top.
 * Imposta is the only way data enters. It stores the list, swaps in a freshly built chart and
 * fills one table row per exam. It hides both when the list is empty and sets the label, which
 * also becomes the chart's accessible description. Csv turns the stored list back into text: the
 * header, then one formatted line per row.
 */
#include "VistaProve.h"

#include "Accessibilita.h"
#include "GraficiAndamento.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QColor kBlu(0x00, 0x72, 0xB2);
const QColor kVermiglio(0xD5, 0x5E, 0x00);

// Scores are held in hundredths; FormattaCentesimi gives their text.
QString Punti(std::int64_t nCentesimi) {
    return QString::fromStdString(FormattaCentesimi(nCentesimi));
}

// Day, month, hour and minute are padded to two digits with zeros; the year is written as it is.
QString Data(const DataOra& d) {
    return QStringLiteral("%1/%2/%3 %4:%5")
        .arg(d.nGiorno, 2, 10, QLatin1Char('0'))
        .arg(d.nMese, 2, 10, QLatin1Char('0'))
        .arg(d.nAnno)
        .arg(d.nOra, 2, 10, QLatin1Char('0'))
        .arg(d.nMinuto, 2, 10, QLatin1Char('0'));
}

QString Esito(const RigaProva& r) {
    // With no pass or fail recorded, the cell is left empty.
    if (!r.esito.bSuperata) {
        return QString();
    }
    return *r.esito.bSuperata ? QStringLiteral("superata") : QStringLiteral("non superata");
}

// The scores in hand-in order (1, 2, 3... on the horizontal axis), the pass
// mark of each as a dashed line.
QChart* Grafico(const std::vector<RigaProva>& righe) {
    QChart* pGrafico = NuovoGrafico();
    if (righe.empty()) {
        return pGrafico;
    }
    auto* pLinea = new QLineSeries();
    pLinea->setName(QStringLiteral("Punteggio"));
    QPen penna(kBlu);
    penna.setWidthF(2.0);
    pLinea->setPen(penna);
    auto* pPunti = new QScatterSeries();
    pPunti->setColor(kBlu);
    pPunti->setBorderColor(kBlu);
    pPunti->setMarkerSize(8.0);
    auto* pSoglia = new QLineSeries();
    pSoglia->setName(QStringLiteral("Soglia"));
    QPen tratteggio(kVermiglio);
    tratteggio.setWidthF(2.0);
    tratteggio.setStyle(Qt::DashLine);
    pSoglia->setPen(tratteggio);
    // The vertical range starts at 0 to 1, so zero is always on the axis and negative scores only
    // extend it downward.
    double dMinimo = 0.0;
    double dMassimo = 1.0;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const double x = static_cast<double>(i + 1);
        const double y = static_cast<double>(righe[i].esito.nPunteggio) / 100.0;
        pLinea->append(x, y);
        pPunti->append(x, y);
        dMinimo = std::min(dMinimo, y);
        // Each exam's full marks also raise the top, so a score can be read against the maximum
        // possible.
        dMassimo = std::max(dMassimo, std::max(y, righe[i].esito.nMassimo / 100.0));
        if (righe[i].regola.nSoglia) {
            const double s = static_cast<double>(*righe[i].regola.nSoglia) / 100.0;
            // Each threshold is a short segment from x - 0.4 to x + 0.4 around its exam. Being one
            // series, consecutive segments are joined to each other.
            pSoglia->append(x - 0.4, s);
            pSoglia->append(x + 0.4, s);
            dMinimo = std::min(dMinimo, s);
            dMassimo = std::max(dMassimo, s);
        }
    }
    pGrafico->addSeries(pLinea);
    pGrafico->addSeries(pPunti);
    // The dots share the line's colour, so their legend entry is hidden and "Punteggio" appears
    // once.
    for (QLegendMarker* m : pGrafico->legend()->markers(pPunti)) {
        m->setVisible(false);
    }
    if (pSoglia->count() > 0) {
        pGrafico->addSeries(pSoglia);
    } else {
        // A series never added to the chart is not owned by it, so it is deleted here.
        delete pSoglia;
    }
    auto* pAsseX = new QValueAxis();
    // Half a unit on each side keeps the first and last points off the chart's edges.
    pAsseX->setRange(0.5, static_cast<double>(righe.size()) + 0.5);
    pAsseX->setLabelFormat(QStringLiteral("%.0f"));
    pAsseX->setTickType(QValueAxis::TicksDynamic);
    pAsseX->setTickAnchor(1.0);
    // Keeps to about ten labels: 25 exams give ceil(2.5) = 3, so ticks fall on 1, 4, 7 and so on.
    pAsseX->setTickInterval(std::max(1.0, std::ceil(static_cast<double>(righe.size()) / 10.0)));
    pAsseX->setTitleText(QStringLiteral("Prova"));
    auto* pAsseY = new QValueAxis();
    // Whole-number bounds first; applyNiceNumbers may then widen them to round steps.
    pAsseY->setRange(std::floor(dMinimo), std::ceil(dMassimo));
    pAsseY->applyNiceNumbers();
    pAsseY->setTitleText(QStringLiteral("Punti"));
    pGrafico->addAxis(pAsseX, Qt::AlignBottom);
    pGrafico->addAxis(pAsseY, Qt::AlignLeft);
    // Each series is attached to both axes after the axes are added to the chart.
    for (QAbstractSeries* s : pGrafico->series()) {
        s->attachAxis(pAsseX);
        s->attachAxis(pAsseY);
    }
    return pGrafico;
}

} // namespace

cVistaProve::cVistaProve(QWidget* pGenitore) : QWidget(pGenitore) {
    setObjectName(QStringLiteral("vistaProve"));
    auto* pColonna = new QVBoxLayout(this);
    pColonna->setContentsMargins(0, 0, 0, 0);
    lbProve = new QLabel(this);
    lbProve->setObjectName(QStringLiteral("lbProve"));
    lbProve->setWordWrap(true);
    pColonna->addWidget(lbProve);
    auto* pDivisione = new QSplitter(Qt::Vertical, this);
    grfProve = new QChartView(pDivisione);
    grfProve->setObjectName(QStringLiteral("grfProve"));
    grfProve->setRenderHint(QPainter::Antialiasing);
    grfProve->setMinimumHeight(180);
    RuoloAccessibile(grfProve, QAccessible::Chart);
    lvProve = new QTableWidget(0, 8, pDivisione);
    lvProve->setObjectName(QStringLiteral("lvProve"));
    lvProve->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Quesiti"),
                                        QStringLiteral("Esatte"), QStringLiteral("Errate"),
                                        QStringLiteral("Non date"), QStringLiteral("Punteggio"),
                                        QStringLiteral("Soglia"), QStringLiteral("Esito")});
    lvProve->verticalHeader()->hide();
    lvProve->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvProve->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvProve->setTabKeyNavigation(false);
    lvProve->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    NomeAccessibile(lvProve, QStringLiteral("Prove d'esame consegnate"));
    pDivisione->addWidget(grfProve);
    pDivisione->addWidget(lvProve);
    pColonna->addWidget(pDivisione, 1);
    Imposta({});
}

void cVistaProve::Imposta(ElencoProve prove) {
    m_prove = std::move(prove);
    const std::vector<RigaProva>& righe = m_prove.righe;
    // The view gives up ownership of its previous chart on setChart, so the old chart is deleted
    // only after the swap.
    QChart* pVecchio = grfProve->chart();
    grfProve->setChart(Grafico(righe));
    delete pVecchio;
    // All rows are allocated first; setItem then fills each cell, replacing any item left from an
    // earlier list.
    lvProve->setRowCount(static_cast<int>(righe.size()));
    for (int i = 0; i < static_cast<int>(righe.size()); ++i) {
        const RigaProva& r = righe[static_cast<std::size_t>(i)];
        const QString celle[] = {Data(r.data),
                                 QString::number(r.esito.nQuesiti),
                                 QString::number(r.esito.nEsatte),
                                 QString::number(r.esito.nErrate),
                                 QString::number(r.esito.nNonDate),
                                 Punti(r.esito.nPunteggio) + QStringLiteral(" su ") +
                                     Punti(r.esito.nMassimo),
                                 r.regola.nSoglia ? Punti(*r.regola.nSoglia) : QString(),
                                 Esito(r)};
        for (int c = 0; c < 8; ++c) {
            lvProve->setItem(i, c, new QTableWidgetItem(celle[c]));
        }
    }
    if (!righe.empty()) {
        // Newest exams are last, so the view scrolls to show them.
        lvProve->scrollToBottom();
    }
    grfProve->setVisible(!righe.empty());
    lvProve->setVisible(!righe.empty());
    QString sTesto;
    if (righe.empty()) {
        sTesto = QStringLiteral("Nessuna prova d'esame consegnata.");
    } else {
        const RigaProva& r = righe.back();
        // After the count fills %1, the three-argument arg fills %2, %3 and %4 in order.
        sTesto = QStringLiteral("%1 prove consegnate; l'ultima, del %2: %3 su %4")
                     .arg(righe.size())
                     .arg(Data(r.data), Punti(r.esito.nPunteggio), Punti(r.esito.nMassimo));
        // A single exam replaces the plural sentence with a singular one.
        if (righe.size() == 1) {
            sTesto = QStringLiteral("1 prova consegnata, del %1: %2 su %3")
                         .arg(Data(r.data), Punti(r.esito.nPunteggio), Punti(r.esito.nMassimo));
        }
        // Tests whether an outcome is present at all; Esito then gives "superata" or "non
        // superata".
        if (r.esito.bSuperata) {
            sTesto += QStringLiteral(", ") + Esito(r);
        }
        sTesto += QLatin1Char('.');
    }
    // Lines of the stored history that could not be read are counted, not shown.
    if (m_prove.nScartate > 0) {
        sTesto += QStringLiteral(" Righe illeggibili ignorate: %1.").arg(m_prove.nScartate);
    }
    lbProve->setText(sTesto);
    // The label's sentence doubles as the chart's accessible description.
    NomeAccessibile(grfProve, QStringLiteral("Punteggio delle prove d'esame"), sTesto);
}

std::string cVistaProve::Csv() const {
    // Rebuilt from the stored rows, so it matches what the table shows.
    std::string s = IntestazioneProve();
    for (const RigaProva& r : m_prove.righe) {
        s += FormattaRigaProva(r);
    }
    return s;
}
