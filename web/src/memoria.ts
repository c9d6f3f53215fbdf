// The candidate's memory of a bank, worked out in a worker (memoria-lavoro.ts)
// from what the browser keeps. Fitted parameters are stored here, both files
// in one write, as the desktop keeps them beside the statistics.
import * as archivio from './archivio';
import type { EsitoMemoria } from './nucleo';

let lavoro: Worker | undefined;
let prossimo = 0;
const attese = new Map<
    number,
    { risolvi: (f: EsitoMemoria) => void; rifiuta: (e: Error) => void; avanzamento?: (quota: number) => void }
>();

function lavoratore(): Worker {
    if (lavoro) return lavoro;
    lavoro = new Worker(new URL('memoria.js', document.baseURI), { type: 'module', name: 'memoria' });
    lavoro.onmessage = (e: MessageEvent<{ id: number; quota?: number; esito?: EsitoMemoria; errore?: string }>) => {
        const a = attese.get(e.data.id);
        if (!a) return;
        if (e.data.quota !== undefined) {
            a.avanzamento?.(e.data.quota);
            return;
        }
        attese.delete(e.data.id);
        if (e.data.esito) a.risolvi(e.data.esito);
        else a.rifiuta(new Error(e.data.errore ?? 'errore nel calcolo della memoria'));
    };
    lavoro.onerror = (e) => {
        for (const a of attese.values()) a.rifiuta(new Error(e.message || 'errore nel calcolo della memoria'));
        attese.clear();
        lavoro?.terminate();
        lavoro = undefined;
    };
    return lavoro;
}

export interface Richiesta {
    nome: string; // the bank's file name
    banca: Uint8Array; // its bytes
    log?: Uint8Array; // the bank's log as already read; absent: read here
    oggi?: string; // "AAAA-MM-GG"; absent: today
    esame: string; // "" or "AAAA-MM-GG"
    // Fit the parameters first when due: the desktop does so when the view
    // is opened and when "Ripasso (memoria)" builds a test.
    adatta: boolean;
    figure: boolean; // false: only the fit, for a test of "Ripasso (memoria)"
    avanzamento?: (quota: number) => void;
}

// The figures of the bank's memory; fitted parameters are stored before they
// are returned.
export async function calcolaMemoria(r: Richiesta): Promise<EsitoMemoria> {
    const [log, memoria, adattamento] = await Promise.all([
        r.log ?? archivio.leggiLog(r.nome),
        archivio.leggiByte(r.nome, 'memoria'),
        archivio.leggiByte(r.nome, 'adattamento'),
    ]);
    const vuoto = new Uint8Array(0);
    const id = ++prossimo;
    const esito = await new Promise<EsitoMemoria>((risolvi, rifiuta) => {
        attese.set(id, { risolvi, rifiuta, avanzamento: r.avanzamento });
        lavoratore().postMessage({
            id,
            dati: {
                banca: r.banca,
                log,
                memoria: memoria ?? vuoto,
                adattamento: adattamento ?? vuoto,
                oggi: r.oggi ?? '',
                esame: r.esame,
                adatta: r.adatta,
                figure: r.figure,
            },
        });
    });
    if (esito.adattati && esito.memoria && esito.adattamento) {
        await archivio.scrivi({ banca: r.nome, imposta: { memoria: esito.memoria, adattamento: esito.adattamento } });
    }
    return esito;
}

// The exam date chosen on the set-up screen ("" for none).
export async function giornoEsameScelto(nome: string): Promise<string> {
    try {
        const s = JSON.parse((await archivio.leggiTesto(nome, 'impostazioni')) ?? '{}') as { giornoEsame?: unknown };
        return typeof s.giornoEsame === 'string' ? s.giornoEsame : '';
    } catch {
        return '';
    }
}

// The bytes of a bank by its file name: the user's, kept in the browser, or
// the demonstration bank served with the site.
export async function bancaPerNome(nome: string): Promise<Uint8Array> {
    const aggiunta = await archivio.leggiByte(nome, 'banca');
    if (aggiunta) return aggiunta;
    const risposta = await fetch('banche/' + encodeURIComponent(nome));
    if (!risposta.ok) throw new Error(`banca ${nome} non trovata (${risposta.status})`);
    return new Uint8Array(await risposta.arrayBuffer());
}
