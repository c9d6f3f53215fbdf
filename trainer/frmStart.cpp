/*
 * The set-up screen of a new test, one instance at a time, replaced by a fresh instance whenever
 * it restarts. The constructor lays out fixed positions in CreaControlli and Carica fills the
 * lists; the saved settings are applied only on the first show or activation (PrimaAttivazione),
 * with bRipristino keeping the study plan from being recomputed while each control is restored.
 * The plan line and the plan entry of cbNumero come from the chosen topic row and exam date,
 * cached on that pair. AvviaTest copies the choices into the program's globals, builds the test,
 * then either hands over to the quiz window or writes a session file for the print program and
 * restarts the screen through a timer. bNonSalvare makes the settings be stored once per screen,
 * whatever closes it.
 */
#include "frmStart.h"

#include "Accessibilita.h"
#include "ConsegnaStampa.h"

#include "CampoDataEsame.h"
#include "Conversioni.h"
#include "DataEsame.h"
#include "DataOra.h"
#include "Desktop.h"
#include "Finestre.h"
#include "Impostazioni.h"
#include "MemoriaCandidato.h"
#include "ModFunzioni.h"
#include "ModGlobal.h"
#include "Ordini.h"
#include "PianoRipasso.h"
#include "Piattaforma.h"
#include "ProgramFolder.h"
#include "SceltaNumero.h"
#include "SceltaProva.h"
#include "ScelteTest.h"
#include "Scorrimento.h"
#include "Sessione.h"
#include "StampaTest.h"
#include "Tastiera.h"
#include "TestInterrotto.h"
#include "Testo.h"
#include "Twips.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

using namespace ModGlobal;

namespace {

const QColor kSfondo(128, 64, 64);
const QColor kBianco(255, 255, 255);
const QColor kGialloChiaro(255, 255, 192);
const QString kAttenzione = QStringLiteral("Attenzione!");

constexpr int kAltezzaRegola = 480;
// The exam date can be set up to two years ahead: the plan simulates every
// day until then.
constexpr int kGiorniMassimiEsame = 2 * 366;

// F4 or Alt+Down opens a date box's calendar, as they open a drop-down list.
bool ApreIlCalendario(const QKeyEvent& tasto) {
    // The modifier test masks Alt alone, so Alt+Shift+Down opens the calendar as well.
    return tasto.key() == Qt::Key_F4 ||
           (tasto.key() == Qt::Key_Down && (tasto.modifiers() & Qt::AltModifier));
}

// Opens the box's calendar under it (above it when the screen ends first), on
// the box's date. The box itself opens it only for a click on its arrow.
void ApriCalendario(QDateEdit& box) {
    QCalendarWidget* pCalendario = box.calendarWidget();
    QWidget* pFinestra = pCalendario->window(); // the pop-up that holds it
    // The minimum date stands for "no date"; then the calendar keeps its own day, and the Show
    // handling in eventFilter puts it on today's month. The blocker stops the calendar's selection
    // signal from writing the date back into the box.
    if (box.date() != box.minimumDate()) {
        const QSignalBlocker blocco(pCalendario);
        pCalendario->setSelectedDate(box.date());
    }
    const QSize dimensione = pFinestra->sizeHint();
    QPoint punto = box.mapToGlobal(QPoint(0, box.height()));
    if (const QScreen* pSchermo = box.screen()) {
        const QRect area = pSchermo->availableGeometry();
        // When the pop-up would run past the bottom of the available area it flips above the box:
        // its top becomes the box's top minus the pop-up height.
        if (punto.y() + dimensione.height() > area.bottom()) {
            punto.setY(box.mapToGlobal(QPoint(0, 0)).y() - dimensione.height());
        }
        punto.setX(std::clamp(punto.x(), area.left(), area.right() - dimensione.width()));
    }
    pFinestra->move(punto);
    pFinestra->show();
    // Focus goes to the calendar so that arrow keys move its day at once.
    pCalendario->setFocus();
}

// Day numbers and QDate convert through DataOra in both directions; GiornoQt below is the reverse,
// so a date survives the round trip.
QDate DataQt(std::int32_t nGiorno) {
    const DataOra d = DataDelGiorno(nGiorno);
    return QDate(d.nAnno, d.nMese, d.nGiorno);
}

std::int32_t GiornoQt(const QDate& d) {
    DataOra o;
    o.nAnno = d.year();
    o.nMese = d.month();
    o.nGiorno = d.day();
    return NumeroGiorno(o);
}

void Colora(QWidget* w, const QColor& testo, const QColor* sfondo = nullptr) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, testo);
    // A background colour is painted only with auto-fill on, so the fill is switched on only when
    // a background is given.
    if (sfondo) {
        p.setColor(QPalette::Window, *sfondo);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

QLabel* Etichetta(QWidget* pGenitore, const QString& sTesto, const QColor& colore,
                  const QFont& carattere) {
    auto* l = new QLabel(sTesto, pGenitore);
    l->setFont(carattere);
    Colora(l, colore);
    return l;
}

QFont Standard() {
    return Carattere(QStringLiteral("MS Sans Serif"), 8.25);
}

} // namespace

void MostraFrmStart() {
    // The screen sets WA_DeleteOnClose itself, so nothing here keeps the pointer.
    auto* pSchermata = new frmStart();
    pSchermata->show();
}

frmStart::frmStart()
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(Standard());
    // Taller than the layout it follows by the row of the exam's rule.
    setFixedSize(Twips(10890, this), Twips(6360 + kAltezzaRegola, this));
    QPalette p = palette();
    p.setColor(QPalette::Window, kSfondo);
    p.setColor(QPalette::WindowText, kBianco);
    setPalette(p);
    setAutoFillBackground(true);
    CreaControlli();
    ContenutoScorrevole(this);
    CentraSulloSchermo(this, screen());
    // Must follow CreaControlli, since it fills widgets that must already exist.
    Carica();
}

