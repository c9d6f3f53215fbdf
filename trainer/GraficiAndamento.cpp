#include "GraficiAndamento.h"

#include "Conteggi.h"
#include "CsvAndamento.h"
#include "Ordini.h"
#include "Testo.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QLocale>
#include <QPen>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// Okabe-Ito colours.
const QColor kAzzurro(0x56, 0xB4, 0xE9);
const QColor kBlu(0x00, 0x72, 0xB2);
const QColor kArancio(0xE6, 0x9F, 0x00);
const QColor kVermiglio(0xD5, 0x5E, 0x00);
const QColor kPorpora(0xCC, 0x79, 0xA7);

// The room Qt Charts keeps around an axis label beyond the text itself: 4 px
// on either side and 2 px more.
constexpr double kMargineEtichetta = 2.0 * 4.0 + 2.0;

// The share right as a number with one decimal, the same as the CSV's.
double Percento(std::int64_t nParte, std::int64_t nTotale) {
    return static_cast<double>(DecimiDiPercento(nParte, nTotale)) / 10.0;
}

QValueAxis* AssePercento(const QString& sTitolo) {
    auto* pAsse = new QValueAxis();
    pAsse->setRange(0, 100);
    pAsse->setTickCount(6);
    pAsse->setLabelFormat(QStringLiteral("%.0f"));
    pAsse->setTitleText(sTitolo);
    return pAsse;
}

QValueAxis* AsseConteggi(const QString& sTitolo) {
    auto* pAsse = new QValueAxis();
    pAsse->setLabelFormat(QStringLiteral("%.0f"));
    pAsse->setTitleText(sTitolo);
    return pAsse;
}

// The smallest step of 1, 2 or 5 times a power of ten that cuts dIntervallo
// into at most nParti parts.
double PassoTondo(double dIntervallo, int nParti) {
    double dPasso = 1.0;
    while (dIntervallo / dPasso > nParti) {
        const double dCifra = dPasso / std::pow(10.0, std::floor(std::log10(dPasso)));
        dPasso *= dCifra == 2.0 ? 2.5 : 2.0;
    }
    return dPasso;
}

// The ticks of a vertical axis from 0, on whole steps, as many as the chart's
// height leaves room for: a short chart (large text, a small screen) shows
// fewer labels rather than labels cut to "...". Percentages go to 100 in
// steps of 20, 25, 50 or 100; counts to the first step at or above dMassimo.
void TaccheSecondoAltezza(QChart* pGrafico, QValueAxis* pAsse, double dMassimo, bool bPercento) {
    pAsse->setTickType(QValueAxis::TicksDynamic);
    pAsse->setTickAnchor(0.0);
    const auto Adatta = [pAsse, dMassimo, bPercento](const QRectF& area) {
        // Qt Charts gives each label the axis height over the number of
        // labels, less 4 px above and below, and cuts a label taller than that.
        const double dRiga = QFontMetricsF(pAsse->labelsFont()).lineSpacing() + kMargineEtichetta;
        const int nParti = std::max(1, static_cast<int>(area.height() / dRiga) - 1);
        double dPasso = 100.0;
        if (bPercento) {
            for (const double d : {20.0, 25.0, 50.0}) {
                if (100.0 / d <= nParti) {
                    dPasso = d;
                    break;
                }
            }
        } else {
            dPasso = PassoTondo(dMassimo, nParti);
        }
        const double dFine =
            bPercento ? 100.0 : std::max(1.0, std::ceil(dMassimo / dPasso)) * dPasso;
        if (pAsse->tickInterval() != dPasso || pAsse->max() != dFine) {
            pAsse->setRange(0.0, dFine);
            pAsse->setTickInterval(dPasso);
            // The same ticks should the axis ever lay them out by count: whole
            // steps, never the default five over a range of 1.
            pAsse->setTickCount(static_cast<int>(std::lround(dFine / dPasso)) + 1);
        }
    };
    Adatta(QRectF(0.0, 0.0, 0.0, 400.0)); // until the first layout, as on a chart of usual height
    // After the layout, not inside it: new labels lay the chart out again, and
    // doing so from within its own layout recursed without end.
    QObject::connect(pGrafico, &QChart::plotAreaChanged, pAsse, Adatta, Qt::QueuedConnection);
}

