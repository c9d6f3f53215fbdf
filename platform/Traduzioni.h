#pragma once
// Qt's own texts (standard buttons "Sì", "No", "Annulla", file dialogs) in
// Italian, like the rest of the programs. Call once, after the application
// object exists; without the translations installed Qt's English stays.
void InstallaTraduzioniItaliane();