frmStart::~frmStart() = default;

void frmStart::CreaControlli() {
    Label1 = Etichetta(this, QStringLiteral("quivaronet"), kGialloChiaro,
                       Carattere(QStringLiteral("Arial"), 27.75));
    PosizionaTwips(Label1, 855, 30);
    Label14 = Etichetta(this, QStringLiteral(" v3.25 "), QColor(Qt::black),
                        Carattere(QStringLiteral("Arial"), 8.25, true));
    Colora(Label14, QColor(Qt::black), &kGialloChiaro);
    PosizionaTwips(Label14, 4440, 390);
    Label6 = Etichetta(this, QStringLiteral("il software per la preparazione"), kBianco,
                       Carattere(QStringLiteral("Arial"), 11.25, true));
    PosizionaTwips(Label6, 1020, 600);
    Label8 = Etichetta(this, QStringLiteral("ai concorsi pubblici"), kBianco,
                       Carattere(QStringLiteral("Arial"), 11.25, true));
    PosizionaTwips(Label8, 1650, 840);
    Label7 = Etichetta(this, QStringLiteral("www.quivaronet.it"), kGialloChiaro,
                       Carattere(QStringLiteral("Tahoma"), 9.75, true));
    PosizionaTwips(Label7, 1320, 1140);

    Label9 = new QLabel(QStringLiteral("Personale ATA"), this);
    const QColor verdeChiaro(192, 255, 192);
    Colora(Label9, QColor(Qt::black), &verdeChiaro);
    Label9->setFrameShape(QFrame::Box);
    Label9->setAlignment(Qt::AlignCenter);
    Label9->setFont(Carattere(QStringLiteral("Arial"), 12, true));
    PosizionaTwips(Label9, 90, 1440, 5160, 360);
    Label10 = Etichetta(this, QStringLiteral("Attribuzione della seconda posizione economica"),
                        kBianco, Carattere(QStringLiteral("Arial"), 14.25, true, true));
    Label10->setAlignment(Qt::AlignCenter);
    Label10->setWordWrap(true);
    PosizionaTwips(Label10, 330, 1800, 4680, 720);

    Label12 = Etichetta(this, QStringLiteral("Sequenza dei quesiti: "), kBianco, Standard());
    PosizionaTwips(Label12, 180, 2730);
    cbOrdine = new QComboBox(this);
    cbOrdine->setFont(Carattere(QStringLiteral("Arial"), 9));
    PosizionaTwips(cbOrdine, 2250, 2670, 2895, 345);
    Label13 = Etichetta(this, QStringLiteral("Numero di quesiti: "), kBianco, Standard());
    PosizionaTwips(Label13, 180, 3180);
    cbNumero = new QComboBox(this);
    cbNumero->setFont(Carattere(QStringLiteral("Arial"), 9));
    // As wide as the order above it, for "N + M (piano di oggi)".
    PosizionaTwips(cbNumero, 2250, 3120, 2895, 345);
    PreparaSceltaNumero(cbNumero);
    lbHdrNumeroIniziale =
        Etichetta(this, QStringLiteral("A partire dal quesito N.:"), kBianco, Standard());
    PosizionaTwips(lbHdrNumeroIniziale, 180, 3630);
    // The starting number is shown only for the Gazzetta order; AggiornaControlli switches both on
    // and off.
    lbHdrNumeroIniziale->hide();
    txtNumeroIniziale = new QLineEdit(this);
    txtNumeroIniziale->setAlignment(Qt::AlignRight);
    txtNumeroIniziale->setMaxLength(5);
    PosizionaTwips(txtNumeroIniziale, 2250, 3570, 1485, 345);
    txtNumeroIniziale->hide();

    const QFont fCheck = Carattere(QStringLiteral("Arial"), 8.25, true);
    ckDontMixAnswers = new QCheckBox(
        QStringLiteral("Lascia le risposte nell'ordine originale (NON casuale)"), this);
    ckRecordBad = new QCheckBox(QStringLiteral("Registra le risposte errate"), this);
    ckLowerCase =
        new QCheckBox(QStringLiteral("Visualizza domande in lettere tutte minuscole"), this);
    // The three boxes stack 300 twips apart: at 4050, 4350 and 4650.
    int nTop = 4050;
    for (QCheckBox* ck : {ckDontMixAnswers, ckRecordBad, ckLowerCase}) {
        ck->setFont(fCheck);
        Colora(ck, kBianco);
        PosizionaTwips(ck, 240, nTop, 4845, 240);
        nTop += 300;
    }
    // Hidden, yet its value is still read and saved with the others.
    ckLowerCase->hide();

    Label2 = Etichetta(this, QStringLiteral("Tempo massimo:"), kBianco,
                       Carattere(QStringLiteral("Tahoma"), 14.25));
    PosizionaTwips(Label2, 690, 5160);
    // A checkable button serves as the time limit's check box; ClickAbilitaTempo draws its mark
    // and shows or hides the hours and minutes.
    ckAbilitaTempo = new QPushButton(this);
    ckAbilitaTempo->setCheckable(true);
    ckAbilitaTempo->setToolTip(QStringLiteral("Tempo massimo"));
    PosizionaTwips(ckAbilitaTempo, 210, 5175, 375, 375);

    picBack = new QWidget(this);
    PosizionaTwips(picBack, 3030, 5040, 1875, 675);
    Label3 = Etichetta(picBack, QStringLiteral("Ore"), kBianco, Standard());
    PosizionaTwips(Label3, 60, 60);
    txtOre = new QLineEdit(picBack);
    txtOre->setAlignment(Qt::AlignRight);
    PosizionaTwips(txtOre, 60, 300, 735, 285);
    Label5 = Etichetta(picBack, QStringLiteral(":"), kBianco,
                       Carattere(QStringLiteral("Arial"), 12, true));
    PosizionaTwips(Label5, 870, 270);
    Label4 = Etichetta(picBack, QStringLiteral("Minuti"), kBianco, Standard());
    PosizionaTwips(Label4, 1020, 60);
    txtMin = new QLineEdit(QStringLiteral("50"), picBack);
    txtMin->setAlignment(Qt::AlignRight);
    PosizionaTwips(txtMin, 1020, 300, 735, 285);

    lbSelezioneArea = Etichetta(this, QStringLiteral("Selezionare la lingua:"), kBianco,
                                Carattere(QStringLiteral("Tahoma"), 12, true));
    PosizionaTwips(lbSelezioneArea, 5370, 180);
    optArea[0] = new QPushButton(QStringLiteral("Inglese"), this);
    PosizionaTwips(optArea[0], 8190, 120, 1245, 405);
    optArea[1] = new QPushButton(QStringLiteral("Francese"), this);
    PosizionaTwips(optArea[1], 9450, 120, 1245, 405);
    // Both language buttons lead to SceltaArea, which ignores the index.
    for (int i = 0; i < 2; ++i) {
        optArea[i]->setCheckable(true);
        optArea[i]->setAutoExclusive(true);
        connect(optArea[i], &QPushButton::clicked, this, [this, i] { SceltaArea(i); });
    }

    lbArgomenti = Etichetta(this, QStringLiteral("Selezionare l'argomento:"), kGialloChiaro,
                            Carattere(QStringLiteral("Tahoma"), 12, true));
    PosizionaTwips(lbArgomenti, 5370, 600);
    lstArgomenti = new QListWidget(this);
    lstArgomenti->setFont(Carattere(QStringLiteral("Tahoma"), 9, true));
    PosizionaTwips(lstArgomenti, 5340, 930, 5355, 2220);

    // Under the topics, since the plan is the chosen topic's.
    lbDataEsame = Etichetta(this, QStringLiteral("Data dell'esame:"), kBianco, Standard());
    PosizionaTwips(lbDataEsame, 5370, 3300);
    txtDataEsame = new CampoDataEsame(this);
    txtDataEsame->setFont(Carattere(QStringLiteral("Arial"), 9));
    txtDataEsame->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtDataEsame->setCalendarPopup(true);
    // The lowest date, far in the past, stands for none.
    txtDataEsame->setSpecialValueText(QStringLiteral("non indicata"));
    // From 2000-01-01, which stands for "no date", up to today plus 732 days.
    txtDataEsame->setDateRange(QDate(2000, 1, 1), DataQt(GiornoDiOggi() + kGiorniMassimiEsame));
    txtDataEsame->setDate(txtDataEsame->minimumDate());
    txtDataEsame->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    // Both the box and its calendar are filtered: eventFilter catches the keys that open the
    // calendar, the arrows on an empty box, and the calendar's Show.
    txtDataEsame->installEventFilter(this);
    pCalendarioEsame = txtDataEsame->calendarWidget();
    pCalendarioEsame->installEventFilter(this);
    EtichettaDi(lbDataEsame, txtDataEsame);
    PosizionaTwips(txtDataEsame, 7080, 3240, 1620, 345);
    cmdNessunaData = new QPushButton(QStringLiteral("\u00d7"), this);
    cmdNessunaData->setToolTip(QStringLiteral("Nessuna data dell'esame"));
    NomeAccessibile(cmdNessunaData, QStringLiteral("Nessuna data dell'esame"));
    PosizionaTwips(cmdNessunaData, 8760, 3240, 345, 345);
    lbPiano = Etichetta(this, QString(), kGialloChiaro, Carattere(QStringLiteral("Arial"), 8.25));
    lbPiano->setWordWrap(true);
    lbPiano->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PosizionaTwips(lbPiano, 5370, 3645, 5325, 450);

    const QFont fBottone = Carattere(QStringLiteral("MS Sans Serif"), 9.75, true);
    cmdInizia = new QPushButton(QStringLiteral("> INIZIA NUOVO TEST <"), this);
    cmdInizia->setFont(fBottone);
    PosizionaTwips(cmdInizia, 5340, 4140, 2895, 495);
    cmdStampa = new QPushButton(QStringLiteral("Stampa nuovo test"), this);
    cmdStampa->setFont(fBottone);
    PosizionaTwips(cmdStampa, 5340, 4680, 2895, 495);
    cmdStampa->hide();
    cmdCarica = new QPushButton(QStringLiteral("Carica un test in sospeso"), this);
    PosizionaTwips(cmdCarica, 8280, 4140, 2445, 495);
    cmdStatistiche = new QPushButton(QStringLiteral("Visualizza statistiche"), this);
    PosizionaTwips(cmdStatistiche, 8280, 4680, 2445, 495);
    cmdEsci = new QPushButton(QStringLiteral("Esci"), this);
    PosizionaTwips(cmdEsci, 8280, 5220, 2445, 495);
    // In the free place of the button grid, under "Stampa nuovo test".
    cmdAndamento = new QPushButton(QStringLiteral("Andamento"), this);
    cmdAndamento->setFont(fBottone);
    PosizionaTwips(cmdAndamento, 5340, 5220, 2895, 495);

    Picture1 = new QFrame(this);
    const QColor linea(192, 128, 128);
    Colora(Picture1, kBianco, &linea);
    // The line sits below the rule row, hence the added kAltezzaRegola.
    PosizionaTwips(Picture1, -480, 5820 + kAltezzaRegola, 11835, 15);
    Label11 = Etichetta(this,
                        QStringLiteral("Le statistiche di ogni quesito sono registrate accanto "
                                       "alla banca dati o tra i dati personali. "
                                       "Un test interrotto può essere registrato e ripreso "
                                       "in seguito con \"Carica un test in sospeso\"."),
                        kGialloChiaro, Carattere(QStringLiteral("Arial"), 8.25));
    Label11->setWordWrap(true);
    Label11->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PosizionaTwips(Label11, 180, 5880 + kAltezzaRegola, 10485, 495);

    pSceltaProva = new cSceltaProva(this);

    // Each control is named by its caption on screen.
    EtichettaDi(Label12, cbOrdine);
    EtichettaDi(Label13, cbNumero);
    EtichettaDi(lbHdrNumeroIniziale, txtNumeroIniziale);
    EtichettaDi(Label2, ckAbilitaTempo);
    EtichettaDi(Label3, txtOre);
    EtichettaDi(Label4, txtMin);
    EtichettaDi(lbArgomenti, lstArgomenti);

    // Both timers stop themselves when they fire, so each acts once per start; the 10 ms one
    // restarts the screen, the 100 ms one launches a pending print.
    timRestarter = new QTimer(this);
    timRestarter->setInterval(10);
    timLanciaStampa = new QTimer(this);
    timLanciaStampa->setInterval(100);

    connect(lstArgomenti, &QListWidget::currentRowChanged, this, &frmStart::AggiornaControlli);
    // The same change refreshes the controls and the plan, in that order.
    connect(lstArgomenti, &QListWidget::currentRowChanged, this, &frmStart::AggiornaPiano);
    connect(cbOrdine, &QComboBox::currentIndexChanged, this, &frmStart::AggiornaControlli);
    connect(txtDataEsame, &QDateEdit::dateChanged, this, &frmStart::CambioDataEsame);
    connect(cmdNessunaData, &QPushButton::clicked, this, [this] {
        txtDataEsame->setDate(txtDataEsame->minimumDate());
        // The button goes grey: the keyboard lands back on the date, which
        // a screen reader then reads as "non indicata".
        txtDataEsame->setFocus();
    });
    connect(ckAbilitaTempo, &QPushButton::clicked, this, &frmStart::ClickAbilitaTempo);
    connect(cmdInizia, &QPushButton::clicked, this, [this] { AvviaTest(false); });
    connect(cmdStampa, &QPushButton::clicked, this, [this] { AvviaTest(true); });
    connect(cmdCarica, &QPushButton::clicked, this, &frmStart::CaricaTestInSospeso);
    connect(cmdStatistiche, &QPushButton::clicked, this, [this] {
        // The current topic goes into the globals first, so the statistics window sees the topic
        // on screen.
        LeggiArgomento();
        MostraFrmStatistiche(this);
    });
    connect(cmdAndamento, &QPushButton::clicked, this, [this] { MostraFrmAndamento(this); });
    connect(cmdEsci, &QPushButton::clicked, this, &frmStart::close);
    connect(timRestarter, &QTimer::timeout, this, &frmStart::Riavvio);
    connect(timLanciaStampa, &QTimer::timeout, this, &frmStart::LanciaStampaInAttesa);
}

