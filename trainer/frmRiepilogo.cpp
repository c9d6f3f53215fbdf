/*
 * Presents a modal summary of the test as one button per question, ten to a row, in a scroll area
 * under a legend that counts the answers given. A click stores that button's 1-based question
 * number in m_nScelto and accepts. Esc rejects, as in any QDialog, without touching m_nScelto. The
 * current question's button takes the focus.
 */
#include "frmRiepilogo.h"

#include "Accessibilita.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Question i, counted from 0, goes to row i / 10 and column i % 10, so the 24th question sits at
// row 2, column 3.
constexpr int kColonne = 10;

// Answered: dark blue with white text and a check mark; unanswered: white
// with black text, a bold border and a dash. The two differ in lightness, not
// in hue alone, and each says its state in words to a screen reader.
const QString kStileData = QStringLiteral(
    "QPushButton { background: #00008B; color: white; border: 1px solid #00008B; padding: 4px; }"
    "QPushButton:focus { border: 3px solid #FFB000; }");
const QString kStileNonData = QStringLiteral(
    "QPushButton { background: white; color: black; border: 2px solid black; padding: 4px; }"
    "QPushButton:focus { border: 3px solid #0050A0; }");

} // namespace

frmRiepilogo::frmRiepilogo(QWidget* pGenitore, const std::vector<std::int32_t>& risposte,
                           std::int32_t nCorrente)
    : QDialog(pGenitore, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmRiepilogo"));
    setWindowTitle(QStringLiteral("Riepilogo"));
    setModal(true);
    // A non-zero entry is an answer from 1 to 5; zero is unanswered.
    const auto nDate =
        std::count_if(risposte.begin(), risposte.end(), [](std::int32_t n) { return n != 0; });
    auto* pColonna = new QVBoxLayout(this);
    auto* lbLegenda = new QLabel(
        QStringLiteral("Risposte date: %1 su %2 (\u2713 risposta data, \u2013 senza risposta). "
                       "Scegliere un quesito per andarvi; Esc per tornare.")
            .arg(nDate)
            .arg(risposte.size()),
        this);
    lbLegenda->setObjectName(QStringLiteral("lbLegenda"));
    lbLegenda->setWordWrap(true);
    pColonna->addWidget(lbLegenda);

    auto* pArea = new QScrollArea(this);
    pArea->setWidgetResizable(true);
    auto* pGriglia = new QWidget(pArea);
    auto* pCaselle = new QGridLayout(pGriglia);
    for (std::size_t i = 0; i < risposte.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const bool bData = risposte[i] != 0;
        auto* b = new QPushButton(pGriglia);
        b->setObjectName(QStringLiteral("cmdQuesito%1").arg(n));
        // Question 7 answered 2 reads "7 ✓ B"; unanswered, it reads "7 –".
        b->setText(bData ? QStringLiteral("%1 \u2713 %2").arg(n).arg(QChar(u'A' + risposte[i] - 1))
                         : QStringLiteral("%1 \u2013").arg(n));
        b->setStyleSheet(bData ? kStileData : kStileNonData);
        b->setAutoDefault(false);
        NomeAccessibile(b, bData ? QStringLiteral("Quesito %1, risposta %2")
                                       .arg(n)
                                       .arg(QChar(u'A' + risposte[i] - 1))
                                 : QStringLiteral("Quesito %1, senza risposta").arg(n));
        // n is captured by value, so each button keeps its own number.
        connect(b, &QPushButton::clicked, this, [this, n] {
            m_nScelto = n;
            accept();
        });
        pCaselle->addWidget(b, static_cast<int>(i) / kColonne, static_cast<int>(i) % kColonne);
        cmdQuesiti.push_back(b);
    }
    pArea->setWidget(pGriglia);
    pColonna->addWidget(pArea, 1);
    // The width is always 740, the smaller of the two. The height is 120 plus 44 per row, capped
    // at 560: 25 questions make 3 rows and 252 pixels, and 100 questions would need 560.
    resize(std::min(760, 70 * kColonne + 40),
           std::min(560, 120 + 44 * static_cast<int>((risposte.size() + kColonne - 1) / kColonne)));
    // nCorrente is 1-based; a value out of range leaves the default focus.
    if (nCorrente >= 1 && nCorrente <= static_cast<std::int32_t>(cmdQuesiti.size())) {
        cmdQuesiti[static_cast<std::size_t>(nCorrente - 1)]->setFocus();
    }
}
