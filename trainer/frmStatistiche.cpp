/*
 * A modal dialog that lists statistics for each question of the bank, for one topic or for all of
 * them. The constructor builds the controls, fills the topic box and centres the window. The first
 * show then loads the list behind the progress window through EseguiProcessoModale, and a topic
 * change or either reset does the same. CaricaElenco fills the model and keeps the bank, the
 * question set, the statistics file and the listed topic's name. The two reset buttons use that
 * stored state, and done releases it when the dialog closes.
 */
#include "frmStatistiche.h"

#include "Accessibilita.h"
#include "CartellaDati.h"
#include "Desktop.h"
#include "Finestre.h"
#include "ModGlobal.h"
#include "ModelloStatistiche.h"
#include "Piattaforma.h"
#include "Testo.h"
#include "Twips.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>

#include <filesystem>
#include <vector>

namespace {

// Entry 0 of the topic box, so box index 0 stands for all topics. It is also the listed name used
// in the reset questions when no topic is chosen.
const QString kTuttiGliArgomenti = QStringLiteral("TUTTI GLI ARGOMENTI");

// Column widths of the list, in twips.
constexpr int kLarghezzeColonne[kNumColonne] = {850, 1300, 4600, 750, 750, 750, 350};

QLabel* NuovaEtichetta(QWidget* pGenitore, const QString& sNome, const QString& sTesto) {
    auto* p = new QLabel(sTesto, pGenitore);
    p->setObjectName(sNome);
    return p;
}

// With autoDefault off, a button does not become the default just by taking the focus.
QPushButton* NuovoBottone(QWidget* pGenitore, const QString& sNome, const QString& sTesto) {
    auto* p = new QPushButton(sTesto, pGenitore);
    p->setObjectName(sNome);
    p->setAutoDefault(false);
    return p;
}

} // namespace

frmStatistiche::frmStatistiche(QWidget* pGenitore)
    : QDialog(pGenitore, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmStatistiche"));
    setModal(true);
    CreaControlli();

    // Load.
    bPrimaAttivazione = true;
    // The box index is used as the topic number, because entry 0 is the "all" item and the topics
    // follow in the bank's order.
    nArgomentoScelto = ModGlobal::nArgomento;
    bRiempimento = false;
    CaricaArgomenti();

    // Without a parent, the dialog centres on the primary screen.
    CentraSulloSchermo(this, pGenitore ? pGenitore->screen() : QGuiApplication::primaryScreen());
}

frmStatistiche::~frmStatistiche() = default;

// The progress window shows this text while the list loads.
QString frmStatistiche::WindowText() const {
    return QStringLiteral("Analisi in corso...");
}

