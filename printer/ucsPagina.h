#pragma once
// The common look of a wizard page: a dark blue panel with a title and
// text labels.
#include "IStep.h"

#include <QWidget>

class QLabel;

class ucsPagina : public QWidget, public IStep {
    Q_OBJECT
public:
    explicit ucsPagina(QWidget* pGenitore = nullptr);
    // The text of the page's title, as a screen reader announces the page.
    QString TestoTitolo() const;

protected:
    // The bold white title at 780,630 twips.
    QLabel* Titolo(const QString& sTesto, const QColor& colore = Qt::white);
    // A text label at left,top twips, width twips, wrapped.
    QLabel* Testo(const QString& sTesto, int nLeft, int nTop, int nWidth, int nHeight);

private:
    QLabel* m_pTitolo = nullptr;
};