void NascondiDallaLegenda(QChart* pGrafico, QAbstractSeries* pSerie) {
    for (QLegendMarker* m : pGrafico->legend()->markers(pSerie)) {
        m->setVisible(false);
    }
}

// A topic on the vertical axis: its name (cut short) over a count. The count
// goes on a line of its own: a long topic name with the count beside it is
// cut short by the axis. Names must differ for the axis: a repeated one gets
// its place.
QString CategoriaArgomento(const std::string& sDescrizione, const QString& sConteggio,
                           std::int32_t nPosizione, const QStringList& categorie) {
    QString sNome = DaCp1252(sDescrizione);
    if (sNome.size() > 48) {
        sNome = sNome.left(47) + QChar(0x2026);
    }
    QString sCategoria =
        sNome.toHtmlEscaped() + QStringLiteral("<br>(") + sConteggio + QLatin1Char(')');
    if (categorie.contains(sCategoria)) {
        sCategoria += QStringLiteral(" #%1").arg(nPosizione);
    }
    return sCategoria;
}

// Qt Charts leaves a bar of 0 without its figure: "0%" is written beside
// each such bar here, in the bars' own font and colour, wherever the layout
// puts the bar.
void CifreDelloZero(QChart* pGrafico, QHorizontalBarSeries* pBarre) {
    struct Cifra {
        QGraphicsTextItem* pTesto;
        double dCentro; // the bar's middle on the category axis
    };
    std::vector<Cifra> cifre;
    const QList<QBarSet*> insiemi = pBarre->barSets();
    const double dInsiemi = static_cast<double>(insiemi.size());
    const double dLarghezza = pBarre->barWidth();
    for (qsizetype k = 0; k < insiemi.size(); ++k) {
        QBarSet* pInsieme = insiemi.at(k);
        for (qsizetype i = 0; i < pInsieme->count(); ++i) {
            if (pInsieme->at(i) != 0.0) {
                continue;
            }
            auto* pTesto = new QGraphicsTextItem(pGrafico);
            pTesto->setPlainText(QStringLiteral("0%"));
            pTesto->setFont(pInsieme->labelFont());
            pTesto->setDefaultTextColor(pInsieme->labelColor());
            pTesto->setZValue(1000);
            cifre.push_back({pTesto, static_cast<double>(i) - dLarghezza / 2.0 +
                                         (static_cast<double>(k) + 0.5) / dInsiemi * dLarghezza});
        }
    }
    if (cifre.empty()) {
        return;
    }
    const auto Posiziona = [pGrafico, pBarre, cifre] {
        for (const Cifra& c : cifre) {
            const QPointF p = pGrafico->mapToPosition(QPointF(0.0, c.dCentro), pBarre);
            const QRectF r = c.pTesto->boundingRect();
            c.pTesto->setPos(p.x() + 2.0, p.y() - r.height() / 2.0);
        }
    };
    Posiziona();
    QObject::connect(pGrafico, &QChart::plotAreaChanged, pBarre, Posiziona);
}

// Horizontal percentage bars per topic, their figures beside them.
void BarrePerArgomento(QChart* pGrafico, QHorizontalBarSeries* pBarre,
                       const QStringList& categorie) {
    pBarre->setLabelsVisible(true);
    pBarre->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    pBarre->setLabelsFormat(QStringLiteral("@value%"));
    pBarre->setLabelsPrecision(4);
    // The figures sit beside the bars, one line of text each: bars about as
    // thick as that line keep them apart, three bars a topic too.
    pBarre->setBarWidth(0.9);
    pGrafico->addSeries(pBarre);
    auto* pAsseY = new QBarCategoryAxis();
    pAsseY->append(categorie);
    pGrafico->addAxis(pAsseY, Qt::AlignLeft);
    pBarre->attachAxis(pAsseY);
    QValueAxis* pAsseX = AssePercento(QString());
    pAsseX->setRange(0, 110); // room for the figures beside full bars
    pAsseX->setTickCount(12);
    pGrafico->addAxis(pAsseX, Qt::AlignBottom);
    pBarre->attachAxis(pAsseX);
    CifreDelloZero(pGrafico, pBarre);
}

} // namespace

