// The statistics of a topic's questions (or of the whole bank): how often
// each was shown, answered right and wrong, and whether it is on the list of
// wrong answers, sorted by any column with a click on its header or
// Ctrl+1…Ctrl+7. The rows and their orders are the core's; only the rows in
// sight are in the page, so a bank of any size opens at once.
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import * as archivio from '../archivio';
import { useChiusuraConEsc } from '../chiusura';
import type { VoceConcorso } from '../concorsi';
import * as nucleo from '../nucleo';

const TUTTI = 'TUTTI GLI ARGOMENTI';
// The columns whose figures sit on the right.
const NUMERICHE = new Set([0, 3, 4, 5]);
// How a screen reader hears the figures, as on the desktop.
const PAROLE = ['', '', '', 'visualizzazioni ', 'esatte ', 'errate ', ''];

export interface Props {
    voce: VoceConcorso;
    banca: nucleo.Banca;
    argomento: number; // as chosen on the set-up screen
    onChiudi: () => void;
}

// The height of a row in pixels: two lines on a narrow screen, one otherwise.
function altezzaRiga(stretta: boolean): number {
    const rem = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
    return Math.round((stretta ? 4.75 : 2.5) * rem);
}

function useStretta(): boolean {
    const query = useMemo(() => matchMedia('(max-width: 44em)'), []);
    const [stretta, setStretta] = useState(query.matches);
    useEffect(() => {
        const cambia = () => setStretta(query.matches);
        query.addEventListener('change', cambia);
        return () => query.removeEventListener('change', cambia);
    }, [query]);
    return stretta;
}

interface Elenco {
    argomento: number;
    elenco: nucleo.ElencoStatistiche;
    dati: nucleo.DatiStatistiche;
}

