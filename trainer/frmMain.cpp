// The quiz window: its controls, layout, font sizes, answer-box colours, the
// mouse tracker and the window events. The run itself is in frmMainSvolgimento.cpp.
#include "frmMain.h"

#include "Accessibilita.h"
#include "BottoneColorato.h"
#include "Contrasto.h"
#include "Finestre.h"
#include "ModGlobal.h"
#include "RiquadroRisposta.h"
#include "Testo.h"
#include "Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Dark blue of the window background and of the answer text; the darker one below fills the side
// and statistics panels.
const QColor kBluScuro(0, 0, 128);
const QColor kBluLato(0, 0, 96);

// Colours of one answer row in one state: the letter strip, the letter on it and the box
// background.
struct ColoriStato {
    QColor striscia;
    QColor lettera;
    QColor box;
};

// Worked out once each: the pointer tracker asks for them many times a second.
const ColoriStato& ColoriDi(frmMain::eStatoRisposta eStato) {
    // The letters are large text: 3:1 against their strip.
    const auto Stato = [](const QColor& striscia, const QColor& lettera, const QColor& box) {
        // The letter colour given is only a starting point: ColoreLeggibile may change it to reach
        // 3:1 against the strip.
        return ColoriStato{striscia, ColoreLeggibile(lettera, striscia, 3.0), box};
    };
    switch (eStato) {
    case frmMain::eStatoRisposta::SottoIlMouse: {
        // Function-local statics are computed on first use and live to the end of the program, so
        // the returned references stay valid.
        static const ColoriStato sottoIlMouse =
            Stato(QColor(0, 255, 0), QColor(255, 255, 255), QColor(160, 255, 160));
        return sottoIlMouse;
    }
    case frmMain::eStatoRisposta::Scelta: {
        static const ColoriStato scelta =
            Stato(QColor(96, 255, 255), QColor(255, 0, 0), QColor(192, 255, 255));
        return scelta;
    }
    // Normale shares the fallback below, which also serves any value outside the enum.
    case frmMain::eStatoRisposta::Normale:
        break;
    }
    static const ColoriStato normale =
        Stato(QColor(255, 255, 192), QColor(192, 192, 192), QColor(255, 224, 192));
    return normale;
}

// Sets one colour of a widget's palette, only when it differs, so that
// repeated calls repaint nothing.
void Colora(QWidget* w, QPalette::ColorRole eRuolo, const QColor& colore) {
    if (w->palette().color(eRuolo) == colore) {
        return;
    }
    QPalette tavolozza = w->palette();
    tavolozza.setColor(eRuolo, colore);
    w->setPalette(tavolozza);
}

QFrame* Pannello(QWidget* pGenitore, const QString& sNome, const QColor& sfondo) {
    auto* p = new QFrame(pGenitore);
    p->setObjectName(sNome);
    p->setFrameShape(QFrame::NoFrame);
    p->setAutoFillBackground(true);
    // An invalid colour leaves the frame with the Window colour it inherits.
    if (sfondo.isValid()) {
        Colora(p, QPalette::Window, sfondo);
    }
    return p;
}

QLabel* Etichetta(QWidget* pGenitore, const QString& sNome, const QString& sTesto,
                  const QColor& colore, const QFont& carattere, bool bAuto = true) {
    auto* lb = new QLabel(pGenitore);
    lb->setObjectName(sNome);
    lb->setTextFormat(Qt::PlainText);
    lb->setFont(carattere);
    // Readability is judged against the parent's Window colour as it is now, so a parent panel
    // must get its background before its labels are made, as Pannello does.
    if (colore.isValid()) {
        Colora(lb, QPalette::WindowText,
               ColoreLeggibile(colore, pGenitore->palette().color(QPalette::Window), carattere));
    }
    lb->setText(sTesto);
    // bAuto is false for labels whose geometry is set explicitly, here or in Disponi.
    if (bAuto) {
        AutoDimensiona(lb);
    }
    return lb;
}

BottoneColorato* Bottone(QWidget* pGenitore, const QString& sNome, const QString& sTesto,
                         const QColor& colore, const QFont& carattere) {
    auto* b = new BottoneColorato(sTesto, colore, pGenitore);
    b->setObjectName(sNome);
    b->setFont(carattere);
    return b;
}

QFont Sistema(double dPunti, bool bGrassetto = false) {
    return Carattere(QStringLiteral("MS Sans Serif"), dPunti, bGrassetto);
}

} // namespace

