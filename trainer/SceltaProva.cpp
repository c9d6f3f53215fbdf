/*
 * Builds the set-up screen's mode combo and the four marking-rule fields, placing each control in
 * twips. Changing the mode shows or hides the rule fields and then emits ModalitaCambiata. Carica
 * and Salva move the mode and the four field texts to and from settings keyed for each
 * competition. LeggiRegola parses the fields into a RegolaPunteggio, stopping at the first bad
 * field with a message.
 */
#include "SceltaProva.h"

#include "Accessibilita.h"
#include "DataEsame.h"
#include "Impostazioni.h"
#include "Piattaforma.h"
#include "Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <utility>

namespace {

const QString kChiaveModalita = QStringLiteral("Modalita");
const QString kChiaveRegola = QStringLiteral("RegolaProva");

// A white caption at a twips position, with no size given.
QLabel* Didascalia(QWidget* pSchermata, const QString& sTesto, int nLeft, int nTop) {
    auto* l = new QLabel(sTesto, pSchermata);
    l->setFont(Carattere(QStringLiteral("MS Sans Serif"), 8.25));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    PosizionaTwips(l, nLeft, nTop);
    return l;
}

// A right-aligned field of at most 10 characters, sized 600 by 315 twips.
QLineEdit* Casella(QWidget* pSchermata, const char* sNome, int nLeft, int nTop) {
    auto* t = new QLineEdit(pSchermata);
    t->setObjectName(QString::fromLatin1(sNome));
    t->setAlignment(Qt::AlignRight);
    t->setMaxLength(10);
    PosizionaTwips(t, nLeft, nTop, 600, 315);
    return t;
}

} // namespace

cSceltaProva::cSceltaProva(QWidget* pSchermata) : QObject(pSchermata), m_pSchermata(pSchermata) {
    // Where the hidden lower-case option would be, under the two options.
    lbModalita = Didascalia(pSchermata, QStringLiteral("Modalità:"), 180, 4710);
    cbModalita = new QComboBox(pSchermata);
    cbModalita->setObjectName(QStringLiteral("cbModalita"));
    cbModalita->setFont(Carattere(QStringLiteral("Arial"), 9));
    cbModalita->addItems({QStringLiteral("Allenamento"), QStringLiteral("Prova d'esame")});
    PosizionaTwips(cbModalita, 2250, 4650, 1950, 345);
    EtichettaDi(lbModalita, cbModalita);

    // A row of its own under the time limit.
    lbEsatta = Didascalia(pSchermata, QStringLiteral("Esatta:"), 180, 5850);
    txtEsatta = Casella(pSchermata, "txtEsatta", 840, 5820);
    lbErrata = Didascalia(pSchermata, QStringLiteral("Errata:"), 1560, 5850);
    txtErrata = Casella(pSchermata, "txtErrata", 2220, 5820);
    lbNonData = Didascalia(pSchermata, QStringLiteral("Non data:"), 2940, 5850);
    txtNonData = Casella(pSchermata, "txtNonData", 3780, 5820);
    lbSoglia = Didascalia(pSchermata, QStringLiteral("Soglia:"), 4500, 5850);
    txtSoglia = Casella(pSchermata, "txtSoglia", 5100, 5820);
    EtichettaDi(lbEsatta, txtEsatta);
    EtichettaDi(lbErrata, txtErrata);
    EtichettaDi(lbNonData, txtNonData);
    EtichettaDi(lbSoglia, txtSoglia);
    DescrizioneAccessibile(txtSoglia, QStringLiteral("Punteggio minimo per superare la prova; "
                                                     "vuoto per nessuna soglia"));

    // The fields are updated before the signal, so listeners already see the right controls shown.
    connect(cbModalita, &QComboBox::currentIndexChanged, this, [this] {
        AggiornaControlli();
        emit ModalitaCambiata();
    });
    // Index 0 is current at start, so the rule fields begin hidden.
    AggiornaControlli();
}

bool cSceltaProva::InProva() const {
    // Index 1 is "Prova d'esame", as set by the order passed to addItems.
    return cbModalita->currentIndex() == 1;
}

