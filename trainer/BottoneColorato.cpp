/*
 * ImpostaColore stores the colour and sets it in the palette. paintEvent draws the bevel without
 * text, then fills the face with the stored colour and draws the caption wrapped over it.
 */
#include "BottoneColorato.h"

#include "AdattaTesti.h"

#include <QStyleOptionButton>
#include <QStylePainter>

BottoneColorato::BottoneColorato(const QString& sTesto, const QColor& colore, QWidget* pGenitore)
    : QPushButton(sTesto, pGenitore) {
    SegnaTestoACapo(this);
    ImpostaColore(colore);
}

void BottoneColorato::ImpostaColore(const QColor& colore) {
    // An unchanged colour skips the palette update and the repaint.
    if (colore == m_colore) {
        return;
    }
    m_colore = colore;
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Button, colore);
    tavolozza.setColor(QPalette::Window, colore);
    setPalette(tavolozza);
    update();
}

void BottoneColorato::paintEvent(QPaintEvent*) {
    QStylePainter pittore(this);
    QStyleOptionButton opzione;
    initStyleOption(&opzione);
    opzione.text.clear();
    pittore.drawControl(QStyle::CE_PushButtonBevel, opzione);
    // Styles that ignore the button colour still get the face painted.
    const QRect faccia = rect().adjusted(2, 2, -2, -2);
    // When pressed, the face is drawn darker, its brightness divided by 1.15. The 2-pixel inset
    // leaves the bevel's rim showing.
    pittore.fillRect(faccia, isDown() ? m_colore.darker(115) : m_colore);
    pittore.setPen(palette().color(QPalette::ButtonText));
    pittore.drawText(faccia.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, text());
}
