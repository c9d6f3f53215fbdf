#include "IdentitaDesktop.h"

#include <QApplication>
#include <QIcon>

void ImpostaIdentitaDesktop(const QString& sVoceDesktop) {
    QGuiApplication::setDesktopFileName(sVoceDesktop);
    // Empty in a build tree, where no theme holds the icon: the default stays.
    const QIcon icona = QIcon::fromTheme(QStringLiteral("io.github.quivaro.QuivaroATA"));
    if (!icona.isNull()) {
        QApplication::setWindowIcon(icona);
    }
}
