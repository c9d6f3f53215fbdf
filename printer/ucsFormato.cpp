/*
 * Draws the layout chooser: two clickable pictures, each sketching one layout, with a clickable
 * label under each. Picture and label send their index to ucsFormato::Scegli. Scegli recolours
 * both pairs, marks the chosen picture for screen readers, enables forward and stores the layout
 * in ModGlobalStampario::Formato. Keyboard signals from the pictures move the focus between them
 * or on to the forward button, and Validate warns before a long row layout.
 */
#include "ucsFormato.h"

#include "CStampario.h"
#include "Contrasto.h"
#include "ModGlobalStampario.h"
#include "Piattaforma.h"
#include "Twips.h"
#include "frmMain.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

ImmagineFormato::ImmagineFormato(int nIndice, QWidget* pGenitore)
    : QWidget(pGenitore), m_nIndice(nIndice) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void ImmagineFormato::ImpostaSfondo(const QColor& colore) {
    m_sfondo = colore;
    update();
}

// AnnunciaScelta runs only on a real change, so choosing the same layout again raises nothing.
void ImmagineFormato::ImpostaScelta(bool bScelta) {
    if (m_bScelta != bScelta) {
        m_bScelta = bScelta;
        AnnunciaScelta(this);
    }
}

void ImmagineFormato::mousePressEvent(QMouseEvent* pEvento) {
    if (pEvento->button() == Qt::LeftButton) {
        emit Cliccata(m_nIndice);
    }
}

void ImmagineFormato::keyPressEvent(QKeyEvent* pEvento) {
    const int nTasto = pEvento->key();
    // A key with any modifier other than the keypad one goes to QWidget, which ignores it so the
    // parent can handle it.
    if (pEvento->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(pEvento);
    } else if (nTasto == Qt::Key_Space) {
        emit Cliccata(m_nIndice);
    } else if (nTasto == Qt::Key_Return || nTasto == Qt::Key_Enter) {
        // Cliccata goes first: Scegli enables the forward button, which the Confermata handler
        // then checks before moving the focus to it.
        emit Cliccata(m_nIndice);
        emit Confermata();
    } else if (nTasto == Qt::Key_Left || nTasto == Qt::Key_Right) {
        // The signal carries the target index, not a direction. Left always means picture 0 and
        // Right always means picture 1, so Left on the first picture stays there.
        emit Spostata(nTasto == Qt::Key_Left ? 0 : 1);
    } else {
        QWidget::keyPressEvent(pEvento);
    }
}

void ImmagineFormato::focusInEvent(QFocusEvent* pEvento) {
    QWidget::focusInEvent(pEvento);
    update();
}

void ImmagineFormato::focusOutEvent(QFocusEvent* pEvento) {
    QWidget::focusOutEvent(pEvento);
    update();
}

ImmagineFormatoEtichetta::ImmagineFormatoEtichetta(int nIndice, const QString& sTesto,
                                                   QWidget* pGenitore)
    : QLabel(sTesto, pGenitore), m_nIndice(nIndice) {
    setCursor(Qt::PointingHandCursor);
}

void ImmagineFormatoEtichetta::mousePressEvent(QMouseEvent* pEvento) {
    if (pEvento->button() == Qt::LeftButton) {
        emit Cliccata(m_nIndice);
    }
}

void ImmagineFormato::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_sfondo);
    // A sheet of paper under the label, with the layout sketched on it.
    const int nMargine = width() / 8;
    const QRect foglio(nMargine, height() / 10, width() - 2 * nMargine, height() * 4 / 5);
    p.fillRect(foglio, Qt::white);
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.drawRect(foglio.adjusted(0, 0, -1, -1));
    const int x0 = foglio.left() + 8;
    const int nLargo = foglio.width() - 16;
    // Picture 0 draws heading bars, each followed by up to four shortening grey lines, and stops
    // when fewer than 30 pixels are left.
    if (m_nIndice == 0) {
        int y = foglio.top() + 8;
        while (y + 30 < foglio.bottom()) {
            p.fillRect(x0, y, nLargo, 3, QColor(40, 40, 40));
            y += 7;
            for (int k = 0; k < 4 && y + 4 < foglio.bottom(); ++k) {
                p.fillRect(x0 + 12, y, nLargo * 3 / 5 - k * 6, 2, QColor(120, 120, 120));
                y += 5;
            }
            y += 4;
        }
    } else {
        // Column widths are percentages of nLargo that sum to 100. With nLargo 134 they give 10,
        // 53, 17, 17, 17 and 17, which total 131; that rounding is why the right edge is drawn
        // separately at x0 + nLargo.
        const int nColonne[] = {8, 40, 13, 13, 13, 13};
        // Rows are 9 pixels high, the grid height is cut to whole rows, and the first row is
        // shaded as a header.
        int nRighe = (foglio.height() - 16) / 9;
        const int y0 = foglio.top() + 8;
        p.setPen(QPen(QColor(90, 90, 90), 1));
        int x = x0;
        for (const int n : nColonne) {
            p.drawLine(x, y0, x, y0 + nRighe * 9);
            x += nLargo * n / 100;
        }
        p.drawLine(x0 + nLargo, y0, x0 + nLargo, y0 + nRighe * 9);
        for (int r = 0; r <= nRighe; ++r) {
            p.drawLine(x0, y0 + r * 9, x0 + nLargo, y0 + r * 9);
        }
        p.fillRect(x0 + 1, y0 + 1, nLargo - 1, 8, QColor(200, 200, 230));
    }
    // The dashed frame is the only focus mark, which is why the focus handlers repaint the widget.
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