QChart* NuovoGrafico() {
    auto* pGrafico = new QChart();
    pGrafico->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    pGrafico->setLocalizeNumbers(true);
    pGrafico->setAnimationOptions(QChart::NoAnimation);
    pGrafico->legend()->setAlignment(Qt::AlignBottom);
    pGrafico->setMargins(QMargins(4, 4, 4, 4));
    return pGrafico;
}

QChart* GraficoGiorni(const std::vector<RigaGiorno>& righe, std::int32_t nPrimo,
                      std::int32_t nUltimo) {
    QChart* pGrafico = NuovoGrafico();
    if (righe.empty() || nUltimo < nPrimo) {
        pGrafico->setTitle(QStringLiteral("Nessuna risposta nel periodo"));
        return pGrafico;
    }
    const int nGiorni = nUltimo - nPrimo + 1;

    // One bar per day of the period, days without answers as empty places.
    auto* pRisposte = new QBarSet(QStringLiteral("Risposte date"));
    pRisposte->setColor(kAzzurro);
    pRisposte->setBorderColor(kBlu);
    QList<qreal> valori(nGiorni, 0.0);
    std::int64_t nMassimo = 0;
    for (const RigaGiorno& r : righe) {
        valori[r.nGiorno - nPrimo] = r.nRisposte;
        nMassimo = std::max<std::int64_t>(nMassimo, r.nRisposte);
    }
    pRisposte->append(valori);
    auto* pBarre = new QBarSeries();
    pBarre->setBarWidth(0.8);
    pBarre->append(pRisposte);
    pGrafico->addSeries(pBarre);

    // The share right as a line broken at every day without answers: one
    // piece per run of days, and a marker on each day so that lone days show.
    QPen penna(kVermiglio);
    penna.setWidthF(2.5);
    auto* pPunti = new QScatterSeries();
    pPunti->setName(QStringLiteral("% risposte esatte"));
    pPunti->setColor(kVermiglio);
    pPunti->setBorderColor(kVermiglio);
    pPunti->setMarkerSize(nGiorni > 120 ? 4.0 : 7.0);
    std::vector<QLineSeries*> tratti;
    std::int32_t nPrecedente = nPrimo - 2;
    for (const RigaGiorno& r : righe) {
        const QPointF punto(r.nGiorno - nPrimo, Percento(r.nEsatte, r.nRisposte));
        if (r.nGiorno != nPrecedente + 1) {
            tratti.push_back(new QLineSeries());
            tratti.back()->setPen(penna);
        }
        tratti.back()->append(punto);
        pPunti->append(punto);
        nPrecedente = r.nGiorno;
    }
    pGrafico->addSeries(pPunti);
    for (QLineSeries* t : tratti) {
        pGrafico->addSeries(t);
        NascondiDallaLegenda(pGrafico, t);
    }

    // Dates under the bars, eight at most, fewer on a narrow chart: Qt Charts
    // gives each date the axis width over one more than their number, less
    // 4 px on either side, and cuts a date that needs more to "...".
    auto* pAsseX = new QCategoryAxis();
    pAsseX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    pAsseX->setRange(-0.5, nGiorni - 0.5);
    const auto Date = [pAsseX, nPrimo, nGiorni](const QRectF& area) {
        const double dEtichetta =
            QFontMetricsF(pAsseX->labelsFont()).horizontalAdvance(QStringLiteral("00/00/00")) +
            kMargineEtichetta;
        const int nDate = std::clamp(static_cast<int>(area.width() / dEtichetta) - 1, 1, 8);
        const int nPasso = std::max(1, (nGiorni + nDate - 1) / nDate);
        QStringList date;
        for (int i = 0; i < nGiorni; i += nPasso) {
            const DataOra d = DataDelGiorno(nPrimo + i);
            date.append(QStringLiteral("%1/%2/%3")
                            .arg(d.nGiorno, 2, 10, QLatin1Char('0'))
                            .arg(d.nMese, 2, 10, QLatin1Char('0'))
                            .arg(d.nAnno % 100, 2, 10, QLatin1Char('0')));
        }
        if (date == pAsseX->categoriesLabels()) {
            return;
        }
        for (const QString& s : pAsseX->categoriesLabels()) {
            pAsseX->remove(s);
        }
        for (int i = 0; i < date.size(); ++i) {
            pAsseX->append(date.at(i), i * nPasso);
        }
    };
    Date(QRectF(0.0, 0.0, 1e9, 0.0)); // until the first layout: eight
    // After the layout, not inside it, as the vertical axes.
    QObject::connect(pGrafico, &QChart::plotAreaChanged, pAsseX, Date, Qt::QueuedConnection);
    pAsseX->setGridLineVisible(false);
    pGrafico->addAxis(pAsseX, Qt::AlignBottom);
    QValueAxis* pAsseRisposte = AsseConteggi(QStringLiteral("Risposte"));
    pGrafico->addAxis(pAsseRisposte, Qt::AlignLeft);
    TaccheSecondoAltezza(pGrafico, pAsseRisposte, static_cast<double>(nMassimo), false);
    QValueAxis* pAssePercento = AssePercento(QStringLiteral("% esatte"));
    pGrafico->addAxis(pAssePercento, Qt::AlignRight);
    TaccheSecondoAltezza(pGrafico, pAssePercento, 100.0, true);
    pAssePercento->setGridLineVisible(false);

    pBarre->attachAxis(pAsseX);
    pBarre->attachAxis(pAsseRisposte);
    for (QAbstractSeries* s : pGrafico->series()) {
        if (s != pBarre) {
            s->attachAxis(pAsseX);
            s->attachAxis(pAssePercento);
        }
    }
    return pGrafico;
}

