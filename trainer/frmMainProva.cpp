// The quiz window's exam half ("Prova d'esame"): an answer is chosen, not
// judged, and can be changed or cleared; the questions are reached freely, by
// keys, buttons or the summary; the hand-in, asked for or forced by the time
// limit, scores and records the test and shows its result.
#include "Accessibilita.h"
#include "ArchivioProve.h"
#include "BottoneColorato.h"
#include "ModFunzioni.h"
#include "ModGlobal.h"
#include "Piattaforma.h"
#include "RiquadroRisposta.h"
#include "TestInterrotto.h"
#include "Testo.h"
#include "Twips.h"
#include "frmMain.h"
#include "frmRiepilogo.h"
#include "frmRisultato.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

QString DueCifre(std::int32_t n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

DataOra Adesso() {
    return DataOraLocale(std::chrono::system_clock::now());
}

} // namespace

void frmMain::CreaControlliProva() {
    const QFont carattere = Carattere(QStringLiteral("MS Sans Serif"), 8.25, true);
    const auto Bottone = [this, &carattere](const char* sNome, const QString& sTesto,
                                            const QColor& colore) {
        auto* b = new BottoneColorato(sTesto, colore, picSide);
        b->setObjectName(QString::fromLatin1(sNome));
        b->setFont(carattere);
        b->hide();
        return b;
    };
    cmdPrecedente = Bottone("cmdPrecedente", QStringLiteral("< Precedente"), QColor(255, 224, 192));
    cmdSuccessivo = Bottone("cmdSuccessivo", QStringLiteral("Successivo >"), QColor(255, 224, 192));
    cmdRiepilogo = Bottone("cmdRiepilogo", QStringLiteral("Riepilogo"), QColor(192, 224, 255));
    cmdConsegna = Bottone("cmdConsegna", QStringLiteral("Consegna"), QColor(192, 255, 192));
    timProva = new QTimer(this);
    timProva->setObjectName(QStringLiteral("timProva"));
    timProva->setInterval(1000);

    connect(cmdPrecedente, &QPushButton::clicked, this, [this] { VaiA(nQuesitoCorrente - 1); });
    connect(cmdSuccessivo, &QPushButton::clicked, this, [this] { VaiA(nQuesitoCorrente + 1); });
    connect(cmdRiepilogo, &QPushButton::clicked, this, &frmMain::MostraRiepilogo);
    connect(cmdConsegna, &QPushButton::clicked, this, &frmMain::ChiediConsegna);
    connect(timProva, &QTimer::timeout, this, [this] { PassoTempoProva(true); });
}

