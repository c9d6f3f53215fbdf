#pragma once
// Qt's own texts (standard buttons "Sì", "No", "Annulla", file dialogs) in
// Italian, and Italian dates and numbers in every standard dialog, like the
// rest of the programs.
class QFileDialog;

// Call once, after the application object exists; without the translations
// installed Qt's English texts stay, the dates and numbers are Italian all
// the same.
void InstallaTraduzioniItaliane();
// A file dialog of Qt's own shows its dates and sizes as the system's
// language writes them, whatever the program's: this one writes them in
// Italian ("13/12/26 20:45"). A dialog of the desktop keeps the desktop's.
void ItalianizzaDialogoFile(QFileDialog& dlg);