// A top-level window that deletes itself when closed. It starts at the primary screen's available
// size, and MostraFrmMain then maximises it.
frmMain::frmMain() : QWidget(nullptr) {
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    Colora(this, QPalette::Window, kBluScuro);
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        resize(schermo->availableGeometry().size());
    }
    CreaControlli();
    // The window sees every key before the focused control.
    qApp->installEventFilter(this);
}

// Removes the application-wide filter so no event reaches a destroyed window; Rilascia may already
// have removed it.
frmMain::~frmMain() {
    qApp->removeEventFilter(this);
}

// Twips to pixels at the logical horizontal DPI, 1440 twips per inch, rounded: 1800 twips at 96
// DPI gives 120 pixels.
int frmMain::PxX(int nTwips) const {
    return static_cast<int>(std::lround(nTwips * logicalDpiX() / 1440.0));
}

// Same vertically: 1335 twips at 96 DPI gives 89 pixels.
int frmMain::PxY(int nTwips) const {
    return static_cast<int>(std::lround(nTwips * logicalDpiY() / 1440.0));
}

void frmMain::CreaControlli() {
    // Created from the bottom of the stacking order up.
    lbQuesito = Etichetta(this, QStringLiteral("lbQuesito"), QString(), Qt::white,
                          Carattere(QStringLiteral("Verdana"), 12), false);
    // The question and answer sizes follow the window's own rules.
    EscludiDaAdattamento(lbQuesito);
    lbQuesito->setWordWrap(true);
    lbQuesito->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbArgomento = Etichetta(this, QStringLiteral("lbArgomento"), QString(), QColor(255, 255, 192),
                            Carattere(QStringLiteral("Tahoma"), 8.25, true));

    picSide = Pannello(this, QStringLiteral("picSide"), kBluLato);
    cmdRispostaCorretta =
        Bottone(picSide, QStringLiteral("cmdRispostaCorretta"),
                QStringLiteral(
                    "Spostare QUI il mouse per visualizzare la Risposta Corretta !\n(oppure F4)"),
                QColor(255, 128, 255), Sistema(8.25, true));
    // Initial place only: Disponi raises it on a short window.
    cmdRispostaCorretta->setGeometry(0, PxY(7000), PxX(1800), PxY(1035));
    cmdSalva = Bottone(picSide, QStringLiteral("cmdSalva"), QStringLiteral("Registra sessione"),
                       QColor(255, 192, 192), Sistema(8.25));
    cmdRispDopo =
        Bottone(picSide, QStringLiteral("cmdRispDopo"), QStringLiteral("F3 - Rispondi DOPO"),
                QColor(255, 224, 192), Sistema(8.25));
    cmdTermina =
        Bottone(picSide, QStringLiteral("cmdTermina"), QStringLiteral("F10 - Termina il test"),
                QColor(255, 224, 224), Sistema(8.25));
    lbTempo = Etichetta(picSide, QStringLiteral("lbTempo"), QStringLiteral("99:99:99"), Qt::white,
                        Carattere(QStringLiteral("Arial"), 18.75, true));
    lbTempo->move(0, PxY(1200));
    QFont sottolineato = Carattere(QStringLiteral("Arial"), 9.75, true);
    sottolineato.setUnderline(true);
    lbHdrTempo = Etichetta(picSide, QStringLiteral("lbHdrTempo"), QStringLiteral("TEMPO"),
                           QColor(255, 240, 240), sottolineato);
    lbHdrTempo->move(0, PxY(990));

    // picTop takes the application palette's window colour, so the labels on it are made readable
    // against that colour.
    picTop =
        Pannello(this, QStringLiteral("picTop"), QApplication::palette().color(QPalette::Window));
    auto* Label2 =
        Etichetta(picTop, QStringLiteral("Label2"), QStringLiteral("quivaronet"),
                  QColor(160, 160, 160), Carattere(QStringLiteral("Arial"), 12.75, true));
    Label2->move(PxX(330), PxY(75));
    // An invalid colour: lbNumero and lbDifficolta keep the palette's text colour.
    lbNumero = Etichetta(picTop, QStringLiteral("lbNumero"), QString(), QColor(),
                         Carattere(QStringLiteral("Tahoma"), 9.75, true));
    lbNumero->move(PxX(2220), PxY(90));
    lbDifficolta = Etichetta(picTop, QStringLiteral("lbDifficolta"), QString(), QColor(),
                             Carattere(QStringLiteral("Tahoma"), 8.25, true), false);
    lbDifficolta->setAlignment(Qt::AlignCenter);
    lbDifficolta->setGeometry(PxX(6840), PxY(120), PxX(660), PxY(195));
    lbContaRisposte =
        Etichetta(picTop, QStringLiteral("lbContaRisposte"), QString(), QColor(0, 128, 128),
                  Carattere(QStringLiteral("Tahoma"), 9.75, true));
    lbContaRisposte->move(PxX(7590), PxY(90));

    // E first, A last, so among the answers A ends up on top of the stacking order.
    for (int i = 4; i >= 0; --i) {
        CreaRisposta(i);
    }

    picStatDomanda = Pannello(this, QStringLiteral("picStatDomanda"), kBluLato);
    picStatDomanda->resize(PxX(1650), PxY(1005));
    const QFont etichettaStat = Carattere(QStringLiteral("Arial"), 9);
    const QFont numeroStat = Carattere(QStringLiteral("Arial"), 11.25, true);
    Etichetta(picStatDomanda, QStringLiteral("Label1"), QStringLiteral("Visualizzazioni:"),
              QColor(255, 255, 128), etichettaStat)
        ->move(PxX(90), PxY(30));
    lbnVisual =
        Etichetta(picStatDomanda, QStringLiteral("lbnVisual"), QString(), Qt::white, numeroStat);
    lbnVisual->move(PxX(90), PxY(210));
    Etichetta(picStatDomanda, QStringLiteral("Label4"), QStringLiteral("Esatte:"),
              QColor(192, 255, 192), etichettaStat)
        ->move(PxX(90), PxY(510));
    lbnEsatte = Etichetta(picStatDomanda, QStringLiteral("lbnEsatte"), QString(),
                          QColor(192, 255, 192), numeroStat);
    lbnEsatte->move(PxX(90), PxY(690));
    Etichetta(picStatDomanda, QStringLiteral("Label6"), QStringLiteral("Errate:"),
              QColor(255, 128, 128), etichettaStat)
        ->move(PxX(930), PxY(510));
    lbnErrate = Etichetta(picStatDomanda, QStringLiteral("lbnErrate"), QString(),
                          QColor(255, 128, 128), numeroStat);
    lbnErrate->move(PxX(930), PxY(690));

    picErrata = Pannello(this, QStringLiteral("picErrata"), kBluScuro);
    picErrata->setGeometry(PxX(8070), PxY(4020), PxX(1800), PxY(1605));
    lbDaRipetere = Etichetta(picErrata, QStringLiteral("lbDaRipetere"), QString(),
                             QColor(255, 0, 0), Carattere(QStringLiteral("Arial"), 9), false);
    lbDaRipetere->setWordWrap(true);
    lbDaRipetere->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbDaRipetere->setGeometry(PxX(30), PxY(30), PxX(1725), PxY(705));
    cmdAddRipetere = Bottone(picErrata, QStringLiteral("cmdAddRipetere"), QString(),
                             QColor(192, 192, 255), Carattere(QStringLiteral("Arial"), 8.25));
    cmdAddRipetere->setGeometry(PxX(30), PxY(750), PxX(1725), PxY(795));

    // timCountDown ticks once a second; timUI every 40 ms, 25 times a second, drives TracciaMouse,
    // hence the cached colours in ColoriDi and Colora's skip of unchanged values.
    timCountDown = new QTimer(this);
    timCountDown->setObjectName(QStringLiteral("timCountDown"));
    timCountDown->setInterval(1000);
    timUI = new QTimer(this);
    timUI->setObjectName(QStringLiteral("timUI"));
    timUI->setInterval(40);
    // Must come before the tab order below, which uses the exam buttons this creates.
    CreaControlliProva();

    // The keyboard goes from the answers to the side buttons.
    QWidget* pPrecedente = picBoxRisposta[0];
    for (QWidget* w :
         {static_cast<QWidget*>(picBoxRisposta[1]), static_cast<QWidget*>(picBoxRisposta[2]),
          static_cast<QWidget*>(picBoxRisposta[3]), static_cast<QWidget*>(picBoxRisposta[4]),
          static_cast<QWidget*>(cmdPrecedente), static_cast<QWidget*>(cmdSuccessivo),
          static_cast<QWidget*>(cmdRiepilogo), static_cast<QWidget*>(cmdConsegna),
          static_cast<QWidget*>(cmdRispDopo), static_cast<QWidget*>(cmdTermina),
          static_cast<QWidget*>(cmdSalva), static_cast<QWidget*>(cmdAddRipetere),
          static_cast<QWidget*>(cmdRispostaCorretta)}) {
        // Each widget in the list follows the one before it, starting from answer A.
        setTabOrder(pPrecedente, w);
        pPrecedente = w;
    }

    connect(cmdRispDopo, &QPushButton::clicked, this, &frmMain::RispondiDopo);
    connect(cmdTermina, &QPushButton::clicked, this, &frmMain::TerminaTest);
    connect(cmdAddRipetere, &QPushButton::clicked, this, &frmMain::CambiaErrata);
    connect(cmdRispostaCorretta, &QPushButton::clicked, this, &frmMain::MostraRispostaCorretta);
    connect(cmdSalva, &QPushButton::clicked, this, &frmMain::RegistraSessioneCorrente);
    connect(timCountDown, &QTimer::timeout, this, &frmMain::PassoCountDown);
    connect(timUI, &QTimer::timeout, this, &frmMain::TracciaMouse);
}

