#include "frmMain.h"

#include "Accessibilita.h"
#include "CStampario.h"
#include "Contrasto.h"
#include "Desktop.h"
#include "DocumentiTemporanei.h"
#include "ModGlobalStampario.h"
#include "Piattaforma.h"
#include "Twips.h"
#include "ucsElab.h"
#include "ucsFine.h"
#include "ucsFormato.h"
#include "ucsIntro.h"
#include "ucsOpzioni1.h"
#include "ucsStartup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

namespace {

const QString kTitoloFinestra = QStringLiteral("Stampario.ATA");

QLabel* Etichetta(const QString& sTesto, QWidget* pGenitore, const QFont& font,
                  const QColor& colore) {
    auto* pLabel = new QLabel(sTesto, pGenitore);
    pLabel->setFont(font);
    pLabel->setTextFormat(Qt::PlainText);
    QPalette p = pLabel->palette();
    p.setColor(QPalette::WindowText, colore);
    pLabel->setPalette(p);
    return pLabel;
}

// A sheet with lines of text on the header's blue.
QIcon Icona() {
    QPixmap immagine(32, 32);
    immagine.fill(QColor(128, 128, 255));
    QPainter p(&immagine);
    p.fillRect(7, 3, 18, 26, Qt::white);
    for (int y = 8; y < 26; y += 4) {
        p.fillRect(10, y, y % 8 == 0 ? 12 : 9, 2, QColor(0, 96, 160));
    }
    return QIcon(immagine);
}

void Sfondo(QWidget* w, const QColor& colore) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colore);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

frmMain::frmMain(QWidget* pGenitore) : QWidget(pGenitore) {
    CostruisciFinestra();
}

frmMain::~frmMain() {
    if (ModGlobalStampario::pFrmMain == this) {
        ModGlobalStampario::pFrmMain = nullptr;
    }
}