void frmStart::Carica() {
    // Makes the next show or activation restore the saved settings; clearing bNonSalvare lets this
    // screen store them when it closes.
    bPrimaAttivazione = true;
    bNonSalvare = false;
    setWindowTitle(QStringLiteral("Quivaronet - ") + sTitoloConcorso);
    RiempiElenchi();
    ModFunzioni::AzzeraPianoEsame();
    RegistraPianoEsame();
    lstArgomenti->clear();
    // Syncs the time panel with the button, which starts unchecked, so the hours and minutes start
    // hidden.
    ClickAbilitaTempo();
    CaricaArgomenti(sFileBanca);
    // LanciaStampaInAttesa runs once, 100 ms after loading, and starts the print program only when
    // a print is pending.
    timLanciaStampa->start();
}

bool frmStart::event(QEvent* pEvento) {
    if (pEvento->type() == QEvent::WindowActivate) {
        // Activation and show both call PrimaAttivazione; the flag makes the restore run once,
        // whichever event comes first.
        PrimaAttivazione();
    }
    return QWidget::event(pEvento);
}

void frmStart::showEvent(QShowEvent* pEvento) {
    QWidget::showEvent(pEvento);
    PrimaAttivazione();
}

void frmStart::PrimaAttivazione() {
    if (!bPrimaAttivazione) {
        return;
    }
    // Cleared before the work, so an activation arriving during the restore does not start it
    // again.
    bPrimaAttivazione = false;
    lbSelezioneArea->hide();
    optArea[0]->hide();
    optArea[1]->hide();
    ckLowerCase->hide();
    // While set, the signals fired by restoring each control leave the plan alone; it is worked
    // out once, right after.
    bRipristino = true;
    CaricaImpostazioni();
    bRipristino = false;
    AggiornaPiano();
    // The print button appears only once the settings are in place.
    cmdStampa->show();
    // The bank in use is known from here on.
    m_sAvvisoInterrotto = AvvisoTestInterrotto();
    if (!m_sAvvisoInterrotto.isEmpty()) {
        Label11->setText(m_sAvvisoInterrotto);
    }
    DescriviRighe();
    // The settings on the left, then the topic and the buttons on the right.
    OrdineTabComeSchermo(this, Twips(5250, this));
}