void frmMain::CreaRisposta(int i) {
    const QString n = QString::number(i);
    const ColoriStato normale = ColoriDi(eStatoRisposta::Normale);
    auto* box = new RiquadroRisposta(i, this);
    box->setObjectName(QStringLiteral("picBoxRisposta") + n);
    box->setFrameShape(QFrame::NoFrame);
    box->setAutoFillBackground(true);
    Colora(box, QPalette::Window, normale.box);
    connect(box, &RiquadroRisposta::Premuto, this, &frmMain::Rispondi);
    box->resize(PxX(5775), PxY(1335));
    // The box height in pixels at creation; Disponi starts from it and only ever shrinks the boxes
    // below it.
    m_nAltezzaRiquadro = box->height();
    auto* striscia = Pannello(box, QStringLiteral("picRispSide") + n, normale.striscia);
    // Taller than the box: the box clips it.
    striscia->setGeometry(PxX(-360), PxY(-30), PxX(1005), PxY(1335 + 600));
    auto* lettera =
        Etichetta(striscia, QStringLiteral("lbLetter") + n, QString(QChar(u'A' + i)),
                  normale.lettera, Carattere(QStringLiteral("Arial Black"), 33.75, true));
    lettera->move(PxX(390), PxY(120));
    auto* testo = Etichetta(box, QStringLiteral("lbRisposta") + n, QString(), kBluScuro,
                            Carattere(QStringLiteral("Tahoma"), 9.75, true), false);
    EscludiDaAdattamento(testo);
    testo->setWordWrap(true);
    testo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    testo->move(PxX(720), PxY(30));

    picBoxRisposta[i] = box;
    picRispSide[i] = striscia;
    lbLetter[i] = lettera;
    lbRisposta[i] = testo;
    // Every part of a row carries its index and is filtered by the window, so a click on the
    // strip, letter or text counts as a click on that answer in eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(striscia),
                       static_cast<QWidget*>(lettera), static_cast<QWidget*>(testo)}) {
        w->setProperty("indiceRisposta", i);
        w->installEventFilter(this);
    }
}

