#include "Desktop.h"

#include "Accessibilita.h"
#include "AdattaTesti.h"
#include "Caratteri.h"
#include "Tastiera.h"

void PreparaDesktop() {
    InstallaSostitutiCaratteri();
    InstallaAdattamentoTesti();
    InstallaRegoleTastiera();
    InstallaAccessibilita();
}