// In place of the training run's start: the exam opens on its first
// question, or where it was left, and nothing is counted until the hand-in.
void frmMain::InizializzaProva() {
    m_prova->modifiche.resize(static_cast<std::size_t>(m_quesiti->Count()));
    for (QWidget* w :
         {static_cast<QWidget*>(cmdRispDopo), static_cast<QWidget*>(cmdTermina),
          static_cast<QWidget*>(cmdRispostaCorretta), static_cast<QWidget*>(picErrata)}) {
        w->hide();
    }
    for (QWidget* w : {cmdPrecedente, cmdSuccessivo, cmdRiepilogo, cmdConsegna}) {
        w->show();
    }
    if (m_prova->nSecondiResidui >= 0) {
        lbHdrTempo->move(lbHdrTempo->x(), lbHdrTempo->y() + PxY(2500));
        lbTempo->move(lbTempo->x(), lbTempo->y() + PxY(2500));
    } else {
        lbHdrTempo->hide();
        lbTempo->hide();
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
    for (RiquadroRisposta* r : picBoxRisposta) {
        r->ImpostaSceltaPossibile(true);
    }
    if (m_quesiti->Count() == 0) {
        Scarica();
        return;
    }
    const std::int32_t nInizio =
        ModGlobal::nRipresa < 0 ? 1 : std::clamp(ModGlobal::nRipresa + 1, 1, m_quesiti->Count());
    VaiA(nInizio);
    PassoTempoProva(false);
    timProva->start();
}

// bConta: one second has passed; without it the time left is only shown.
void frmMain::PassoTempoProva(bool bConta) {
    if (!m_prova || m_bScaricato) {
        return;
    }
    if (bConta) {
        ++m_prova->nSecondiUsati;
        if (m_prova->nSecondiResidui > 0) {
            --m_prova->nSecondiResidui;
        }
        // The time kept with the running exam, every ten seconds.
        if (m_prova->nSecondiUsati % 10 == 0 && m_prova->nSecondiResidui != 0) {
            TieniTestInterrotto(nQuesitoCorrente);
        }
    }
    if (m_prova->nSecondiResidui < 0) {
        return;
    }
    const std::int32_t n = m_prova->nSecondiResidui;
    lbTempo->setText(DueCifre(n / 3600) + QLatin1Char(':') + DueCifre(n / 60 % 60) +
                     QLatin1Char(':') + DueCifre(n % 60));
    lbTempo->adjustSize();
    if (n == 0 && bConta) {
        Consegna(true);
    }
}

void frmMain::VaiA(std::int32_t nPosizione) {
    if (m_bScaricato || !m_prova || nPosizione < 1 || nPosizione > m_quesiti->Count()) {
        return;
    }
    nQuesitoCorrente = nPosizione;
    const QuesitoPtr q = m_quesiti->Item(nPosizione);
    MostraQuesito(*q,
                  QStringLiteral("Quesito n.") + QString::number(nPosizione) +
                      QStringLiteral(" su ") + QString::number(m_quesiti->Count()) +
                      QStringLiteral(" totali - (codice ") + QString::number(q->IDGazzetta) +
                      QLatin1Char(')'),
                  LeggiRecord(q->Codice).value_or(cRecordSpec{}), TestoRisposteDate());
    MostraSceltaProva();
    cmdPrecedente->setEnabled(nPosizione > 1);
    cmdSuccessivo->setEnabled(nPosizione < m_quesiti->Count());
    TieniTestInterrotto(nQuesitoCorrente);
}

std::int32_t frmMain::NumeroNonDate() const {
    return static_cast<std::int32_t>(
        std::count_if(m_quesiti->begin(), m_quesiti->end(),
                      [](const QuesitoPtr& q) { return q->RispostaData == 0; }));
}

// "Risposte date: X su N": the score line of an exam, which judges nothing
// before the hand-in.
QString frmMain::TestoRisposteDate() const {
    const std::int32_t nTotale = m_quesiti->Count();
    return QStringLiteral("Risposte date: ") + QString::number(nTotale - NumeroNonDate()) +
           QStringLiteral(" su ") + QString::number(nTotale);
}

// The chosen answer stays lit and checked; the score line counts answers
// given, since nothing is judged before the hand-in.
void frmMain::MostraSceltaProva() {
    const QuesitoPtr q = QuesitoAVideo();
    if (!q) {
        return;
    }
    for (int i = 0; i < 5; ++i) {
        const bool bScelta = q->RispostaData == i + 1;
        ColoraRisposta(i, bScelta ? eStatoRisposta::Scelta : eStatoRisposta::Normale);
        picBoxRisposta[i]->ImpostaScelta(bScelta);
    }
    lbContaRisposte->setText(TestoRisposteDate());
    lbContaRisposte->adjustSize();
}

void frmMain::ScegliRisposta(int nIndice) {
    const QuesitoPtr q = QuesitoAVideo();
    if (m_bScaricato || !q || !m_prova) {
        return;
    }
    q->RispostaData = nIndice + 1;
    m_prova->modifiche[static_cast<std::size_t>(nQuesitoCorrente - 1)] = Adesso();
    MostraSceltaProva();
    AnnunciaScelta(picBoxRisposta[nIndice]);
    TieniTestInterrotto(nQuesitoCorrente);
}

void frmMain::CancellaRisposta() {
    const QuesitoPtr q = QuesitoAVideo();
    if (m_bScaricato || !q || !m_prova || q->RispostaData == 0) {
        return;
    }
    const int nPrima = q->RispostaData - 1;
    q->RispostaData = 0;
    m_prova->modifiche[static_cast<std::size_t>(nQuesitoCorrente - 1)] = Adesso();
    MostraSceltaProva();
    AnnunciaScelta(picBoxRisposta[nPrima]);
    TieniTestInterrotto(nQuesitoCorrente);
}

void frmMain::MostraRiepilogo() {
    if (m_bScaricato || !m_prova) {
        return;
    }
    std::vector<std::int32_t> risposte;
    for (const QuesitoPtr& q : *m_quesiti) {
        risposte.push_back(q->RispostaData);
    }
    frmRiepilogo riepilogo(this, risposte, nQuesitoCorrente);
    if (riepilogo.exec() == QDialog::Accepted) {
        VaiA(riepilogo.Scelto());
    } else {
        VaiA(nQuesitoCorrente);
    }
}

void frmMain::ChiediConsegna() {
    if (m_bScaricato || !m_prova) {
        return;
    }
    if (Piattaforma().MsgBox(this,
                             QStringLiteral("Consegnare la prova? Quesiti senza risposta: ") +
                                 QString::number(NumeroNonDate()) + QLatin1Char('.'),
                             eBottoni::SiNo, eIcona::Domanda, QStringLiteral("Quivaronet"),
                             eRisposta::No) == eRisposta::Si) {
        Consegna(false);
    }
}

void frmMain::Consegna(bool bTempoScaduto) {
    if (m_bScaricato || !m_prova) {
        return;
    }
    timProva->stop();
    timUI->stop();
    // The time ran out over the summary or the hand-in question: they go
    // with the exam.
    for (QDialog* d : findChildren<QDialog*>()) {
        if (d->isVisible()) {
            d->reject();
        }
    }
    const DataOra consegna = Adesso();

    std::vector<QuesitoConsegnato> consegnati;
    std::vector<RispostaProva> risposte;
    for (std::int32_t i = 1; i <= m_quesiti->Count(); ++i) {
        const QuesitoPtr q = m_quesiti->Item(i);
        consegnati.push_back({q->Codice, q->RispostaData, q->RispostaCorretta,
                              m_prova->modifiche[static_cast<std::size_t>(i - 1)]});
        risposte.push_back({q->RispostaData, q->RispostaCorretta});
    }
    for (const RegistrazioneConsegna& r : RegistrazioniConsegna(consegnati, consegna)) {
        AggiornaRecord(r.nCodice, [&r](cRecordSpec& record) { ApplicaConsegna(r, record); });
        if (!r.sRigaLog.empty()) {
            ModFunzioni::ScriviLog(DaCp1252(r.sRigaLog));
        }
    }

    RigaProva riga;
    riga.data = consegna;
    riga.regola = m_prova->regola;
    riga.esito = CalcolaPunteggio(m_prova->regola, risposte);
    riga.nSecondi = m_prova->nSecondiUsati;
    if (std::string sErrore; !AggiungiProva(riga, sErrore)) {
        Piattaforma().MsgBox(this,
                             QStringLiteral("Impossibile registrare l'esito della prova: ") +
                                 QString::fromLocal8Bit(sErrore.c_str()) + QLatin1Char('.'),
                             eBottoni::OK, eIcona::Avviso, QStringLiteral("Attenzione!"));
    }
    if (m_bTestInterrottoNostro) {
        RimuoviTestInterrotto();
        m_bTestInterrottoNostro = false;
    }
    RisultatoTest risultato = RisultatoDi(*m_quesiti, true);
    risultato.prova = riga;
    risultato.bTempoScaduto = bTempoScaduto;
    Scarica();
    MostraRisultato(std::move(risultato));
}

bool frmMain::GestisciTastoProva(QKeyEvent* e) {
    const Qt::KeyboardModifiers modificatori =
        e->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool bNessuno = modificatori == Qt::NoModifier;
    const bool bLettera = (modificatori & ~Qt::ShiftModifier) == Qt::NoModifier;
    const std::int32_t nRisposte = m_documento ? m_documento->NumRisposte() : 5;
    switch (e->key()) {
    case Qt::Key_A:
    case Qt::Key_B:
    case Qt::Key_C:
    case Qt::Key_D:
    case Qt::Key_E:
        if (bLettera && e->key() - Qt::Key_A < nRisposte) {
            ScegliRisposta(e->key() - Qt::Key_A);
            return true;
        }
        return false;
    case Qt::Key_Delete:
        if (bNessuno) {
            CancellaRisposta();
            return true;
        }
        return false;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (bNessuno) {
            VaiA(nQuesitoCorrente + (e->key() == Qt::Key_PageDown ? 1 : -1));
            return true;
        }
        return false;
    case Qt::Key_Right:
    case Qt::Key_Left:
        if (modificatori == Qt::ControlModifier) {
            VaiA(nQuesitoCorrente + (e->key() == Qt::Key_Right ? 1 : -1));
            return true;
        }
        return false;
    case Qt::Key_F2:
        if (bNessuno) {
            LeggiTempoResiduo();
            return true;
        }
        return false;
    case Qt::Key_F5:
        if (bNessuno) {
            MostraRiepilogo();
            return true;
        }
        return false;
    case Qt::Key_F10:
        if (bNessuno) {
            ChiediConsegna();
            return true;
        }
        return false;
    default:
        return false;
    }
}
