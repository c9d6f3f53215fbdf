// The worker that works out the candidate's memory, so that fitting the
// parameters to a long log never holds up the page. One request at a time, in
// the order they come; the share done goes back as the fit proceeds.
/// <reference lib="webworker" />
import { caricaNucleo, memoriaCandidato, type DatiMemoria } from './nucleo';

const io = self as unknown as DedicatedWorkerGlobalScope;

io.onmessage = async (e: MessageEvent<{ id: number; dati: DatiMemoria }>) => {
    const { id, dati } = e.data;
    try {
        await caricaNucleo();
        const esito = memoriaCandidato(dati, (quota) => io.postMessage({ id, quota }));
        io.postMessage({ id, esito });
    } catch (err) {
        io.postMessage({ id, errore: String(err) });
    }
};
