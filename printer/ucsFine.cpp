#include "ucsFine.h"

#include "CStampario.h"
#include "ModGlobalStampario.h"

#include <QDir>
#include <QLabel>

ucsFine::ucsFine(QWidget* pGenitore) : ucsPagina(pGenitore) {
    Titolo(QStringLiteral("Operazione conclusa!"));
    Testo(QStringLiteral("Clicca su \"Fine\" per uscire dal programma."), 780, 1170, 6600, 420);
    lbDocumento = Testo(QString(), 780, 1770, 6600, 1800);
    lbDocumento->setFont(QFont(QStringLiteral("Arial"), 10));
    lbDocumento->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbDocumento->hide();
}

void ucsFine::Enter() {
    QStringList nonAperti;
    if (ModGlobalStampario::oStampario) {
        for (const auto& doc : ModGlobalStampario::oStampario->DocumentiMostrati()) {
            if (!doc.bAperto) {
                nonAperti.append(QDir::toNativeSeparators(doc.sPercorso));
            }
        }
    }
    if (!nonAperti.isEmpty()) {
        lbDocumento->setText(QStringLiteral("Nessun programma ha potuto aprire il documento, "
                                            "che è stato salvato in:\n") +
                             nonAperti.join(QLatin1Char('\n')));
        lbDocumento->show();
    } else {
        lbDocumento->hide();
    }
    window()->activateWindow();
}
