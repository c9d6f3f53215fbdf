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

// The local date and time at this moment; each choice, each clearing and the hand-in are stamped
// with it.
DataOra Adesso() {
    return DataOraLocale(std::chrono::system_clock::now());
}

} // namespace

// Builds the exam's four side buttons, hidden until InizializzaProva shows them, and the
// one-second exam timer, which is not started here. Previous and Next move one place from
// QuesitoCorrente.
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

    connect(cmdPrecedente, &QPushButton::clicked, this, [this] { VaiA(QuesitoCorrente() - 1); });
    connect(cmdSuccessivo, &QPushButton::clicked, this, [this] { VaiA(QuesitoCorrente() + 1); });
    connect(cmdRiepilogo, &QPushButton::clicked, this, &frmMain::MostraRiepilogo);
    connect(cmdConsegna, &QPushButton::clicked, this, &frmMain::ChiediConsegna);
    connect(timProva, &QTimer::timeout, this, [this] { PassoTempoProva(true); });
}

// In place of the training run's start: the exam opens on its first
// question, or where it was left, and nothing is counted until the hand-in.
void frmMain::InizializzaProva(const StatoProva& stato) {
    // The number of answers comes from the document, or cQuesito::kMaxRisposte when there is no
    // document.
    m_svolgimentoProva = std::make_unique<cSvolgimentoProva>(
        m_quesiti, stato, ModGlobal::nRipresa,
        m_documento ? m_documento->NumRisposte() : cQuesito::kMaxRisposte);
    // The training-only controls are hidden, since an exam neither postpones, ends early, reveals
    // answers nor marks wrong ones.
    for (QWidget* w :
         {static_cast<QWidget*>(cmdRispDopo), static_cast<QWidget*>(cmdTermina),
          static_cast<QWidget*>(cmdRispostaCorretta), static_cast<QWidget*>(picErrata)}) {
        w->hide();
    }
    for (QWidget* w : {cmdPrecedente, cmdSuccessivo, cmdRiepilogo, cmdConsegna}) {
        w->show();
    }
    // A negative count of seconds left means the exam has no time limit, so the time boxes are
    // prepared only when it is zero or more.
    PreparaRiquadri(m_svolgimentoProva->SecondiResidui() >= 0);
    for (RiquadroRisposta* r : picBoxRisposta) {
        r->ImpostaSceltaPossibile(true);
    }
    // An exam with no questions unloads the window at once, before any question is shown or the
    // timer starts; the caller sees this through Scaricato().
    if (m_svolgimentoProva->Totale() == 0) {
        Scarica();
        return;
    }
    // Opens at the run's stored position, so a resumed exam returns to where it was left. The time
    // is then shown once without counting a second, and only after that does the ticking start.
    VaiA(m_svolgimentoProva->Posizione());
    PassoTempoProva(false);
    timProva->start();
}

// bConta: one second has passed; without it the time left is only shown.
void frmMain::PassoTempoProva(bool bConta) {
    // A tick that arrives after unload, or outside an exam, does nothing.
    if (!m_svolgimentoProva || m_bScaricato) {
        return;
    }
    const cSvolgimentoProva::eTempo tempo =
        bConta ? m_svolgimentoProva->PassaSecondo() : cSvolgimentoProva::eTempo::Nulla;
    // The run asks for its progress to be saved. This is done before the time-limit check, so it
    // also happens when there is no limit.
    if (tempo == cSvolgimentoProva::eTempo::DaConservare) {
        TieniTestInterrotto();
    }
    // With no time limit the step ends here: nothing is shown and no expiry is checked.
    if (m_svolgimentoProva->SecondiResidui() < 0) {
        return;
    }
    lbTempo->setText(DaCp1252(TestoTempo(m_svolgimentoProva->SecondiResidui())));
    lbTempo->adjustSize();
    // Expiry is acted on after the display is updated, and the test is handed in with
    // bTempoScaduto set.
    if (tempo == cSvolgimentoProva::eTempo::Scaduto) {
        Consegna(true);
    }
}

void frmMain::VaiA(std::int32_t nPosizione) {
    // When the run's own VaiA refuses the position, the screen stays as it was and nothing is
    // saved.
    if (m_bScaricato || !m_svolgimentoProva || !m_svolgimentoProva->VaiA(nPosizione)) {
        return;
    }
    const QuesitoPtr q = m_svolgimentoProva->Corrente();
    const std::int32_t nTotale = m_svolgimentoProva->Totale();
    // The statistics come from the question's record, or from a default record when it cannot be
    // read. The score line shows the answers given, not the right ones.
    MostraQuesito(*q, DaCp1252(IntestazioneQuesito(nPosizione, nTotale, q.get())),
                  LeggiRecord(q->Codice).value_or(cRecordSpec{}),
                  DaCp1252(m_svolgimentoProva->RigaRisposteDate()));
    MostraSceltaProva();
    // With 10 questions, position 1 disables Previous and position 10 disables Next.
    cmdPrecedente->setEnabled(nPosizione > 1);
    cmdSuccessivo->setEnabled(nPosizione < nTotale);
    // Every move is saved, so a resumed exam reopens on this question.
    TieniTestInterrotto();
}

// The chosen answer stays lit and checked; the score line counts answers
// given, since nothing is judged before the hand-in.
void frmMain::MostraSceltaProva() {
    const QuesitoPtr q = QuesitoAVideo();
    if (!q) {
        return;
    }
    // RispostaData is 1-based, with 0 for no answer; for example, RispostaData 3 lights box index
    // 2 and leaves the others normal.
    for (int i = 0; i < 5; ++i) {
        const bool bScelta = q->RispostaData == i + 1;
        ColoraRisposta(i, bScelta ? eStatoRisposta::Scelta : eStatoRisposta::Normale);
        picBoxRisposta[i]->ImpostaScelta(bScelta);
    }
    lbContaRisposte->setText(DaCp1252(m_svolgimentoProva->RigaRisposteDate()));
    lbContaRisposte->adjustSize();
}

