/*
 * Builds and shows the result window of a finished test from the bank's questions. The two
 * RisultatoDi overloads gather the rows: for a training test only the questions answered wrong, in
 * test order; for an exam every question the hand-in lists, in its order, plus the topic tallies
 * and the score. MostraRisultato hands a RisultatoTest to a new non-modal frmRisultato that
 * deletes itself when closed. The constructor lays out a selectable summary, a topic table for
 * exams only, the answer list and a close button. The list's RipetiErrori signal reaches Ripeti,
 * which closes the window only once a repeat test has started.
 */
#include "frmRisultato.h"

#include "Accessibilita.h"
#include "RipetiErrori.h"
#include "SvolgimentoProva.h"
#include "Testo.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// "B: <text>"; a letter the bank does not have (a damaged session) as "?".
QString Risposta(const cQuesito& q, std::int32_t nLettera) {
    // Only letters 1 to 5 map to A–E; 0 ("no answer") or any other value gives a bare "?" instead
    // of reading the bank. Example: nLettera 2 gives "B: " followed by that answer's text.
    if (nLettera < 1 || nLettera > 5) {
        return QStringLiteral("?");
    }
    QString sTesto;
    // A failing text lookup is caught so that one damaged question cannot stop the whole window;
    // the letter is still shown, with "?" as its text.
    try {
        sTesto = DaCp1252(q.VisualRisposta(nLettera));
    } catch (const std::exception&) {
        sTesto = QStringLiteral("?");
    }
    // The letter is computed from the number: 'A' + (3 - 1) gives 'C' for the third answer.
    return QChar(u'A' + (nLettera - 1)) + QStringLiteral(": ") + sTesto;
}

// The exam's score, its parts and its outcome, one line each.
QString TestoProva(const RisultatoTest& r) {
    QStringList righe;
    // Needs r.prova to hold a value; the constructor calls this only when it does.
    for (const std::string& sRiga : TestoEsitoProva(*r.prova, r.bTempoScaduto)) {
        righe << DaCp1252(sRiga);
    }
    return righe.join(QLatin1Char('\n'));
}

// The row of the question at nPosizione (1-based) of the test.
RigaRisposta RigaDi(const cQuesito& q, std::int32_t nPosizione) {
    RigaRisposta riga;
    riga.nPosizione = nPosizione;
    riga.nCodice = q.Codice;
    riga.nIDGazzetta = q.IDGazzetta;
    riga.sQuesito = DaCp1252(q.VisualDescrizione());
    riga.nData = q.RispostaData;
    riga.nCorretta = q.RispostaCorretta;
    // An unanswered question leaves sData empty rather than "?", so the list can tell "no answer"
    // apart from a letter the bank does not have.
    if (q.RispostaData != 0) {
        riga.sData = Risposta(q, q.RispostaData);
    }
    riga.sCorretta = Risposta(q, q.RispostaCorretta);
    return riga;
}

} // namespace

// Training result: nPosizione counts every question, answered or not, so each row keeps its
// 1-based place in the test. Example: wrong answers at the 2nd and 5th questions give rows with
// positions 2 and 5; unanswered (0) and correct questions give no row.
RisultatoTest RisultatoDi(const cQuesiti& quesiti) {
    RisultatoTest r;
    std::int32_t nPosizione = 0;
    for (const QuesitoPtr& q : quesiti) {
        ++nPosizione;
        if (q->RispostaData != 0 && q->RispostaData != q->RispostaCorretta) {
            r.righe.push_back(RigaDi(*q, nPosizione));
        }
    }
    return r;
}

// Exam result: rows follow consegna.ordineRisultato as given; a position outside 1..Count() is
// skipped, and a position listed twice gives two rows.
RisultatoTest RisultatoDi(const cQuesiti& quesiti, const ConsegnaProva& consegna) {
    RisultatoTest r;
    for (const std::int32_t nPosizione : consegna.ordineRisultato) {
        if (nPosizione >= 1 && nPosizione <= quesiti.Count()) {
            r.righe.push_back(RigaDi(*quesiti.Item(nPosizione), nPosizione));
        }
    }
    // Each topic is taken by value so the hand-in stays untouched while its name is converted for
    // display.
    for (EsitoArgomento a : consegna.argomenti) {
        a.sArgomento = DaCp1252(a.sArgomento).toStdString();
        r.argomenti.push_back(std::move(a));
    }
    r.prova = consegna.riga;
    r.bTempoScaduto = consegna.bTempoScaduto;
    return r;
}

void MostraRisultato(RisultatoTest risultato) {
    // Nothing to show means neither an exam score nor a row, i.e. a training test with no
    // mistakes; an exam always opens, even with no rows.
    if (!risultato.prova && risultato.righe.empty()) {
        return;
    }
    auto* pFinestra = new frmRisultato(std::move(risultato));
    // The window has no parent and the caller keeps no pointer, so deleting itself on close is
    // what frees it.
    pFinestra->setAttribute(Qt::WA_DeleteOnClose);
    pFinestra->show();
    pFinestra->raise();
    pFinestra->activateWindow();
}