void frmStatistiche::CreaControlli() {
    setFont(Carattere(QStringLiteral("MS Sans Serif"), 8.25));
    // Sizes and positions are given in twips and converted for this widget. The same goes for
    // every PosizionaTwips call below.
    setFixedSize(Twips(10020, this), Twips(6990, this));

    Label2 = NuovaEtichetta(this, QStringLiteral("Label2"),
                            QStringLiteral("Statistiche dell'argomento:"));
    PosizionaTwips(Label2, 120, 210);

    cbArgomenti = new QComboBox(this);
    cbArgomenti->setObjectName(QStringLiteral("cbArgomenti"));
    cbArgomenti->setEditable(false);
    PosizionaTwips(cbArgomenti, 2040, 150, 3675, 315);

    Label1 = NuovaEtichetta(
        this, QStringLiteral("Label1"),
        QStringLiteral("Cliccare sulle intestazioni delle colonne per cambiare l'ordinamento "
                       "delle righe. "));
    Label1->setFont(Carattere(QStringLiteral("Arial"), 9, true));
    Label1->setStyleSheet(QStringLiteral("color: rgb(128,0,128);"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PosizionaTwips(Label1, 6270, 45, 3600, 495);

    m_pModello = new cModelloStatistiche(this);
    lvDomande = new QTreeView(this);
    lvDomande->setObjectName(QStringLiteral("lvDomande"));
    lvDomande->setRootIsDecorated(false);
    lvDomande->setItemsExpandable(false);
    lvDomande->setUniformRowHeights(true);
    lvDomande->setAllColumnsShowFocus(true);
    lvDomande->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDomande->setSelectionMode(QAbstractItemView::SingleSelection);
    lvDomande->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDomande->setModel(m_pModello);
    RigaCorrenteIniziale(lvDomande);
    QHeaderView* pIntestazione = lvDomande->header();
    pIntestazione->setSectionsMovable(false);
    pIntestazione->setStretchLastSection(true);
    pIntestazione->setSectionsClickable(true);
    for (int c = 0; c < kNumColonne; ++c) {
        // Each entry of kLarghezzeColonne sets the width of the column with the same index. The
        // last column also stretches to fill the remaining width.
        pIntestazione->resizeSection(c, Twips(kLarghezzeColonne[c], this));
    }
    // The list opens in the order of the official numbers; a click on a
    // header then sorts by that column.
    pIntestazione->setSortIndicatorShown(true);
    pIntestazione->setSortIndicator(kColCodice, Qt::AscendingOrder);
    lvDomande->setSortingEnabled(true);
    PosizionaTwips(lvDomande, 90, 570, 9825, 5775);

    Label4 = NuovaEtichetta(this, QStringLiteral("Label4"), QStringLiteral("NB:"));
    QFont fNB = Carattere(QStringLiteral("MS Sans Serif"), 8.25, true);
    fNB.setUnderline(true);
    Label4->setFont(fNB);
    PosizionaTwips(Label4, 240, 6420);

    Label3 = NuovaEtichetta(this, QStringLiteral("Label3"),
                            QStringLiteral("La colonna \"E\" indica le domande a cui hai risposto "
                                           "almeno una volta in maniera ERRATA."));
    Label3->setFont(Carattere(QStringLiteral("Arial"), 8.25, true));
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PosizionaTwips(Label3, 630, 6420, 4035, 465);

    cmdAzzeraRispErrate = NuovoBottone(this, QStringLiteral("cmdAzzeraRispErrate"),
                                       QStringLiteral("Azzera risp. errate"));
    PosizionaTwips(cmdAzzeraRispErrate, 4860, 6450, 1635, 435);
    cmdAzzera =
        NuovoBottone(this, QStringLiteral("cmdAzzera"), QStringLiteral("Azzera statistiche"));
    PosizionaTwips(cmdAzzera, 6570, 6450, 1635, 435);
    cmdChiudi = NuovoBottone(this, QStringLiteral("cmdChiudi"), QStringLiteral("Chiudi"));
    cmdChiudi->setFont(Carattere(QStringLiteral("MS Sans Serif"), 8.25, true));
    PosizionaTwips(cmdChiudi, 8280, 6450, 1635, 435);

    EtichettaDi(Label2, cbArgomenti);
    DescriviOrdine();
    connect(pIntestazione, &QHeaderView::sortIndicatorChanged, this,
            &frmStatistiche::DescriviOrdine);
    // The keyboard's way to a header click.
    for (int c = 0; c < kNumColonne; ++c) {
        // Shortcut c+1 sorts column c, so Ctrl+1 sorts column 0. With WidgetShortcut the keys act
        // only while the list has the focus.
        auto* pTasto = new QShortcut(QKeySequence(Qt::CTRL | (Qt::Key_1 + c)), lvDomande);
        pTasto->setContext(Qt::WidgetShortcut);
        connect(pTasto, &QShortcut::activated, this, [this, c] { OrdinaPerColonna(c); });
    }

    // The signal also fires during clear and addItem in CaricaArgomenti. The handler ignores those
    // calls through bRiempimento.
    connect(cbArgomenti, &QComboBox::currentIndexChanged, this, &frmStatistiche::cbArgomenti_Click);
    connect(cmdAzzeraRispErrate, &QPushButton::clicked, this,
            &frmStatistiche::cmdAzzeraRispErrate_Click);
    connect(cmdAzzera, &QPushButton::clicked, this, &frmStatistiche::cmdAzzera_Click);
    // Escape rejects the dialog as "Chiudi" does.
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

// As a click on the header of column nColonna: the same column reverses its
// order, another one starts in its own first order.
void frmStatistiche::OrdinaPerColonna(int nColonna) {
    // OrdineDopoClic takes the current column and direction. For example, with column 2 ascending,
    // Ctrl+3 gives column 2 descending. Setting the indicator re-sorts the list, because sorting
    // is enabled, and emits sortIndicatorChanged, which runs DescriviOrdine.
    QHeaderView* h = lvDomande->header();
    const OrdineStatistiche nuovo = OrdineDopoClic(
        {h->sortIndicatorSection(), h->sortIndicatorOrder() == Qt::AscendingOrder}, nColonna);
    h->setSortIndicator(nuovo.nColonna,
                        nuovo.bCrescente ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// The order of the rows in words, before the keys that change it. The
// keys leave the focus on the list: it meets the screen reader as a new
// object, read again with its new order.
void frmStatistiche::DescriviOrdine() {
    const QHeaderView* h = lvDomande->header();
    // The focus is tested before the name changes. Only a list that already had the focus is
    // suspended and announced again.
    const bool bRileggi = lvDomande->hasFocus();
    if (bRileggi) {
        SospendiFocus(this);
    }
    // The description becomes, for example, "Ordinate per <header of the sort column>, crescente",
    // followed by the key help.
    NomeAccessibile(
        lvDomande, QStringLiteral("Elenco dei quesiti"),
        QStringLiteral("Ordinate per %1, %2. Ctrl+1 a Ctrl+7 ordinano le righe per la colonna "
                       "di quel numero, come un clic sulla sua intestazione.")
            .arg(m_pModello->headerData(h->sortIndicatorSection(), Qt::Horizontal).toString(),
                 h->sortIndicatorOrder() == Qt::AscendingOrder ? QStringLiteral("crescente")
                                                               : QStringLiteral("decrescente")));
    if (bRileggi) {
        AnnunciaFocus(lvDomande);
    }
}

void frmStatistiche::CaricaArgomenti() {
    // While this flag is set, index changes from filling the box start no reload.
    bRiempimento = true;
    cbArgomenti->clear();
    cDocumento oDocumento;
    oDocumento.LoadArgomentiFromText(ModGlobal::sFileBanca.toStdString());
    cbArgomenti->addItem(kTuttiGliArgomenti);
    cbArgomenti->setCurrentIndex(0);
    // Topics are offered only when the bank has two or more of them. With one topic, the box holds
    // only the "all" entry.
    if (oDocumento.Argomenti()->Count() >= 2) {
        for (const ArgomentoPtr& oArgomento : *oDocumento.Argomenti()) {
            // Descriptions are stored as Windows-1252 text. The entry matching the global topic
            // name, ignoring case, becomes the current one.
            const QString sNome = DaCp1252(oArgomento->Descrizione);
            cbArgomenti->addItem(sNome);
            if (sNome.compare(ModGlobal::sArgomento, Qt::CaseInsensitive) == 0) {
                cbArgomenti->setCurrentIndex(cbArgomenti->count() - 1);
            }
        }
    }
    bRiempimento = false;
}

void frmStatistiche::showEvent(QShowEvent* pEvento) {
    QDialog::showEvent(pEvento);
    // Only the first show loads the list. Later shows, for example after a restore, do nothing
    // more.
    if (!bPrimaAttivazione) {
        return;
    }
    bPrimaAttivazione = false;
    // Once the window is on screen, the list loads behind the progress window.
    QTimer::singleShot(0, this, [this] { EseguiProcessoModale(*this); });
}

void frmStatistiche::CaricaElenco() {
    try {
        auto oRecordBase = std::make_shared<cRecordBase>();
        // If the statistics file cannot be opened, the rows are still built, but without a record
        // base.
        const bool bStatistiche = oRecordBase->OpenExisting(
            PercorsoStatistiche(ModGlobal::sFileBanca.toStdString()).string());
        auto oDocumento = std::make_shared<cDocumento>();
        oDocumento->LoadFromText(PercorsoBanca(ModGlobal::sFileBanca.toStdString()));
        QuesitiPtr oQuesiti = oDocumento->Quesiti();

        QString sArgomentoElencato = kTuttiGliArgomenti;
        // A topic number below 1 means every topic.
        if (nArgomentoScelto < 1) {
            setWindowTitle(QStringLiteral("Statistiche di tutti gli argomenti"));
        } else {
            // SafeItem may give null, and the ternaries below handle that case with an empty set
            // and an empty name.
            const ArgomentoPtr oArgomento = oDocumento->Argomenti()->SafeItem(nArgomentoScelto);
            // A topic the bank no longer has lists nothing.
            oQuesiti =
                oArgomento ? oQuesiti->FilterByArgomento(oArgomento) : std::make_shared<cQuesiti>();
            sArgomentoElencato = oArgomento ? DaCp1252(oArgomento->Descrizione) : QString();
            setWindowTitle(QStringLiteral("Statistiche dell'argomento:  ") + sArgomentoElencato);
        }

        // The topic number is clamped to 0 for the "all" case.
        std::vector<RigaStatistica> righe =
            RigheStatistiche(*oDocumento, nArgomentoScelto < 1 ? 0 : nArgomentoScelto,
                             bStatistiche ? oRecordBase.get() : nullptr);

        // The rows go in all at once and are sorted once by the current key.
        lvDomande->setUpdatesEnabled(false);
        m_pModello->Imposta(std::move(righe));
        lvDomande->setUpdatesEnabled(true);

        // The record base is kept only when it opened, so StatisticheAperte stays false otherwise.
        m_oRecordBase = bStatistiche ? oRecordBase : nullptr;
        m_oDocumento = std::move(oDocumento);
        m_oQuesiti = std::move(oQuesiti);
        m_sArgomentoElencato = sArgomentoElencato;
    } catch (...) {
        lvDomande->setUpdatesEnabled(true);
    }
}

void frmStatistiche::cbArgomenti_Click(int nIndice) {
    // A negative index comes from a cleared box.
    if (bRiempimento || nIndice < 0) {
        return;
    }
    // The box index is used directly as the topic number, as set up in the constructor.
    nArgomentoScelto = nIndice;
    EseguiProcessoModale(*this);
}

bool frmStatistiche::Conferma(const QString& sDomanda) {
    // The default answer is No, so only an explicit Sì returns true.
    return Piattaforma().MsgBox(this, sDomanda, eBottoni::SiNo, eIcona::Avviso,
                                QStringLiteral("Attenzione!"), eRisposta::No) == eRisposta::Si;
}

bool frmStatistiche::StatisticheAperte() const {
    // The resets need both an open statistics file and the question set of the last load.
    return m_oRecordBase && m_oRecordBase->Initialized() && m_oQuesiti;
}

void frmStatistiche::cmdAzzera_Click() {
    if (!Conferma(QStringLiteral("Vuoi davvero azzerare tutte le statistiche di ") +
                  m_sArgomentoElencato + QStringLiteral("?"))) {
        return;
    }
    if (StatisticheAperte()) {
        // A single try covers the whole loop, so the first failing write skips the questions after
        // it.
        try {
            // Annulled questions are not listed, but their records go too.
            for (const QuesitoPtr& oQuesito : *m_oQuesiti) {
                // Each question of the listed topic, or of the whole bank, gets a
                // default-constructed record.
                m_oRecordBase->WriteRecord(oQuesito->Codice, cRecordSpec{});
            }
        } catch (...) {
            // The reload below shows what the file holds.
        }
    }
    // The reload runs whether or not the reset was confirmed by the file, so the list matches the
    // file.
    EseguiProcessoModale(*this);
}

void frmStatistiche::cmdAzzeraRispErrate_Click() {
    if (!Conferma(QStringLiteral("Vuoi davvero azzerare l'elenco delle domande a cui hai "
                                 "risposto in maniera errata di ") +
                  m_sArgomentoElencato + QStringLiteral("?"))) {
        return;
    }
    if (StatisticheAperte()) {
        // Here each question has its own try, so one failure does not stop the others.
        for (const QuesitoPtr& oQuesito : *m_oQuesiti) {
            try {
                m_oRecordBase->AggiornaRecord(oQuesito->Codice, [](cRecordSpec& oRecord) {
                    // Only records whose last outcome is 2 change, to 1. Every other field and
                    // every other value stays as it was.
                    if (oRecord.bnUltimoEsito == 2) {
                        oRecord.bnUltimoEsito = 1;
                    }
                });
            } catch (...) {
                // A record that cannot be read, written or locked keeps its
                // mark.
            }
        }
    }
    // The list is reloaded so that the E column reflects the change.
    EseguiProcessoModale(*this);
}

void frmStatistiche::done(int nRisultato) {
    // Unload: the statistics file closes with its object.
    m_oRecordBase.reset();
    m_oQuesiti.reset();
    m_oDocumento.reset();
    QDialog::done(nRisultato);
}

void MostraFrmStatistiche(QWidget* pGenitore) {
    // The dialog lives on the stack. exec blocks until it closes, and done has already released
    // the files by then.
    frmStatistiche oFinestra(pGenitore);
    oFinestra.exec();
}
