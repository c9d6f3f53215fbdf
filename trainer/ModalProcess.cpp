#include "ModalProcess.h"

#include "frmModal.h"

#include <QApplication>

void EseguiProcessoModale(IModalProcess& oProcess) {
    frmModal oFinestra(oProcess, QApplication::activeWindow());
    oFinestra.exec();
}
