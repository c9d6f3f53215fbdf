/*
 * Builds the modal "Andamento" dialog: a period combo, five tabs (days, topics, tests with their
 * table, memory with its parameters, exam attempts), a warnings label and the export and close
 * buttons. Carica runs once behind the progress window. It reads the bank, builds a cAndamento for
 * each of the three periods, fills them with one AnalizzaLog call, then picks and draws a period
 * through MostraPeriodo. The memory tab is computed on demand by CaricaMemoria, either at the end
 * of Carica when that tab is current or on the first switch to it. CsvVista and cmdEsporta_Click
 * write the current tab as CSV.
 */
#include "frmAndamento.h"

#include "Accessibilita.h"
#include "ArchivioProve.h"
#include "Conteggi.h"
#include "CsvAndamento.h"
#include "DescrizioneMemoria.h"
#include "DescrizioniAndamento.h"
#include "Finestre.h"
#include "GraficiAndamento.h"
#include "ModFunzioni.h"
#include "ModGlobal.h"
#include "Piattaforma.h"
#include "ScritturaAtomica.h"
#include "Testo.h"
#include "VistaProve.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include <algorithm>
#include <filesystem>

namespace {

// Lengths of Ultimi30 and Ultimi90, indexed by ePeriodo; Tutto has no entry because Carica leaves
// its Periodo open.
constexpr std::int32_t kGiorniPeriodo[] = {30, 90};
// Default export names indexed by eVista; cmdEsporta_Click clamps the tab index so it stays within
// these five.
const char* const kNomiFileCsv[] = {"andamento_giorni.csv", "andamento_argomenti.csv",
                                    "andamento_test.csv", "andamento_memoria.csv",
                                    "prove_esame.csv"};

// Makes a chart view owned by pGenitore, antialiased, at least 180 pixels tall so a short splitter
// pane still leaves it readable, with the chart role for assistive technology.
QChartView* NuovoGrafico(QWidget* pGenitore, const QString& sNome) {
    auto* p = new QChartView(pGenitore);
    p->setObjectName(sNome);
    p->setRenderHint(QPainter::Antialiasing);
    p->setMinimumHeight(180);
    RuoloAccessibile(p, QAccessible::Chart);
    return p;
}

// What each chart shows, in words, for a screen reader.
void DescriviGrafici(QChartView* pGiorni, QChartView* pArgomenti, QChartView* pTest,
                     const std::vector<RigaGiorno>& giorni,
                     const std::vector<RigaArgomento>& argomenti,
                     const std::vector<RigaTest>& test) {
    NomeAccessibile(pGiorni, QStringLiteral("Risposte e percentuale di esatte per giorno"),
                    DaCp1252(DescrizioneGiorni(giorni)));
    NomeAccessibile(pArgomenti, QStringLiteral("Percentuale di esatte e copertura per argomento"),
                    DaCp1252(DescrizioneArgomenti(argomenti)));
    NomeAccessibile(pTest, QStringLiteral("Percentuale di esatte per test"),
                    DaCp1252(DescrizioneTest(test)));
}

// Replaces the chart of a view, releasing the one it showed.
void Mostra(QChartView* pVista, QChart* pGrafico) {
    // setChart hands the old chart back without freeing it, so it is deleted here after the view
    // has let go of it; without this every redraw would leave one chart behind.
    QChart* pVecchio = pVista->chart();
    pVista->setChart(pGrafico);
    delete pVecchio;
}

} // namespace

// The dialog lives on this stack frame; exec returns when it is closed. If the load has finished,
// showEvent finds m_bCaricata set and schedules nothing more.
void MostraFrmAndamento(QWidget* pGenitore) {
    frmAndamento oFinestra(pGenitore);
    // Loaded before it shows: the window then takes the focus once, and a
    // screen reader announces it once.
    EseguiProcessoModale(oFinestra);
    oFinestra.exec();
}