// The resize rule: lays out every control for the window's inner size.
void frmMain::Disponi() {
    // First, since lbQuesito->heightForWidth below depends on the question's font.
    AdattaCarattereQuesito();
    int h = m_nAltezzaRiquadro;
    picSide->setGeometry(PxX(300), 0, PxX(1800), height());
    // Stays at 7000 twips, or higher so its bottom stays inside the window, never above the top.
    // Example at 96 DPI with a 69-pixel button: a 500-pixel window gives min(467, 431) = 431.
    cmdRispostaCorretta->setGeometry(
        0, std::max(0, std::min(PxY(7000), height() - cmdRispostaCorretta->height())),
        picSide->width(), cmdRispostaCorretta->height());
    // "Termina il test" between the question's figures and "Registra
    // sessione"; the exam's moves and hand-in under the countdown (or where
    // "Rispondi DOPO" was without one), one under the other.
    cmdTermina->setGeometry(0, PxY(1875), picSide->width(), PxY(360));
    // The exam buttons stack under the countdown when it shows, otherwise under where "Rispondi
    // DOPO" would end (2840 + 390 twips). Hidden ones take no room.
    int nSotto = lbTempo->isHidden() ? PxY(2840 + 390) : lbTempo->geometry().bottom();
    for (BottoneColorato* b : {cmdPrecedente, cmdSuccessivo, cmdRiepilogo, cmdConsegna}) {
        if (!b->isHidden()) {
            b->setGeometry(0, nSotto + PxY(60), picSide->width(), PxY(390));
            nSotto = b->geometry().bottom();
        }
    }
    // On a short screen the reveal button rises to stay in sight; the ERRATA
    // panel rises with it rather than cover it, as far as the buttons and the
    // countdown above leave room, and where even that is not enough it keeps
    // only the room above the reveal button.
    const int nSopra = nSotto + PxY(60);
    const int nAltezzaErrata = PxY(1605);
    // Example at 96 DPI: the panel is 107 pixels high, the reveal button is at 431 and the buttons
    // end at 300, so the panel is at max(300, min(333, 324)) = 324, 107 high. With the buttons
    // ending at 350 it is at 350, cut to 81.
    const int nCimaErrata =
        std::max(nSopra, std::min(PxY(5000), cmdRispostaCorretta->y() - nAltezzaErrata));
    picErrata->setGeometry(PxX(300), nCimaErrata, picSide->width(),
                           std::clamp(cmdRispostaCorretta->y() - nCimaErrata, 0, nAltezzaErrata));
    picTop->setGeometry(0, PxY(30), width(), PxY(435));
    lbArgomento->move(PxX(2415), PxY(495));
    // The question spans from 2400 twips to 300 twips short of the right edge, never negative.
    const int nLarghezzaQuesito = std::max(0, width() - PxX(2400) - PxX(300));
    int nAltezzaQuesito = PxY(2100);
    // On a short screen (large text) the question and the answers share the
    // height there is: the question keeps what its text needs, the boxes the
    // rest, so that every answer stays in sight.
    const auto nRisposte = std::count_if(picBoxRisposta.begin(), picBoxRisposta.end(),
                                         [](const QWidget* b) { return !b->isHidden(); });
    // Height from the question's top (690 twips) to the bottom, less two 60-twip gaps.
    const int nDisponibile = height() - PxY(690) - PxY(60) - PxY(60);
    // Example at 96 DPI, 600-pixel window, five answers: 140 + 5 × 91 = 595 exceeds 546. A
    // question needing 80 pixels gets 82, each box gets min(90, 89) = 89, and the question then
    // takes the 91 the boxes leave.
    if (nRisposte > 0 && nAltezzaQuesito + nRisposte * (h + PxY(30)) > nDisponibile) {
        const int nMinimo = PxY(600);
        nAltezzaQuesito =
            std::clamp(lbQuesito->heightForWidth(nLarghezzaQuesito) + PxY(30), PxY(600), PxY(2100));
        // Boxes never grow past their created height nor shrink below 600 twips; the question,
        // last, takes what the boxes leave, at least 600 twips.
        h = std::clamp(static_cast<int>((nDisponibile - nAltezzaQuesito) / nRisposte) - PxY(30),
                       nMinimo, std::max(nMinimo, h));
        nAltezzaQuesito =
            std::max(PxY(600), nDisponibile - static_cast<int>(nRisposte) * (h + PxY(30)));
    }
    lbQuesito->setGeometry(PxX(2400), PxY(690), nLarghezzaQuesito, nAltezzaQuesito);
    cmdSalva->setGeometry(0, PxY(2260), picSide->width(), PxY(390));
    cmdRispDopo->setGeometry(0, PxY(2840), picSide->width(), PxY(390));

    // m collects the smallest size any answer needs, so all five answers share one font size; 100
    // is only a starting cap.
    int m = 100;
    // Answer A's current background and text colour are copied to every box, until TracciaMouse
    // recolours them by state.
    const QColor sfondo = picBoxRisposta[0]->palette().color(QPalette::Window);
    const QColor testo = lbRisposta[0]->palette().color(QPalette::WindowText);
    for (int i = 0; i < 5; ++i) {
        m = std::min(m, CarattereRisposta(i));
        QFrame* box = picBoxRisposta[i];
        box->setGeometry(PxX(2700),
                         lbQuesito->y() + lbQuesito->height() + PxY(60) + (h + PxY(30)) * i,
                         std::max(0, width() - PxX(3300)), h);
        Colora(box, QPalette::Window, sfondo);
        Colora(lbRisposta[i], QPalette::WindowText, testo);
        lbRisposta[i]->resize(std::max(0, box->width() - lbRisposta[i]->x() - PxX(90)),
                              std::max(0, box->height() - lbRisposta[i]->y() - PxY(90)));
        lbLetter[i]->setText(QString(QChar(u'A' + i)));
    }
    for (int i = 0; i < 5; ++i) {
        ImpostaCarattereRisposta(i, m);
    }
}

