// Placeholder until the statistics window lands.
#include "Finestre.h"

void MostraFrmStatistiche(QWidget*) {}