ucsFormato::ucsFormato(QWidget* pGenitore) : ucsPagina(pGenitore) {
    Titolo(QStringLiteral("In quale formato vuoi stampare i quiz?"));
    const QString testi[2] = {QStringLiteral("Su più righe"), QStringLiteral("Su più colonne")};
    const int sinistra[2] = {420, 3840};
    for (int i = 0; i < 2; ++i) {
        picFormat[i] = new ImmagineFormato(i, this);
        NomeAccessibile(picFormat[i], testi[i]);
        PosizionaTwips(picFormat[i], sinistra[i], 990, 3255, 2655);
        // The label sits on the page, right under its picture.
        lbHeaderFormato[i] = new ImmagineFormatoEtichetta(i, testi[i], this);
        lbHeaderFormato[i]->setFont(Carattere(QStringLiteral("Arial"), 11.25));
        lbHeaderFormato[i]->setAlignment(Qt::AlignCenter);
        QPalette p = lbHeaderFormato[i]->palette();
        p.setColor(QPalette::WindowText, QColor(255, 255, 192));
        lbHeaderFormato[i]->setPalette(p);
        PosizionaTwips(lbHeaderFormato[i], sinistra[i], 990 + 2655 + 30, 3255, 315);
        connect(picFormat[i], &ImmagineFormato::Cliccata, this, &ucsFormato::Scegli);
        // Enter chooses and hands over to the forward button: a second Enter walks on.
        connect(picFormat[i], &ImmagineFormato::Confermata, this, [] {
            if (frmMain* w = ModGlobalStampario::pFrmMain; w && w->cmdWalk[1]->isEnabled()) {
                w->cmdWalk[1]->setFocus(Qt::OtherFocusReason);
            }
        });
        connect(picFormat[i], &ImmagineFormato::Spostata, this,
                [this](int nVerso) { picFormat[nVerso]->setFocus(Qt::OtherFocusReason); });
        connect(static_cast<ImmagineFormatoEtichetta*>(lbHeaderFormato[i]),
                &ImmagineFormatoEtichetta::Cliccata, this, &ucsFormato::Scegli);
    }
}

void ucsFormato::Initialize() {
    // Forward stays off until a layout is chosen; Scegli turns it on.
    ModGlobalStampario::EnableWalkButtons(true, false, true);
}

// The keyboard starts on the layout chosen last, or on the first.
void ucsFormato::Enter() {
    // Any format other than kFormatoColonne starts on picture 0. Only the focus is set here; the
    // colours come from Scegli.
    const int nIndice = ModGlobalStampario::Formato == CStampario::kFormatoColonne ? 1 : 0;
    picFormat[nIndice]->setFocus(Qt::OtherFocusReason);
}

void ucsFormato::Scegli(int nIndice) {
    for (int i = 0; i < 2; ++i) {
        const bool bScelta = i == nIndice;
        picFormat[i]->ImpostaSfondo(bScelta ? QColor(128, 255, 160) : QColor(128, 128, 128));
        picFormat[i]->ImpostaScelta(bScelta);
        QFont f = lbHeaderFormato[i]->font();
        f.setBold(bScelta);
        lbHeaderFormato[i]->setFont(f);
        QPalette p = lbHeaderFormato[i]->palette();
        // ColoreLeggibile adjusts the label colour against the page background and the label's
        // current font, which is bold when chosen.
        p.setColor(QPalette::WindowText,
                   ColoreLeggibile(bScelta ? QColor(160, 255, 160) : QColor(160, 160, 160),
                                   palette().color(QPalette::Window), f));
        lbHeaderFormato[i]->setPalette(p);
    }
    ModGlobalStampario::EnableWalkButtons(true, true, true);
    // Index 0 maps to kFormatoRighe, and any other index maps to kFormatoColonne.
    ModGlobalStampario::Formato =
        nIndice == 0 ? CStampario::kFormatoRighe : CStampario::kFormatoColonne;
}

bool ucsFormato::Validate() {
    using namespace ModGlobalStampario;
    // Without a loaded test the count is 0, so no question is asked.
    const int nQuesiti = oStampario ? oStampario->Quesiti().Count() : 0;
    if (nQuesiti >= 500 && Formato == CStampario::kFormatoRighe) {
        const eRisposta r = Piattaforma().MsgBox(
            window(),
            QStringLiteral("Per il formato selezionato e il numero di quesiti da stampare, "
                           "l'operazione potrebbe richiedere alcuni minuti.\r\nSi vuole "
                           "proseguire?"),
            eBottoni::SiNo, eIcona::Avviso, QStringLiteral("Attenzione!"), eRisposta::No);
        // The dialog defaults to No. Only a No answer returns false; any other answer goes on.
        return r != eRisposta::No;
    }
    return true;
}
