// The one door to the core compiled to WebAssembly. Every rule of the trainer
// (banks, test building, scoring, statistics, log lines, sessions, the plan)
// is the core's; screens call these typed functions and never the raw module.
// Bytes leaving the core are copied here, so nothing outside holds a view of
// the module's memory, and every object the core allocates is freed here.
import CreaNucleo from 'quivaro-nucleo-grezzo';

export interface Concorso {
    codice: string;
    descrizione: string;
    nomeFile: string;
}

export interface Argomento {
    numero: number;
    nome: string;
    quesiti: number;
}

export interface Scelte {
    nomeBanca: string;
    argomento: number; // 0 = all topics
    ordine: number; // index of ordini()
    numero: number; // 0 = all
    numeroIniziale: number;
    nonMischiare: boolean;
    registraErrate: boolean;
    ore: number;
    minuti: number;
    giornoEsame: string; // "" or "AAAA-MM-GG"
}

// What is to be stored after a step of a test; an absent field, nothing.
export interface Registra {
    rec?: Uint8Array;
    log?: Uint8Array; // one line with its CR LF
    sessione?: Uint8Array; // the running test, kept as the interrupted one
    fine?: boolean; // the test is over: the interrupted one goes
}

export interface Quesito {
    intestazione: string;
    posizione: number;
    totale: number;
    codice: number;
    idGazzetta: number;
    argomento: string;
    testo: string;
    difficolta: string;
    risposte: string[];
    visualizzate: number;
    esatte: number;
    errate: number;
    errata: boolean;
    annullato: string;
}

export interface Esito {
    esatta: boolean;
    corretta: number;
    messaggio: string;
    registra: Registra;
}

export interface Risultato {
    esatte: number;
    totale: number;
    percento: number;
    messaggio: string;
}

let grezzo: any;

// Loads the module once; every other function needs it loaded.
export async function caricaNucleo(): Promise<void> {
    // A worker has no document: its own address is beside the page's files.
    const base = typeof document === 'undefined' ? self.location.href : document.baseURI;
    grezzo ??= await CreaNucleo({ locateFile: (nome: string) => new URL(nome, base).href });
}

function copia(v: unknown): Uint8Array {
    return v instanceof Uint8Array ? v.slice() : new Uint8Array(0);
}

function copiaRegistra(r: any): Registra {
    const out: Registra = {};
    if (!r) return out;
    for (const campo of ['rec', 'log', 'sessione'] as const) {
        if (r[campo] instanceof Uint8Array && r[campo].length > 0) out[campo] = copia(r[campo]);
    }
    if (r.fine) out.fine = true;
    return out;
}

// Optional functions of the core: absent in an older module, they answer "".
function facoltativa(nome: string, ...argomenti: unknown[]): any {
    return typeof grezzo[nome] === 'function' ? grezzo[nome](...argomenti) : undefined;
}

const VUOTO = new Uint8Array(0);

// The raw module and a bank's raw object, for the other doors to the core
// (nucleo-*.ts), which keep to this file's conventions.
export const grezzoNucleo = (): any => grezzo;
export const bancaGrezza = (b: Banca): any => b.grezza;

export const versione = (): string => grezzo.versione();
export const concorsi = (): Concorso[] => grezzo.concorsi();
export const ordini = (): string[] => grezzo.ordini();

// The problems that keep a bank from being added, one a line; none: it can be.
export function verificaBanca(dati: Uint8Array, nome: string): string[] {
    return [...grezzo.verificaBanca(dati, nome).problemi];
}

export function verificaLog(log: Uint8Array): { errore: string; righe: number; illeggibili: number; risposte: number } {
    return grezzo.verificaLog(log);
}