void frmMain::ScegliRisposta(int nIndice) {
    if (m_bScaricato || !m_svolgimentoProva || !QuesitoAVideo()) {
        return;
    }
    // The 0-based box index becomes the 1-based answer number the run stores.
    m_svolgimentoProva->Scegli(nIndice + 1, Adesso());
    MostraSceltaProva();
    AnnunciaScelta(picBoxRisposta[nIndice]);
    TieniTestInterrotto();
}

void frmMain::CancellaRisposta() {
    const QuesitoPtr q = QuesitoAVideo();
    // When no answer has been given there is nothing to clear, so nothing is announced or saved.
    if (m_bScaricato || !m_svolgimentoProva || !q || q->RispostaData == 0) {
        return;
    }
    // The box is taken before clearing, so the announcement goes to the box that had been chosen.
    const int nPrima = q->RispostaData - 1;
    m_svolgimentoProva->Cancella(Adesso());
    MostraSceltaProva();
    AnnunciaScelta(picBoxRisposta[nPrima]);
    TieniTestInterrotto();
}

void frmMain::MostraRiepilogo() {
    if (m_bScaricato || !m_svolgimentoProva) {
        return;
    }
    // The summary receives the answers given and the current position. If it is accepted, the
    // window moves to the question picked there; otherwise the current question is shown again.
    frmRiepilogo riepilogo(this, m_svolgimentoProva->RisposteDate(), QuesitoCorrente());
    if (riepilogo.exec() == QDialog::Accepted) {
        VaiA(riepilogo.Scelto());
    } else {
        VaiA(QuesitoCorrente());
    }
}

void frmMain::ChiediConsegna() {
    if (m_bScaricato || !m_svolgimentoProva) {
        return;
    }
    // The question text comes from the run. No is the default button, so pressing Enter alone does
    // not hand in the test.
    if (Piattaforma().MsgBox(this, DaCp1252(m_svolgimentoProva->DomandaConsegna()), eBottoni::SiNo,
                             eIcona::Domanda, QStringLiteral("Quivaronet"),
                             eRisposta::No) == eRisposta::Si) {
        Consegna(false);
    }
}

void frmMain::Consegna(bool bTempoScaduto) {
    if (m_bScaricato || !m_svolgimentoProva) {
        return;
    }
    // Both timers stop first, so no tick can reach this method again while the dialogs below are
    // open.
    timProva->stop();
    timUI->stop();
    // The time ran out over the summary or the hand-in question: they go
    // with the exam.
    for (QDialog* d : findChildren<QDialog*>()) {
        if (d->isVisible()) {
            d->reject();
        }
    }
    const std::optional<ConsegnaProva> consegna =
        m_svolgimentoProva->Consegna(Adesso(), bTempoScaduto, AccessoRecord());
    // When the run returns no hand-in, the window stays loaded but its timers remain stopped.
    if (!consegna) {
        return;
    }
    for (const std::string& sRiga : consegna->righeLog) {
        ModFunzioni::ScriviLog(DaCp1252(sRiga));
    }
    // A failure to store the result only raises a warning; the log lines are already written and
    // the result is still shown.
    if (std::string sErrore; !AggiungiProva(consegna->riga, sErrore)) {
        Piattaforma().MsgBox(this,
                             QStringLiteral("Impossibile registrare l'esito della prova: ") +
                                 QString::fromLocal8Bit(sErrore.c_str()) + QLatin1Char('.'),
                             eBottoni::OK, eIcona::Avviso, QStringLiteral("Attenzione!"));
    }
    // The interrupted-test file is removed only when this test wrote it or was resumed from it.
    if (m_bTestInterrottoNostro) {
        RimuoviTestInterrotto();
        m_bTestInterrottoNostro = false;
    }
    // The result is built from the test and the hand-in before Scarica unloads the window.
    RisultatoTest risultato = RisultatoDi(*m_quesiti, *consegna);
    Scarica();
    MostraRisultato(std::move(risultato));
}

bool frmMain::GestisciTastoProva(QKeyEvent* e) {
    // Only Shift, Ctrl, Alt and Meta are considered, so other modifier flags do not block a key.
    const Qt::KeyboardModifiers modificatori =
        e->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool bNessuno = modificatori == Qt::NoModifier;
    // Letters accept Shift alone, so both a and A choose an answer.
    const bool bLettera = (modificatori & ~Qt::ShiftModifier) == Qt::NoModifier;
    const std::int32_t nRisposte = m_documento ? m_documento->NumRisposte() : 5;
    switch (e->key()) {
    case Qt::Key_A:
    case Qt::Key_B:
    case Qt::Key_C:
    case Qt::Key_D:
    case Qt::Key_E:
        // A letter beyond the number of answers is not handled; with 4 answers, E returns false.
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
            // PageDown and PageUp, like Ctrl with the arrows below, move one place. At the ends,
            // VaiA refuses the move, yet the key still counts as handled.
            VaiA(QuesitoCorrente() + (e->key() == Qt::Key_PageDown ? 1 : -1));
            return true;
        }
        return false;
    case Qt::Key_Right:
    case Qt::Key_Left:
        if (modificatori == Qt::ControlModifier) {
            VaiA(QuesitoCorrente() + (e->key() == Qt::Key_Right ? 1 : -1));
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
    // Returning false leaves the key to the caller's other handling.
    default:
        return false;
    }
}