void frmMain::CostruisciFinestra() {
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(Icona());
    setFixedSize(Twips(7980, this), Twips(5580, this));
    Sfondo(this, QColor(0, 112, 208));

    auto* Picture1 = new QWidget(this);
    // The band darkened the least that lets its white texts read (4.5:1).
    Sfondo(Picture1, ColoreLeggibile(QColor(128, 128, 255), Qt::white, 4.5));
    PosizionaTwips(Picture1, 0, 0, 7980, 960);
    auto* lbDecoro =
        Etichetta(QStringLiteral("ATA"), Picture1, Carattere(QStringLiteral("Arial"), 126.75, true),
                  QColor(112, 112, 255));
    lbDecoro->setObjectName(QStringLiteral("lbDecoro"));
    lbDecoro->adjustSize();
    EscludiDaAdattamento(lbDecoro); // meant to run out of the band
    lbDecoro->move(Twips(2300, this), Twips(-1150, this));
    auto* lbProdotto =
        Etichetta(QStringLiteral("Stampario"), Picture1,
                  Carattere(QStringLiteral("Arial"), 44.25, true), QColor(192, 255, 255));
    lbProdotto->setObjectName(QStringLiteral("lbProdotto"));
    AutoDimensiona(lbProdotto);
    lbProdotto->move(Twips(150, this), (Picture1->height() - lbProdotto->height()) / 2);
    lbHeader =
        Etichetta(QString(), Picture1, Carattere(QStringLiteral("Arial"), 9, true), Qt::white);
    PosizionaTwips(lbHeader, 4950, 150, 2850, 255);
    lbDesc = Etichetta(QString(), Picture1, Carattere(QStringLiteral("Arial"), 9), Qt::white);
    lbDesc->setWordWrap(true);
    lbDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PosizionaTwips(lbDesc, 4950, 405, 2850, 555);

    picContainer = new QWidget(this);
    PosizionaTwips(picContainer, 0, 960, 7980, 4060);

    const QString testi[2] = {QStringLiteral("<  &Indietro"), QStringLiteral("&Avanti  >")};
    const int sinistra[2] = {3780, 5100};
    for (int i = 0; i < 2; ++i) {
        cmdWalk[i] = new QPushButton(testi[i], this);
        cmdWalk[i]->setObjectName(QStringLiteral("cmdWalk%1").arg(i));
        cmdWalk[i]->setAutoDefault(false);
        PosizionaTwips(cmdWalk[i], sinistra[i], 5100, 1305, 435);
    }
    QFont grassetto = cmdWalk[1]->font();
    grassetto.setBold(true);
    cmdWalk[1]->setFont(grassetto);
    connect(cmdWalk[0], &QPushButton::clicked, this, &frmMain::GoBack);
    connect(cmdWalk[1], &QPushButton::clicked, this, &frmMain::GoForward);
    cmdEsci = new QPushButton(QStringLiteral("Esci"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setAutoDefault(false);
    PosizionaTwips(cmdEsci, 6630, 5100, 1305, 435);
    connect(cmdEsci, &QPushButton::clicked, this, &frmMain::Esci);
    // The exit button is the window's cancel button.
    auto* pEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(pEscape, &QShortcut::activated, this, [this] {
        if (cmdEsci->isEnabled()) {
            cmdEsci->click();
        }
    });
}

int frmMain::Esegui(const QString& sRigaComando) {
    frmMain finestra;
    if (!finestra.Form_Load(sRigaComando)) {
        return finestra.m_bChiusura ? 1 : 0;
    }
    RimuoviDocumentiScaduti();
    CentraSulloSchermo(&finestra, QGuiApplication::primaryScreen());
    finestra.show();
    const int nRisultato = QApplication::exec();
    ModGlobalStampario::oStampario.reset();
    return nRisultato;
}

bool frmMain::Form_Load(const QString& sRigaComando) {
    if (sRigaComando.trimmed().isEmpty()) {
        return false;
    }
    try {
        m_bChiusura = false;
        setWindowTitle(kTitoloFinestra);
        ReadCommandLine(sRigaComando);
        ModGlobalStampario::SetDefaultOptions();
        BuildStepList();
        ShowStep(1);
    } catch (const std::exception& e) {
        Piattaforma().MsgBox(this,
                             QStringLiteral("Errore in avvio di Stampario.ATA: ") +
                                 QString::fromLocal8Bit(e.what()),
                             eBottoni::OK, eIcona::Errore, QStringLiteral("Attenzione!"));
        CloseWizard();
        return false;
    }
    return true;
}

void frmMain::ReadCommandLine(const QString& sRigaComando) {
    ModGlobalStampario::pFrmMain = this;
    ModGlobalStampario::oStampario.reset();
    ModGlobalStampario::ReadCommandLine(sRigaComando);
}

void frmMain::BuildStepList() {
    m_passi = {new ucsStartup(picContainer),  new ucsIntro(picContainer),
               new ucsFormato(picContainer),  new ucsOpzioni1(picContainer),
               new ucsConferma(picContainer), new ucsElab(picContainer),
               new ucsFine(picContainer)};
    m_passi[0]->setObjectName(QStringLiteral("ucsStartup"));
    m_passi[1]->setObjectName(QStringLiteral("ucsIntro"));
    m_passi[2]->setObjectName(QStringLiteral("ucsFormato"));
    m_passi[3]->setObjectName(QStringLiteral("ucsOpzioni1"));
    m_passi[4]->setObjectName(QStringLiteral("ucsConferma"));
    m_passi[5]->setObjectName(QStringLiteral("ucsElab"));
    m_passi[6]->setObjectName(QStringLiteral("ucsFine"));
    for (ucsPagina* pPagina : m_passi) {
        pPagina->hide();
    }
}

IStep* frmMain::CurrentInterface() const {
    if (m_nCorrente < 1 || m_nCorrente > NumeroPagine()) {
        return nullptr;
    }
    return Pagina(m_nCorrente);
}

void frmMain::ShowStep(int n) {
    ucsPagina* pPagina = Pagina(n);
    // A control of the page going away would hand the focus on by itself,
    // and a screen reader would read the next control before the new title:
    // the focus is let go quietly, and the new page places it.
    QWidget* pPrima = focusWidget();
    if (pPrima && picContainer->isAncestorOf(pPrima)) {
        pPrima->clearFocus();
        pPrima = nullptr;
    }
    for (ucsPagina* pAltra : m_passi) {
        pAltra->hide();
    }
    pPagina->setGeometry(0, 0, picContainer->width(), picContainer->height());
    pPagina->show();
    lbHeader->setText(pPagina->AHeader());
    lbDesc->setText(pPagina->ADescription());
    m_nCorrente = n;
    UpdateButtons();
    bool& bInizializzata = m_inizializzate.at(static_cast<std::size_t>(n - 1));
    if (!bInizializzata) {
        pPagina->Initialize();
        bInizializzata = true;
    }
    pPagina->Enter();
    FuocoSullaPagina(pPagina);
    AnnunciaPagina(pPagina, pPrima);
}

// A screen reader hears the new page's title: as the name of the page the
// focus moves into, or as the description of the button the focus is on,
// the forward button always, so that going back to it reads the title too.
// A button the focus stayed on (pPrima) meets the reader as a new object,
// so that it is read again, title and all.
void frmMain::AnnunciaPagina(ucsPagina* pPagina, const QWidget* pPrima) {
    QWidget* f = focusWidget();
    const bool bRimasto = f && f == pPrima;
    if (bRimasto) {
        SospendiFocus(this);
    }
    // "Clicca su Avanti!" takes no full stop after its own mark.
    const QString sIntestazione = pPagina->AHeader();
    const QString sTitolo =
        sIntestazione +
        (sIntestazione.endsWith(QLatin1Char('!')) ? QStringLiteral(" ") : QStringLiteral(". ")) +
        pPagina->TestoTitolo();
    NomeAccessibile(pPagina, sTitolo, pPagina->ADescription());
    for (QPushButton* b : cmdWalk) {
        // "<  &Indietro" and "&Avanti  >" read without their arrows.
        const QString sNome =
            NomeDaDidascalia(b->text()).remove(QLatin1Char('<')).remove(QLatin1Char('>'));
        NomeAccessibile(b, sNome.trimmed(), b == cmdWalk[1] || b == f ? sTitolo : QString());
    }
    DescrizioneAccessibile(cmdEsci, f == cmdEsci ? sTitolo : QString());
    if (bRimasto) {
        AnnunciaFocus(f);
    }
}

// A keyboard user lands on something he can see and press: the control the
// page chose, else the forward button, so Enter walks on.
void frmMain::FuocoSullaPagina(ucsPagina* pPagina) {
    const QWidget* f = focusWidget();
    const bool bUsabile =
        f && f->isVisible() && f->isEnabled() &&
        (pPagina->isAncestorOf(f) || f == cmdWalk[0] || f == cmdWalk[1] || f == cmdEsci);
    if (!bUsabile && cmdWalk[1]->isEnabled()) {
        cmdWalk[1]->setFocus();
    } else if (!bUsabile) {
        // Nothing to press while the document is made: the page itself holds
        // the focus, so that a screen reader reads its title.
        pPagina->setFocus();
    }
}

void frmMain::UpdateButtons() {
    const bool bUltima = m_nCorrente == NumeroPagine();
    cmdWalk[0]->setEnabled(m_nCorrente > 1 && !CurrentInterface()->ForwardOnly());
    cmdWalk[1]->setEnabled(true);
    cmdEsci->setEnabled(!bUltima);
    cmdWalk[1]->setText(bUltima ? QStringLiteral("&Fine") : QStringLiteral("&Avanti  >"));
}

void frmMain::GoForward() {
    IStep* pPasso = CurrentInterface();
    if (pPasso == nullptr || !pPasso->Validate()) {
        return;
    }
    if (m_nCorrente < NumeroPagine()) {
        ShowStep(m_nCorrente + 1);
    } else {
        CloseWizard();
    }
}

void frmMain::GoBack() {
    if (m_nCorrente > 1) {
        ShowStep(m_nCorrente - 1);
    }
}

void frmMain::CloseWizard() {
    m_bChiusura = true;
    close();
}

void frmMain::EnableWalkButtons(bool bIndietro, bool bAvanti, bool bEsci) {
    cmdWalk[0]->setEnabled(bIndietro);
    cmdWalk[1]->setEnabled(bAvanti);
    cmdEsci->setEnabled(bEsci);
}

void frmMain::Esci() {
    if (Piattaforma().MsgBox(this, QStringLiteral("Vuoi uscire da Stampario.ATA?"), eBottoni::SiNo,
                             eIcona::Domanda, kTitoloFinestra, eRisposta::No) == eRisposta::Si) {
        CloseWizard();
    }
}

void frmMain::closeEvent(QCloseEvent* pEvento) {
    if (!cmdEsci->isEnabled() && !m_bChiusura) {
        pEvento->ignore();
        return;
    }
    pEvento->accept();
    if (ModGlobalStampario::pFrmMain == this) {
        ModGlobalStampario::pFrmMain = nullptr;
    }
}