QChart* GraficoArgomenti(const std::vector<RigaArgomento>& righe) {
    QChart* pGrafico = NuovoGrafico();
    auto* pEsatte = new QBarSet(QStringLiteral("% risposte esatte"));
    pEsatte->setColor(kBlu);
    auto* pCopertura = new QBarSet(QStringLiteral("% quesiti visti (copertura)"));
    pCopertura->setColor(kArancio);
    pCopertura->setLabelColor(Qt::black);
    pEsatte->setLabelColor(Qt::black);
    QStringList categorie;
    // Horizontal bars are drawn from the bottom up: the weakest goes last.
    for (auto it = righe.rbegin(); it != righe.rend(); ++it) {
        const RigaArgomento& r = *it;
        const QString sRisposte =
            r.nRisposte == 0
                ? QStringLiteral("nessuna risposta")
                : QString::fromStdString(Conteggio(r.nRisposte, "risposta", "risposte"));
        const QString sCategoria =
            CategoriaArgomento(r.sDescrizione, sRisposte, r.nPosizione, categorie);
        categorie.append(sCategoria);
        pEsatte->append(r.nRisposte > 0 ? Percento(r.nEsatte, r.nRisposte) : 0.0);
        pCopertura->append(r.nQuesiti > 0 ? Percento(r.nQuesitiVisti, r.nQuesiti) : 0.0);
    }
    auto* pBarre = new QHorizontalBarSeries();
    pBarre->append(pCopertura);
    pBarre->append(pEsatte);
    BarrePerArgomento(pGrafico, pBarre, categorie);
    return pGrafico;
}

