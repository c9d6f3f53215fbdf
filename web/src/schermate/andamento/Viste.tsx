// The views "Giorni", "Argomenti" and "Test" of one period, and "Prove
// d'esame": the core's figures drawn as the desktop draws them.
import { useMemo } from 'preact/hooks';
import type * as nucleo from '../../nucleo';
import { COLORI, type ChartConfiguration } from './chart';
import { Grafico } from './Grafico';

const ASSE_PERCENTO = { min: 0, max: 100, ticks: { stepSize: 20 } };

// A bar per topic and series, across: the percentages along the bottom.
export const OPZIONI_PER_ARGOMENTO: ChartConfiguration<'bar'>['options'] = {
    indexAxis: 'y',
    animation: false,
    maintainAspectRatio: false,
    plugins: { legend: { position: 'bottom' } },
    scales: { x: ASSE_PERCENTO, y: { ticks: { autoSkip: false } } },
};

export function VistaGiorni({ p }: { p: nucleo.PeriodoAndamento }) {
    const config = useMemo((): ChartConfiguration | null => {
        if (p.giorni.length === 0) return null;
        const risposte: (number | null)[] = p.etichette.map(() => 0);
        const percento: (number | null)[] = p.etichette.map(() => null);
        for (const g of p.giorni) {
            risposte[g.indice] = g.risposte;
            percento[g.indice] = g.percento;
        }
        return {
            type: 'bar',
            data: {
                labels: p.etichette,
                datasets: [
                    { type: 'line', label: '% risposte esatte', data: percento, yAxisID: 'y1', borderColor: COLORI.vermiglio, backgroundColor: COLORI.vermiglio, borderWidth: 2.5, pointRadius: p.etichette.length > 120 ? 2 : 3.5, spanGaps: false, order: 0 },
                    { type: 'bar', label: 'Risposte date', data: risposte, yAxisID: 'y', backgroundColor: COLORI.azzurro, borderColor: COLORI.blu, borderWidth: 1, barPercentage: 0.8, order: 1 },
                ],
            },
            options: {
                animation: false,
                maintainAspectRatio: false,
                plugins: { legend: { position: 'bottom' } },
                scales: {
                    x: { grid: { display: false }, ticks: { autoSkip: true, maxTicksLimit: 8, maxRotation: 0 } },
                    y: { beginAtZero: true, title: { display: true, text: 'Risposte' }, ticks: { precision: 0 } },
                    y1: { position: 'right', ...ASSE_PERCENTO, grid: { display: false }, title: { display: true, text: '% esatte' } },
                },
            },
        };
    }, [p]);
    return (
        <Grafico
            id="grafico-giorni"
            titolo="Risposte e percentuale di esatte per giorno"
            descrizione={p.descrizioni.giorni}
            config={config}
            vuoto="Nessuna risposta nel periodo"
            tabella={{
                titolo: 'Risposte per giorno',
                intestazioni: ['Data', 'Risposte', 'Esatte', '% esatte'],
                righe: p.giorni.map((g) => [g.data, g.risposte, g.esatte, percentoTesto(g.percento)]),
            }}
        />
    );
}

function percentoTesto(n: number | null): string {
    return n === null ? '' : n.toFixed(1).replace('.', ',');
}

// A topic's name as a chart's label: cut when long, more on a narrow screen;
// the table and the description hold it whole.
export function nomeBreve(s: string): string {
    const n = matchMedia('(max-width: 44em)').matches ? 18 : 40;
    return s.length > n ? s.slice(0, n - 1) + '…' : s;
}

function risposte(n: number): string {
    return n === 0 ? 'nessuna risposta' : n === 1 ? '1 risposta' : `${n} risposte`;
}

export function VistaArgomenti({ p }: { p: nucleo.PeriodoAndamento }) {
    const config = useMemo((): ChartConfiguration | null => {
        if (p.argomenti.length === 0) return null;
        return {
            type: 'bar',
            data: {
                labels: p.argomenti.map((a) => [nomeBreve(a.nome), `(${risposte(a.risposte)})`]),
                datasets: [
                    { label: '% risposte esatte', data: p.argomenti.map((a) => a.percentoEsatte ?? 0), backgroundColor: COLORI.blu },
                    { label: '% quesiti visti (copertura)', data: p.argomenti.map((a) => a.percentoVisti ?? 0), backgroundColor: COLORI.arancio },
                ],
            },
            options: OPZIONI_PER_ARGOMENTO,
        };
    }, [p]);
    return (
        <Grafico
            id="grafico-argomenti"
            titolo="Percentuale di esatte e copertura per argomento"
            descrizione={p.descrizioni.argomenti}
            config={config}
            altezza={`${Math.max(14, 4 + p.argomenti.length * 3.5)}rem`}
            tabella={{
                titolo: 'Risposte per argomento',
                intestazioni: ['Argomento', 'Risposte', 'Esatte', '% esatte', 'Quesiti visti', 'Quesiti', '% visti'],
                righe: p.argomenti.map((a) => [a.nome, a.risposte, a.esatte, percentoTesto(a.percentoEsatte), a.visti, a.quesiti, percentoTesto(a.percentoVisti)]),
            }}
        />
    );
}