bool frmStart::eventFilter(QObject* pOggetto, QEvent* pEvento) {
    // The empty box starts from today: its calendar opens on this month and
    // the arrows start from tomorrow, the first day the plan can look ahead to.
    const bool bCalendario = pOggetto == pCalendarioEsame && pEvento->type() == QEvent::Show;
    const bool bTasto = pOggetto == txtDataEsame && pEvento->type() == QEvent::KeyPress;
    if (bTasto && ApreIlCalendario(*static_cast<QKeyEvent*>(pEvento))) {
        // The event is eaten so that the box does not also act on F4 or Alt+Down.
        ApriCalendario(*txtDataEsame);
        return true;
    }
    if (bCalendario) {
        // The plan looks ahead to an exam after today, so the calendar offers
        // no earlier day. Quietly, so that opening it leaves the box as it was.
        const QSignalBlocker blocco(pCalendarioEsame);
        // Set on every show, so the earliest day follows the current date even when the screen
        // stays open past midnight.
        pCalendarioEsame->setMinimumDate(DataQt(GiornoDiOggi() + 1));
    }
    // Both cases apply only while the box holds "no date".
    if ((bCalendario || bTasto) && txtDataEsame->date() == txtDataEsame->minimumDate()) {
        const QDate oggi = DataQt(GiornoDiOggi());
        if (bCalendario) {
            pCalendarioEsame->setCurrentPage(oggi.year(), oggi.month());
        } else {
            const auto* pTasto = static_cast<QKeyEvent*>(pEvento);
            // Up or Down on an empty box, while no date is being typed, jumps to tomorrow instead
            // of stepping from 2000; selecting the day makes further arrows change the day.
            // Example: on the 10th of a month the box becomes the 11th.
            if (!txtDataEsame->Digitando() &&
                (pTasto->key() == Qt::Key_Up || pTasto->key() == Qt::Key_Down)) {
                txtDataEsame->setDate(oggi.addDays(1));
                txtDataEsame->setSelectedSection(QDateTimeEdit::DaySection);
                return true;
            }
        }
    }
    return QWidget::eventFilter(pOggetto, pEvento);
}