QChart* GraficoMemoria(const std::vector<RigaMemoriaArgomento>& righe, bool bEsame) {
    QChart* pGrafico = NuovoGrafico();
    auto* pOggi = new QBarSet(QStringLiteral("% ricordati oggi"));
    pOggi->setColor(kBlu);
    auto* pEsame = new QBarSet(QStringLiteral("% ricordati all'esame (previsti)"));
    pEsame->setColor(kArancio);
    auto* pMaiVisti = new QBarSet(QStringLiteral("% mai visti"));
    pMaiVisti->setColor(kAzzurro);
    for (QBarSet* b : {pOggi, pEsame, pMaiVisti}) {
        b->setLabelColor(Qt::black);
    }
    QStringList categorie;
    // Horizontal bars are drawn from the bottom up: the first topic goes last.
    for (auto it = righe.rbegin(); it != righe.rend(); ++it) {
        const RigaMemoriaArgomento& r = *it;
        const QString sCategoria = CategoriaArgomento(
            r.sDescrizione, QString::fromStdString(Conteggio(r.nQuesiti, "quesito", "quesiti")),
            r.nPosizione, categorie);
        categorie.append(sCategoria);
        pOggi->append(Percento(r.nRicordatiOggi, r.nQuesiti));
        pMaiVisti->append(Percento(r.nMaiVisti, r.nQuesiti));
        pEsame->append(Percento(MilionesimiEsame(r), kMilionesimi));
    }
    auto* pBarre = new QHorizontalBarSeries();
    pBarre->append(pMaiVisti);
    if (bEsame) {
        pBarre->append(pEsame);
    } else {
        delete pEsame;
    }
    pBarre->append(pOggi);
    BarrePerArgomento(pGrafico, pBarre, categorie);
    return pGrafico;
}

QChart* GraficoTest(const std::vector<RigaTest>& righe) {
    constexpr std::size_t kMassimoTratti = 200;
    constexpr qsizetype kMassimoMarcatori = 120;
    QChart* pGrafico = NuovoGrafico();
    // The share right as a line broken at every test without answers, with
    // markers so that a lone test shows.
    QList<QPointF> punti;
    QList<QPointF> simulazioni;
    std::vector<QList<QPointF>> tratti;
    bool bDopoUnVuoto = true;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const RigaTest& r = righe[i];
        if (r.nRisposte == 0) {
            bDopoUnVuoto = true;
            continue;
        }
        const QPointF p(static_cast<double>(i + 1), Percento(r.nEsatte, r.nRisposte));
        if (bDopoUnVuoto) {
            tratti.emplace_back();
            bDopoUnVuoto = false;
        }
        tratti.back().append(p);
        punti.append(p);
        if (r.nOrdine == kOrdineSimulazioneEsame) {
            simulazioni.append(p);
        }
    }
    if (punti.isEmpty()) {
        pGrafico->setTitle(QStringLiteral("Nessun test con risposte nel periodo"));
        return pGrafico;
    }
    // Past a few hundred pieces (a log with many builds that were never
    // answered) the series would cost seconds to draw: one line then.
    if (tratti.size() > kMassimoTratti) {
        tratti.assign(1, punti);
    }
    QPen penna(kBlu);
    penna.setWidthF(punti.size() > 500 ? 1.0 : 2.0);
    auto* pPunti = new QScatterSeries();
    pPunti->setColor(kBlu);
    pPunti->setBorderColor(kBlu);
    pPunti->setMarkerSize(7.0);
    for (const QList<QPointF>& t : tratti) {
        auto* pLinea = new QLineSeries();
        pLinea->setPen(penna);
        pLinea->replace(t);
        pGrafico->addSeries(pLinea);
        if (pGrafico->series().size() == 1) {
            pLinea->setName(QStringLiteral("% esatte per test"));
        } else {
            NascondiDallaLegenda(pGrafico, pLinea);
        }
        // Markers on every test while they stay apart, else on lone tests
        // only (thousands of markers would also cost seconds).
        if (punti.size() <= kMassimoMarcatori || t.size() == 1) {
            pPunti->append(t);
        }
    }
    pGrafico->addSeries(pPunti);
    NascondiDallaLegenda(pGrafico, pPunti);
    auto* pSimulazioni = new QScatterSeries();
    pSimulazioni->setName(QStringLiteral("Simulazioni d'esame"));
    pSimulazioni->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    pSimulazioni->setMarkerSize(9.0);
    pSimulazioni->setColor(kPorpora);
    pSimulazioni->setBorderColor(Qt::black);
    pSimulazioni->replace(simulazioni);
    pGrafico->addSeries(pSimulazioni);

    auto* pAsseX = new QValueAxis();
    pAsseX->setRange(0.5, static_cast<double>(righe.size()) + 0.5);
    pAsseX->setLabelFormat(QStringLiteral("%.0f"));
    pAsseX->setTitleText(QStringLiteral("Test"));
    // Ticks on whole test numbers.
    pAsseX->setTickType(QValueAxis::TicksDynamic);
    pAsseX->setTickAnchor(0.0);
    pAsseX->setTickInterval(PassoTondo(static_cast<double>(righe.size()), 10));
    pGrafico->addAxis(pAsseX, Qt::AlignBottom);
    QValueAxis* pAsseY = AssePercento(QStringLiteral("% esatte"));
    pGrafico->addAxis(pAsseY, Qt::AlignLeft);
    TaccheSecondoAltezza(pGrafico, pAsseY, 100.0, true);
    for (QAbstractSeries* s : pGrafico->series()) {
        s->attachAxis(pAsseX);
        s->attachAxis(pAsseY);
    }
    return pGrafico;
}