export function VistaTest({ p }: { p: nucleo.PeriodoAndamento }) {
    const config = useMemo((): ChartConfiguration | null => {
        if (!p.test.some((t) => t.risposte > 0)) return null;
        const punti = p.test.map((t) => t.percento);
        return {
            type: 'line',
            data: {
                labels: p.test.map((_, i) => String(i + 1)),
                datasets: [
                    { label: '% esatte per test', data: punti, borderColor: COLORI.blu, backgroundColor: COLORI.blu, borderWidth: punti.length > 500 ? 1 : 2, pointRadius: punti.length > 120 ? 0 : 3.5, spanGaps: false },
                    {
                        label: "Simulazioni d'esame",
                        data: p.test.map((t) => (t.simulazione ? t.percento : null)),
                        showLine: false,
                        pointStyle: 'rect',
                        pointRadius: 6,
                        backgroundColor: COLORI.porpora,
                        borderColor: '#000000',
                    },
                ],
            },
            options: {
                animation: false,
                maintainAspectRatio: false,
                plugins: { legend: { position: 'bottom' } },
                scales: {
                    x: { title: { display: true, text: 'Test' }, ticks: { autoSkip: true, maxTicksLimit: 11, maxRotation: 0 } },
                    y: { ...ASSE_PERCENTO, title: { display: true, text: '% esatte' } },
                },
            },
        };
    }, [p]);
    return (
        <Grafico
            id="grafico-test"
            titolo="Percentuale di esatte per test"
            descrizione={p.descrizioni.test}
            config={config}
            vuoto="Nessun test con risposte nel periodo"
            tabellaAperta
            tabella={{
                titolo: 'Test del periodo',
                intestazioni: ['Data', 'Ordine', 'Argomento', 'Risposte', 'Esatte', '% esatte'],
                righe: p.test.map((t) => [t.data, t.ordine, t.argomento, t.risposte, t.esatte, t.percentoTesto]),
                evidenziate: p.test.map((t) => t.simulazione),
            }}
        />
    );
}

export function VistaProve({ prove }: { prove: nucleo.ProveEsame }) {
    const config = useMemo((): ChartConfiguration | null => {
        if (prove.righe.length === 0) return null;
        return {
            type: 'line',
            data: {
                labels: prove.righe.map((_, i) => String(i + 1)),
                datasets: [
                    { label: 'Punteggio', data: prove.righe.map((r) => r.punti), borderColor: COLORI.blu, backgroundColor: COLORI.blu, borderWidth: 2, pointRadius: 4 },
                    ...(prove.righe.some((r) => r.sogliaPunti !== null)
                        ? [{ label: 'Soglia', data: prove.righe.map((r) => r.sogliaPunti), borderColor: COLORI.vermiglio, backgroundColor: COLORI.vermiglio, borderDash: [6, 4], borderWidth: 2, pointRadius: 0 }]
                        : []),
                ],
            },
            options: {
                animation: false,
                maintainAspectRatio: false,
                plugins: { legend: { position: 'bottom' } },
                scales: { x: { title: { display: true, text: 'Prova' } }, y: { title: { display: true, text: 'Punti' } } },
            },
        };
    }, [prove]);
    if (prove.righe.length === 0) return <p class="descrizione-grafico">{prove.descrizione}</p>;
    return (
        <Grafico
            id="grafico-prove"
            titolo="Punteggio delle prove d'esame"
            descrizione={prove.descrizione}
            config={config}
            tabellaAperta
            tabella={{
                titolo: "Prove d'esame consegnate",
                intestazioni: ['Data', 'Quesiti', 'Esatte', 'Errate', 'Non date', 'Punteggio', 'Soglia', 'Esito'],
                righe: prove.righe.map((r) => [r.data, r.quesiti, r.esatte, r.errate, r.nonDate, r.punteggio, r.soglia, r.esito]),
            }}
        />
    );
}
