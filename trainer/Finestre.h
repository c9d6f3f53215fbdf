#pragma once
// How the trainer's windows open one another.
class QWidget;

// Shows a freshly loaded set-up screen (not modal).
void MostraFrmStart();
// Shows the quiz window on the test in the shared state (not modal).
void MostraFrmMain();
// Shows the statistics window modal over pGenitore and releases it on close.
void MostraFrmStatistiche(QWidget* pGenitore);
// Shows the window "Andamento" modal over pGenitore for the bank in use.
void MostraFrmAndamento(QWidget* pGenitore);