// 12 points on a window wider than 1100 pixels, else 10; one less above 300 characters, one less
// above 500, and one less above 720 while still above 8. For 800 characters: 1280 pixels gives 9,
// 1000 pixels gives 8.
int frmMain::CarattereQuesito(int nLarghezzaPixel, int nLunghezzaTesto) {
    int n = nLarghezzaPixel > 1100 ? 12 : 10;
    if (nLunghezzaTesto > 300) {
        --n;
    }
    if (nLunghezzaTesto > 500) {
        --n;
    }
    if (nLunghezzaTesto > 720 && n > 8) {
        --n;
    }
    return n;
}

// Example: a 1280-pixel window and a 250-character answer give 9 points; 150 characters give 11.
int frmMain::CarattereRispostaPer(int nLarghezzaPixel, int nLunghezzaTesto) {
    if (nLarghezzaPixel > 1000) {
        return nLunghezzaTesto > 200 ? 9 : 11;
    }
    return nLunghezzaTesto > 200 ? 8 : 10;
}

void frmMain::AdattaCarattereQuesito() {
    // Width includes the window frame; nLunghezzaTesto is the question length kept by the window.
    const int n = CarattereQuesito(frameGeometry().width(), nLunghezzaTesto);
    // Only a real change sets the font, so repeated layouts cause no relayout of the label.
    if (lbQuesito->font().pointSizeF() != n) {
        QFont f = lbQuesito->font();
        f.setPointSizeF(n);
        lbQuesito->setFont(f);
    }
}