void frmStart::closeEvent(QCloseEvent* pEvento) {
    // The save runs first; the flag then makes any later call skip it, CediA's included.
    SalvaImpostazioni();
    bNonSalvare = true; // stored once, whatever closes the screen
    QWidget::closeEvent(pEvento);
}

void frmStart::RiempiElenchi() {
    // Blocked so that clearing and refilling the order does not run AggiornaControlli against an
    // empty list.
    const QSignalBlocker blocco(cbOrdine);
    cbOrdine->clear();
    for (const std::string_view sOrdine : kNomiOrdini) {
        cbOrdine->addItem(DaCp1252(sOrdine));
    }
    // No order is chosen until CaricaImpostazioni restores one; the same goes for the number
    // below.
    cbOrdine->setCurrentIndex(-1);
    cbNumero->clear();
    cbNumero->addItems({QStringLiteral("Tutti"), QStringLiteral("30"), QStringLiteral("60"),
                        QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("500")});
    cbNumero->setCurrentIndex(-1);
}

void frmStart::CaricaArgomenti(const QString& sNomeFile) {
    lstArgomenti->clear();
    // A separate document read only for the topic names; the plan's bank is loaded on its own in
    // AggiornaPiano.
    const auto oDoc = std::make_unique<cDocumento>();
    oDoc->LoadArgomentiFromText(sNomeFile.toStdString());
    // Row 0 is "all topics" and row i > 0 is the i-th topic, the mapping AggiornaPiano and the
    // saved "Argomento" rely on.
    lstArgomenti->addItem(QStringLiteral("TUTTI GLI ARGOMENTI"));
    for (const ArgomentoPtr& a : *oDoc->Argomenti()) {
        lstArgomenti->addItem(DaCp1252(a->Descrizione));
    }
    // One topic leaves nothing to choose: the list and its caption are hidden, moved far right and
    // the list takes no focus.
    if (oDoc->Argomenti()->Count() == 1) {
        // nothing to choose: the whole bank
        for (QWidget* w :
             {static_cast<QWidget*>(lstArgomenti), static_cast<QWidget*>(lbArgomenti)}) {
            w->hide();
            w->move(Twips(20000, this), w->y());
        }
        lstArgomenti->setFocusPolicy(Qt::NoFocus);
    }
}

void frmStart::SceltaArea(int /*nArea*/) {
    // The language selector is off: every choice is the competition's bank.
    optArea[0]->setChecked(true);
    sFileBanca = sFileConcorso;
    // Reloading the topics clears the list, so row 0 is chosen again afterwards.
    CaricaArgomenti(sFileBanca);
    lstArgomenti->setCurrentRow(0);
    if (lstArgomenti->isVisible()) {
        lstArgomenti->setFocus();
    }
}

void frmStart::CaricaImpostazioni() {
    // Runs first, since the topic list must be loaded before its remembered row can be chosen.
    SceltaArea(0);

    if (const auto t = LeggiLong(GetSetting(QStringLiteral("Argomento"), QStringLiteral("0")))) {
        // A remembered row is restored only with at least three rows (all topics plus two); out of
        // range it is ignored and row 0 from SceltaArea stays. Example: saved "4" with 3 rows
        // keeps row 0.
        if (lstArgomenti->count() >= 3) {
            if (*t >= 0 && *t < lstArgomenti->count()) {
                lstArgomenti->setCurrentRow(*t);
            }
        } else {
            lstArgomenti->setCurrentRow(0);
        }
    }

    // The first entry is set before the remembered text is applied.
    cbNumero->setCurrentIndex(0);
    const QString sNumero = GetSetting(QStringLiteral("Numero"), QStringLiteral("Tutti")).trimmed();
    // The plan's entry comes with the plan.
    m_bPianoRicordato = sNumero.endsWith(QStringLiteral("(piano di oggi)"));
    SelezionaNumero(cbNumero, sNumero);

    if (const auto o = LeggiLong(GetSetting(QStringLiteral("Ordine"), QStringLiteral("0")))) {
        // A saved index outside the list leaves no order chosen.
        cbOrdine->setCurrentIndex(*o >= 0 && *o < cbOrdine->count() ? *o : -1);
    }

    txtNumeroIniziale->setText(GetSetting(QStringLiteral("IDIniziale"), QStringLiteral("1")));

    // A date already past, or today, leaves nothing to plan: the box shows none,
    // as the calendar offers neither.
    if (const auto nEsame = DataEsameRegistrata(); nEsame && *nEsame > GiornoDiOggi()) {
        const QSignalBlocker blocco(txtDataEsame);
        // A date further ahead than the box allows is cut to today plus 732 days. The blocker
        // keeps dateChanged quiet; CambioDataEsame then runs by hand, so nGiornoEsame is set also
        // when no date was restored.
        txtDataEsame->setDate(DataQt(std::min(*nEsame, GiornoDiOggi() + kGiorniMassimiEsame)));
    }
    CambioDataEsame();

    const std::pair<QCheckBox*, const char*> caselle[] = {{ckDontMixAnswers, "DontMixAnswers"},
                                                          {ckRecordBad, "RecordErrors"},
                                                          {ckLowerCase, "LowerCase"}};
    const QString predefiniti[] = {QStringLiteral("False"), QStringLiteral("True"),
                                   QStringLiteral("False")};
    for (std::size_t i = 0; i < std::size(caselle); ++i) {
        QCheckBox* ck = caselle[i].first;
        // Checked first: a stored value LeggiBooleano cannot read leaves the box checked rather
        // than at its default.
        ck->setChecked(true);
        if (const auto b =
                LeggiBooleano(GetSetting(QString::fromLatin1(caselle[i].second), predefiniti[i]))) {
            ck->setChecked(*b);
        }
    }

    pSceltaProva->Carica();
    AggiornaControlli();
}

