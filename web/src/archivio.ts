// What the browser keeps of each bank, in one IndexedDB database. The contract
// is the desktop's atomic write: a change is whole or absent. Every change
// given to `scrivi` is one transaction, so a page closed or killed in the
// middle of it leaves the state before it, and a reader never sees half of one.

const NOME = 'quivaro-ata';
const VERSIONE = 1;
const DATI = 'dati'; // key [banca, voce] -> bytes or text
const LOG = 'log'; // auto-numbered pieces of every bank's activity log, by "banca"

// One item of a bank, each the bytes of the desktop's file of the same job:
// the bank when the user added it, the statistics (.rec), the running test
// (.test), the fitted memory parameters (.memoria, .adattamento), the exam
// rehearsals handed in (.prove); and the set-up choices as text.
export type Voce = 'banca' | 'rec' | 'sospeso' | 'memoria' | 'adattamento' | 'prove' | 'impostazioni';
// Settings that belong to no bank (the competition chosen last) live under this name.
export const GENERALE = '';

export type Valore = Uint8Array | string;

export interface Modifica {
    banca: string;
    // A value replaces the item; null deletes it.
    imposta?: Partial<Record<Voce, Valore | null>>;
    // Bytes appended to the bank's log (whole lines with their CR LF).
    aggiungiLog?: Uint8Array;
    // The whole log replaced by these bytes (an import).
    sostituisciLog?: Uint8Array;
}

let aperto: Promise<IDBDatabase> | undefined;

function apri(): Promise<IDBDatabase> {
    aperto ??= new Promise((risolvi, rifiuta) => {
        const richiesta = indexedDB.open(NOME, VERSIONE);
        richiesta.onupgradeneeded = () => {
            const db = richiesta.result;
            if (!db.objectStoreNames.contains(DATI)) db.createObjectStore(DATI);
            if (!db.objectStoreNames.contains(LOG)) {
                db.createObjectStore(LOG, { autoIncrement: true }).createIndex('banca', 'banca');
            }
        };
        richiesta.onsuccess = () => risolvi(richiesta.result);
        richiesta.onerror = () => rifiuta(richiesta.error);
        richiesta.onblocked = () => rifiuta(new Error('archivio bloccato da un\'altra scheda'));
    });
    return aperto;
}

function esito<T>(richiesta: IDBRequest<T>): Promise<T> {
    return new Promise((risolvi, rifiuta) => {
        richiesta.onsuccess = () => risolvi(richiesta.result);
        richiesta.onerror = () => rifiuta(richiesta.error);
    });
}

function concluso(t: IDBTransaction): Promise<void> {
    return new Promise((risolvi, rifiuta) => {
        t.oncomplete = () => risolvi();
        t.onerror = () => rifiuta(t.error);
        t.onabort = () => rifiuta(t.error ?? new Error('scrittura annullata'));
    });
}

// Applies all the changes, of one bank or several, or none of them.
export async function scrivi(...modifiche: Modifica[]): Promise<void> {
    const db = await apri();
    const t = db.transaction([DATI, LOG], 'readwrite', { durability: 'strict' });
    const fatto = concluso(t);
    const dati = t.objectStore(DATI);
    const log = t.objectStore(LOG);
    for (const m of modifiche) {
        for (const [voce, valore] of Object.entries(m.imposta ?? {})) {
            if (valore === null || valore === undefined) dati.delete([m.banca, voce]);
            else dati.put(valore, [m.banca, voce]);
        }
        if (m.sostituisciLog) {
            const chiavi = await esito(log.index('banca').getAllKeys(IDBKeyRange.only(m.banca)));
            for (const k of chiavi) log.delete(k);
            if (m.sostituisciLog.length > 0) log.add({ banca: m.banca, righe: m.sostituisciLog });
        }
        if (m.aggiungiLog && m.aggiungiLog.length > 0) log.add({ banca: m.banca, righe: m.aggiungiLog });
    }
    await fatto;
}

export async function leggi(banca: string, voce: Voce): Promise<Valore | undefined> {
    const db = await apri();
    return esito(db.transaction(DATI).objectStore(DATI).get([banca, voce]));
}

export async function leggiTesto(banca: string, voce: Voce): Promise<string | undefined> {
    const v = await leggi(banca, voce);
    return typeof v === 'string' ? v : undefined;
}

export async function leggiByte(banca: string, voce: Voce): Promise<Uint8Array | undefined> {
    const v = await leggi(banca, voce);
    return v instanceof Uint8Array ? v : undefined;
}

// The bank's activity log, the bytes of the desktop's .log file.
export async function leggiLog(banca: string): Promise<Uint8Array> {
    const db = await apri();
    const pezzi = (await esito(db.transaction(LOG).objectStore(LOG).index('banca').getAll(IDBKeyRange.only(banca)))) as {
        righe: Uint8Array;
    }[];
    const tutto = new Uint8Array(pezzi.reduce((n, p) => n + p.righe.length, 0));
    let da = 0;
    for (const p of pezzi) {
        tutto.set(p.righe, da);
        da += p.righe.length;
    }
    return tutto;
}

// The names of the banks the user added, in name order.
export async function bancheAggiunte(): Promise<string[]> {
    const db = await apri();
    const chiavi = await esito(db.transaction(DATI).objectStore(DATI).getAllKeys());
    return (chiavi as [string, string][]).filter(([, voce]) => voce === 'banca').map(([banca]) => banca);
}
