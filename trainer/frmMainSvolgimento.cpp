// The quiz run: questions one at a time, answers, score, countdown, answer
// later, the ERRATA mark, the correct-answer message and saving the test.
#include "Accessibilita.h"
#include "AdattaTesti.h"
#include "BottoneColorato.h"
#include "Contrasto.h"
#include "Conversioni.h"
#include "ModFunzioni.h"
#include "ModGlobal.h"
#include "Piattaforma.h"
#include "RiquadroRisposta.h"
#include "Sessione.h"
#include "TestInterrotto.h"
#include "Testo.h"
#include "frmMain.h"
#include "frmMessage.h"
#include "frmRisultato.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

QString DueCifre(std::int32_t n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Sets a label's text; labels without word wrap grow to fit it, as far as
// their neighbours leave room.
void Testo(QLabel* lb, const QString& sTesto) {
    lb->setText(sTesto);
    if (!lb->wordWrap()) {
        lb->adjustSize();
        AdattaTesto(lb);
    }
}

} // namespace

// Takes the questions, document and statistics base from the globals, using an empty question set
// when none is given. The resumed file counts as this run's own interrupted-test file only when
// QFileInfo equates the two paths; a string comparison is not used. Title and layout are set only
// if InizializzaTest has not already unloaded the window because no question is left.
void frmMain::Carica() {
    m_quesiti = ModGlobal::oQuesitiTest ? ModGlobal::oQuesitiTest : std::make_shared<cQuesiti>();
    m_documento = ModGlobal::oDocumento;
    m_recordBase = ModGlobal::oRecordBase;
    m_bTestInterrottoNostro =
        !ModGlobal::sFileRipreso.isEmpty() &&
        QFileInfo(ModGlobal::sFileRipreso) == QFileInfo(PercorsoTestInterrotto());
    InizializzaTest();
    if (!m_bScaricato) {
        setWindowTitle(QStringLiteral("Quivaronet - ") + ModGlobal::sTitoloConcorso);
        Disponi();
    }
}

// Both runs are reset before either is built, because QuesitoCorrente and QuesitoAVideo prefer the
// ordinary run and must not see a stale one. An exam takes its own path and returns early. An
// ordinary run shows its first question, counting the view, and stops there if that already ended
// the test.
void frmMain::InizializzaTest() {
    nLunghezzaTesto = 0;
    timUI->stop();

    // The question's statistics panel is put back inside the side panel, at its place.
    picStatDomanda->setParent(picSide);
    picStatDomanda->move(0, PxY(840));
    picStatDomanda->show();

    m_svolgimento.reset();
    m_svolgimentoProva.reset();

    if (ModGlobal::oProva) {
        InizializzaProva(*ModGlobal::oProva);
        return;
    }
    m_svolgimento = std::make_unique<cSvolgimento>(m_quesiti, AccessoRecord());
    ProssimoQuesito(true);
    if (m_bScaricato) { // every question already answered
        return;
    }

    // A limit exists when hours or minutes are non-zero; the countdown starts from the full limit
    // with zero seconds, so 1 h 30 min shows 01:30:00.
    const bool bTempo = ModGlobal::nMinuti != 0 || ModGlobal::nOre != 0;
    PreparaRiquadri(bTempo);
    if (bTempo) {
        nOreResidue = ModGlobal::nOre;
        nMinutiResidui = ModGlobal::nMinuti;
        nSecondiResidui = 0;
        MostraTempo(true);
        timCountDown->start();
    } else {
        timCountDown->stop();
    }

    // A value of -1 means the test is not resumed. A position that Riprendi rejects ends the test
    // at once, with its result.
    if (ModGlobal::nRipresa != -1) {
        if (!m_svolgimento->Riprendi(ModGlobal::nRipresa, ModGlobal::nRipresaEsatte)) {
            FineTest();
            return;
        }
        MostraQuesitoDelTest();
        if (!m_bScaricato) {
            timUI->start();
        }
    }
}

// The time limit's labels shown (moved down to their place) or hidden, and
// the answer boxes the bank's questions have: with five, each a little lower.
void frmMain::PreparaRiquadri(bool bTempo) {
    if (bTempo) {
        lbHdrTempo->move(lbHdrTempo->x(), lbHdrTempo->y() + PxY(2500));
        lbTempo->move(lbTempo->x(), lbTempo->y() + PxY(2500));
    } else {
        lbHdrTempo->hide();
        lbTempo->hide();
    }
    if (m_documento) {
        const std::int32_t nRisposte = m_documento->NumRisposte();
        // Boxes A to C stay as they are; D and E are shown only when the document has four or five
        // answers.
        picBoxRisposta[3]->setVisible(nRisposte >= 4);
        picBoxRisposta[4]->setVisible(nRisposte >= 5);
        // Only with five answers does the first box lose 4 pixels of height, and that height is
        // recorded in m_nAltezzaRiquadro.
        if (nRisposte == 5) {
            picBoxRisposta[0]->resize(picBoxRisposta[0]->width(), picBoxRisposta[0]->height() - 4);
            m_nAltezzaRiquadro = picBoxRisposta[0]->height();
        }
    }
}

