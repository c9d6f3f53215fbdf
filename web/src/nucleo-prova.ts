// The exam rehearsal's door to the core ("Prova d'esame"): the same module as
// nucleo.ts, through its raw handle. The core runs the exam; after each step
// the bytes it gives are stored whole, as for a training test.
import { bancaGrezza, grezzoNucleo, type Registra, type Scelte } from './nucleo';
import type { Banca } from './nucleo';

// The four rule fields as typed on the set-up screen.
export interface CampiRegola {
    esatta: string;
    errata: string;
    nonData: string;
    soglia: string;
}

export const REGOLA_PREDEFINITA: CampiRegola = { esatta: '1', errata: '0', nonData: '0', soglia: '' };

// What to store after a step of an exam; prove: the bytes to append to the
// bank's file of handed-in exams.
export interface RegistraProva extends Registra {
    prove?: Uint8Array;
}

export interface QuesitoProva {
    intestazione: string;
    posizione: number;
    totale: number;
    codice: number;
    argomento: string;
    testo: string;
    risposte: string[];
    scelta: number; // 0 = none, 1 = A
    risposteDate: string; // "Risposte date: X su N"
}

export interface RisultatoProva {
    righe: string[];
    tempoScaduto: boolean;
    superata: boolean | null;
    argomenti: { nome: string; esatte: number; errate: number; nonDate: number }[];
    quesiti: { posizione: number; codice: number; idGazzetta: number; testo: string; data: string; corretta: string; esatta: boolean }[];
    codiciDaRipetere: number[];
    scelte: { argomento: number; nonMischiare: boolean; registraErrate: boolean }; // the exam's
}

function copia(v: unknown): Uint8Array {
    return v instanceof Uint8Array ? v.slice() : new Uint8Array(0);
}

function copiaRegistra(r: any): RegistraProva {
    const out: RegistraProva = {};
    if (!r) return out;
    for (const campo of ['rec', 'log', 'sessione', 'prove'] as const) {
        if (r[campo] instanceof Uint8Array && r[campo].length > 0) out[campo] = copia(r[campo]);
    }
    if (r.fine) out.fine = true;
    return out;
}

const VUOTO = new Uint8Array(0);

// "hh:mm:ss" of a count of seconds.
export function testoTempo(secondi: number): string {
    return grezzoNucleo().testoTempo(secondi);
}

// Whether a kept or opened session is a running exam.
export function sessioneDiProva(sessione: Uint8Array | undefined): boolean {
    const n = grezzoNucleo();
    return !!sessione && sessione.length > 0 && typeof n.sessioneDiProva === 'function' && n.sessioneDiProva(sessione);
}

// The rule's fields checked as the exam's start checks them: errore names the
// wrong field, campo its index (0 to 3); "" and -1 when all are good.
export function leggiRegola(regola: CampiRegola): { errore: string; campo: number } {
    const n = grezzoNucleo();
    return typeof n.leggiRegola === 'function' ? n.leggiRegola(regola) : { errore: '', campo: -1 };
}

interface Avvio {
    errore: string;
    campo: number; // the rule field that is wrong, 0 to 3; -1 none
    prova: Prova | null;
    registra: RegistraProva;
}

function avvio(p: any, r: any): Avvio {
    const registra = copiaRegistra(r.registra);
    if (r.errore) {
        p.delete();
        return { errore: r.errore, campo: r.campo ?? -1, prova: null, registra };
    }
    return { errore: '', campo: -1, prova: new Prova(p), registra };
}

// A new exam from the set-up choices and the rule's fields.
export function nuovaProva(banca: Banca, scelte: Scelte, regola: CampiRegola, rec: Uint8Array | undefined, log: Uint8Array, memoria?: Uint8Array): Avvio {
    const p = new (grezzoNucleo().Prova)();
    return avvio(p, p.costruisci(bancaGrezza(banca), scelte, regola, rec ?? VUOTO, log, memoria ?? VUOTO));
}

// A running exam from its session bytes.
export function riprendiProva(banca: Banca, sessione: Uint8Array, rec: Uint8Array | undefined): Avvio {
    const p = new (grezzoNucleo().Prova)();
    return avvio(p, p.riprendi(bancaGrezza(banca), banca.nome, sessione, rec ?? VUOTO));
}

// A running exam; free it with libera().
export class Prova {
    readonly #p: any;

    constructor(p: any) {
        this.#p = p;
    }

    quesito(): QuesitoProva | null {
        const q = this.#p.quesito();
        return q ? { ...q, risposte: [...q.risposte] } : null;
    }
    vaiA(posizione: number): RegistraProva {
        return copiaRegistra(this.#p.vaiA(posizione).registra);
    }
    scegli(risposta: number): RegistraProva {
        return copiaRegistra(this.#p.scegli(risposta).registra);
    }
    cancella(): { cambiato: boolean; registra: RegistraProva } {
        const r = this.#p.cancella();
        return { cambiato: r.cambiato, registra: copiaRegistra(r.registra) };
    }
    riepilogo(): number[] {
        return [...this.#p.riepilogo()];
    }
    domandaConsegna(): string {
        return this.#p.domandaConsegna();
    }
    tempo(): { limite: boolean; residui: number; usati: number } {
        return this.#p.tempo();
    }
    passaSecondo(): { scaduto: boolean; registra: RegistraProva } {
        const r = this.#p.passaSecondo();
        return { scaduto: r.scaduto, registra: copiaRegistra(r.registra) };
    }
    // prove: the bank's file of handed-in exams as stored.
    consegna(tempoScaduto: boolean, prove: Uint8Array | undefined): { consegnata: boolean; registra: RegistraProva } {
        const r = this.#p.consegna(tempoScaduto, prove ?? VUOTO);
        return { consegnata: r.consegnata, registra: copiaRegistra(r.registra) };
    }
    risultato(): RisultatoProva | null {
        const r = this.#p.risultato();
        if (!r) return null;
        return {
            ...r,
            righe: [...r.righe],
            argomenti: [...r.argomenti],
            quesiti: [...r.quesiti],
            codiciDaRipetere: [...r.codiciDaRipetere],
        };
    }
    consegnata(): boolean {
        return this.#p.consegnata();
    }
    sessione(): Uint8Array {
        return copia(this.#p.sessione());
    }
    libera(): void {
        this.#p.delete();
    }
}
