/*
 * Shows the outcome of one answer in a fixed-size dialog built in twips. A coloured band carries
 * the large outcome line, a smaller line names the right letter when the answer was wrong, and a
 * default OK button accepts. The dialog is placed over the quiz window's upper answers and kept
 * inside the screen's available area. Colour and texts follow from comparing the given answer with
 * the correct one, and labels are sized only after their text is set.
 */
#include "frmMessage.h"

#include "Accessibilita.h"
#include "Twips.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

QLabel* Etichetta(QWidget* pGenitore, const QString& sNome, const QFont& carattere) {
    auto* lb = new QLabel(pGenitore);
    lb->setObjectName(sNome);
    // Plain text, so characters in the message are never read as markup.
    lb->setTextFormat(Qt::PlainText);
    lb->setFont(carattere);
    return lb;
}

// Room a title bar takes besides the caption: the close button and margins.
constexpr int kSpazioBottoniTitolo = 150;

} // namespace

void frmMessage::PosizionaSulleRisposte() {
    // The offsets of the design, where the first answer's box starts at 2700
    // twips from the window's left and 2850 from its top.
    QPoint punto = MainForm->pos() + QPoint(Twips(100, this), Twips(3200, this));
    // The first answer box is found by object name. If it is missing or hidden, the offsets from
    // the window's position are used instead. Mapping 350 twips below the box's top (3200 − 2850)
    // gives the same point as 3200 twips below the window's.
    if (const auto* pRisposte = MainForm->findChild<QWidget*>(QStringLiteral("picBoxRisposta0"));
        pRisposte && pRisposte->isVisible()) {
        punto = pRisposte->mapToGlobal(QPoint(Twips(100, this), Twips(3200 - 2850, this)));
    }
    if (const QScreen* pSchermo = MainForm->screen()) {
        const QRect area = pSchermo->availableGeometry();
        // The upper bound is raised to at least the lower one, because std::clamp needs that even
        // when the dialog is larger than the area.
        punto.setX(
            std::clamp(punto.x(), area.left(), std::max(area.left(), area.right() - width())));
        punto.setY(
            std::clamp(punto.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(punto);
}

frmMessage::frmMessage(QWidget* pMainForm, std::int32_t nRispostaCorretta,
                       std::int32_t nRispostaData)
    : QDialog(pMainForm, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      MainForm(pMainForm), RispostaCorretta(nRispostaCorretta), RispostaData(nRispostaData) {
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QStringLiteral("Esito risposta"));
    // Wide enough for its caption beside the close button, which a desktop
    // would otherwise cut.
    QFont titolo = font();
    titolo.setBold(true);
    const int nPerTitolo =
        QFontMetrics(titolo).horizontalAdvance(windowTitle()) + kSpazioBottoniTitolo;
    // The width is the larger of 2595 twips and the bold caption's width plus 150 pixels.
    setFixedSize(std::max(Twips(2595, this), nPerTitolo), Twips(1575, this));

    picBand = new QFrame(this);
    picBand->setObjectName(QStringLiteral("picBand"));
    picBand->setFrameShape(QFrame::NoFrame);
    picBand->setAutoFillBackground(true);
    // The band starts 390 twips left of the window and is wider than it, so no edge of it shows.
    picBand->setGeometry(Twips(-390, this), Twips(150, this), Twips(5295, this), Twips(495, this));

    lbRiga1 = Etichetta(picBand, QStringLiteral("lbRiga1"),
                        Carattere(QStringLiteral("Tahoma"), 14.25, true));
    lbRiga1->move(Twips(540, this), Twips(60, this));
    lbRiga2 =
        Etichetta(this, QStringLiteral("lbRiga2"), Carattere(QStringLiteral("Tahoma"), 8.25, true));
    lbRiga2->move(Twips(90, this), Twips(750, this));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Centred by the width fixed above, so setFixedSize must come first.
    cmdOK->setGeometry((width() - Twips(1365, this)) / 2, Twips(1110, this), Twips(1365, this),
                       Twips(345, this));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // Over the upper answers of the quiz window, wherever its size put them.
    if (MainForm) {
        PosizionaSulleRisposte();
    }

    QColor coloreBanda;
    if (RispostaData == RispostaCorretta) {
        coloreBanda = QColor(192, 255, 192);
        lbRiga1->setText(QStringLiteral("Risposta esatta!"));
        lbRiga2->clear();
    } else {
        coloreBanda = QColor(255, 32, 32);
        lbRiga1->setText(QStringLiteral("Risposta errata!"));
        // Answers run 1 to 5: a correct answer of 3 gives 'C'.
        lbRiga2->setText(QStringLiteral("La risposta corretta è la '") +
                         QChar(u'A' + (RispostaCorretta - 1)) + QLatin1Char('\''));
    }
    QPalette tavolozza = picBand->palette();
    tavolozza.setColor(QPalette::Window, coloreBanda);
    picBand->setPalette(tavolozza);
    // What a screen reader says first: the outcome, then the right letter.
    const QString sEsito = lbRiga2->text().isEmpty()
                               ? lbRiga1->text()
                               : lbRiga1->text() + QLatin1Char(' ') + lbRiga2->text();
    NomeAccessibile(this, sEsito, windowTitle());
    // Sized after the text is set, so each label fits what it shows.
    AutoDimensiona(lbRiga1);
    AutoDimensiona(lbRiga2);
    cmdOK->setFocus();
}
