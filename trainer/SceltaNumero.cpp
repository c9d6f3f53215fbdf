/*
 * Turns an editable QComboBox into a chooser of a question count. A validator lets the user type
 * only a whole number up to a maximum, or the beginning of an existing entry's text. An optional
 * first entry shows the plan's N + M and keeps their sum in item data under kRuoloPiano.
 * ImpostaVocePiano swaps that entry without losing the current choice, and NumeroScelto reads the
 * sum back for it or else parses the text. PreparaSceltaNumero must run first, since
 * ImpostaMassimoNumero and SelezionaNumero find the validator through the line edit it installs.
 */
#include "SceltaNumero.h"

#include "Conversioni.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>

namespace {

// VocePianoScelta recognises the plan's entry by this ending of the current text.
const QString kSuffissoPiano = QStringLiteral(" (piano di oggi)");
constexpr int kRuoloPiano = Qt::UserRole + 1; // N + M on the plan's entry

// Digits from 1 to the maximum, or the beginning of an entry's text.
class ValidatoreNumero final : public QValidator {
public:
    explicit ValidatoreNumero(QComboBox* cb) : QValidator(cb), m_cb(cb) {}
    // Used until ImpostaMassimoNumero sets the number of questions available.
    std::int32_t nMassimo = 99999;

    State validate(QString& sTesto, int&) const override {
        if (sTesto.isEmpty()) {
            // Empty counts as intermediate so the user can clear the box and start typing again.
            return Intermediate;
        }
        // Digits are a number, never the beginning of an entry: "5" is five.
        if (std::all_of(sTesto.cbegin(), sTesto.cend(), [](QChar c) { return c.isDigit(); })) {
            bool bNumero = false;
            const qlonglong n = sTesto.toLongLong(&bNumero);
            // With nMassimo 120, "121" is Invalid and the keystroke is refused. A string too long
            // for toLongLong also fails here. "0" is only Intermediate, so it can be typed but not
            // accepted.
            if (!bNumero || n > nMassimo) {
                return Invalid;
            }
            return n >= 1 ? Acceptable : Intermediate;
        }
        State stato = Invalid;
        // An exact entry text is accepted at once. A case-insensitive prefix, such as "tu" of
        // "Tutti", stays Intermediate while typing goes on, and anything else is Invalid.
        for (int i = 0; i < m_cb->count(); ++i) {
            if (m_cb->itemText(i) == sTesto) {
                return Acceptable;
            }
            if (m_cb->itemText(i).startsWith(sTesto, Qt::CaseInsensitive)) {
                stato = Intermediate;
            }
        }
        return stato;
    }

    // Left half-typed: the entry chosen before.
    void fixup(QString& sTesto) const override {
        // Runs when editing ends on a text that is not Acceptable, putting back the current
        // entry's text, or an empty text when no entry is current.
        sTesto = m_cb->currentIndex() >= 0 ? m_cb->itemText(m_cb->currentIndex()) : QString();
    }

private:
    QComboBox* m_cb;
};

ValidatoreNumero* Validatore(const QComboBox* cb) {
    // Returns null when the box has no line edit or its validator is of another type. The
    // const_cast is needed because validator() returns a const pointer.
    return cb->lineEdit() ? const_cast<ValidatoreNumero*>(
                                dynamic_cast<const ValidatoreNumero*>(cb->lineEdit()->validator()))
                          : nullptr;
}

int IndicePiano(const QComboBox* cb) {
    // The plan's entry can only sit at index 0 and is told apart by having data under kRuoloPiano.
    return cb->count() > 0 && cb->itemData(0, kRuoloPiano).isValid() ? 0 : -1;
}

} // namespace

void PreparaSceltaNumero(QComboBox* cb) {
    cb->setEditable(true);
    cb->setInsertPolicy(QComboBox::NoInsert);
    cb->setCompleter(nullptr);
    cb->lineEdit()->setValidator(new ValidatoreNumero(cb));
}

void ImpostaMassimoNumero(QComboBox* cb, std::int32_t nMassimo) {
    if (ValidatoreNumero* v = Validatore(cb)) {
        v->nMassimo = std::max(1, nMassimo);
    }
}

void ImpostaVocePiano(QComboBox* cb, std::optional<std::pair<std::int32_t, std::int32_t>> piano,
                      bool bScegli) {
    // Read before the old entry is removed, because removing item 0 changes the current text and
    // index.
    const bool bScelta = bScegli || VocePianoScelta(cb);
    const QString sPrima = cb->currentText();
    // Signals are blocked so the removal and insertion do not fire currentIndexChanged at
    // listeners while the list is half rebuilt.
    const QSignalBlocker blocco(cb);
    if (IndicePiano(cb) == 0) {
        cb->removeItem(0);
    }
    if (piano) {
        cb->insertItem(0, QString::number(piano->first) + QStringLiteral(" + ") +
                              QString::number(piano->second) + kSuffissoPiano);
        // For "20 + 10 (piano di oggi)" the data is 30, which NumeroScelto returns.
        cb->setItemData(0, piano->first + piano->second, kRuoloPiano);
    }
    // Whatever was chosen stays chosen, a number typed included.
    if (bScelta) {
        // When no plan is given, this selects whatever entry is now first.
        cb->setCurrentIndex(0);
    } else if (const int i = cb->findText(sPrima); i >= 0) {
        cb->setCurrentIndex(i);
    } else {
        // A typed number that matches no entry is shown again as edit text.
        cb->setEditText(sPrima);
    }
}

bool VocePianoScelta(const QComboBox* cb) {
    return cb->currentText().endsWith(kSuffissoPiano);
}

std::int32_t NumeroScelto(const QComboBox* cb) {
    if (const int i = IndicePiano(cb); i >= 0 && cb->currentText() == cb->itemText(i)) {
        return cb->itemData(i, kRuoloPiano).toInt();
    }
    // "Tutti", an empty text or any non-numeric text gives 0 through value_or.
    return LeggiLong(cb->currentText().trimmed()).value_or(0);
}

bool SelezionaNumero(QComboBox* cb, const QString& sTesto) {
    if (const int i = cb->findText(sTesto); i >= 0) {
        cb->setCurrentIndex(i);
        return true;
    }
    if (!cb->isEditable()) {
        return false;
    }
    QString s = sTesto;
    int nPos = 0;
    // The text is checked on a copy. A prefix or "0" is rejected, and when the box has no
    // validator of this type any text is shown.
    if (Validatore(cb) && Validatore(cb)->validate(s, nPos) != QValidator::Acceptable) {
        return false;
    }
    cb->setEditText(sTesto);
    return true;
}
