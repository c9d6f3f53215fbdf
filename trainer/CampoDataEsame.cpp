#include "CampoDataEsame.h"

#include "Piattaforma.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <utility>

namespace {

bool Separatore(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-');
}

// Day, month and a year of four digits: nothing more can follow.
bool Completa(const QString& s) {
    static const QRegularExpression completa(
        QStringLiteral(R"(^(\d{8}|\d{1,2}[/.\-]\d{1,2}[/.\-]\d{4})$)"));
    return completa.match(s).hasMatch();
}

} // namespace

CampoDataEsame::CampoDataEsame(QWidget* pGenitore) : QDateEdit(pGenitore) {
    // The date changes once, when the whole of it is typed.
    setKeyboardTracking(false);
}

std::optional<QDate> CampoDataEsame::Interpreta(const QString& sTesto, const QDate& oggi,
                                                QString& sMotivo) const {
    static const QRegularExpression conSeparatori(
        QStringLiteral(R"(^(\d{1,2})[/.\-](\d{1,2})[/.\-](\d{2}|\d{4})$)"));
    static const QRegularExpression soloCifre(QStringLiteral(R"(^(\d{2})(\d{2})(\d{2}|\d{4})$)"));
    const QString s = sTesto.trimmed();
    QRegularExpressionMatch m = conSeparatori.match(s);
    if (!m.hasMatch()) {
        m = soloCifre.match(s);
    }
    if (!m.hasMatch()) {
        sMotivo = QStringLiteral("\"%1\" non è una data: scriverla come gg/mm/aaaa, ad esempio "
                                 "13/02/2027.")
                      .arg(s);
        return std::nullopt;
    }
    int nAnno = m.captured(3).toInt();
    if (m.captured(3).size() == 2) {
        nAnno += 2000;
    }
    const QDate d(nAnno, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid()) {
        sMotivo = QStringLiteral("La data %1 non esiste.").arg(s);
        return std::nullopt;
    }
    if (d <= oggi) {
        sMotivo = QStringLiteral("La data dell'esame deve essere successiva a oggi.");
        return std::nullopt;
    }
    if (d > maximumDate()) {
        sMotivo = QStringLiteral("La data dell'esame non può essere oltre il %1.")
                      .arg(maximumDate().toString(QStringLiteral("dd/MM/yyyy")));
        return std::nullopt;
    }
    return d;
}

void CampoDataEsame::keyPressEvent(QKeyEvent* e) {
    const QString sTesto = e->text();
    const bool bComando = (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
    const QChar c = sTesto.size() == 1 ? sTesto.front() : QChar();
    if (!bComando && (c.isDigit() || (Separatore(c) && m_bDigitando))) {
        // A date is typed whole: the first character starts it afresh.
        if (!m_bDigitando) {
            m_bDigitando = true;
            m_sDigitato.clear();
            // The box's own validator would read each half-typed text as a
            // date of its own and keep it: the text is read once, whole.
            m_pValidatore = lineEdit()->validator();
            lineEdit()->setValidator(nullptr);
        }
        if (m_sDigitato.size() < 10) {
            m_sDigitato += c;
        }
        MostraDigitato();
        if (Completa(m_sDigitato)) {
            Conferma();
        }
        return;
    }
    if (m_bDigitando) {
        switch (e->key()) {
        case Qt::Key_Backspace:
            m_sDigitato.chop(1);
            MostraDigitato();
            return;
        case Qt::Key_Escape:
            Annulla();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Conferma();
            return;
        default:
            if (!sTesto.isEmpty() && sTesto.front().isPrint() && !bComando) {
                return; // nothing else belongs in a date
            }
            Conferma();
            break;
        }
    }
    QDateEdit::keyPressEvent(e);
}

void CampoDataEsame::focusOutEvent(QFocusEvent* e) {
    if (m_bDigitando) {
        Conferma();
    }
    QDateEdit::focusOutEvent(e);
}

// The arrows never step to today or a day already past: the box stays.
void CampoDataEsame::stepBy(int nPassi) {
    if (date() != minimumDate() && date().addDays(nPassi) <= QDate::currentDate()) {
        return;
    }
    QDateEdit::stepBy(nPassi);
}

void CampoDataEsame::Conferma() {
    FineDigitazione();
    const QString sTesto = std::exchange(m_sDigitato, QString());
    if (sTesto.isEmpty()) {
        Annulla();
        return;
    }
    QString sMotivo;
    const std::optional<QDate> d = Interpreta(sTesto, QDate::currentDate(), sMotivo);
    if (!d) {
        Annulla();
        Piattaforma().MsgBox(this, sMotivo, eBottoni::OK, eIcona::Avviso,
                             QStringLiteral("Attenzione!"));
        return;
    }
    if (*d == date()) {
        Annulla(); // the same date: only the text to put back
    } else {
        setDate(*d);
    }
}

// The box shows again the date it has.
void CampoDataEsame::Annulla() {
    FineDigitazione();
    m_sDigitato.clear();
    lineEdit()->setText(date() == minimumDate() && !specialValueText().isEmpty()
                            ? specialValueText()
                            : textFromDateTime(dateTime()));
}

void CampoDataEsame::FineDigitazione() {
    if (m_bDigitando) {
        m_bDigitando = false;
        lineEdit()->setValidator(m_pValidatore);
    }
}

// The box reformats its text from its date whenever the text or the cursor
// changes: quietly, so that it shows what is typed.
void CampoDataEsame::MostraDigitato() {
    const QSignalBlocker blocco(lineEdit());
    lineEdit()->setText(m_sDigitato);
    lineEdit()->setCursorPosition(static_cast<int>(m_sDigitato.size()));
}
