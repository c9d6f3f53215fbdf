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

namespace {

QChar Lettera(std::int32_t nRisposta) {
    return QChar(u'A' + (nRisposta - 1));
}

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

void frmMain::Carica() {
    m_quesiti = ModGlobal::oQuesitiTest ? ModGlobal::oQuesitiTest : std::make_shared<cQuesiti>();
    m_documento = ModGlobal::oDocumento;
    m_recordBase = ModGlobal::oRecordBase;
    m_prova = ModGlobal::oProva;
    m_bTestInterrottoNostro =
        !ModGlobal::sFileRipreso.isEmpty() &&
        QFileInfo(ModGlobal::sFileRipreso) == QFileInfo(PercorsoTestInterrotto());
    InizializzaTest();
    if (!m_bScaricato) {
        setWindowTitle(QStringLiteral("Quivaronet - ") + ModGlobal::sTitoloConcorso);
        Disponi();
    }
}

void frmMain::InizializzaTest() {
    nLunghezzaTesto = 0;
    timUI->stop();

    picStatDomanda->setParent(picSide);
    picStatDomanda->move(0, PxY(840));
    picStatDomanda->show();

    nQuesitoCorrente = 0;
    nRisposteEsatte = 0;
    nSuperati = 0;

    if (m_prova) {
        InizializzaProva();
        return;
    }
    ProssimoQuesito(true);
    if (m_bScaricato) { // every question already answered
        return;
    }

    if (ModGlobal::nMinuti != 0 || ModGlobal::nOre != 0) {
        lbHdrTempo->move(lbHdrTempo->x(), lbHdrTempo->y() + PxY(2500));
        lbTempo->move(lbTempo->x(), lbTempo->y() + PxY(2500));
        nOreResidue = ModGlobal::nOre;
        nMinutiResidui = ModGlobal::nMinuti;
        nSecondiResidui = 0;
        MostraTempo(true);
        timCountDown->start();
    } else {
        lbHdrTempo->hide();
        lbTempo->hide();
        timCountDown->stop();
    }

    if (m_documento) {
        const std::int32_t nRisposte = m_documento->NumRisposte();
        picBoxRisposta[3]->setVisible(nRisposte >= 4);
        picBoxRisposta[4]->setVisible(nRisposte >= 5);
        if (nRisposte == 5) {
            picBoxRisposta[0]->resize(picBoxRisposta[0]->width(), picBoxRisposta[0]->height() - 4);
            m_nAltezzaRiquadro = picBoxRisposta[0]->height();
        }
    }

    if (ModGlobal::nRipresa != -1) {
        // A saved position outside the test starts from its end or its start.
        nQuesitoCorrente = std::clamp(ModGlobal::nRipresa, 0, m_quesiti->Count());
        nRisposteEsatte = ModGlobal::nRipresaEsatte;
        ProssimoQuesito(false);
    }
}

QuesitoPtr frmMain::QuesitoAVideo() const {
    if (!m_quesiti || nQuesitoCorrente < 1 || nQuesitoCorrente > m_quesiti->Count()) {
        return nullptr;
    }
    return m_quesiti->Item(nQuesitoCorrente);
}

// A statistics file that cannot be read gives nothing; the run goes on.
std::optional<cRecordSpec> frmMain::LeggiRecord(std::int32_t nCodice) const {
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

// Moves on to the next unanswered question; questions put off come back
// after the last one. With none left the test is over.
void frmMain::ProssimoQuesito(bool bContaVisualizzazione) {
    if (m_bScaricato) {
        return;
    }
    const std::int32_t nTotale = m_quesiti->Count();
    for (;;) {
        if (nQuesitoCorrente >= nTotale) {
            const auto itLibero =
                std::find_if(m_quesiti->begin(), m_quesiti->end(),
                             [](const QuesitoPtr& q) { return q->RispostaData == 0; });
            if (itLibero == m_quesiti->end()) {
                FineTest();
                return;
            }
            AggiornaPunteggio(nTotale + 1);
            nQuesitoCorrente = static_cast<std::int32_t>(itLibero - m_quesiti->begin());
        }
        ++nQuesitoCorrente;
        if (m_quesiti->Item(nQuesitoCorrente)->RispostaData == 0) {
            MostraQuesito(nQuesitoCorrente, bContaVisualizzazione);
            if (!m_bScaricato) {
                timUI->start();
            }
            return;
        }
    }
}

void frmMain::FineTest() {
    timUI->stop();
    // The test is over: no time-out may follow its result.
    timCountDown->stop();
    if (m_bTestInterrottoNostro) {
        RimuoviTestInterrotto();
        m_bTestInterrottoNostro = false;
    }
    const std::int32_t nTotale = m_quesiti->Count();
    const std::int64_t nPercento =
        nTotale > 0 ? static_cast<std::int64_t>(nRisposteEsatte) * 100 / nTotale : 0;
    const QString sRisultato = QStringLiteral("  TEST COMPLETATO!\r\n\r\nSono stati indovinati ") +
                               QString::number(nRisposteEsatte) +
                               QStringLiteral(" quesiti, pari al ") + QString::number(nPercento) +
                               QStringLiteral("% delle ") + QString::number(nTotale) +
                               QStringLiteral(" domande totali.");
    Piattaforma().MsgBox(this, sRisultato, eBottoni::OK, eIcona::Avviso,
                         QStringLiteral("Quivaronet"));
    RisultatoTest risultato = RisultatoDi(*m_quesiti, false);
    risultato.sIntestazione = sRisultato;
    Scarica();
    MostraRisultato(std::move(risultato));
}

void frmMain::TerminaTest() {
    if (m_bScaricato || m_prova) {
        return;
    }
    const auto nSenzaRisposta =
        std::count_if(m_quesiti->begin(), m_quesiti->end(),
                      [](const QuesitoPtr& q) { return q->RispostaData == 0; });
    if (Piattaforma().MsgBox(this,
                             QStringLiteral("Terminare il test? Quesiti senza risposta: ") +
                                 QString::number(nSenzaRisposta) + QLatin1Char('.'),
                             eBottoni::SiNo, eIcona::Domanda, QStringLiteral("Quivaronet"),
                             eRisposta::No) != eRisposta::Si) {
        return;
    }
    timUI->stop();
    timCountDown->stop();
    // Over: nothing is left to resume.
    if (m_bTestInterrottoNostro) {
        RimuoviTestInterrotto();
        m_bTestInterrottoNostro = false;
    }
    const std::int64_t nDate = m_quesiti->Count() - nSenzaRisposta;
    const std::int64_t nPercento = nDate > 0 ? std::int64_t{nRisposteEsatte} * 100 / nDate : 0;
    const QString sRisultato = QStringLiteral("  TEST TERMINATO!\r\n\r\nSono stati indovinati ") +
                               QString::number(nRisposteEsatte) +
                               QStringLiteral(" quesiti, pari al ") + QString::number(nPercento) +
                               QStringLiteral("% delle ") + QString::number(nDate) +
                               QStringLiteral(" risposte date; quesiti senza risposta: ") +
                               QString::number(nSenzaRisposta) + QLatin1Char('.');
    Piattaforma().MsgBox(this, sRisultato, eBottoni::OK, eIcona::Avviso,
                         QStringLiteral("Quivaronet"));
    RisultatoTest risultato = RisultatoDi(*m_quesiti, false);
    risultato.sIntestazione = sRisultato;
    Scarica();
    MostraRisultato(std::move(risultato));
}

void frmMain::MostraQuesito(std::int32_t nPosizione, bool bContaVisualizzazione) {
    const QuesitoPtr q = m_quesiti->Item(nPosizione);
    // A reveal held on by F4 is for the question it was pressed on.
    m_bRivelaTasto = false;
    m_nPremutoF4 = -1;
    Rivela(-1);
    SospendiFocus(this);

    // The counts as they were before this view.
    std::optional<cRecordSpec> r;
    if (bContaVisualizzazione) {
        r = AggiornaRecord(q->Codice, [](cRecordSpec& c) { ++c.nVisualizzate; });
    }
    if (!r) {
        r = LeggiRecord(q->Codice);
    }
    const cRecordSpec mostrato = r.value_or(cRecordSpec{});
    Testo(lbnVisual, QString::number(mostrato.nVisualizzate));
    Testo(lbnEsatte, QString::number(mostrato.nEsatte));
    Testo(lbnErrate, QString::number(mostrato.nSbagliate));

    AggiornaPunteggio(nPosizione);
    Testo(lbNumero, QStringLiteral("Quesito n.") + QString::number(nPosizione) +
                        QStringLiteral(" su ") + QString::number(m_quesiti->Count()) +
                        QStringLiteral(" totali - (codice ") + QString::number(q->IDGazzetta) +
                        QLatin1Char(')'));

    QPalette tavolozza = lbDifficolta->palette();
    const auto Difficolta = [&](const QString& sTesto, const QColor& colore) {
        lbDifficolta->setText(sTesto);
        tavolozza.setColor(QPalette::WindowText,
                           ColoreLeggibile(colore, picTop->palette().color(QPalette::Window),
                                           lbDifficolta->font()));
    };
    switch (q->Difficolta) {
    case 1:
        Difficolta(QStringLiteral("facile"), QColor(0, 192, 0));
        break;
    case 2:
        Difficolta(QStringLiteral("media"), QColor(192, 192, 0));
        break;
    case 3:
        Difficolta(QStringLiteral("difficile"), QColor(192, 0, 0));
        break;
    default:
        lbDifficolta->clear();
        break;
    }
    lbDifficolta->setPalette(tavolozza);

    const QString sDescrizione = DaCp1252(q->VisualDescrizione(ModGlobal::bMinuscole));
    nLunghezzaTesto = static_cast<std::int32_t>(sDescrizione.size());
    Testo(lbArgomento, q->Argomento() ? DaCp1252(q->Argomento()->Descrizione) : QString());
    lbQuesito->setText(sDescrizione);
    AdattaCarattereQuesito();

    int m = 100;
    for (int i = 0; i < 5; ++i) {
        MostraRisposta(i, i + 1, *q, m);
    }
    for (int i = 0; i < 5; ++i) {
        ImpostaCarattereRisposta(i, m);
    }

    AggiornaSegnoErrata(*q);

    // A screen reader hears the question, then answer A, where the keyboard starts.
    const QString sIntestazione = lbNumero->text() + QStringLiteral(". ") + sDescrizione +
                                  QStringLiteral(" ") + lbContaRisposte->text();
    IntestazioneAccessibile(picBoxRisposta[0], sIntestazione);
    NomeAccessibile(picBoxRisposta[0], picBoxRisposta[0]->accessibleName(), sIntestazione);
    if (picBoxRisposta[0]->hasFocus()) {
        AnnunciaFocus(picBoxRisposta[0]);
    } else {
        picBoxRisposta[0]->setFocus(Qt::OtherFocusReason);
    }

    // An exam tells no right answer before the hand-in.
    if (q->Annullato() && !m_prova) {
        Piattaforma().MsgBox(
            this,
            QStringLiteral(
                "Il quesito attualmente visualizzato è stato ufficialmente annullato.\r\n"
                "Esso NON verrà proposto in sede d'esame, e quindi NON è necessario "
                "memorizzarlo.\r\n\r\nIn questo test la risposta esatta è la lettera  --") +
                Lettera(q->RispostaCorretta) + QStringLiteral("--"),
            eBottoni::OK, eIcona::Informazione, QStringLiteral("Quesito annullato"));
    }
}

void frmMain::AggiornaPunteggio(std::int32_t nPosizione) {
    nSuperati = std::max(nSuperati, nPosizione - 1);
    QString s = QStringLiteral("Risposte esatte: ") + QString::number(nRisposteEsatte) +
                QStringLiteral(" su ") + QString::number(nSuperati);
    if (nSuperati > 0) {
        s += QStringLiteral("  (") +
             QString::number(static_cast<std::int64_t>(nRisposteEsatte) * 100 / nSuperati) +
             QStringLiteral("%)");
    }
    Testo(lbContaRisposte, s);
}

void frmMain::Rispondi(int nIndice) {
    if (m_prova) {
        ScegliRisposta(nIndice);
        return;
    }
    const QuesitoPtr q = QuesitoAVideo();
    if (m_bScaricato || !q || q->RispostaData != 0) {
        return;
    }
    timUI->stop();
    m_bRivelaTasto = false;
    m_nPremutoF4 = -1;
    Rivela(-1);
    for (int j = 0; j < 5; ++j) {
        ColoraRisposta(j, j == nIndice ? eStatoRisposta::Scelta : eStatoRisposta::Normale);
    }
    q->RispostaData = nIndice + 1;
    const bool bEsatta = q->RispostaData == q->RispostaCorretta;

    ModFunzioni::ScriviLog(QStringLiteral("DOM:") + DataOraCorrente() + QLatin1Char('|') +
                           QString::number(q->Codice) + QLatin1Char('|') +
                           (bEsatta ? QLatin1Char('1') : QLatin1Char('0')));
    if (bEsatta) {
        ++nRisposteEsatte;
    }
    AggiornaRecord(q->Codice, [bEsatta](cRecordSpec& r) {
        if (bEsatta) {
            ++r.nEsatte;
        } else {
            r.bnUltimoEsito = 2;
            ++r.nSbagliate;
        }
    });
    TieniTestInterrotto(nQuesitoCorrente);

    {
        frmMessage messaggio(this, q->RispostaCorretta, q->RispostaData);
        if (!bEsatta) {
            SegnaRispostaCorretta(q->RispostaCorretta - 1, true);
        }
        messaggio.exec();
        if (!bEsatta) {
            SegnaRispostaCorretta(q->RispostaCorretta - 1, false);
        }
    }
    ProssimoQuesito(true);
}

void frmMain::RispondiDopo() {
    if (m_bScaricato) {
        return;
    }
    const QColor precedente = cmdRispDopo->Colore();
    cmdRispDopo->ImpostaColore(QColor(0, 255, 0));
    cmdRispDopo->repaint();
    QThread::msleep(250);
    cmdRispDopo->ImpostaColore(precedente);
    cmdRispDopo->repaint();
    ProssimoQuesito(true);
    if (!m_bScaricato) {
        TieniTestInterrotto(nQuesitoCorrente);
    }
}

// The test as it stands, kept for the next start should the window close or
// the program end before the test does.
void frmMain::TieniTestInterrotto(std::int32_t nPosizione) {
    if (std::string sErrore; RegistraTestInterrotto(nPosizione, sErrore)) {
        m_bTestInterrottoNostro = true;
    } else {
        ModFunzioni::AvvisaTestInterrottoNonSalvabile(QString::fromLocal8Bit(sErrore.c_str()));
    }
}

void frmMain::CambiaErrata() {
    const QuesitoPtr q = QuesitoAVideo();
    if (m_bScaricato || !q) {
        return;
    }
    AggiornaRecord(q->Codice,
                   [](cRecordSpec& r) { r.bnUltimoEsito = r.bnUltimoEsito == 2 ? 1 : 2; });
    AggiornaSegnoErrata(*q);
}

void frmMain::AggiornaSegnoErrata(const cQuesito& q) {
    const std::optional<cRecordSpec> r = LeggiRecord(q.Codice);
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
    Piattaforma().MsgBox(this,
                         QStringLiteral("La risposta corretta per questa domanda è la '") +
                             Lettera(q->RispostaCorretta) + QStringLiteral("'."),
                         eBottoni::OK, eIcona::Informazione, QStringLiteral("Quivaronet"));
}

void frmMain::PassoCountDown() {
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
    if (!bIniziale && nOreResidue == 0 && nMinutiResidui == 0 && nSecondiResidui == 0) {
        timCountDown->stop();
        Piattaforma().MsgBox(this, QStringLiteral("\r\n!!! TEMPO SCADUTO !!!\r\n \r\n"),
                             eBottoni::OK, eIcona::Errore, QStringLiteral("Attenzione!"));
    }
}

// F2: the time left, in a message a screen reader reads.
void frmMain::LeggiTempoResiduo() {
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
    if (sFile.isEmpty() || !RegistraSessione(sFile, nQuesitoCorrente)) {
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

// The chosen competition's name, for the names of the files saved for it.
QString frmMain::NomeConcorso() {
    for (const cConcorso& c : ModGlobal::colConcorsi) {
        if (QString::fromStdString(c.NomeFile) == ModGlobal::sFileConcorso) {
            return QString::fromStdString(c.Descrizione);
        }
    }
    return QStringLiteral("Test");
}