// nOggi fixes the last day of every period. The default reads today's day number once, so all
// periods and charts of this window agree on it even across midnight.
frmAndamento::frmAndamento(QWidget* pGenitore, std::optional<std::int32_t> nOggi)
    : QDialog(pGenitore, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_nOggi(nOggi ? *nOggi : GiornoDiOggi()) {
    setObjectName(QStringLiteral("frmAndamento"));
    setModal(true);
    setWindowTitle(QStringLiteral("Andamento - ") + ModGlobal::sTitoloConcorso);
    CreaControlli();
    // Within the screen, which large text makes small; the title bar aside.
    QSize misura(900, 640);
    if (const QScreen* pSchermo = screen()) {
        // Example: on a screen whose available area is 1024 by 600, the size becomes 900 by 560;
        // expandedTo then lets the layout's minimum size hint win over the screen limit.
        misura = misura.boundedTo(pSchermo->availableGeometry().size() - QSize(0, 40));
    }
    resize(misura.expandedTo(minimumSizeHint()));
}

frmAndamento::~frmAndamento() = default;

// Text of the progress window while Carica or CaricaMemoria runs.
QString frmAndamento::WindowText() const {
    return QStringLiteral("Analisi in corso...");
}

// The tabs are added in eVista order (Giorni 0 to Prove 4), which CambioVista, Carica, CsvVista
// and cmdEsporta_Click compare the current index against.
void frmAndamento::CreaControlli() {
    auto* pPrincipale = new QVBoxLayout(this);

    auto* pAlto = new QHBoxLayout();
    auto* lbPeriodo = new QLabel(QStringLiteral("Periodo:"), this);
    cbPeriodo = new QComboBox(this);
    cbPeriodo->setObjectName(QStringLiteral("cbPeriodo"));
    // Item order matches ePeriodo, so currentIndex is used directly as an index into m_figure.
    cbPeriodo->addItems({QStringLiteral("Ultimi 30 giorni"), QStringLiteral("Ultimi 90 giorni"),
                         QStringLiteral("Tutto")});
    lbPeriodo->setBuddy(cbPeriodo);
    lbRiepilogo = new QLabel(this);
    lbRiepilogo->setObjectName(QStringLiteral("lbRiepilogo"));
    pAlto->addWidget(lbPeriodo);
    pAlto->addWidget(cbPeriodo);
    pAlto->addSpacing(16);
    pAlto->addWidget(lbRiepilogo, 1);
    pPrincipale->addLayout(pAlto);

    tabViste = new QTabWidget(this);
    tabViste->setObjectName(QStringLiteral("tabViste"));
    grfGiorni = NuovoGrafico(this, QStringLiteral("grfGiorni"));
    grfArgomenti = NuovoGrafico(this, QStringLiteral("grfArgomenti"));
    auto* pTest = new QSplitter(Qt::Vertical, this);
    grfTest = NuovoGrafico(pTest, QStringLiteral("grfTest"));
    lvTest = new QTableView(pTest);
    lvTest->setObjectName(QStringLiteral("lvTest"));
    // The model is owned by the dialog; MostraPeriodo replaces its rows on each redraw.
    m_pModelloTest = new cModelloTestAndamento(this);
    lvTest->setModel(m_pModelloTest);
    // The newest test, in sight at the bottom.
    RigaCorrenteIniziale(lvTest, true);
    NomeAccessibile(lvTest, QStringLiteral("Test del periodo"));
    lvTest->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The arrows move from cell to cell; Tab (and Ctrl+Tab, to the next
    // view) leaves the table instead of walking through every cell of it.
    lvTest->setTabKeyNavigation(false);
    lvTest->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvTest->verticalHeader()->hide();
    // Rows are one text line plus 6 pixels high, since word wrap is off.
    lvTest->verticalHeader()->setDefaultSectionSize(lvTest->fontMetrics().height() + 6);
    // The topic, which can be long, takes the width the other columns leave,
    // so that the figures stay in sight.
    lvTest->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lvTest->horizontalHeader()->setSectionResizeMode(cModelloTestAndamento::kColonnaArgomento,
                                                     QHeaderView::Stretch);
    lvTest->setWordWrap(false);
    pTest->addWidget(grfTest);
    pTest->addWidget(lvTest);
    // The chart and the table each start with half of the Test tab's height.
    pTest->setStretchFactor(0, 1);
    pTest->setStretchFactor(1, 1);
    tabViste->addTab(grfGiorni, QStringLiteral("Giorni"));
    tabViste->addTab(grfArgomenti, QStringLiteral("Argomenti"));
    tabViste->addTab(pTest, QStringLiteral("Test"));
    auto* pMemoria = new QWidget(this);
    auto* pColonnaMemoria = new QVBoxLayout(pMemoria);
    pColonnaMemoria->setContentsMargins(0, 0, 0, 0);
    grfMemoria = NuovoGrafico(pMemoria, QStringLiteral("grfMemoria"));
    lbParametri = new QLabel(pMemoria);
    lbParametri->setObjectName(QStringLiteral("lbParametri"));
    lbParametri->setWordWrap(true);
    lbSignificatoParametri = new QLabel(DaCp1252(kSignificatoParametri), pMemoria);
    lbSignificatoParametri->setObjectName(QStringLiteral("lbSignificatoParametri"));
    lbSignificatoParametri->setWordWrap(true);
    pColonnaMemoria->addWidget(grfMemoria, 1);
    pColonnaMemoria->addWidget(lbParametri);
    pColonnaMemoria->addWidget(lbSignificatoParametri);
    tabViste->addTab(pMemoria, QStringLiteral("Memoria"));
    vistaProve = new cVistaProve(this);
    tabViste->addTab(vistaProve, QStringLiteral("Prove d'esame"));
    pPrincipale->addWidget(tabViste, 1);

    auto* pBasso = new QHBoxLayout();
    lbAvvisi = new QLabel(this);
    lbAvvisi->setObjectName(QStringLiteral("lbAvvisi"));
    lbAvvisi->setWordWrap(true);
    cmdEsporta = new QPushButton(QStringLiteral("Esporta CSV..."), this);
    cmdEsporta->setObjectName(QStringLiteral("cmdEsporta"));
    // Neither button is auto-default, so Enter in the dialog presses neither of them.
    cmdEsporta->setAutoDefault(false);
    cmdChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    cmdChiudi->setAutoDefault(false);
    pBasso->addWidget(lbAvvisi, 1);
    pBasso->addWidget(cmdEsporta);
    pBasso->addWidget(cmdChiudi);
    pPrincipale->addLayout(pBasso);

    // Before Carica sets the combo, MostraPeriodo finds no figures and returns; afterwards a
    // change redraws from figures already loaded, without reading the log again.
    connect(cbPeriodo, &QComboBox::currentIndexChanged, this, &frmAndamento::MostraPeriodo);
    connect(tabViste, &QTabWidget::currentChanged, this, &frmAndamento::CambioVista);
    connect(cmdEsporta, &QPushButton::clicked, this, &frmAndamento::cmdEsporta_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

// Covers a window shown without a prior load. The load goes to a zero-delay single shot so it runs
// from the event loop after the window is painted. m_bCaricamentoChiesto stops later show events,
// for example after a restore, from queueing it again.
void frmAndamento::showEvent(QShowEvent* pEvento) {
    QDialog::showEvent(pEvento);
    if (m_bCaricata || m_bCaricamentoChiesto) {
        return;
    }
    m_bCaricamentoChiesto = true;
    // Once the window is on screen, the figures load behind the progress window.
    QTimer::singleShot(0, this, [this] {
        // Checked again when the timer fires, so a window loaded in the meantime is not loaded
        // twice.
        if (!m_bCaricata) {
            EseguiProcessoModale(*this);
        }
    });
}

// Loads the memory view the first time its tab becomes current. This happens only after Carica has
// finished and made the bank; if that tab is current while Carica runs, Carica loads it itself at
// its end.
void frmAndamento::CambioVista(int nVista) {
    if (nVista != VistaMemoria || m_bMemoriaCaricata || !m_bCaricata || !m_oBanca) {
        return;
    }
    EseguiProcessoModale(WindowText(), [this] { CaricaMemoria(); });
}

void frmAndamento::Carica() {
    try {
        m_oBanca = std::make_unique<cDocumento>();
        m_oBanca->LoadFromText(ModFunzioni::PercorsoBancaInUso());
        for (int p = Ultimi30; p <= Tutto; ++p) {
            Periodo periodo;
            if (p != Tutto) {
                // Example: with m_nOggi 1000, Ultimi30 spans days 971 to 1000, thirty days
                // counting today.
                periodo.nDa = m_nOggi - kGiorniPeriodo[p] + 1;
                periodo.nA = m_nOggi;
            }
            m_figure[static_cast<std::size_t>(p)] =
                std::make_unique<cAndamento>(m_oBanca.get(), periodo);
        }
        const std::filesystem::path log = ModFunzioni::PercorsoLogBanca();
        // The three figures are passed together in ePeriodo order and filled from the same log in
        // a single call.
        m_esito = AnalizzaLog(log, {m_figure[0].get(), m_figure[1].get(), m_figure[2].get()});
        std::error_code ec;
        // The warning has a priority: no log at all, then a log that could not be opened, then a
        // count of unreadable lines. A readable log with no bad lines leaves lbAvvisi empty. The
        // error_code keeps exists from throwing.
        if (!std::filesystem::exists(log, ec)) {
            lbAvvisi->setText(QStringLiteral("Nessun test è stato ancora svolto con questa "
                                             "banca dati."));
        } else if (!m_esito.bAperto) {
            lbAvvisi->setText(QStringLiteral("Impossibile leggere il registro delle attività."));
        } else if (m_esito.nIlleggibili > 0) {
            lbAvvisi->setText(QString::fromStdString(
                Conteggio(m_esito.nIlleggibili,
                          "riga del registro delle attività non è leggibile ed è stata ignorata.",
                          "righe del registro delle attività non sono leggibili e sono state "
                          "ignorate.")));
        }
        vistaProve->Imposta(ProveRegistrate());
    } catch (const std::exception& e) {
        // Memory or a broken bank: the window opens with what it has.
        lbAvvisi->setText(QStringLiteral("Errore inaspettato nell'analisi: ") +
                          QString::fromLocal8Bit(e.what()) + QStringLiteral("."));
        // Slots not built before the failure get a cAndamento on no bank, so the period choice
        // below and MostraPeriodo can dereference all three.
        for (auto& f : m_figure) {
            if (!f) {
                f = std::make_unique<cAndamento>(nullptr);
            }
        }
    }
    // The most recent period that holds answers.
    int nPeriodo = Tutto;
    // Example: no answers in the last 30 days but some in the last 90 selects Ultimi90; none in
    // either falls back to Tutto.
    if (!m_figure[Ultimi30]->Giorni().empty()) {
        nPeriodo = Ultimi30;
    } else if (!m_figure[Ultimi90]->Giorni().empty()) {
        nPeriodo = Ultimi90;
    }
    // The blocker keeps setCurrentIndex from reaching MostraPeriodo through the signal, so the
    // explicit call below draws exactly once, whether or not the index changes.
    const QSignalBlocker blocco(cbPeriodo);
    cbPeriodo->setCurrentIndex(nPeriodo);
    MostraPeriodo();
    // Set only after the first draw, so CambioVista ignores tab switches until the figures exist.
    m_bCaricata = true;
    if (tabViste->currentIndex() == VistaMemoria) {
        CaricaMemoria(); // already behind the progress window
    }
}

void frmAndamento::CaricaMemoria() {
    if (m_bMemoriaCaricata) {
        return;
    }
    // Set before the work, so a failure is not retried on the next tab switch and leaves the
    // memory view as it was.
    m_bMemoriaCaricata = true;
    try {
        MostraMemoria();
    } catch (const std::exception& e) {
        // Memory or a broken log: the other views stay as they are.
        lbAvvisi->setText(QStringLiteral("Errore inaspettato nell'analisi: ") +
                          QString::fromLocal8Bit(e.what()) + QStringLiteral("."));
    }
}

void frmAndamento::MostraMemoria() {
    ParametriCandidato parametri;
    // parametri is handed to MemoriaAggiornata together with the bank and its file name, and is
    // then shown in lbParametri and in the chart's description.
    const auto memoria =
        MemoriaAggiornata(*m_oBanca, ModGlobal::sFileBanca.toStdString(), parametri);
    const std::optional<std::int32_t> nEsame = ModGlobal::nGiornoEsame;
    // bEsame is false when no exam day is set or it is today or past; nEsame itself still goes to
    // MemoriaPerArgomento unchanged.
    const bool bEsame = nEsame && *nEsame > m_nOggi;
    m_memoria = MemoriaPerArgomento(*m_oBanca, *memoria, m_nOggi, nEsame);
    Mostra(grfMemoria, GraficoMemoria(m_memoria, bEsame));
    const QString sParametri = DaCp1252(TestoParametri(parametri));
    lbParametri->setText(sParametri);
    // Every bar in words, then the parameters the figures come from.
    NomeAccessibile(grfMemoria, QStringLiteral("Quesiti ricordati e mai visti per argomento"),
                    DaCp1252(DescrizionePerArgomento(m_memoria, bEsame)) + QLatin1Char(' ') +
                        sParametri + QStringLiteral(". ") + lbSignificatoParametri->text());
}

// Redraws the Giorni, Argomenti and Test views and the summary for the period in cbPeriodo; the
// Memoria and Prove views do not depend on the period.
void frmAndamento::MostraPeriodo() {
    const int nPeriodo = cbPeriodo->currentIndex();
    if (nPeriodo < 0 || !m_figure[static_cast<std::size_t>(nPeriodo)]) {
        return;
    }
    const cAndamento& f = *m_figure[static_cast<std::size_t>(nPeriodo)];
    const std::vector<RigaGiorno> giorni = f.Giorni();
    // The day axis spans the whole period even on days without answers: with m_nOggi 1000 and
    // Ultimi90 it runs from 911 to 1000. For Tutto it runs from the first to the last row of
    // giorni; with no rows it keeps the 30-day range, since only index 1 selects 89.
    std::int32_t nPrimo = m_nOggi - (nPeriodo == Ultimi90 ? 89 : 29);
    std::int32_t nUltimo = m_nOggi;
    if (nPeriodo == Tutto && !giorni.empty()) {
        nPrimo = giorni.front().nGiorno;
        nUltimo = giorni.back().nGiorno;
    }
    Mostra(grfGiorni, GraficoGiorni(giorni, nPrimo, nUltimo));
    Mostra(grfArgomenti, GraficoArgomenti(f.Argomenti()));
    // A copy, so the charts and the descriptions can use it before it is moved into the table
    // model; its size is taken before the move.
    std::vector<RigaTest> test = f.Test();
    Mostra(grfTest, GraficoTest(test));
    DescriviGrafici(grfGiorni, grfArgomenti, grfTest, giorni, f.Argomenti(), test);
    const auto nTest = test.size();
    m_pModelloTest->Imposta(std::move(test));
    // Keeps the newest test, in the last row, in sight after each redraw.
    if (nTest > 0) {
        lvTest->scrollToBottom();
    }

    // The tests are the rows of the Test view, which count the same answers.
    lbRiepilogo->setText(DaCp1252(RiepilogoAndamento(giorni, nTest)));
}

// Giorni, Argomenti and Test use the current period's figures, and any other tab index falls to
// Giorni. Memoria and Prove ignore the period. Empty while the figures are not loaded, or before
// the memory tab has been opened.
std::string frmAndamento::CsvVista() const {
    const int nPeriodo = cbPeriodo->currentIndex();
    if (nPeriodo < 0 || !m_figure[static_cast<std::size_t>(nPeriodo)]) {
        return {};
    }
    const cAndamento& f = *m_figure[static_cast<std::size_t>(nPeriodo)];
    switch (tabViste->currentIndex()) {
    case VistaArgomenti:
        return CsvArgomenti(f.Argomenti());
    case VistaTest:
        return CsvTest(f.Test());
    case VistaMemoria:
        return CsvMemoriaArgomenti(m_memoria);
    case VistaProve:
        return vistaProve->Csv();
    default:
        return CsvGiorni(f.Giorni());
    }
}

void frmAndamento::cmdEsporta_Click() {
    RichiestaFile richiesta;
    richiesta.sTitolo = QStringLiteral("Esporta CSV");
    richiesta.sCartella = CartellaDocumentiUtente();
    // Clamped to 0..4, so a current index of -1 (no tab) still picks the first name.
    const int nVista = std::clamp(tabViste->currentIndex(), 0, static_cast<int>(VistaProve));
    richiesta.sNomeIniziale = QString::fromLatin1(kNomiFileCsv[nVista]);
    richiesta.sFiltro = QStringLiteral("File CSV (*.csv)");
    richiesta.sEstensione = QStringLiteral("csv");
    const QString sFile = Piattaforma().FileDaSalvare(this, richiesta);
    // An empty name means no file was chosen; nothing is written.
    if (sFile.isEmpty()) {
        return;
    }
    std::string sErrore;
    // The CSV is built only once a file is chosen and is written whole by ScriviFileAtomico; on
    // failure sErrore carries the reason shown in the message box.
    if (!ScriviFileAtomico(std::filesystem::path(sFile.toStdString()), CsvVista(), sErrore)) {
        Piattaforma().MsgBox(this,
                             QStringLiteral("Errore inaspettato nell'esportazione: ") +
                                 QString::fromLocal8Bit(sErrore.c_str()) + QStringLiteral("."),
                             eBottoni::OK, eIcona::Errore, QStringLiteral("Quivaronet"));
    }
}
