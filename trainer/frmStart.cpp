// Placeholder until the set-up screen lands.
#include "Finestre.h"

void MostraFrmStart() {}