// The candidate's memory: the "Memoria" view's figures and, with `adatta`,
// the parameters fitted first when due (a long computation: call it from the
// worker, memoria-lavoro.ts). When `adattati`, `memoria` and `adattamento`
// are the two files to store, the desktop's bytes.
export interface DatiMemoria {
    banca: Uint8Array;
    log: Uint8Array;
    memoria: Uint8Array;
    adattamento: Uint8Array;
    oggi: string; // "" = today
    esame: string; // "" or "AAAA-MM-GG"
    adatta: boolean;
    figure: boolean; // false: the fit alone, without the view's figures
}
export interface RigaMemoria {
    nome: string;
    quesiti: number;
    maiVisti: number;
    ricordatiOggi: number;
    quotaMaiVisti: string; // "12,5" (percent, one decimal)
    quotaOggi: string;
    quotaEsame: string | null; // with an exam date after today
}
export interface FigureMemoria {
    argomenti: RigaMemoria[];
    esame: boolean;
    parametriAdattati: boolean;
    testoParametri: string;
    significatoParametri: string;
    perArgomento: string; // the chart in words: "Per argomento: ...".
    descrizione: string; // the same and the parameters' lines, as the desktop says them
    csv: Uint8Array; // the view's "Esporta CSV...", per topic
    csvQuesiti: Uint8Array; // per question, as `quivaro-bank memoria`
}
export interface EsitoMemoria {
    adattati: boolean;
    memoria?: Uint8Array;
    adattamento?: Uint8Array;
    figure?: FigureMemoria; // when asked for (DatiMemoria.figure)
}
export function memoriaCandidato(dati: DatiMemoria, avanzamento?: (quota: number) => void): EsitoMemoria {
    const r = grezzo.memoriaCandidato(dati, avanzamento ?? null);
    const esito: EsitoMemoria = { adattati: r.adattati };
    if (r.adattati) {
        esito.memoria = copia(r.memoria);
        esito.adattamento = copia(r.adattamento);
    }
    if (dati.figure) {
        esito.figure = {
            argomenti: [...r.argomenti],
            esame: r.esame,
            parametriAdattati: r.parametriAdattati,
            testoParametri: r.testoParametri,
            significatoParametri: r.significatoParametri,
            perArgomento: r.perArgomento,
            descrizione: r.descrizione,
            csv: copia(r.csv),
            csvQuesiti: copia(r.csvQuesiti),
        };
    }
    return esito;
}

// Checks of imported progress files by the core's readers: "" when sound,
// else what is wrong.
export const verificaParametri = (memoria: Uint8Array): string => grezzo.verificaParametri(memoria);
export const verificaAdattamento = (memoria: Uint8Array, adattamento: Uint8Array): string =>
    grezzo.verificaAdattamento(memoria, adattamento);
export const verificaProve = (prove: Uint8Array): string => grezzo.verificaProve(prove);

// The set-up screen's notice about a kept interrupted test; "" when none.
export function avvisoSospeso(sessione: Uint8Array | undefined): string {
    if (!sessione || sessione.length === 0) return '';
    return facoltativa('avvisoTestInterrotto', sessione) ?? '';
}

// Asked before another test takes the place of the kept interrupted one.
export function domandaSostituzione(sessione: Uint8Array | undefined): string {
    if (!sessione || sessione.length === 0) return '';
    return facoltativa('domandaSostituzione', sessione) ?? '';
}

export function domandaCasualita(scelte: Scelte): string {
    return facoltativa('domandaCasualita', scelte) ?? '';
}

// The time limit's two boxes read as the desktop reads them.
export function leggiTempo(ore: string, minuti: string): { errore: string; ore: number; minuti: number } {
    const r = facoltativa('leggiTempo', ore, minuti);
    if (r) return r;
    return { errore: '', ore: Number(ore) || 0, minuti: Number(minuti) || 0 };
}

// A loaded bank; free it with libera().
export class Banca {
    readonly #b: any;
    readonly nome: string;

    constructor(nome: string, dati: Uint8Array) {
        this.nome = nome;
        this.#b = new grezzo.Banca(dati);
    }

