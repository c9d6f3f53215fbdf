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
    prove?: Uint8Array;
}

export async function leggiProgressi(banca: string): Promise<Progressi> {
    const [rec, log, sospeso, memoria, adattamento, prove] = await Promise.all([
        archivio.leggiByte(banca, 'rec'),
        archivio.leggiLog(banca),
        archivio.leggiByte(banca, 'sospeso'),
        archivio.leggiByte(banca, 'memoria'),
        archivio.leggiByte(banca, 'adattamento'),
        archivio.leggiByte(banca, 'prove'),
    ]);
    return { rec, log, sospeso, memoria, adattamento, prove };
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

// The desktop's names of a bank's progress files.
export function nomeStatistiche(banca: string): string {
    return banca + '.rec';
}
export function nomeLog(banca: string): string {
    return banca.replace(/\.[^.]*$/, '') + '.log';
}
export function nomeProve(banca: string): string {
    return banca + '.prove';
}
export function nomeParametri(banca: string): string {
    return banca + '.memoria';
}
export function nomeAdattamento(banca: string): string {
    return banca + '.adattamento';
}

// "Esporta i progressi": the statistics and the log, and the exam
// rehearsals and the memory parameters when there are any, each under the
// desktop's name, as the desktop writes them.
export function fileDaEsportare(banca: string, p: Progressi, recNuovo: () => Uint8Array): { nome: string; dati: Uint8Array; tipo: string }[] {
    const file = [
        { nome: nomeStatistiche(banca), dati: p.rec ?? recNuovo(), tipo: 'application/octet-stream' },
        { nome: nomeLog(banca), dati: p.log, tipo: 'text/plain' },
    ];
    if (p.prove) file.push({ nome: nomeProve(banca), dati: p.prove, tipo: 'text/csv' });
    if (p.memoria) file.push({ nome: nomeParametri(banca), dati: p.memoria, tipo: 'text/plain' });
    if (p.adattamento) file.push({ nome: nomeAdattamento(banca), dati: p.adattamento, tipo: 'text/plain' });
    return file;
}
