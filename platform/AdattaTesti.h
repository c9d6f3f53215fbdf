#pragma once
// The safety net of the fixed boxes of the layouts: a text that does not fit
// its box with the font it got (a substitute family wider than the one the
// layout names, or no substitute at all) is drawn smaller, half a point at a
// time and never below 6 points, until it fits. With the layout's font it
// fits, nothing changes.
//
// A box is the control's own rectangle: labels, check boxes, buttons. A
// word-wrapped label counts its lines against its height. An auto-size label
// (marked by AutoDimensiona) grows with its text as far as the first control
// beside it on its right, or the visible edge of what holds it.
#include <QWidget>

// Sizes the label to its text and marks it auto-size for the net.
void AutoDimensiona(QWidget* pEtichetta);
// Marks a button that draws its text wrapped over several lines.
void SegnaTestoACapo(QWidget* pBottone);
// Leaves the control out of the net: its font follows rules of its own
// window (the question and answer texts of the quiz window), or it is
// decoration meant to run behind others, which is no neighbour to them.
void EscludiDaAdattamento(QWidget* pControllo);

// Whether the text of a label, check box or button fits its box with the
// font it has now. Other controls always fit.
bool TestoEntra(const QWidget* pControllo);
// The net over one control: back to the font the window gave it, then
// smaller until the text fits. Cheap when nothing changed since last time.
void AdattaTesto(QWidget* pControllo);
// The net over every control of a window.
void AdattaTestiFinestra(QWidget* pFinestra);
// Applies the net to every window of the program each time it is shown or
// about to repaint. Call once, after the application object exists.
void InstallaAdattamentoTesti();
