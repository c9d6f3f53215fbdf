// "Andamento": how the preparation with this bank is going, per day, per
// topic and per test over the last 30 days, the last 90 or the whole log; what
// the memory model says is remembered; the exam rehearsals handed in. Each
// view is a chart with its words and its table; "Esporta CSV..." downloads
// the view shown as the desktop writes it. The figures are the core's, read
// once when the screen opens.
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import * as archivio from '../archivio';
import { useChiusuraConEsc } from '../chiusura';
import { titoloConcorso, type VoceConcorso } from '../concorsi';
import { scarica } from '../file';
import * as nucleo from '../nucleo';
import { SchedaMemoria } from './andamento/SchedaMemoria';
import { VistaArgomenti, VistaGiorni, VistaProve, VistaTest } from './andamento/Viste';

const PERIODI = ['Ultimi 30 giorni', 'Ultimi 90 giorni', 'Tutto'];
const VISTE = ['Giorni', 'Argomenti', 'Test', 'Memoria', "Prove d'esame"];
const VISTA_MEMORIA = 3;
const NOMI_CSV = ['andamento_giorni.csv', 'andamento_argomenti.csv', 'andamento_test.csv', 'andamento_memoria.csv', 'prove_esame.csv'];

export interface Props {
    voce: VoceConcorso;
    banca: nucleo.Banca;
    onChiudi: () => void;
}

interface Letti {
    log: Uint8Array;
    andamento: nucleo.Andamento;
    prove: nucleo.ProveEsame;
    giornoEsame: string;
}

function oggiIso(): string {
    const d = new Date();
    return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
}

async function giornoEsameScelto(banca: string): Promise<string> {
    try {
        return JSON.parse((await archivio.leggiTesto(banca, 'impostazioni')) ?? '{}').giornoEsame ?? '';
    } catch {
        return '';
    }
}

export function Andamento({ voce, banca, onChiudi }: Props) {
    const [letti, setLetti] = useState<Letti | null>(null);
    const [periodo, setPeriodo] = useState(0);
    const [vista, setVista] = useState(0);
    // The tabs opened so far stay in the page: Memoria is worked out once.
    const [aperte, setAperte] = useState<Set<number>>(new Set([0]));
    const [csvMemoria, setCsvMemoria] = useState<Uint8Array | null>(null);
    const [avvisoMemoria, setAvvisoMemoria] = useState('');
    const linguette = useRef<(HTMLButtonElement | null)[]>([]);
    const oggi = useMemo(oggiIso, []);
    const titolo = 'Andamento - ' + titoloConcorso(voce);

    useEffect(() => {
        document.title = titolo;
        void (async () => {
            const [log, proveByte, giornoEsame] = await Promise.all([
                archivio.leggiLog(banca.nome),
                archivio.leggiByte(banca.nome, 'prove'),
                giornoEsameScelto(banca.nome),
            ]);
            const andamento = banca.andamento(log);
            setPeriodo(andamento.periodoIniziale);
            setLetti({ log, andamento, prove: nucleo.prove(proveByte), giornoEsame });
        })();
    }, [banca]);
    useEffect(() => {
        if (letti) linguette.current[vista]?.focus();
    }, [letti !== null]);
    useChiusuraConEsc(onChiudi);

    const scegliVista = (v: number, fuoco = false) => {
        setVista(v);
        setAperte((a) => (a.has(v) ? a : new Set([...a, v])));
        if (fuoco) linguette.current[v]?.focus();
    };
    const tastoLinguette = (e: KeyboardEvent) => {
        const n = VISTE.length;
        const mosse: Record<string, number> = { ArrowRight: (vista + 1) % n, ArrowLeft: (vista + n - 1) % n, Home: 0, End: n - 1 };
        if (e.key in mosse) {
            e.preventDefault();
            scegliVista(mosse[e.key], true);
        }
    };

    if (!letti) {
        return (
            <main>
                <p role="status">Analisi in corso...</p>
            </main>
        );
    }
    const p = letti.andamento.periodi[periodo];
    const csv = [p.csv.giorni, p.csv.argomenti, p.csv.test, csvMemoria, letti.prove.csv][vista];
    const avvisi = [letti.andamento.avviso, avvisoMemoria].filter((a) => a).join(' ');

    const pannello = (v: number) => {
        switch (v) {
            case 0:
                return <VistaGiorni p={p} />;
            case 1:
                return <VistaArgomenti p={p} />;
            case 2:
                return <VistaTest p={p} />;
            case VISTA_MEMORIA:
                return (
                    <SchedaMemoria
                        nomeBanca={banca.nome}
                        log={letti.log}
                        oggi={oggi}
                        giornoEsame={letti.giornoEsame}
                        onCsv={setCsvMemoria}
                        onAvviso={setAvvisoMemoria}
                    />
                );
            default:
                return <VistaProve prove={letti.prove} />;
        }
    };

    return (
        <>
            <header class="testata">
                <p class="marchio">quivaronet</p>
                <h1>{titolo}</h1>
            </header>
            <main class="andamento">
                <div class="andamento-alto">
                    <div class="campo">
                        <label for="periodo">Periodo:</label>
                        <select id="periodo" value={periodo} onChange={(e) => setPeriodo(Number(e.currentTarget.value))}>
                            {PERIODI.map((t, i) => (
                                <option key={i} value={i}>
                                    {t}
                                </option>
                            ))}
                        </select>
                    </div>
                    <p class="riepilogo" aria-live="polite">
                        {p.riepilogo}
                    </p>
                </div>
                <div class="linguette" role="tablist" aria-label="Viste dell'andamento" onKeyDown={tastoLinguette}>
                    {VISTE.map((t, i) => (
                        <button
                            key={i}
                            ref={(b) => {
                                linguette.current[i] = b;
                            }}
                            type="button"
                            role="tab"
                            id={`linguetta-${i}`}
                            aria-selected={i === vista}
                            aria-controls={`vista-${i}`}
                            tabIndex={i === vista ? 0 : -1}
                            onClick={() => scegliVista(i)}
                        >
                            {t}
                        </button>
                    ))}
                </div>
                {VISTE.map((_, i) => (
                    <div key={i} class="vista" role="tabpanel" id={`vista-${i}`} aria-labelledby={`linguetta-${i}`} hidden={i !== vista}>
                        {aperte.has(i) && pannello(i)}
                    </div>
                ))}
                <div class="andamento-basso">
                    <p class="avvisi" role="status">
                        {avvisi}
                    </p>
                    <button type="button" disabled={!csv} onClick={() => csv && scarica(NOMI_CSV[vista], csv, 'text/csv')}>
                        Esporta CSV...
                    </button>
                    <button type="button" class="primario" onClick={onChiudi}>
                        Chiudi
                    </button>
                </div>
            </main>
        </>
    );
}
