#pragma once
// The exam-date box: a date typed as Italians write it ("13/02/2027",
// "13.02.2027", "13-02-2027", "13022027") is taken whole when it is complete
// or the box is left, and a date that cannot be, or is not after today, is
// refused with a message saying why; the box then keeps the date it had.
// Its lowest date stands for none ("non indicata").
#include <QDate>
#include <QDateEdit>
#include <QPointer>
#include <QValidator>

#include <optional>

class CampoDataEsame final : public QDateEdit {
    Q_OBJECT
public:
    explicit CampoDataEsame(QWidget* pGenitore = nullptr);

    // The date a typed text stands for; nothing, with the reason in sMotivo,
    // when it stands for none that the box takes.
    std::optional<QDate> Interpreta(const QString& sTesto, const QDate& oggi,
                                    QString& sMotivo) const;
    bool Digitando() const noexcept { return m_bDigitando; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void stepBy(int nPassi) override;

private:
    void Conferma();
    void Annulla();
    void FineDigitazione();
    void MostraDigitato();

    bool m_bDigitando = false;
    QString m_sDigitato;
    QPointer<const QValidator> m_pValidatore;
};
