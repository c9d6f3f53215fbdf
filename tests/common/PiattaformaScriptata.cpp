/*
 * Records every call the program makes to the desktop, and answers each one from queues and flags
 * the test sets beforehand. The constructor installs the object through ImpostaPiattaforma and the
 * destructor clears it, so the object must outlive every call the code under test makes.
 */
#include "PiattaformaScriptata.h"

PiattaformaScriptata::PiattaformaScriptata() {
    ImpostaPiattaforma(this);
}

PiattaformaScriptata::~PiattaformaScriptata() {
    ImpostaPiattaforma(nullptr);
}

eRisposta PiattaformaScriptata::MsgBox(QWidget*, const QString& sTesto, eBottoni eBot, eIcona eIco,
                                       const QString& sTitolo, eRisposta ePredefinito) {
    messaggi.append({sTesto, eBot, eIco, sTitolo, ePredefinito});
    if (alMessaggio) {
        alMessaggio(messaggi.constLast());
    }
    // The message is stored and the hook run before the queue is read, so a hook can still enqueue
    // the answer for this very box.
    return risposte.isEmpty() ? ePredefinito : risposte.dequeue();
}

QString PiattaformaScriptata::FileDaAprire(QWidget*, const RichiestaFile& richiesta) {
    dialoghi.append(richiesta);
    return file.isEmpty() ? QString() : file.dequeue();
}

QString PiattaformaScriptata::FileDaSalvare(QWidget*, const RichiestaFile& richiesta) {
    dialoghi.append(richiesta);
    // Only the save dialog passes the queued path through ConEstensione with the request's
    // extension; the open dialog returns it as queued.
    return file.isEmpty() ? QString() : ConEstensione(file.dequeue(), richiesta.sEstensione);
}

bool PiattaformaScriptata::AvviaProgramma(const QString& sEseguibile,
                                          const QStringList& argomenti) {
    programmiAvviati.append(QStringList{sEseguibile} + argomenti);
    return bAvvioRiesce;
}

bool PiattaformaScriptata::ApriDocumento(const QString& sPercorso) {
    documentiAperti.append(sPercorso);
    return bAperturaRiesce;
}

bool PiattaformaScriptata::ApriCartella(const QString& sCartella) {
    cartelleAperte.append(sCartella);
    // The single flag bAperturaRiesce decides both this and ApriDocumento, and the request is
    // recorded even when it is set to fail.
    return bAperturaRiesce;
}

QStringList PiattaformaScriptata::Testi() const {
    QStringList testi;
    for (const MessaggioVisto& m : messaggi) {
        testi.append(m.sTesto);
    }
    return testi;
}
