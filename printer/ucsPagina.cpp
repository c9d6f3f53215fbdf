/*
 * Gives each wizard page a dark blue filled background and a fixed size, and provides factories
 * that place title and text labels as children of the page, positioned in twips. Titolo also
 * records its label, so TestoTitolo returns that text, or an empty string before any title exists.
 */
#include "ucsPagina.h"

#include "Accessibilita.h"
#include "Twips.h"

#include <QLabel>

ucsPagina::ucsPagina(QWidget* pGenitore) : QWidget(pGenitore) {
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 96, 160));
    setPalette(p);
    setAutoFillBackground(true);
    // The twip size is converted against the parent when there is one, otherwise against the page
    // itself.
    const QWidget* rif = pGenitore ? pGenitore : this;
    resize(Twips(7920, rif), Twips(4005, rif));
    RuoloAccessibile(this, QAccessible::Pane);
}

QString ucsPagina::TestoTitolo() const {
    return m_pTitolo ? m_pTitolo->text() : QString();
}

QLabel* ucsPagina::Titolo(const QString& sTesto, const QColor& colore) {
    auto* pLabel = new QLabel(sTesto, this);
    pLabel->setFont(Carattere(QStringLiteral("Arial"), 14.25, true));
    QPalette p = pLabel->palette();
    p.setColor(QPalette::WindowText, colore);
    pLabel->setPalette(p);
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PosizionaTwips(pLabel, 780, 630, 6900, 360);
    // A second call moves what TestoTitolo reads to the new label and leaves the earlier one on
    // the page.
    m_pTitolo = pLabel;
    return pLabel;
}

QLabel* ucsPagina::Testo(const QString& sTesto, int nLeft, int nTop, int nWidth, int nHeight) {
    auto* pLabel = new QLabel(sTesto, this);
    pLabel->setFont(Carattere(QStringLiteral("Arial"), 12));
    QPalette p = pLabel->palette();
    p.setColor(QPalette::WindowText, QColor(224, 224, 224));
    pLabel->setPalette(p);
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setWordWrap(true);
    pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PosizionaTwips(pLabel, nLeft, nTop, nWidth, nHeight);
    return pLabel;
}
