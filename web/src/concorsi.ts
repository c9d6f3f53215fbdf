// The competitions the page offers: the edition's two, whose demonstration
// banks are served with the site, and every bank the user added. A bank added
// under a demonstration bank's name takes its place, as on the desktop.
import * as archivio from './archivio';
import * as nucleo from './nucleo';

export interface VoceConcorso {
    codice: string;
    descrizione: string;
    nomeFile: string;
    aggiunta: boolean; // the bank is the user's, kept in the browser
}

// The first screen's two reads, started with the page beside the core's loading.
let aggiunteIniziali: Promise<string[]> | undefined;
let ricordatoIniziale: Promise<string> | undefined;
export function precarica(): void {
    aggiunteIniziali = archivio.bancheAggiunte();
    ricordatoIniziale = leggiRicordato();
    aggiunteIniziali.catch(() => undefined);
    ricordatoIniziale.catch(() => undefined);
}

// The edition's competitions alone, known as soon as the core is: the first
// screen shows them while the browser's store is still opening.
export function concorsiEdizione(): VoceConcorso[] {
    return nucleo.concorsi().map((c) => ({ ...c, aggiunta: false }));
}

export async function elencoConcorsi(): Promise<VoceConcorso[]> {
    const aggiunte = await (aggiunteIniziali ?? archivio.bancheAggiunte());
    aggiunteIniziali = undefined;
    const edizione = concorsiEdizione().map((c) => ({ ...c, aggiunta: aggiunte.includes(c.nomeFile) }));
    const altre = aggiunte
        .filter((nome) => !edizione.some((c) => c.nomeFile === nome))
        .map((nome) => ({ codice: nome.replace(/\.[^.]*$/, ''), descrizione: nome, nomeFile: nome, aggiunta: true }));
    return [...edizione, ...altre];
}

export function titoloConcorso(v: VoceConcorso): string {
    return 'Seconda posizione economica ATA - ' + v.descrizione;
}

export async function datiBanca(v: VoceConcorso): Promise<Uint8Array> {
    if (v.aggiunta) {
        const dati = await archivio.leggiByte(v.nomeFile, 'banca');
        if (dati) return dati;
    }
    const risposta = await fetch('banche/' + encodeURIComponent(v.nomeFile));
    if (!risposta.ok) throw new Error(`banca ${v.nomeFile} non trovata (${risposta.status})`);
    return new Uint8Array(await risposta.arrayBuffer());
}

// Keeps a bank the core found sound; the caller has checked it.
export function conservaBanca(nome: string, dati: Uint8Array): Promise<void> {
    return archivio.scrivi({ banca: nome, imposta: { banca: dati } });
}

interface Generali {
    codConcorso?: string;
}

export function concorsoRicordato(): Promise<string> {
    const r = ricordatoIniziale ?? leggiRicordato();
    ricordatoIniziale = undefined;
    return r;
}

async function leggiRicordato(): Promise<string> {
    const t = await archivio.leggiTesto(archivio.GENERALE, 'impostazioni');
    try {
        return (JSON.parse(t ?? '{}') as Generali).codConcorso ?? '';
    } catch {
        return '';
    }
}

export function ricordaConcorso(nomeFile: string): Promise<void> {
    const g: Generali = { codConcorso: nomeFile };
    return archivio.scrivi({ banca: archivio.GENERALE, imposta: { impostazioni: JSON.stringify(g) } });
}
