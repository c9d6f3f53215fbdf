/*
 * Lets the user pick a competition from colConcorsi at the start of a run. The constructor builds
 * a fixed-size dialog, reads the remembered code and fills the list, preselecting that code or
 * else the first row. OK or a double-click passes the selected row's code text to
 * SelezionaConcorso, which finds the matching competition, stores the choice and the bank file and
 * title in globals, opens frmStart and closes. "Esci" only closes.
 */
#include "frmSelConcorso.h"

#include "Accessibilita.h"
#include "Desktop.h"
#include "Finestre.h"
#include "Impostazioni.h"
#include "ModGlobal.h"
#include "Twips.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

using namespace ModGlobal;

frmSelConcorso::frmSelConcorso(QWidget* pGenitore)
    : QDialog(pGenitore, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    // Nothing keeps a pointer to the dialog, so it frees itself once closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Selezione del concorso"));
    setFont(Carattere(QStringLiteral("MS Sans Serif"), 8.25));
    setFixedSize(Twips(7425, this), Twips(4005, this));

    fraLista = new QGroupBox(this);
    PosizionaTwips(fraLista, 120, 60, 7185, 3255);
    lvLista = new QTreeWidget(fraLista);
    PosizionaTwips(lvLista, 120, 240, 6945, 2895);
    lvLista->setRootIsDecorated(false);
    lvLista->setSelectionMode(QAbstractItemView::SingleSelection);
    lvLista->setHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione")});
    lvLista->header()->setSectionsMovable(false);
    lvLista->setColumnWidth(0, Twips(1200, this));
    NomeAccessibile(lvLista, QStringLiteral("Concorsi"));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    PosizionaTwips(cmdOK, 4680, 3480, 1215, 375);
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    cmdAnnulla = new QPushButton(QStringLiteral("Esci"), this);
    PosizionaTwips(cmdAnnulla, 6060, 3480, 1215, 375);
    cmdAnnulla->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, &frmSelConcorso::SceltaDallaLista);
    connect(lvLista, &QTreeWidget::itemDoubleClicked, this, &frmSelConcorso::SceltaDallaLista);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmSelConcorso::close);

    // Read before the list is filled, since CaricaLista preselects it and SelezionaConcorso
    // compares against it to decide whether the remembered topic still applies.
    sCodiceRicordato = GetSetting(QStringLiteral("CodConcorso"));
    CaricaLista();

    CentraSulloSchermo(this, screen());
}

void frmSelConcorso::CaricaLista() {
    for (const cConcorso& c : colConcorsi) {
        const QString sCodice = QString::fromStdString(c.Codice);
        auto* pRiga = new QTreeWidgetItem(
            lvLista, {QLatin1Char(' ') + sCodice, QString::fromStdString(c.Descrizione)});
        if (sCodice == sCodiceRicordato) {
            lvLista->setCurrentItem(pRiga);
        }
    }
    // Nothing remembered yet: the first competition, so that Enter chooses at once.
    if (lvLista->selectedItems().isEmpty() && lvLista->topLevelItemCount() > 0) {
        lvLista->setCurrentItem(lvLista->topLevelItem(0));
    }
}

void frmSelConcorso::SceltaDallaLista() {
    const QList<QTreeWidgetItem*> scelte = lvLista->selectedItems();
    if (!scelte.isEmpty()) {
        SelezionaConcorso(scelte.constFirst()->text(0));
    }
}

void frmSelConcorso::SelezionaConcorso(const QString& sTesto) {
    // Cleared first, so an empty value after the loop means no competition matched.
    sFileConcorso.clear();
    for (const cConcorso& c : colConcorsi) {
        const QString sCodice = QString::fromStdString(c.Codice);
        if (sCodice.trimmed() != sTesto.trimmed()) {
            continue;
        }
        SaveSetting(QStringLiteral("CodConcorso"), sCodice);
        // Topic rows belong to a competition's bank, so picking a different one resets the
        // remembered topic row to 0, the "all topics" row.
        if (sCodice != sCodiceRicordato) {
            SaveSetting(QStringLiteral("Argomento"), QStringLiteral("0"));
        }
        sFileConcorso = QString::fromStdString(c.NomeFile);
        sTitoloConcorso = QStringLiteral("Seconda posizione economica ATA - ") +
                          QString::fromStdString(c.Descrizione);
        // The first competition with that code wins.
        break;
    }
    if (sFileConcorso.isEmpty()) {
        return;
    }
    // The set-up screen is shown before this dialog closes, so that the
    // program never finds itself without a window.
    MostraFrmStart();
    close();
}
