// The "Memoria" view of Andamento: per topic the share of questions
// remembered today, on exam day (with an exam date) and never answered, as a
// chart with its description in words, as a table, and as the CSV the
// desktop's "Esporta CSV..." writes. Opening it fits the candidate's
// parameters first when due, in the worker, as the desktop does.
import { BarController, BarElement, CategoryScale, Chart, Legend, LinearScale, Tooltip } from 'chart.js';
import { useEffect, useRef, useState } from 'preact/hooks';
import { bancaPerNome, calcolaMemoria } from '../../memoria';
import type { Banca, FigureMemoria, RigaMemoria } from '../../nucleo';
import { AvanzamentoAnalisi } from '../AvanzamentoAnalisi';

Chart.register(BarController, BarElement, CategoryScale, LinearScale, Legend, Tooltip);

// What the Andamento frame gives each of its tabs.
export interface PropsSchedaMemoria {
    banca: Banca;
    nomeBanca: string;
    log: Uint8Array;
    oggi: string; // "AAAA-MM-GG"
    giornoEsame: string; // "" when none
    onCsv: (csv: Uint8Array | null) => void; // what "Esporta CSV..." downloads
    onAvviso: (testo: string) => void;
}

const numero = (quota: string) => Number(quota.replace(',', '.'));

// A topic's name on lines of about 24 characters, with its count.
function etichetta(r: RigaMemoria): string[] {
    const righe: string[] = [];
    for (const parola of r.nome.split(/\s+/)) {
        const ultima = righe.length - 1;
        if (ultima >= 0 && righe[ultima].length + parola.length < 24) righe[ultima] += ' ' + parola;
        else righe.push(parola);
    }
    righe.push(`(${r.quesiti} ${r.quesiti === 1 ? 'quesito' : 'quesiti'})`);
    return righe;
}

function Grafico({ figure }: { figure: FigureMemoria }) {
    const tela = useRef<HTMLCanvasElement>(null);
    useEffect(() => {
        const t = tela.current;
        if (!t) return;
        const stile = getComputedStyle(t);
        const testo = stile.color;
        const griglia = stile.getPropertyValue('--bordo').trim() || testo;
        const righe = figure.argomenti;
        const serie = [
            {
                label: '% ricordati oggi',
                data: righe.map((r) => numero(r.quotaOggi)),
                backgroundColor: stile.getPropertyValue('--serie-1').trim() || '#1f5fbf',
            },
            ...(figure.esame
                ? [
                      {
                          label: "% ricordati all'esame (previsti)",
                          data: righe.map((r) => numero(r.quotaEsame ?? '0')),
                          backgroundColor: stile.getPropertyValue('--serie-2').trim() || '#c85a00',
                      },
                  ]
                : []),
            {
                label: '% mai visti',
                data: righe.map((r) => numero(r.quotaMaiVisti)),
                backgroundColor: stile.getPropertyValue('--serie-3').trim() || '#2a9fd6',
            },
        ];
        const grafico = new Chart(t, {
            type: 'bar',
            data: { labels: righe.map(etichetta), datasets: serie },
            options: {
                indexAxis: 'y',
                animation: false,
                responsive: true,
                maintainAspectRatio: false,
                scales: {
                    x: { min: 0, max: 100, ticks: { color: testo, callback: (v) => `${v}%` }, grid: { color: griglia } },
                    y: { ticks: { color: testo, autoSkip: false }, grid: { display: false } },
                },
                plugins: { legend: { position: 'bottom', labels: { color: testo } } },
            },
        });
        return () => grafico.destroy();
    }, [figure]);
    const altezza = 90 + figure.argomenti.length * (figure.esame ? 3 : 2) * 16;
    return (
        <div class="grafico" style={{ height: `${altezza}px` }}>
            <canvas ref={tela} role="img" aria-label="Quesiti ricordati e mai visti per argomento" aria-describedby="memoria-descrizione">
                {figure.descrizione}
            </canvas>
        </div>
    );
}

function Tabella({ figure }: { figure: FigureMemoria }) {
    return (
        <div class="tabella-scorre">
            <table class="tabella">
                <caption>Quesiti ricordati e mai visti per argomento</caption>
                <thead>
                    <tr>
                        <th scope="col">Argomento</th>
                        <th scope="col">Quesiti</th>
                        <th scope="col">Ricordati oggi</th>
                        {figure.esame && <th scope="col">Ricordati all'esame (previsti)</th>}
                        <th scope="col">Mai visti</th>
                    </tr>
                </thead>
                <tbody>
                    {figure.argomenti.map((r, i) => (
                        <tr key={i}>
                            <th scope="row">{r.nome}</th>
                            <td>{r.quesiti}</td>
                            <td>{r.quotaOggi}%</td>
                            {figure.esame && <td>{r.quotaEsame === null ? '' : `${r.quotaEsame}%`}</td>}
                            <td>{r.quotaMaiVisti}%</td>
                        </tr>
                    ))}
                </tbody>
            </table>
        </div>
    );
}

export function SchedaMemoria({ nomeBanca, log, oggi, giornoEsame, onCsv, onAvviso }: PropsSchedaMemoria) {
    const [figure, setFigure] = useState<FigureMemoria | null>(null);
    const [quota, setQuota] = useState<number | null>(null);
    const [tabella, setTabella] = useState(false);

    useEffect(() => {
        let attiva = true;
        void (async () => {
            try {
                const { figure: f } = await calcolaMemoria({
                    nome: nomeBanca,
                    banca: await bancaPerNome(nomeBanca),
                    log,
                    oggi,
                    esame: giornoEsame,
                    adatta: true,
                    figure: true,
                    avanzamento: (q) => attiva && setQuota(q),
                });
                if (!attiva || !f) return;
                setFigure(f);
                onCsv(f.csv);
            } catch (e) {
                if (attiva) onAvviso(`Errore inaspettato nell'analisi: ${String(e)}.`);
            } finally {
                if (attiva) setQuota(null);
            }
        })();
        return () => {
            attiva = false;
        };
    }, [nomeBanca, log, oggi, giornoEsame]);

    return (
        <div class="scheda-memoria">
            <AvanzamentoAnalisi quota={quota} />
            {!figure && quota === null && <p>Caricamento…</p>}
            {figure && (
                <>
                    {tabella ? <Tabella figure={figure} /> : <Grafico figure={figure} />}
                    <p id="memoria-descrizione" class="solo-lettori">
                        {figure.descrizione}
                    </p>
                    <p class="parametri">{figure.testoParametri}</p>
                    <p class="parametri">{figure.significatoParametri}</p>
                    <div class="comandi">
                        <button type="button" aria-pressed={tabella} onClick={() => setTabella(!tabella)}>
                            Mostra come tabella
                        </button>
                    </div>
                </>
            )}
        </div>
    );
}
