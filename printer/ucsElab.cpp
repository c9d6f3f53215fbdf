/*
 * Runs the document build as page 6 of the wizard. Enter locks every walk button and starts a
 * short single-shot timer, whose timeout calls RunBuild. RunBuild borrows the shared CStampario,
 * wires its progress signals to the bar, copies the chosen options into it and builds. Any failure
 * becomes one message box. Either way, only the exit button is then enabled, the page drops its
 * connections to the builder and the wizard moves on.
 */
#include "ucsElab.h"

#include "CStampario.h"
#include "ConversionePdf.h"
#include "ErroreModello.h"
#include "ModGlobalStampario.h"
#include "Piattaforma.h"
#include "ProgressSlider.h"
#include "Twips.h"

#include <QDir>

#include <new>

namespace {

const QString kTitolo = QStringLiteral("Attenzione!");

// There are two wordings: errNonSalvabile gets the short one, and any other number gets the
// "unexpected" one, which shows the number before the description.
void MessaggioErrore(QWidget* pGenitore, int nNumero, const QString& sDescrizione) {
    QString sTesto;
    if (nNumero == Word::errNonSalvabile) {
        sTesto =
            QStringLiteral("Impossibile creare il documento: ") + sDescrizione + QLatin1Char('.');
    } else {
        sTesto = QStringLiteral("Errore inaspettato in fase di creazione del documento: ") +
                 QString::number(nNumero) + QStringLiteral(" - ") + sDescrizione;
    }
    Piattaforma().MsgBox(pGenitore, sTesto, eBottoni::OK, eIcona::Errore, kTitolo);
}

// Written, but no program could open it: the word processor to install, and
// where the document is meanwhile.
void MessaggioNonAperto(QWidget* pGenitore, const QString& sPercorso) {
    Piattaforma().MsgBox(
        pGenitore,
        QStringLiteral("Il documento è stato creato, ma non è stato possibile aprirlo: sul PC non "
                       "è presente un programma di videoscrittura.\r\n\r\nAccertarsi che sul PC "
                       "sia presente un'installazione funzionante di LibreOffice Writer "
                       "(pacchetto %1).\r\n\r\nIl documento è stato salvato in:\r\n%2")
            .arg(QLatin1String(kPacchettoWriter), QDir::toNativeSeparators(sPercorso)),
        eBottoni::OK, eIcona::Avviso, kTitolo);
}

} // namespace

ucsElab::ucsElab(QWidget* pGenitore) : ucsPagina(pGenitore) {
    Titolo(QStringLiteral("Creazione del documento in corso..."), QColor(255, 255, 192));
    slider = new ProgressSlider(this);
    slider->move(Twips(780, this), Twips(1290, this));
    // Enter only starts this timer and returns, so the event loop can show the page before Build,
    // which runs inside the timeout slot, takes over.
    timStarter.setSingleShot(true);
    timStarter.setInterval(100);
    connect(&timStarter, &QTimer::timeout, this, &ucsElab::RunBuild);
}

ucsElab::~ucsElab() {
    Rilascia();
}

void ucsElab::Enter() {
    ModGlobalStampario::EnableWalkButtons(false, false, false);
    timStarter.start();
}

void ucsElab::Rilascia() {
    if (m_oPrinter) {
        disconnect(m_oPrinter, nullptr, this, nullptr);
        disconnect(m_oPrinter, nullptr, slider, nullptr);
    }
    m_oPrinter = nullptr;
}

void ucsElab::RunBuild() {
    using namespace ModGlobalStampario;
    timStarter.stop();
    try {
        if (!oStampario) {
            // With no test loaded, the error goes through the same Word::Errore report as a build
            // failure.
            throw Word::Errore(91, QStringLiteral("Nessun test caricato."));
        }
        m_oPrinter = oStampario.get();
        connect(m_oPrinter, &CStampario::OnSetMax, slider, &ProgressSlider::SetBarUpper);
        connect(m_oPrinter, &CStampario::OnSetCurrent, slider, &ProgressSlider::SetBarValue);
        m_oPrinter->Formato = Formato;
        m_oPrinter->MostraArgomenti = MostraArgomenti;
        m_oPrinter->MostraCodici = MostraCodici;
        m_oPrinter->MostraDifficolta = MostraDifficolta;
        m_oPrinter->Build();
        // Only the first document left unopened gets a message; the final page lists every path
        // later.
        for (const Word::DocumentoMostrato& doc : m_oPrinter->DocumentiMostrati()) {
            if (!doc.bAperto) {
                MessaggioNonAperto(window(), doc.sPercorso);
                break;
            }
        }
    } catch (const Word::Errore& e) {
        MessaggioErrore(window(), e.Numero(), e.Descrizione());
    } catch (const ErroreIndice& e) {
        MessaggioErrore(window(), 9, QString::fromLocal8Bit(e.what()));
    } catch (const std::bad_alloc&) {
        MessaggioErrore(window(), 7, QStringLiteral("Memoria insufficiente"));
    } catch (const std::exception& e) {
        MessaggioErrore(window(), 5, QString::fromLocal8Bit(e.what()));
    }
    // This runs after success and failure alike, so the wizard always reaches the next page.
    // Rilascia drops the connections first, so later signals from the builder no longer reach this
    // page or its bar.
    EnableWalkButtons(false, false, true);
    Rilascia();
    WizardNext();
}