int frmMain::CarattereRisposta(int i) const {
    return CarattereRispostaPer(frameGeometry().width(),
                                static_cast<int>(lbRisposta[i]->text().size()));
}

// Sets the text and the accessible name "A: text", keeping the description, and lowers nMinimo so
// the caller can give every answer the smallest size any of them needs.
void frmMain::MostraRisposta(int i, std::int32_t nLettera, const cQuesito& q, int& nMinimo) {
    const QString sRisposta = DaCp1252(q.VisualRisposta(nLettera));
    lbRisposta[i]->setText(sRisposta);
    NomeAccessibile(picBoxRisposta[i], QChar(u'A' + i) + QStringLiteral(": ") + sRisposta,
                    picBoxRisposta[i]->accessibleDescription());
    nMinimo = std::min(nMinimo, CarattereRisposta(i));
}

void frmMain::ImpostaCarattereRisposta(int i, int nDimensione) {
    if (lbRisposta[i]->font().pointSizeF() != nDimensione) {
        QFont f = lbRisposta[i]->font();
        f.setPointSizeF(nDimensione);
        lbRisposta[i]->setFont(f);
    }
}

void frmMain::ColoraRisposta(int i, eStatoRisposta eStato) {
    // Every colour goes through Colora, so a row whose state has not changed costs no repaint on
    // each tick.
    const ColoriStato colori = ColoriDi(eStato);
    Colora(picRispSide[i], QPalette::Window, colori.striscia);
    Colora(lbLetter[i], QPalette::WindowText, colori.lettera);
    Colora(picBoxRisposta[i], QPalette::Window, colori.box);
}

// Lights the box under the pointer, and the correct answer's box while the
// pointer rests on the reveal button. Bounds are inclusive.
void frmMain::TracciaMouse() {
    // Window coordinates: the boxes are direct children, so their pos() compares as is, while the
    // reveal button inside picSide is mapped to this window.
    const QPoint p = mapFromGlobal(QCursor::pos());
    const auto Dentro = [&p](const QPoint& origine, const QSize& misura) {
        return origine.x() <= p.x() && p.x() <= origine.x() + misura.width() &&
               origine.y() <= p.y() && p.y() <= origine.y() + misura.height();
    };
    // In an exam the answer chosen stays lit, and nothing is revealed.
    int c = -1;
    int nScelta = -1;
    if (m_svolgimentoProva) {
        if (const QuesitoPtr q = QuesitoAVideo()) {
            // Subtracting 1 turns RispostaData and RispostaCorretta into box indexes; a value of 0
            // gives -1, which matches no box.
            nScelta = q->RispostaData - 1;
        }
    } else if (m_bRivelaTasto || Dentro(cmdRispostaCorretta->mapTo(this, QPoint(0, 0)),
                                        cmdRispostaCorretta->size())) {
        if (const QuesitoPtr q = QuesitoAVideo()) {
            c = q->RispostaCorretta - 1;
        }
    }
    for (int i = 0; i < 5; ++i) {
        // A chosen or revealed answer stays lit over the hover colour.
        if (i == c || i == nScelta) {
            ColoraRisposta(i, eStatoRisposta::Scelta);
        } else if (Dentro(picBoxRisposta[i]->pos(), picBoxRisposta[i]->size())) {
            ColoraRisposta(i, eStatoRisposta::SottoIlMouse);
        } else {
            ColoraRisposta(i, eStatoRisposta::Normale);
        }
    }
    // With c of -1 this clears any earlier reveal.
    Rivela(c);
}

