#pragma once
// Checks that a control's text is whole on screen: drawn inside the control,
// the control inside the visible part of its window and clear of the control
// beside it. Shared by the trainer's and the wizard's table of fixed boxes.
#include <QString>
#include <QWidget>

struct RigaRiquadro {
    QString sNome; // window and control, for the failure message
    QWidget* pControllo;
    QString sTesto;             // the worst case put in; empty keeps the control's own
    double dPunti;              // the size the layout gives; 0 when it gives none
    QWidget* pVicino = nullptr; // the control the text must not reach
};

// True when the substitute families the set-up installs are present: then no
// text may shrink below the layout's size.
bool SostitutiInstallati();
// Puts the row's text in place (before the window processes its events).
void MettiTesto(const RigaRiquadro& r);
// Empty when the text is whole, else what is wrong.
QString DifettoRiquadro(const RigaRiquadro& r);
