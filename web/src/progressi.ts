// What a bank's progress is made of in the browser, kept through archivio.ts:
// the core says what to store after each step, this module stores it whole.
import * as archivio from './archivio';
import type { Registra } from './nucleo';

export interface Progressi {
    rec?: Uint8Array;
    log: Uint8Array;
    sospeso?: Uint8Array;
    memoria?: Uint8Array;
    adattamento?: Uint8Array;
}

export async function leggiProgressi(banca: string): Promise<Progressi> {
    const [rec, log, sospeso, memoria, adattamento] = await Promise.all([
        archivio.leggiByte(banca, 'rec'),
        archivio.leggiLog(banca),
        archivio.leggiByte(banca, 'sospeso'),
        archivio.leggiByte(banca, 'memoria'),
        archivio.leggiByte(banca, 'adattamento'),
    ]);
    return { rec, log, sospeso, memoria, adattamento };
}

// One step of a test, stored as one write: statistics, log line and the
// interrupted test move together or not at all.
export function modificaDi(banca: string, r: Registra): archivio.Modifica {
    const imposta: archivio.Modifica['imposta'] = {};
    if (r.rec) imposta.rec = r.rec;
    if (r.sessione) imposta.sospeso = r.sessione;
    if (r.fine) imposta.sospeso = null;
    return { banca, imposta, aggiungiLog: r.log };
}

export function registra(banca: string, r: Registra): Promise<void> {
    return archivio.scrivi(modificaDi(banca, r));
}

// The desktop's names of a bank's two progress files.
export function nomeStatistiche(banca: string): string {
    return banca + '.rec';
}
export function nomeLog(banca: string): string {
    return banca.replace(/\.[^.]*$/, '') + '.log';
}