namespace {

const QString kSegnoCorretta = QStringLiteral(", risposta corretta");

// Removes the suffix if present, so appending it again never doubles it.
QString SenzaSegno(QString sNome) {
    if (sNome.endsWith(kSegnoCorretta)) {
        sNome.chop(kSegnoCorretta.size());
    }
    return sNome;
}

} // namespace

// Marks box i as the correct one with a green border and letter, or unmarks it; indexes outside
// 0..4 are ignored. Unmarking sets the Normale letter colour, whatever state the row had.
void frmMain::SegnaRispostaCorretta(int i, bool bSegna) {
    if (i < 0 || i > 4) {
        return;
    }
    // Not the cyan of the answer given: green, readable on the strip and the box.
    const QColor verde(0, 128, 0);
    picBoxRisposta[i]->ImpostaBordo(bSegna ? verde : QColor());
    if (bSegna) {
        Colora(lbLetter[i], QPalette::WindowText, verde);
    } else {
        Colora(lbLetter[i], QPalette::WindowText, ColoriDi(eStatoRisposta::Normale).lettera);
    }
    const QString sNome = SenzaSegno(picBoxRisposta[i]->accessibleName());
    NomeAccessibile(picBoxRisposta[i], bSegna ? sNome + kSegnoCorretta : sNome,
                    picBoxRisposta[i]->accessibleDescription());
}

// Acts only when the revealed index changes. It removes the suffix from the box revealed before
// and gives back the description it borrowed from the focused widget, then marks the new box, or
// stops at -1.
void frmMain::Rivela(int nCorretta) {
    if (nCorretta == m_nRivelata) {
        return;
    }
    if (m_nRivelata >= 0) {
        NomeAccessibile(picBoxRisposta[m_nRivelata],
                        SenzaSegno(picBoxRisposta[m_nRivelata]->accessibleName()),
                        picBoxRisposta[m_nRivelata]->accessibleDescription());
    }
    if (m_pDescrizioneSospesa) {
        DescrizioneAccessibile(m_pDescrizioneSospesa, m_sDescrizioneSospesa);
    }
    m_pDescrizioneSospesa = nullptr;
    m_nRivelata = nCorretta;
    if (nCorretta < 0) {
        return;
    }
    RiquadroRisposta* box = picBoxRisposta[nCorretta];
    NomeAccessibile(box, box->accessibleName() + kSegnoCorretta, box->accessibleDescription());
    // The control the keyboard is on says it: a screen reader reads a change
    // of its description at once.
    if (QWidget* w = focusWidget()) {
        m_pDescrizioneSospesa = w;
        m_sDescrizioneSospesa = w->accessibleDescription();
        DescrizioneAccessibile(w, QStringLiteral("La risposta corretta è la '") +
                                      QChar(u'A' + nCorretta) + QLatin1Char('\''));
    }
}

// A press toggles the reveal. Example: press at 0 ms and release at 500 ms ends it, since it was
// held at least 400 ms. Release at 200 ms keeps it on until the next press, which turns it off and
// clears the press time.
void frmMain::TastoRivela(bool bPremuto) {
    const qint64 nOra = QDateTime::currentMSecsSinceEpoch();
    if (bPremuto) {
        m_bRivelaTasto = !m_bRivelaTasto;
        m_nPremutoF4 = m_bRivelaTasto ? nOra : -1;
    } else {
        // Held this long, the release ends the reveal; a short press leaves it
        // on until the next one.
        constexpr qint64 kTenuto = 400;
        if (m_nPremutoF4 >= 0 && nOra - m_nPremutoF4 >= kTenuto) {
            m_bRivelaTasto = false;
        }
        m_nPremutoF4 = -1;
    }
    TracciaMouse();
}

void frmMain::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A release that goes to another window would leave the reveal on.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && m_bRivelaTasto &&
        m_nPremutoF4 >= 0) {
        m_bRivelaTasto = false;
        m_nPremutoF4 = -1;
        if (timUI->isActive()) {
            TracciaMouse();
        }
    }
}

