#pragma once
// A push button painted in a colour of its own whose caption wraps over
// several lines, as the quiz window's side buttons need.
#include <QColor>
#include <QPushButton>

class BottoneColorato : public QPushButton {
    Q_OBJECT
public:
    BottoneColorato(const QString& sTesto, const QColor& colore, QWidget* pGenitore);

    QColor Colore() const { return m_colore; }
    void ImpostaColore(const QColor& colore);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_colore;
};