frmRisultato::frmRisultato(RisultatoTest risultato, QWidget* pGenitore)
    : QDialog(pGenitore, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_risultato(std::move(risultato)) {
    setObjectName(QStringLiteral("frmRisultato"));
    // This one flag picks the title, the summary text, whether the topic table exists and the
    // list's caption.
    const bool bProva = m_risultato.prova.has_value();
    setWindowTitle(bProva ? QStringLiteral("Esito della prova d'esame")
                          : QStringLiteral("Risultato del test"));
    auto* pColonna = new QVBoxLayout(this);

    lbRisultato = new QLabel(this);
    lbRisultato->setObjectName(QStringLiteral("lbRisultato"));
    lbRisultato->setTextFormat(Qt::PlainText);
    lbRisultato->setWordWrap(true);
    lbRisultato->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    lbRisultato->setFocusPolicy(Qt::StrongFocus);
    lbRisultato->setText(bProva ? TestoProva(m_risultato) : m_risultato.sIntestazione.trimmed());
    QFont f = lbRisultato->font();
    // The summary is drawn 20% larger than the label's default font.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    lbRisultato->setFont(f);
    NomeAccessibile(lbRisultato, windowTitle(), lbRisultato->text());
    pColonna->addWidget(lbRisultato);

    if (bProva) {
        auto* lbArgomenti = new QLabel(QStringLiteral("Per argomento:"), this);
        pColonna->addWidget(lbArgomenti);
        // One row per topic and four columns: name, right, wrong, not given.
        lvArgomenti = new QTableWidget(static_cast<int>(m_risultato.argomenti.size()), 4, this);
        lvArgomenti->setObjectName(QStringLiteral("lvArgomenti"));
        lvArgomenti->setHorizontalHeaderLabels({QStringLiteral("Argomento"),
                                                QStringLiteral("Esatte"), QStringLiteral("Errate"),
                                                QStringLiteral("Non date")});
        lvArgomenti->verticalHeader()->hide();
        lvArgomenti->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lvArgomenti->setSelectionBehavior(QAbstractItemView::SelectRows);
        lvArgomenti->setTabKeyNavigation(false);
        lvArgomenti->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Set after the all-columns mode so that only the topic name column stretches while the
        // counts fit their contents.
        lvArgomenti->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int i = 0; i < static_cast<int>(m_risultato.argomenti.size()); ++i) {
            const EsitoArgomento& a = m_risultato.argomenti[static_cast<std::size_t>(i)];
            const QString celle[] = {QString::fromStdString(a.sArgomento),
                                     QString::number(a.nEsatte), QString::number(a.nErrate),
                                     QString::number(a.nNonDate)};
            for (int c = 0; c < 4; ++c) {
                lvArgomenti->setItem(i, c, new QTableWidgetItem(celle[c]));
            }
        }
        // Height of the header plus all rows plus 4 px, capped at 200 so a long topic list scrolls
        // instead of squeezing the answer list. Example: a 25 px header and 4 rows of 30 px give
        // 149.
        const int nAltezza = lvArgomenti->horizontalHeader()->sizeHint().height() +
                             lvArgomenti->verticalHeader()->length() + 4;
        lvArgomenti->setMaximumHeight(std::min(nAltezza, 200));
        EtichettaDi(lbArgomenti, lvArgomenti);
        pColonna->addWidget(lvArgomenti);
    }

    elenco = new cElencoRisposte(m_risultato.righe,
                                 bProva ? QStringLiteral("Risposte della prova, errori per primi")
                                        : QStringLiteral("Quesiti sbagliati"),
                                 this);
    // Stretch factor 1 gives the answer list all the spare height.
    pColonna->addWidget(elenco, 1);
    connect(elenco, &cElencoRisposte::RipetiErrori, this, &frmRisultato::Ripeti);

    cmdChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    cmdChiudi->setDefault(true);
    auto* pBasso = new QHBoxLayout();
    pBasso->addStretch(1);
    pBasso->addWidget(cmdChiudi);
    pColonna->addLayout(pBasso);
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::accept);

    // Starts at 900×640, shrinks to the screen's available area less 40 px of height, then grows
    // back to the minimum size hint, so the minimum wins when the screen is smaller.
    QSize misura(900, 640);
    if (const QScreen* pSchermo = screen()) {
        misura = misura.boundedTo(pSchermo->availableGeometry().size() - QSize(0, 40));
    }
    resize(misura.expandedTo(minimumSizeHint()));
    // The summary takes the keyboard focus first; it accepts focus because of the strong focus
    // policy set above.
    lbRisultato->setFocus();
}

void frmRisultato::Ripeti(const std::vector<std::int32_t>& codici) {
    // When no repeat test starts, the window stays open with its list.
    if (AvviaRipetizione(codici, this)) {
        close();
    }
}
