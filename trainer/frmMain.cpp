// Placeholder until the quiz window lands.
#include "Finestre.h"

void MostraFrmMain() {}