// The statistics as the run reads and updates them: a failure is told and
// the run goes on.
AccessoStatistiche frmMain::AccessoRecord() {
    // Both lambdas capture this, so the accessor must not be used after the window is gone.
    AccessoStatistiche accesso;
    accesso.fnLeggi = [this](std::int32_t nCodice) { return LeggiRecord(nCodice); };
    accesso.fnAggiorna = [this](std::int32_t nCodice,
                                const std::function<void(cRecordSpec&)>& fnCambia) {
        return AggiornaRecord(nCodice, fnCambia);
    };
    return accesso;
}

// The ordinary run takes precedence over the exam; with neither, the position is 0.
std::int32_t frmMain::QuesitoCorrente() const noexcept {
    if (m_svolgimento) {
        return m_svolgimento->Posizione();
    }
    return m_svolgimentoProva ? m_svolgimentoProva->Posizione() : 0;
}

QuesitoPtr frmMain::QuesitoAVideo() const {
    if (m_svolgimento) {
        return m_svolgimento->Corrente();
    }
    return m_svolgimentoProva ? m_svolgimentoProva->Corrente() : nullptr;
}

// A statistics file that cannot be read gives nothing; the run goes on.
std::optional<cRecordSpec> frmMain::LeggiRecord(std::int32_t nCodice) const {
    // An uninitialised base, or a read that throws anything, gives no record; callers then treat
    // the question as having none.
    if (!m_recordBase || !m_recordBase->Initialized()) {
        return std::nullopt;
    }
    try {
        return m_recordBase->ReadRecord(nCodice);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<cRecordSpec>
frmMain::AggiornaRecord(std::int32_t nCodice, const std::function<void(cRecordSpec&)>& fnCambia) {
    if (!m_recordBase || !m_recordBase->Initialized()) {
        return std::nullopt;
    }
    // letto is copied inside the callback before fnCambia runs, so it holds the record as it was
    // before the change. It stays empty whenever the callback never ran: base not ready, record
    // busy, or a std::exception. Other exception types are not caught here.
    std::optional<cRecordSpec> letto;
    try {
        const bool bFatto = m_recordBase->AggiornaRecord(nCodice, [&](cRecordSpec& r) {
            letto = r;
            fnCambia(r);
        });
        if (!bFatto) {
            ModFunzioni::AvvisaStatisticheOccupate();
        }
    } catch (const std::exception& e) {
        // counted nowhere: the test goes on
        ModFunzioni::AvvisaStatisticheNonScritte(QString::fromLocal8Bit(e.what()));
    }
    return letto;
}

// Nothing happens once the window is unloaded or during an exam. When Prossimo finds no question
// left, the test ends instead of showing one. The UI timer restarts only if showing did not unload
// the window.
void frmMain::ProssimoQuesito(bool bContaVisualizzazione) {
    if (m_bScaricato || !m_svolgimento) {
        return;
    }
    if (!m_svolgimento->Prossimo(bContaVisualizzazione)) {
        FineTest();
        return;
    }
    MostraQuesitoDelTest();
    if (!m_bScaricato) {
        timUI->start();
    }
}

// Nothing is shown when the run has no current question; header and score line are converted from
// Windows-1252.
void frmMain::MostraQuesitoDelTest() {
    if (const QuesitoPtr q = m_svolgimento->Corrente()) {
        MostraQuesito(*q, DaCp1252(m_svolgimento->Intestazione()), m_svolgimento->RecordMostrato(),
                      DaCp1252(m_svolgimento->RigaPunteggio()));
    }
}

// Only for an ordinary run: m_svolgimento is used without a check.
void frmMain::FineTest() {
    ChiudiTest(m_svolgimento->TestoRisultato());
}

// The test is over: no time-out may follow its result, and nothing is left
// to resume.
void frmMain::ChiudiTest(const std::string& sTesto) {
    // The timers stop first, so no tick or time-out box can come during or after the result. The
    // interrupted-test file is removed only when this run wrote or resumed it. The result is built
    // from m_quesiti before Scarica, and shown after it.
    timUI->stop();
    timCountDown->stop();
    if (m_bTestInterrottoNostro) {
        RimuoviTestInterrotto();
        m_bTestInterrottoNostro = false;
    }
    const QString sRisultato = DaCp1252(sTesto);
    Piattaforma().MsgBox(this, sRisultato, eBottoni::OK, eIcona::Avviso,
                         QStringLiteral("Quivaronet"));
    RisultatoTest risultato = RisultatoDi(*m_quesiti);
    risultato.sIntestazione = sRisultato;
    Scarica();
    MostraRisultato(std::move(risultato));
}

void frmMain::TerminaTest() {
    if (m_bScaricato || !m_svolgimento) {
        return;
    }
    // No is the default button, and anything but Yes, including closing the box, leaves the test
    // running.
    if (Piattaforma().MsgBox(this, DaCp1252(m_svolgimento->DomandaTermina()), eBottoni::SiNo,
                             eIcona::Domanda, QStringLiteral("Quivaronet"),
                             eRisposta::No) != eRisposta::Si) {
        return;
    }
    m_svolgimento->Termina();
    ChiudiTest(m_svolgimento->TestoTerminato());
}

void frmMain::MostraQuesito(const cQuesito& q, const QString& sNumero, const cRecordSpec& mostrato,
                            const QString& sPunteggio) {
    // A reveal held on by F4 is for the question it was pressed on.
    m_bRivelaTasto = false;
    m_nPremutoF4 = -1;
    // Clears any reveal, so a new question starts with no answer highlighted.
    Rivela(-1);
    SospendiFocus(this);

    Testo(lbnVisual, QString::number(mostrato.nVisualizzate));
    Testo(lbnEsatte, QString::number(mostrato.nEsatte));
    Testo(lbnErrate, QString::number(mostrato.nSbagliate));
    Testo(lbContaRisposte, sPunteggio);
    Testo(lbNumero, sNumero);

    QPalette tavolozza = lbDifficolta->palette();
    const auto Difficolta = [&](const QColor& colore) {
        lbDifficolta->setText(DaCp1252(TestoDifficolta(q.Difficolta)));
        tavolozza.setColor(QPalette::WindowText,
                           ColoreLeggibile(colore, picTop->palette().color(QPalette::Window),
                                           lbDifficolta->font()));
    };
    // Difficulties 1, 2 and 3 get green, yellow and red, each adjusted by ColoreLeggibile against
    // the top panel's background and the label's font. Any other value clears the label, and the
    // palette is then set back unchanged.
    switch (q.Difficolta) {
    case 1:
        Difficolta(QColor(0, 192, 0));
        break;
    case 2:
        Difficolta(QColor(192, 192, 0));
        break;
    case 3:
        Difficolta(QColor(192, 0, 0));
        break;
    default:
        lbDifficolta->clear();
        break;
    }
    lbDifficolta->setPalette(tavolozza);

    const QString sDescrizione = DaCp1252(q.VisualDescrizione(ModGlobal::bMinuscole));
    // Counts UTF-16 code units of the converted text, not bytes of the original.
    nLunghezzaTesto = static_cast<std::int32_t>(sDescrizione.size());
    Testo(lbArgomento, q.Argomento() ? DaCp1252(q.Argomento()->Descrizione) : QString());
    lbQuesito->setText(sDescrizione);
    AdattaCarattereQuesito();

    // The same m passes through all five MostraRisposta calls before any font is set, so every
    // box, hidden or not, takes its font from the value m holds after the first loop.
    int m = 100;
    for (int i = 0; i < 5; ++i) {
        MostraRisposta(i, i + 1, q, m);
    }
    for (int i = 0; i < 5; ++i) {
        ImpostaCarattereRisposta(i, m);
    }

    AggiornaSegnoErrata(q);

    // A screen reader hears the question, then answer A, where the keyboard starts.
    const QString sIntestazione = lbNumero->text() + QStringLiteral(". ") + sDescrizione +
                                  QStringLiteral(" ") + lbContaRisposte->text();
    IntestazioneAccessibile(picBoxRisposta[0], sIntestazione);
    NomeAccessibile(picBoxRisposta[0], picBoxRisposta[0]->accessibleName(), sIntestazione);
    // setFocus on a widget that already has focus produces no focus change, so AnnunciaFocus is
    // called to make the new question heard.
    if (picBoxRisposta[0]->hasFocus()) {
        AnnunciaFocus(picBoxRisposta[0]);
    } else {
        picBoxRisposta[0]->setFocus(Qt::OtherFocusReason);
    }

    // An exam tells no right answer before the hand-in.
    if (q.Annullato() && !m_svolgimentoProva) {
        Piattaforma().MsgBox(this, DaCp1252(AvvisoQuesitoAnnullato(q.RispostaCorretta)),
                             eBottoni::OK, eIcona::Informazione,
                             QStringLiteral("Quesito annullato"));
    }
}

void frmMain::Rispondi(int nIndice) {
    // In an exam a click only records the choice. In an ordinary run it is ignored once the window
    // is unloaded or when the question already has an answer. Boxes are indexed 0 to 4 here and
    // answers 1 to 5 in the run.
    if (m_svolgimentoProva) {
        ScegliRisposta(nIndice);
        return;
    }
    const QuesitoPtr q = QuesitoAVideo();
    if (m_bScaricato || !m_svolgimento || !q || q->RispostaData != 0) {
        return;
    }
    timUI->stop();
    m_bRivelaTasto = false;
    m_nPremutoF4 = -1;
    Rivela(-1);
    for (int j = 0; j < 5; ++j) {
        ColoraRisposta(j, j == nIndice ? eStatoRisposta::Scelta : eStatoRisposta::Normale);
    }
    const std::optional<EsitoRisposta> esito =
        m_svolgimento->Rispondi(nIndice + 1, DataOraLocale(std::chrono::system_clock::now()));
    // When the run refuses the answer, the UI timer stays stopped and the question stays on
    // screen.
    if (!esito) {
        return;
    }
    ModFunzioni::ScriviLog(DaCp1252(esito->sRigaLog));
    // Saved before the message, so an answer survives a crash while the box is open.
    TieniTestInterrotto();

    {
        frmMessage messaggio(this, esito->nCorretta, nIndice + 1);
        if (!esito->bEsatta) {
            // The right box is marked only while the message is open. For example, choosing B
            // (index 1) when C is correct marks box index 2, and that mark is removed after exec
            // returns.
            SegnaRispostaCorretta(esito->nCorretta - 1, true);
        }
        messaggio.exec();
        if (!esito->bEsatta) {
            SegnaRispostaCorretta(esito->nCorretta - 1, false);
        }
    }
    ProssimoQuesito(true);
}

void frmMain::RispondiDopo() {
    if (m_bScaricato) {
        return;
    }
    // The button flashes green for 250 ms through repaint and a blocking sleep, since no event
    // loop runs in between. The test is then saved only if it has not just ended.
    const QColor precedente = cmdRispDopo->Colore();
    cmdRispDopo->ImpostaColore(QColor(0, 255, 0));
    cmdRispDopo->repaint();
    QThread::msleep(250);
    cmdRispDopo->ImpostaColore(precedente);
    cmdRispDopo->repaint();
    ProssimoQuesito(true);
    if (!m_bScaricato) {
        TieniTestInterrotto();
    }
}

// The test as it stands, kept for the next start should the window close or
// the program end before the test does.
void frmMain::TieniTestInterrotto() {
    // Success marks the file as this run's, so ChiudiTest or a later save will remove it. Failure
    // only warns, and the test goes on.
    if (std::string sErrore; RegistraTestInterrotto(TestoSessioneCorrente(), sErrore)) {
        m_bTestInterrottoNostro = true;
    } else {
        ModFunzioni::AvvisaTestInterrottoNonSalvabile(QString::fromLocal8Bit(sErrore.c_str()));
    }
}

void frmMain::CambiaErrata() {
    const QuesitoPtr q = QuesitoAVideo();
    if (m_bScaricato || !m_svolgimento || !q) {
        return;
    }
    // The mark is read back from the statistics, so the label shows what the file now holds.
    m_svolgimento->CambiaErrata();
    AggiornaSegnoErrata(*q);
}

void frmMain::AggiornaSegnoErrata(const cQuesito& q) {
    const std::optional<cRecordSpec> r = LeggiRecord(q.Codice);
    // A last outcome of 2 is what this code shows as the ERRATA mark. An unreadable record is
    // shown as not marked, and the button's place and height differ between the two states.
    if (r && r->bnUltimoEsito == 2) {
        lbDaRipetere->setText(QStringLiteral("Questa domanda è contrassegnata come \"ERRATA\"."));
        cmdAddRipetere->setText(QStringLiteral("Clicca qui per rimuoverla dalla lista"));
        cmdAddRipetere->setGeometry(cmdAddRipetere->x(), PxY(750), cmdAddRipetere->width(),
                                    PxY(795));
    } else {
        lbDaRipetere->clear();
        cmdAddRipetere->setText(
            QStringLiteral("Clicca qui per contrassegnare questo quesito come \"ERRATO\""));
        cmdAddRipetere->setGeometry(cmdAddRipetere->x(), PxY(30), cmdAddRipetere->width(),
                                    PxY(1515));
    }
}

void frmMain::MostraRispostaCorretta() {
    const QuesitoPtr q = QuesitoAVideo();
    if (m_bScaricato || !q) {
        return;
    }
    Piattaforma().MsgBox(this, DaCp1252(TestoRispostaCorretta(q->RispostaCorretta)), eBottoni::OK,
                         eIcona::Informazione, QStringLiteral("Quivaronet"));
}

void frmMain::PassoCountDown() {
    // Each unit borrows from the next: 01:00:00 becomes 00:59:59, and 00:01:00 becomes 00:00:59.
    if (--nSecondiResidui < 0) {
        nSecondiResidui = 59;
        if (--nMinutiResidui < 0) {
            nMinutiResidui = 59;
            if (--nOreResidue < 0) {
                nOreResidue = 0;
            }
        }
    }
    MostraTempo(false);
}

void frmMain::MostraTempo(bool bIniziale) {
    Testo(lbTempo, DueCifre(nOreResidue) + QLatin1Char(':') + DueCifre(nMinutiResidui) +
                       QLatin1Char(':') + DueCifre(nSecondiResidui));
    // The first display never raises the time-out. At zero, only the countdown stops and the box
    // appears; the test itself is not ended here.
    if (!bIniziale && nOreResidue == 0 && nMinutiResidui == 0 && nSecondiResidui == 0) {
        timCountDown->stop();
        Piattaforma().MsgBox(this, QStringLiteral("\r\n!!! TEMPO SCADUTO !!!\r\n \r\n"),
                             eBottoni::OK, eIcona::Errore, QStringLiteral("Attenzione!"));
    }
}

// F2: the time left, in a message a screen reader reads.
void frmMain::LeggiTempoResiduo() {
    // A hidden time label means PreparaRiquadri found no limit.
    const QString sTesto = !lbTempo->isHidden()
                               ? QStringLiteral("Tempo rimasto: ") + lbTempo->text()
                               : QStringLiteral("Questo test non ha un tempo massimo.");
    Piattaforma().MsgBox(this, sTesto, eBottoni::OK, eIcona::Informazione,
                         QStringLiteral("Quivaronet"));
}

void frmMain::RegistraSessioneCorrente() {
    if (m_bScaricato) {
        return;
    }
    RichiestaFile richiesta = DialogoSessione();
    richiesta.sTitolo = QStringLiteral("Registra sessione");
    richiesta.sCartella = CartellaDocumentiUtente();
    richiesta.sNomeIniziale = NomeFileLeggibile(NomeConcorso(), QStringLiteral("test"));
    const QString sFile = Piattaforma().FileDaSalvare(this, richiesta);
    // A cancelled dialog, shown as an empty name, or a failed save changes nothing.
    if (sFile.isEmpty() || !RegistraSessione(sFile, TestoSessioneCorrente())) {
        return;
    }
    // Saved by the user, the test needs its interrupted-test file no more.
    if (m_bTestInterrottoNostro && QFileInfo(sFile) != QFileInfo(PercorsoTestInterrotto())) {
        RimuoviTestInterrotto();
        m_bTestInterrottoNostro = false;
    }
    Piattaforma().MsgBox(this,
                         QStringLiteral("Il test è stato registrato in:\r\n") +
                             QDir::toNativeSeparators(sFile),
                         eBottoni::OK, eIcona::Informazione, QStringLiteral("Quivaronet"));
}

// The test as a session file, at the question on screen.
std::string frmMain::TestoSessioneCorrente() const {
    if (m_svolgimentoProva) {
        // An exam writes its own session text, with the settings line converted to Windows-1252.
        return m_svolgimentoProva->Sessione(ACp1252(ModFunzioni::RigaImpostazioni()));
    }
    return TestoSessione(QuesitoCorrente());
}

// The chosen competition's name, for the names of the files saved for it.
QString frmMain::NomeConcorso() {
    // The competition is matched by its file name; with no match, the name is "Test".
    for (const cConcorso& c : ModGlobal::colConcorsi) {
        if (QString::fromStdString(c.NomeFile) == ModGlobal::sFileConcorso) {
            return QString::fromStdString(c.Descrizione);
        }
    }
    return QStringLiteral("Test");
}