void cSceltaProva::AggiornaControlli() {
    const bool bProva = InProva();
    for (QWidget* w : {static_cast<QWidget*>(lbEsatta), static_cast<QWidget*>(txtEsatta),
                       static_cast<QWidget*>(lbErrata), static_cast<QWidget*>(txtErrata),
                       static_cast<QWidget*>(lbNonData), static_cast<QWidget*>(txtNonData),
                       static_cast<QWidget*>(lbSoglia), static_cast<QWidget*>(txtSoglia)}) {
        w->setVisible(bProva);
    }
}

void cSceltaProva::Carica() {
    // Only the stored text "1" selects exam mode; an empty or any other value selects training.
    cbModalita->setCurrentIndex(
        GetSetting(ChiaveDelConcorso(kChiaveModalita)) == QLatin1String("1") ? 1 : 0);
    // "esatta|errata|non data|soglia", as typed.
    QStringList campi = GetSetting(ChiaveDelConcorso(kChiaveRegola)).split(QLatin1Char('|'));
    const QStringList predefiniti = {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                                     QString()};
    // With nothing stored, split yields one empty field rather than four, so the defaults 1, 0, 0
    // and an empty threshold are used. Any stored text with a different number of fields gets the
    // defaults too.
    if (campi.size() != predefiniti.size()) {
        campi = predefiniti;
    }
    QLineEdit* const caselle[] = {txtEsatta, txtErrata, txtNonData, txtSoglia};
    for (int i = 0; i < 4; ++i) {
        caselle[i]->setText(campi.at(i));
    }
    // setCurrentIndex emits nothing when the index is unchanged, so visibility is refreshed
    // explicitly.
    AggiornaControlli();
}

void cSceltaProva::Salva() const {
    SaveSetting(ChiaveDelConcorso(kChiaveModalita),
                InProva() ? QStringLiteral("1") : QStringLiteral("0"));
    QStringList campi;
    for (const QLineEdit* t : {txtEsatta, txtErrata, txtNonData, txtSoglia}) {
        // Bars are stripped from each field so a typed '|' cannot shift the fields when Carica
        // splits them again.
        campi << t->text().trimmed().remove(QLatin1Char('|'));
    }
    SaveSetting(ChiaveDelConcorso(kChiaveRegola), campi.join(QLatin1Char('|')));
}

std::optional<RegolaPunteggio> cSceltaProva::LeggiRegola() const {
    RegolaPunteggio regola;
    // Shows the message, then moves focus to the field and selects its text so the user can type
    // over it.
    const auto Errore = [this](QLineEdit* t, const QString& sCampo, const QString& sAggiunta) {
        Piattaforma().MsgBox(m_pSchermata,
                             QStringLiteral("Il valore di \"") + sCampo +
                                 QStringLiteral("\" non è valido: indicare un numero di punti "
                                                "con al più due decimali, ad esempio -0,25") +
                                 sAggiunta + QLatin1Char('.'),
                             eBottoni::OK, eIcona::Errore, QStringLiteral("Attenzione!"));
        t->setFocus();
        t->selectAll();
    };
    const std::pair<QLineEdit*, std::int32_t*> punti[] = {
        {txtEsatta, &regola.nEsatta}, {txtErrata, &regola.nErrata}, {txtNonData, &regola.nNonData}};
    // The three point fields are read in order, and each parsed value is written into the rule
    // through its pointer.
    for (const auto& [t, pValore] : punti) {
        const auto n = LeggiCentesimi(t->text().toStdString());
        if (!n) {
            Errore(t,
                   NomeDaDidascalia(t == txtEsatta   ? lbEsatta->text()
                                    : t == txtErrata ? lbErrata->text()
                                                     : lbNonData->text()),
                   QString());
            // The first bad field stops the reading, so later fields are not checked and no
            // partial rule is returned.
            return std::nullopt;
        }
        *pValore = *n;
    }
    // An empty threshold leaves nSoglia unset, meaning the rule has no pass mark.
    if (!txtSoglia->text().trimmed().isEmpty()) {
        const auto n = LeggiCentesimi(txtSoglia->text().toStdString());
        if (!n) {
            Errore(txtSoglia, NomeDaDidascalia(lbSoglia->text()),
                   QStringLiteral(", o lasciare vuoto per nessuna soglia"));
            return std::nullopt;
        }
        regola.nSoglia = *n;
    }
    return regola;
}
