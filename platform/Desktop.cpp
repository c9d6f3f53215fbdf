/*
 * Runs the shared desktop setup, and centres a window on a screen's available area, clamped so
 * that it never starts above or left of that area.
 */
#include "Desktop.h"

#include "Accessibilita.h"
#include "AdattaTesti.h"
#include "AnelloFocus.h"
#include "Caratteri.h"
#include "Tastiera.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

void PreparaDesktop() {
    InstallaSostitutiCaratteri();
    InstallaAdattamentoTesti();
    InstallaRegoleTastiera();
    InstallaAccessibilita();
    InstallaAnelloFocus();
}

void CentraSulloSchermo(QWidget* pFinestra, const QScreen* pSchermo) {
    // Without a screen, the window stays where it is.
    if (!pSchermo) {
        return;
    }
    const QRect area = pSchermo->availableGeometry();
    const QPoint centro = area.center() - pFinestra->rect().center();
    pFinestra->move(std::max(centro.x(), area.left()), std::max(centro.y(), area.top()));
}