bool frmMain::eventFilter(QObject* pOggetto, QEvent* e) {
    // After Rilascia every event passes untouched, even before the filter is removed.
    if (m_bScaricato) {
        return false;
    }
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        auto* w = qobject_cast<QWidget*>(pOggetto);
        // The filter is on the application, so keys of other windows are let through.
        if (!w || w->window() != this) {
            return false;
        }
        auto* k = static_cast<QKeyEvent*>(e);
        // F4 alone is always swallowed, even with no question shown or timUI stopped. Auto-repeats
        // are ignored so holding it does not keep toggling.
        if (k->key() == Qt::Key_F4 &&
            (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
            if (!k->isAutoRepeat() && QuesitoAVideo() && timUI->isActive()) {
                TastoRivela(e->type() == QEvent::KeyPress);
            }
            return true;
        }
        // Only presses go to GestisciTasto; releases pass on to the focused control.
        return e->type() == QEvent::KeyPress && GestisciTasto(k);
    }
    const QVariant indice = pOggetto->property("indiceRisposta");
    if (!indice.isValid() || !pOggetto->isWidgetType()) {
        return false;
    }
    // A click answers only when press and release both fall on the same answer and the release
    // lands inside the widget under the press, as with a button; releasing elsewhere answers
    // nothing.
    if (e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton) {
            m_nIndicePremuto = indice.toInt();
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(e);
        const auto* w = static_cast<QWidget*>(pOggetto);
        if (m->button() == Qt::LeftButton) {
            // Reset on every release, so a later release without its own press cannot answer.
            const int nPremuto = std::exchange(m_nIndicePremuto, -1);
            if (nPremuto == indice.toInt() && w->rect().contains(m->position().toPoint())) {
                Rispondi(nPremuto);
            }
            return true;
        }
    }
    return false;
}

bool frmMain::GestisciTasto(QKeyEvent* e) {
    if (m_svolgimentoProva) {
        return GestisciTastoProva(e);
    }
    // Five answers are assumed when no document is loaded.
    const std::int32_t nRisposte = m_documento ? m_documento->NumRisposte() : 5;
    // A letter answers typed alone or with Shift: with Ctrl, Alt or Meta it
    // is a command, of the desktop or of a screen reader.
    const bool bLetteraSemplice =
        (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    // Returning false lets the letter reach the focused control and the desktop.
    if (!bLetteraSemplice && e->key() >= Qt::Key_A && e->key() <= Qt::Key_E) {
        return false;
    }
    switch (e->key()) {
    case Qt::Key_A:
    case Qt::Key_B:
    case Qt::Key_C:
        Rispondi(e->key() - Qt::Key_A);
        return true;
    case Qt::Key_D:
        // D and E answer only when the bank has that many answers; otherwise the key passes on.
        if (nRisposte >= 4) {
            Rispondi(3);
            return true;
        }
        return false;
    case Qt::Key_E:
        if (nRisposte >= 5) {
            Rispondi(4);
            return true;
        }
        return false;
    case Qt::Key_F2:
        // F2, F3 and F10 act only without Shift, Ctrl or Alt.
        if ((e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
            LeggiTempoResiduo();
            return true;
        }
        return false;
    case Qt::Key_F3:
        if ((e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
            RispondiDopo();
            return true;
        }
        return false;
    case Qt::Key_F10:
        if ((e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
            TerminaTest();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void frmMain::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Disponi();
}

void frmMain::closeEvent(QCloseEvent* e) {
    // Always accepted: Rilascia tears the test down and WA_DeleteOnClose then deletes the window.
    e->accept();
    Rilascia();
}

// Unload, from the run: a window not shown yet is only deleted.
void frmMain::Scarica() {
    // A visible window closes and goes through closeEvent; a hidden one is released here and
    // deleted from the event loop.
    if (isVisible()) {
        close();
    } else {
        Rilascia();
        deleteLater();
    }
}

// Releases the test and gives the set-up screen back.
void frmMain::Rilascia() {
    if (m_bScaricato) {
        return;
    }
    // Makes the release run once, whether close and Scarica both lead here, and makes eventFilter
    // pass everything from now on.
    m_bScaricato = true;
    // Timers stop first, so no tick runs on the test data reset below.
    timUI->stop();
    timCountDown->stop();
    timProva->stop();
    qApp->removeEventFilter(this);
    m_svolgimentoProva.reset();
    ModGlobal::oProva.reset();
    m_recordBase.reset();
    m_documento.reset();
    m_quesiti.reset();
    ModGlobal::oRecordBase.reset();
    ModGlobal::oDocumento.reset();
    ModGlobal::oQuesitiTest.reset();
    // The set-up screen is shown again only after every reference to the test is dropped.
    MostraFrmStart();
}

void MostraFrmMain() {
    auto* pFinestra = new frmMain();
    pFinestra->Carica();
    // If loading left the window unloaded, it is not shown. A hidden window unloaded by Scarica is
    // deleted only later by the event loop, so the pointer is still valid for this check.
    if (!pFinestra->Scaricato()) {
        pFinestra->showMaximized();
        pFinestra->activateWindow();
    }
}