    get numeroQuesiti(): number {
        return this.#b.numeroQuesiti();
    }
    get numeroRisposte(): number {
        return this.#b.numeroRisposte();
    }
    argomenti(): Argomento[] {
        return this.#b.argomenti();
    }
    statisticheNuove(): Uint8Array {
        return copia(grezzo.statisticheNuove(this.#b));
    }
    verificaStatistiche(rec: Uint8Array): string {
        return grezzo.verificaStatistiche(this.#b, rec).errore;
    }
    pianoRipasso(argomento: number, log: Uint8Array, memoria: Uint8Array | undefined, giornoEsame: string): string {
        return grezzo.pianoRipasso(this.#b, argomento, log, memoria ?? VUOTO, giornoEsame, '');
    }

    // "Ripeti gli errori": a training test of the questions these codes name.
    ripetiErrori(scelte: Scelte, codici: number[], rec: Uint8Array | undefined) {
        const t = new grezzo.Test();
        const r = t.ripeti(this.#b, scelte, codici, rec ?? VUOTO);
        return Banca.#esito(t, r);
    }

    // The core's own bank object, for the other doors to the core.
    get grezza(): any {
        return this.#b;
    }

    // A new test from the set-up choices; `registra` holds what to store
    // (the log's settings line also when no test came of them).
    nuovoTest(scelte: Scelte, rec: Uint8Array | undefined, log: Uint8Array, memoria?: Uint8Array) {
        const t = new grezzo.Test();
        const r = t.costruisci(this.#b, scelte, rec ?? VUOTO, log, memoria ?? VUOTO);
        return Banca.#esito(t, r);
    }

    // The test of a session file (the kept interrupted one or a saved one).
    riprendiTest(sessione: Uint8Array, rec: Uint8Array | undefined) {
        const t = new grezzo.Test();
        const r = t.riprendi(this.#b, this.nome, sessione, rec ?? VUOTO);
        return Banca.#esito(t, r);
    }

    static #esito(t: any, r: any): { errore: string; test: Test | null; registra: Registra } {
        const registra = copiaRegistra(r.registra);
        if (r.errore) {
            t.delete();
            return { errore: r.errore, test: null, registra };
        }
        return { errore: '', test: new Test(t), registra };
    }

    libera(): void {
        this.#b.delete();
    }
}

// A running test; free it with libera().
export class Test {
    readonly #t: any;

    constructor(t: any) {
        this.#t = t;
    }

    quesito(): Quesito | null {
        const q = this.#t.quesito();
        return q ? { ...q, risposte: [...q.risposte] } : null;
    }
    punteggio(): string {
        return this.#t.punteggio();
    }
    rispondi(risposta: number): Esito {
        const r = this.#t.rispondi(risposta);
        return { esatta: r.esatta, corretta: r.corretta, messaggio: r.messaggio, registra: copiaRegistra(r.registra) };
    }
    rispondiDopo(): Registra {
        return copiaRegistra(this.#t.rispondiDopo().registra);
    }
    cambiaErrata(): Registra {
        return copiaRegistra(this.#t.cambiaErrata().registra);
    }
    rispostaCorretta(): string {
        return this.#t.rispostaCorretta();
    }
    finito(): boolean {
        return this.#t.finito();
    }
    risultato(): Risultato {
        return this.#t.risultato();
    }
    tempo(): { limite: boolean; secondi: number } {
        return this.#t.tempo();
    }
    testoTempo(secondi: number): string {
        return grezzo.testoTempo(secondi);
    }
    sessione(): Uint8Array {
        return copia(this.#t.sessione());
    }
    statistiche(): Uint8Array {
        return copia(this.#t.statistiche());
    }
    libera(): void {
        this.#t.delete();
    }
}

// A print: the test built as the desktop builds one for its print wizard,
// then laid out by the print view from what the core gives.
export interface RispostaStampa {
    lettera: string;
    testo: string;
}
export interface QuesitoStampa {
    numero: number;
    domanda: string; // numbered, for the layout in rows
    testo: string; // not numbered, for the layout in columns
    risposte: RispostaStampa[];
}
export interface ContenutoStampa {
    titolo: string;
    intestazioni: string[];
    quesiti: QuesitoStampa[];
    titoloGriglia: string;
    griglia: { numero: number; lettera: string }[][];
}

export class Stampa {
    readonly #s: any;

    private constructor(s: any) {
        this.#s = s;
    }

    static prepara(
        banca: Uint8Array,
        scelte: Scelte,
        rec: Uint8Array | undefined,
        log: Uint8Array,
        memoria?: Uint8Array,
    ): { errore: string; stampa: Stampa | null; registra: Registra } {
        const s = new grezzo.Stampa();
        const r = s.prepara(banca, scelte, rec ?? VUOTO, log, memoria ?? VUOTO);
        const registra = copiaRegistra(r.registra);
        if (r.errore) {
            s.delete();
            return { errore: r.errore, stampa: null, registra };
        }
        return { errore: '', stampa: new Stampa(s), registra };
    }

    get numeroQuesiti(): number {
        return this.#s.numeroQuesiti();
    }
    contenuto(mischia: boolean, argomenti: boolean, codici: boolean): ContenutoStampa {
        return this.#s.contenuto(mischia, argomenti, codici);
    }
    libera(): void {
        this.#s.delete();
    }
}