export function Statistiche({ banca, argomento: argomentoIniziale, onChiudi }: Props) {
    const argomenti = useMemo(() => banca.argomenti(), [banca]);
    const intestazioni = useMemo(() => nucleo.intestazioniStatistiche(), []);
    const [argomento, setArgomento] = useState(argomenti.length >= 2 ? argomentoIniziale : 0);
    const [elenco, setElenco] = useState<Elenco | null>(null);
    const [criterio, setCriterio] = useState(nucleo.ordineStatisticheIniziale);
    const [ordine, setOrdine] = useState<Int32Array>(new Int32Array(0));
    // The current row, by its place in the first order: it follows its
    // question when the rows are sorted again.
    const [corrente, setCorrente] = useState(0);
    const [inizio, setInizio] = useState(0);
    const [altezzaVista, setAltezzaVista] = useState(600);
    const griglia = useRef<HTMLDivElement>(null);
    const testa = useRef<HTMLDivElement>(null);
    const stretta = useStretta();
    const h = useMemo(() => altezzaRiga(stretta), [stretta]);
    const [altezzaTesta, setAltezzaTesta] = useState(0);

    // Each topic chosen loads its rows afresh, in the order already chosen.
    useEffect(() => {
        let annullato = false;
        void (async () => {
            const rec = await archivio.leggiByte(banca.nome, 'rec');
            if (annullato) return;
            const e = banca.elencoStatistiche(rec, argomento);
            const dati = e.dati();
            setOrdine(e.ordina(criterio));
            setCorrente(0);
            setElenco((prima) => {
                prima?.elenco.libera();
                return { argomento, elenco: e, dati };
            });
        })();
        return () => {
            annullato = true;
        };
    }, [banca, argomento]);
    const ultimoElenco = useRef<Elenco | null>(null);
    ultimoElenco.current = elenco;
    useEffect(() => () => ultimoElenco.current?.elenco.libera(), []);
    useEffect(() => {
        document.title = titolo;
    });

    const n = ordine.length;
    const posizione = useMemo(() => {
        const p = new Int32Array(n);
        for (let k = 0; k < n; k++) p[ordine[k]] = k;
        return p;
    }, [ordine]);
    const posCorrente = n > 0 ? posizione[Math.min(corrente, n - 1)] : -1;

    // The first paint of the rows, for the benchmark.
    const segnato = useRef(false);
    useEffect(() => {
        if (!elenco || segnato.current) return;
        segnato.current = true;
        requestAnimationFrame(() => performance.mark('quivaro-statistiche'));
        griglia.current?.focus();
    }, [elenco]);

    useLayoutEffect(() => {
        const g = griglia.current;
        if (!g) return;
        const misura = () => {
            setAltezzaVista(g.clientHeight);
            setAltezzaTesta(testa.current?.offsetHeight ?? 0);
        };
        misura();
        const osservatore = new ResizeObserver(misura);
        osservatore.observe(g);
        return () => osservatore.disconnect();
    }, [elenco !== null]);

    const ordina = (nuovo: nucleo.OrdineStatistiche) => {
        if (!elenco) return;
        setCriterio(nuovo);
        setOrdine(elenco.elenco.ordina(nuovo));
    };
    const clic = (colonna: number) => ordina(nucleo.ordineDopoClic(criterio, colonna));

    // Keeps the current row in sight.
    const mostra = (pos: number) => {
        const g = griglia.current;
        if (!g || pos < 0) return;
        const alto = pos * h;
        const vista = g.clientHeight - altezzaTesta;
        if (alto < g.scrollTop) g.scrollTop = alto;
        else if (alto + h > g.scrollTop + vista) g.scrollTop = alto + h - vista;
    };
    useLayoutEffect(() => mostra(posCorrente), [posCorrente, ordine]);

    const tasto = (e: KeyboardEvent) => {
        if (e.ctrlKey && !e.altKey && !e.shiftKey && /^[1-7]$/.test(e.key)) {
            e.preventDefault();
            clic(Number(e.key) - 1);
            return;
        }
        if (e.target !== griglia.current || n === 0 || e.altKey) return;
        const pagina = Math.max(1, Math.floor((altezzaVista - altezzaTesta) / h) - 1);
        let pos = posCorrente;
        switch (e.key) {
            case 'ArrowDown':
                pos++;
                break;
            case 'ArrowUp':
                pos--;
                break;
            case 'PageDown':
                pos += pagina;
                break;
            case 'PageUp':
                pos -= pagina;
                break;
            case 'Home':
                pos = 0;
                break;
            case 'End':
                pos = n - 1;
                break;
            default:
                return;
        }
        e.preventDefault();
        setCorrente(ordine[Math.max(0, Math.min(n - 1, pos))]);
    };
    useChiusuraConEsc(onChiudi);

    const nomeArgomento = argomenti.find((a) => a.numero === argomento)?.nome ?? '';
    const titolo = argomento < 1 ? 'Statistiche di tutti gli argomenti' : "Statistiche dell'argomento:  " + nomeArgomento;

    // The rows in sight, and the current one wherever it is.
    const primo = Math.max(0, Math.floor(inizio / h) - 5);
    const ultimo = Math.min(n, Math.ceil((inizio + altezzaVista) / h) + 5);
    const visibili: number[] = [];
    for (let k = primo; k < ultimo; k++) visibili.push(k);
    if (posCorrente >= 0 && (posCorrente < primo || posCorrente >= ultimo)) visibili.push(posCorrente);

    const d = elenco?.dati;
    const cella = (riga: number, c: number): string => {
        if (!d || !elenco) return '';
        switch (c) {
            case 0:
                return String(d.codici[riga]);
            case 1:
                return d.nomiArgomenti[d.argomenti[riga] - 1] ?? '';
            case 2:
                return elenco.elenco.testo(riga);
            case 3:
                return String(d.visualizzate[riga]);
            case 4:
                return String(d.esatte[riga]);
            case 5:
                return String(d.errate[riga]);
            default:
                return d.errata[riga] ? 'X' : '';
        }
    };
    const descrizione = `Ordinate per ${intestazioni[criterio.colonna]}, ${criterio.crescente ? 'crescente' : 'decrescente'}. Ctrl+1 a Ctrl+7 ordinano le righe per la colonna di quel numero, come un clic sulla sua intestazione.`;

    return (
        <>
            <header class="testata">
                <p class="marchio">quivaronet</p>
                <h1>{titolo}</h1>
            </header>
            <main class="statistiche" onKeyDown={tasto}>
                <div class="statistiche-alto">
                    <div class="campo">
                        <label for="stat-argomento">Statistiche dell'argomento:</label>
                        <select id="stat-argomento" value={argomento} onChange={(e) => setArgomento(Number(e.currentTarget.value))}>
                            <option value={0}>{TUTTI}</option>
                            {argomenti.length >= 2 &&
                                argomenti.map((a) => (
                                    <option key={a.numero} value={a.numero}>
                                        {a.nome}
                                    </option>
                                ))}
                        </select>
                    </div>
                    <p class="suggerimento">Cliccare sulle intestazioni delle colonne per cambiare l'ordinamento delle righe. </p>
                </div>
                <p id="stat-ordine" class="solo-lettore">
                    {descrizione}
                </p>
                <div
                    ref={griglia}
                    class={'griglia' + (stretta ? ' stretta' : '')}
                    role="grid"
                    tabIndex={0}
                    aria-label="Elenco dei quesiti"
                    aria-describedby="stat-ordine"
                    aria-rowcount={n + 1}
                    aria-colcount={7}
                    aria-readonly="true"
                    aria-activedescendant={posCorrente >= 0 ? `stat-riga-${ordine[posCorrente]}` : undefined}
                    aria-busy={elenco === null || elenco.argomento !== argomento}
                    onScroll={(e) => setInizio(Math.max(0, e.currentTarget.scrollTop))}
                >
                    <div class="griglia-testa" role="rowgroup" ref={testa}>
                        <div class="griglia-riga" role="row" aria-rowindex={1}>
                            {intestazioni.map((t, c) => (
                                <div
                                    key={c}
                                    role="columnheader"
                                    class={`col-${c}`}
                                    aria-colindex={c + 1}
                                    aria-sort={criterio.colonna === c ? (criterio.crescente ? 'ascending' : 'descending') : undefined}
                                >
                                    <button type="button" onClick={() => clic(c)} title={`Ctrl+${c + 1}`}>
                                        {t}
                                        <span aria-hidden="true">{criterio.colonna === c ? (criterio.crescente ? ' ▲' : ' ▼') : ''}</span>
                                    </button>
                                </div>
                            ))}
                        </div>
                    </div>
                    <div class="griglia-corpo" role="rowgroup" style={{ height: `${n * h}px` }}>
                        {visibili.map((k) => {
                            const riga = ordine[k];
                            return (
                                <div
                                    key={riga}
                                    id={`stat-riga-${riga}`}
                                    class={'griglia-riga' + (k === posCorrente ? ' corrente' : '')}
                                    role="row"
                                    aria-rowindex={k + 2}
                                    aria-selected={k === posCorrente}
                                    style={{ top: `${k * h}px`, height: `${h}px` }}
                                    onClick={() => {
                                        setCorrente(riga);
                                        griglia.current?.focus();
                                    }}
                                >
                                    {intestazioni.map((_, c) => {
                                        const t = cella(riga, c);
                                        return (
                                            <div key={c} role="gridcell" aria-colindex={c + 1} class={`col-${c}` + (NUMERICHE.has(c) ? ' numero' : '')}>
                                                {PAROLE[c] && <span class="solo-lettore">{PAROLE[c]}</span>}
                                                {c === 6 && t ? (
                                                    <>
                                                        <span aria-hidden="true">X</span>
                                                        <span class="solo-lettore">ERRATA</span>
                                                    </>
                                                ) : (
                                                    t
                                                )}
                                            </div>
                                        );
                                    })}
                                </div>
                            );
                        })}
                    </div>
                </div>
                <div class="statistiche-basso">
                    <p class="nota">
                        <strong class="nb">NB:</strong> La colonna "E" indica le domande a cui hai risposto almeno una volta in maniera ERRATA.
                    </p>
                    <button type="button" class="primario" onClick={onChiudi}>
                        Chiudi
                    </button>
                </div>
            </main>
        </>
    );
}