void cModelloTestAndamento::Imposta(std::vector<RigaTest> righe) {
    beginResetModel();
    m_righe = std::move(righe);
    endResetModel();
}

int cModelloTestAndamento::rowCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : static_cast<int>(m_righe.size());
}

int cModelloTestAndamento::columnCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : 6;
}

QVariant cModelloTestAndamento::data(const QModelIndex& indice, int nRuolo) const {
    if (!indice.isValid() || indice.row() >= static_cast<int>(m_righe.size())) {
        return {};
    }
    const RigaTest& r = m_righe[static_cast<std::size_t>(indice.row())];
    const bool bSimulazione = r.nOrdine == kOrdineSimulazioneEsame;
    switch (nRuolo) {
    case Qt::DisplayRole:
        switch (indice.column()) {
        case 0:
            return QString::fromStdString(FormattaDataOra(r.Inizio));
        case 1:
            return DaCp1252(NomeOrdine(r.nOrdine));
        case kColonnaArgomento:
            return DaCp1252(r.sArgomento);
        case 3:
            return r.nRisposte;
        case 4:
            return r.nEsatte;
        case 5:
            return QString::fromStdString(PercentualeTesto(r.nEsatte, r.nRisposte));
        }
        return {};
    case Qt::TextAlignmentRole:
        return indice.column() >= 3 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::FontRole:
        if (bSimulazione) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::BackgroundRole:
        return bSimulazione ? QVariant(QBrush(QColor(0xF6, 0xE0, 0xEC))) : QVariant();
    case Qt::ToolTipRole:
        return bSimulazione ? QVariant(QStringLiteral("Simulazione d'esame")) : QVariant();
    }
    return {};
}

QVariant cModelloTestAndamento::headerData(int nSezione, Qt::Orientation o, int nRuolo) const {
    if (o != Qt::Horizontal || nRuolo != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(nSezione, o, nRuolo);
    }
    static const char* const kIntestazioni[] = {"Data",     "Ordine", "Argomento",
                                                "Risposte", "Esatte", "% esatte"};
    return nSezione >= 0 && nSezione < 6 ? QString::fromLatin1(kIntestazioni[nSezione]) : QString();
}