void frmStart::SalvaImpostazioni() {
    // After the first save, or after a resumed test, the screen's settings are not stored again.
    if (bNonSalvare) {
        return;
    }
    SaveSetting(QStringLiteral("Area"),
                optArea[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    // The row index is saved, matching the row restored in CaricaImpostazioni.
    SaveSetting(QStringLiteral("Argomento"), QString::number(lstArgomenti->currentRow()));
    // The shown text is saved, plan entry included, which is how CaricaImpostazioni knows it was
    // chosen.
    SaveSetting(QStringLiteral("Numero"), cbNumero->currentText());
    SaveSetting(QStringLiteral("Ordine"), QString::number(cbOrdine->currentIndex()));
    SaveSetting(QStringLiteral("IDIniziale"), txtNumeroIniziale->text().trimmed());
    SaveSetting(QStringLiteral("DontMixAnswers"), TestoBooleano(ckDontMixAnswers->isChecked()));
    SaveSetting(QStringLiteral("RecordErrors"), TestoBooleano(ckRecordBad->isChecked()));
    SaveSetting(QStringLiteral("LowerCase"), TestoBooleano(ckLowerCase->isChecked()));
    // An empty optional is passed when no date is set.
    RegistraDataEsame(nGiornoEsame);
    pSceltaProva->Salva();
}

void frmStart::CambioDataEsame() {
    const QDate d = txtDataEsame->date();
    // The lowest date means "no date"; the clear button is enabled only while there is one.
    if (d == txtDataEsame->minimumDate()) {
        nGiornoEsame.reset();
    } else {
        nGiornoEsame = GiornoQt(d);
    }
    cmdNessunaData->setEnabled(nGiornoEsame.has_value());
    AggiornaPiano();
}

void frmStart::AggiornaPiano() {
    const int nRiga = lstArgomenti->currentRow();
    // Nothing is computed before or during the restore of the settings, or with no topic selected.
    if (bPrimaAttivazione || bRipristino || nRiga < 0) {
        return; // once the settings are in place
    }
    const auto chiave = std::make_pair(nRiga, nGiornoEsame);
    // The plan is recomputed only when the topic row or the date changes. Example: choosing the
    // same topic again with the same date does nothing.
    if (m_pianoMostrato == chiave) {
        return;
    }
    m_pianoMostrato = chiave;
    try {
        // The bank and the answer memory are loaded on first need and kept for the life of this
        // screen.
        if (!m_oBancaPiano) {
            m_oBancaPiano = std::make_unique<cDocumento>();
            m_oBancaPiano->LoadFromText(ModFunzioni::PercorsoBancaInUso());
            m_oMemoria = MemoriaRegistrata(*m_oBancaPiano, sFileBanca.toStdString());
        }
        QuesitiPtr oQuesiti = m_oBancaPiano->Quesiti();
        // Row 0 uses the whole bank; rows 1..Count() filter on that topic; any other row falls
        // back to the whole bank.
        if (nRiga > 0 && nRiga <= m_oBancaPiano->Argomenti()->Count()) {
            oQuesiti = oQuesiti->FilterByArgomento(m_oBancaPiano->Argomenti()->Item(nRiga));
        }
        // Annulled questions are left out of the plan.
        const PianoRipasso piano = CalcolaPiano(*oQuesiti->EliminaQuesitiAnnullati(), *m_oMemoria,
                                                GiornoDiOggi(), nGiornoEsame);
        lbPiano->setText(DaCp1252(piano.sTesto));
        // The highest number offered is the topic's question count, annulled questions included.
        ImpostaMassimoNumero(cbNumero, oQuesiti->Count());
        m_vocePiano.reset();
        // The plan entry is offered only when the plan sets dRicordoEsame, as (to review, new).
        if (piano.dRicordoEsame) {
            m_vocePiano = std::make_pair(piano.nDaRipassare, piano.nNuovi);
        }
    } catch (...) {
        lbPiano->clear(); // an unreadable bank: no plan
        m_vocePiano.reset();
    }
    AggiornaVocePiano();
    DescriviRighe();
}

// No key reaches the plan line or the notice of an interrupted test: a
// screen reader says them with the controls they are about, the topic list
// (where the keyboard starts) both.
void frmStart::DescriviRighe() {
    QStringList righe{lbPiano->text(), m_sAvvisoInterrotto};
    // Empty parts are dropped, so with no plan only the notice remains, without a leading
    // separator.
    righe.removeAll(QString());
    DescrizioneAccessibile(lstArgomenti, righe.join(QStringLiteral(". ")));
    DescrizioneAccessibile(txtDataEsame, lbPiano->text());
    DescrizioneAccessibile(cmdCarica, m_sAvvisoInterrotto);
}

// With an exam date, following the plan of "Ripasso (memoria)" is the first
// number offered.
void frmStart::AggiornaVocePiano() {
    // Only the "Ripasso (memoria)" order gets the plan entry; any other order passes none.
    // std::exchange makes the remembered choice of the entry apply once, the first time the entry
    // exists in that order.
    const bool bRipasso = cbOrdine->currentIndex() == kOrdineRipasso;
    ImpostaVocePiano(cbNumero, bRipasso ? m_vocePiano : std::nullopt,
                     bRipasso && m_vocePiano && std::exchange(m_bPianoRicordato, false));
}

void frmStart::AggiornaControlli() {
    AggiornaVocePiano();
    const int nOrdineScelto = cbOrdine->currentIndex();
    // An exam simulation locks 60 questions on all topics and, when the exam has a time, forces
    // the limit on with its hours and minutes.
    if (nOrdineScelto == kOrdineSimulazioneEsame) {
        cbNumero->setEnabled(false);
        cbNumero->setCurrentIndex(cbNumero->findText(QStringLiteral("60")));
        lstArgomenti->setEnabled(false);
        lstArgomenti->setCurrentRow(0);
        if (nOreEsame + nMinutiEsame > 0) {
            ckAbilitaTempo->setChecked(true);
            ckAbilitaTempo->setEnabled(false);
            // setChecked does not emit clicked, so the panel is shown by hand.
            ClickAbilitaTempo();
            txtOre->setText(QString::number(nOreEsame));
            txtMin->setText(QString::number(nMinutiEsame));
        }
    } else {
        // The time button is re-enabled but keeps the state the simulation gave it.
        cbNumero->setEnabled(true);
        lstArgomenti->setEnabled(true);
        ckAbilitaTempo->setEnabled(true);
    }
    const bool bDaGazzetta = nOrdineScelto == kOrdineGazzetta;
    txtNumeroIniziale->setVisible(bDaGazzetta);
    lbHdrNumeroIniziale->setVisible(bDaGazzetta);
}

void frmStart::ClickAbilitaTempo() {
    const bool bAttivo = ckAbilitaTempo->isChecked();
    ckAbilitaTempo->setText(bAttivo ? QStringLiteral("\u2713") : QString());
    picBack->setVisible(bAttivo);
}

void frmStart::LeggiArgomento() {
    nArgomento = lstArgomenti->currentRow();
    AggiornaNomeArgomento();
}

void frmStart::AggiornaNomeArgomento() {
    const QListWidgetItem* pVoce = lstArgomenti->item(nArgomento);
    // A row of -1 or past the end gives an empty topic name.
    sArgomento = pVoce ? pVoce->text() : QString();
}

// The time limit of the boxes into nOre and nMinuti; false after telling the
// user what is wrong.
bool frmStart::LeggiTempo() {
    QString sOre;
    QString sMin;
    // With the limit off, empty texts go to the parser, which decides what they mean.
    if (ckAbilitaTempo->isChecked()) {
        sOre = txtOre->text().trimmed();
        sMin = txtMin->text().trimmed();
    }
    // The leading :: reaches the free function, not this member of the same name.
    const TempoLetto tempo = ::LeggiTempo(ACp1252(sOre), ACp1252(sMin));
    if (!tempo.sErrore.empty()) {
        Piattaforma().MsgBox(this, DaCp1252(tempo.sErrore), eBottoni::OK, eIcona::Errore,
                             kAttenzione);
        return false;
    }
    nOre = tempo.nOre;
    nMinuti = tempo.nMinuti;
    return true;
}

// In "Prova d'esame", the exam of the test about to start into oProva: its
// rule and its time limit; false after telling the user which field is wrong.
bool frmStart::LeggiProva() {
    if (!pSceltaProva->InProva()) {
        // Outside exam mode there is no rule to read and oProva stays empty.
        return true;
    }
    const std::optional<RegolaPunteggio> regola = pSceltaProva->LeggiRegola();
    if (!regola) {
        return false;
    }
    auto stato = std::make_shared<StatoProva>();
    stato->regola = *regola;
    // Computed in 64 bits so that large hours cannot overflow before the cap. Example: 1 h 30 min
    // gives 5400 s; 0 gives -1, which stands for no limit; more than the int32 range is capped at
    // its maximum.
    const std::int64_t nSecondi = std::int64_t{nOre} * 3600 + std::int64_t{nMinuti} * 60;
    stato->nSecondiResidui = nSecondi > 0 ? static_cast<std::int32_t>(std::min<std::int64_t>(
                                                nSecondi, std::numeric_limits<std::int32_t>::max()))
                                          : -1;
    oProva = std::move(stato);
    return true;
}

void frmStart::AvviaTest(bool bModoStampario) {
    if (lstArgomenti->count() == 0) {
        Piattaforma().MsgBox(this, QStringLiteral("Selezionare l'argomento."), eBottoni::OK,
                             eIcona::Avviso, kAttenzione);
        return;
    }
    // Asks only when DomandaCasualita returns a question; the default button is No, and any answer
    // other than Yes cancels.
    if (const std::string sDomanda =
            DomandaCasualita(ckDontMixAnswers->isChecked(), cbOrdine->currentIndex());
        !sDomanda.empty() &&
        Piattaforma().MsgBox(this, DaCp1252(sDomanda), eBottoni::SiNo, eIcona::Avviso, kAttenzione,
                             eRisposta::No) != eRisposta::Si) {
        return;
    }
    // Cleared before reading; the print mode skips the time, exam and interrupted-test checks, so
    // it always runs with no exam. A failed read clears it again so no half-read exam is left
    // behind.
    oProva.reset();
    if (!bModoStampario && (!LeggiTempo() || !LeggiProva() || !SostituireTestInterrotto(this))) {
        oProva.reset();
        return;
    }
    bNonMischiare = ckDontMixAnswers->isChecked();
    bRegistraErrate = ckRecordBad->isChecked();
    // Lowercase is always off here, whatever the hidden box says.
    bMinuscole = false;
    nOrdine = cbOrdine->currentIndex();
    LeggiArgomento();
    nNumeroQuesiti = NumeroScelto(cbNumero);
    // An unreadable starting number falls back to 1.
    nNumeroIniziale = LeggiLong(txtNumeroIniziale->text().trimmed()).value_or(1);

    // The checks below read oQuesitiTest once this returns.
    EseguiProcessoModale(*this);

    // A new test is not a resumed one, so the resume state is cleared and the settings may be
    // saved again.
    nRipresa = -1;
    nRipresaEsatte = 0;
    sFileRipreso.clear();
    bNonSalvare = false;
    if (!oQuesitiTest || oQuesitiTest->Count() == 0) {
        Piattaforma().MsgBox(this, QStringLiteral("Nessun quesito trovato per i filtri impostati!"),
                             eBottoni::OK, eIcona::Avviso, kAttenzione);
        // Restarting goes through the 10 ms timer, so the new screen is built after this handler
        // returns.
        RiavviaSchermata();
        return;
    }
    if (!bModoStampario) {
        // The quiz window replaces this screen; CediA saves the settings first.
        CediA(&MostraFrmMain);
        return;
    }
    // Over kLimiteStampa only a notice is shown and no file is written.
    if (oQuesitiTest->Count() > kLimiteStampa) {
        Piattaforma().MsgBox(this, DaCp1252(TestoLimiteStampa()), eBottoni::OK, eIcona::Avviso,
                             kAttenzione);
    } else {
        // The wizard starts on the very file written, and only once it is
        // written.
        QString sErrore;
        const QString sPercorso = PercorsoFileStampa(&sErrore);
        // An empty path means no file could be made, with sErrore saying why; a file that fails to
        // be written is removed.
        if (sPercorso.isEmpty()) {
            AvvisaRegistrazioneFallita(sErrore);
        } else if (RegistraSessione(sPercorso, 0)) {
            sFileStampa = sPercorso;
            // The pending flag and path are read by LanciaStampaInAttesa when a screen's print
            // timer fires.
            bStampaInAttesa = true;
        } else {
            RimuoviFileConsegna(sPercorso);
        }
    }
    // In print mode the screen always restarts, whether or not a file was written.
    RiavviaSchermata();
}

QString frmStart::WindowText() const {
    return QStringLiteral("Estrazione quesiti in corso...");
}

// Logs the chosen settings with a "DOM:" prefix, then builds the test from them.
void frmStart::Execute() {
    ModFunzioni::ScriviLog(QStringLiteral("DOM:") + ModFunzioni::RigaImpostazioni());
    ModFunzioni::CostruisciTest();
}

void frmStart::CediA(void (*fnMostraSuccessiva)()) {
    // Saving and then setting the flag makes the save in closeEvent return early, so settings are
    // stored once. The next window is shown before this one closes, so the program is never left
    // without a window.
    SalvaImpostazioni();
    bNonSalvare = true;
    fnMostraSuccessiva();
    close();
}

void frmStart::RiavviaSchermata() {
    timRestarter->start();
}

void frmStart::Riavvio() {
    // Stopped so that it fires once; the fresh screen reloads the lists and the saved settings.
    timRestarter->stop();
    CediA(&MostraFrmStart);
}

// Returns an empty path on failure, with the reason in pErrore.
QString frmStart::PercorsoFileStampa(QString* pErrore) {
    return NuovoFileConsegna(pErrore);
}

void frmStart::LanciaStampaInAttesa() {
    timLanciaStampa->stop();
    if (bStampaInAttesa) {
        // The flag is cleared before launching, so the event processing inside LanciaStampa cannot
        // start the program twice.
        bStampaInAttesa = false;
        LanciaStampa(sFileStampa);
    }
}

void frmStart::LanciaStampa(const QString& sPercorso) {
    // Pending events are handled before the external program starts.
    QApplication::processEvents();
    const QString sProgramma = QString::fromStdString((ProgramFolder() / "StamparioATA").string());
    // The only argument is the session path, prefixed with "*" unless the answers keep their
    // original order.
    const QString sArgomento = (bNonMischiare ? QString() : QStringLiteral("*")) + sPercorso;
    // A missing program file and a failed start are handled alike: the written file is removed and
    // the path of the program is shown.
    if (!QFileInfo(sProgramma).isFile() ||
        !Piattaforma().AvviaProgramma(sProgramma, {sArgomento})) {
        RimuoviFileConsegna(sPercorso); // no wizard will read it
        Piattaforma().MsgBox(
            this, QStringLiteral("Impossibile avviare il programma di stampa:\r\n") + sProgramma,
            eBottoni::OK, eIcona::Errore, kAttenzione);
    }
}

void frmStart::CaricaTestInSospeso() {
    RichiestaFile r = DialogoSessione();
    r.sTitolo = QStringLiteral("Selezionare la sessione da caricare");
    // The dialog opens on the bank's interrupted test when there is one.
    if (const QFileInfo interrotto(PercorsoTestInterrotto()); interrotto.isFile()) {
        r.sCartella = interrotto.absolutePath();
        r.sNomeIniziale = interrotto.fileName();
    }
    const QString sPercorso = Piattaforma().FileDaAprire(this, r);
    // A cancelled dialog, or a refusal to replace the interrupted test, leaves the screen as it
    // is.
    if (sPercorso.isEmpty() || !SostituireTestInterrotto(this, sPercorso)) {
        return;
    }
    if (CaricaSessione(sPercorso, this, [this] { AggiornaNomeArgomento(); })) {
        sFileRipreso = sPercorso;
        // Set before CediA so its SalvaImpostazioni returns early: resuming a session does not
        // store this screen's settings.
        bNonSalvare = true;
        CediA(&MostraFrmMain);
    }
}
