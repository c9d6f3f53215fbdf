#pragma once
// What a screen reader finds in a window, checked control by control: every
// control that can be used has the role its kind calls for and a name (a
// drop-down, whose name on Linux is its value, is named by the caption it is
// the buddy of); a painted control that can be pressed offers the press
// action; the window itself is a frame or a dialog with a name.
#include <QAccessible>
#include <QStringList>
#include <QWidget>

// Empty when the window passes; otherwise one line a fault, naming the control.
QStringList DifettiAccessibilita(QWidget* pFinestra);
// The accessible text t of w ("" without an interface).
QString TestoAccessibile(QWidget* w, QAccessible::Text t = QAccessible::Name);
QAccessible::Role RuoloDi(QWidget* w);

// Every text of the window (labels and check boxes with a text, shown or
// not) against the background it is drawn on, by the WCAG 2.2 formula:
// empty when each reaches the ratio its size needs, else one line a text.
// Decoration named in sEscluse is left out.
QStringList DifettiContrasto(QWidget* pFinestra, const QStringList& sEscluse = {});

// Every control of the window the keyboard can reach, focused in turn: the
// focus mark around it differs from what was there before by at least 3:1,
// 1 and 2 pixels out from each side of the control that the window shows.
// Empty when each passes; else one line a control. The window is shown and
// made active.
QStringList DifettiFocus(QWidget* pFinestra);
