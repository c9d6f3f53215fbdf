#include "frmModal.h"

#include "Desktop.h"
#include "Twips.h"
#include "cMousePointer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace {

// The runner whose work runs now (runners do not nest).
frmModal* pInCorso = nullptr;

} // namespace

QString TestoProcessoModale(const QString& sTesto) {
    if (!pInCorso) {
        return {};
    }
    const QString sPrima = pInCorso->lbText->text();
    pInCorso->lbText->setText(sTesto);
    pInCorso->lbText->repaint();
    return sPrima;
}

frmModal::frmModal(IModalProcess& oProcess, QWidget* pGenitore)
    : QDialog(pGenitore, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::MSWindowsFixedSizeDialogHint),
      Process(oProcess) {
    setModal(true);
    setFixedSize(Twips(7110, this), Twips(450, this));

    lbText = new QLabel(this);
    lbText->setFont(Carattere(QStringLiteral("Arial"), 11.25, true));
    lbText->installEventFilter(this);
    PosizionaTwips(lbText, 90, 90, 5565, 255);
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    PosizionaTwips(cmdAnnulla, 5790, 30, 1305, 405);
    cmdAnnulla->setAutoDefault(false);
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] {
        try {
            Process.Abort();
        } catch (...) {
            // the work decides itself whether and how it stops
        }
    });

    CentraSulloSchermo(this, screen());

    MostraTesti();
    if (!Process.AbortAllowed()) {
        oPuntatore = std::make_unique<cMousePointer>();
        oPuntatore->SetWait();
    }
}

frmModal::~frmModal() = default;

void frmModal::MostraTesti() {
    const QString sCaption = Process.WindowCaption();
    setWindowTitle(sCaption.isEmpty() ? QStringLiteral("Attendere prego.") : sCaption);
    const QString sTesto = Process.WindowText();
    lbText->setText(sTesto.isEmpty() ? QStringLiteral("Elaborazione in corso...") : sTesto);
    QApplication::processEvents();
}

bool frmModal::event(QEvent* pEvento) {
    if (pEvento->type() == QEvent::WindowActivate && bPrimaAttivazione) {
        QTimer::singleShot(0, this, &frmModal::PrimaAttivazione);
    }
    return QDialog::event(pEvento);
}

void frmModal::showEvent(QShowEvent* pEvento) {
    QDialog::showEvent(pEvento);
    // Some desktops never activate a tool window: showing it is enough.
    QTimer::singleShot(0, this, &frmModal::PrimaAttivazione);
}

void frmModal::PrimaAttivazione() {
    if (!bPrimaAttivazione) {
        return;
    }
    bPrimaAttivazione = false;
    const bool bAnnullabile = Process.AbortAllowed();
    cmdAnnulla->setVisible(bAnnullabile);
    cmdAnnulla->setEnabled(bAnnullabile);
    AttendiDisegno();
    frmModal* const pPrima = pInCorso;
    pInCorso = this;
    try {
        Process.Execute();
    } catch (...) {
        // the work reports its own failures; the window closes all the same
    }
    pInCorso = pPrima;
    bFinito = true;
    oPuntatore.reset();
    done(QDialog::Accepted);
}

void frmModal::AttendiDisegno() {
    // Under a window manager the window is mapped and exposed some time after
    // it is shown; work started before that keeps it blank until the end, as
    // nothing paints while the work runs. A window never exposed (an
    // iconified program) does not hold the work back for long.
    constexpr qint64 kAttesaMassimaMs = 3000;
    QElapsedTimer attesa;
    attesa.start();
    for (;;) {
        QApplication::processEvents();
        const bool bEsposta = windowHandle() && windowHandle()->isExposed();
        if ((bEsposta && bTestoDisegnato) || attesa.elapsed() > kAttesaMassimaMs) {
            break;
        }
        if (bEsposta) {
            lbText->update();
        }
        QThread::msleep(5);
    }
}

bool frmModal::eventFilter(QObject* pOggetto, QEvent* pEvento) {
    if (pOggetto == lbText && pEvento->type() == QEvent::Paint && !lbText->text().isEmpty()) {
        bTestoDisegnato = true;
    }
    return QDialog::eventFilter(pOggetto, pEvento);
}

void frmModal::closeEvent(QCloseEvent* pEvento) {
    // Only the end of the work closes the window.
    if (bFinito) {
        QDialog::closeEvent(pEvento);
    } else {
        pEvento->ignore();
    }
}

void frmModal::reject() {
    if (bFinito) {
        QDialog::reject();
    }
}
