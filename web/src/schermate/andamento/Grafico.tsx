// One chart of "Andamento": the drawing (an image named by its title), the
// same in words right under it, and its figures as a table.
import type { ComponentChildren } from 'preact';
import { useEffect, useRef } from 'preact/hooks';
import { Chart, type ChartConfiguration } from './chart';

export interface Tabella {
    intestazioni: string[];
    righe: (string | number)[][];
    evidenziate?: boolean[]; // rows shown in bold (exam simulations)
    titolo: string;
}

export interface Props {
    id: string;
    titolo: string;
    descrizione: string;
    config: ChartConfiguration | null; // null: nothing to draw
    vuoto?: string; // shown instead of the chart when there is nothing to draw
    tabella: Tabella;
    tabellaAperta?: boolean; // the table in sight, not behind "Tabella dei dati"
    altezza?: string;
}

// The page's own colours, so that the chart follows the dark scheme.
function colori() {
    const stile = getComputedStyle(document.documentElement);
    return { testo: stile.getPropertyValue('--testo').trim() || '#1b1b1b', griglia: stile.getPropertyValue('--bordo').trim() || '#8a6a6a' };
}

export function TabellaDati({ tabella }: { tabella: Tabella }) {
    return (
        <div class="scorri-tabella" tabIndex={0} role="region" aria-label={tabella.titolo}>
            <table class="tabella-dati">
                <caption class="solo-lettore">{tabella.titolo}</caption>
                <thead>
                    <tr>
                        {tabella.intestazioni.map((t) => (
                            <th scope="col" key={t}>
                                {t}
                            </th>
                        ))}
                    </tr>
                </thead>
                <tbody>
                    {tabella.righe.map((r, i) => (
                        <tr key={i} class={tabella.evidenziate?.[i] ? 'evidenziata' : undefined}>
                            {r.map((c, j) => (j === 0 ? <th scope="row">{c}</th> : <td class={typeof c === 'number' ? 'numero' : undefined}>{c}</td>))}
                        </tr>
                    ))}
                </tbody>
            </table>
        </div>
    );
}

export function Grafico({ id, titolo, descrizione, config, vuoto, tabella, tabellaAperta, altezza = '20rem' }: Props) {
    const tela = useRef<HTMLCanvasElement>(null);
    useEffect(() => {
        if (!config || !tela.current) return;
        const { testo, griglia } = colori();
        Chart.defaults.color = testo;
        Chart.defaults.borderColor = griglia;
        Chart.defaults.font.family = getComputedStyle(document.body).fontFamily;
        const g = new Chart(tela.current, config);
        return () => g.destroy();
    }, [config]);
    let tab: ComponentChildren = <TabellaDati tabella={tabella} />;
    if (!tabellaAperta) {
        tab = (
            <details class="dettagli-tabella">
                <summary>Tabella dei dati</summary>
                {tab}
            </details>
        );
    }
    return (
        <figure class="grafico" aria-labelledby={`${id}-titolo`}>
            <h2 id={`${id}-titolo`} class="titolo-grafico">
                {titolo}
            </h2>
            {config ? (
                <div class="tela" style={{ height: altezza }}>
                    <canvas ref={tela} role="img" aria-label={titolo} aria-describedby={`${id}-descrizione`} />
                </div>
            ) : (
                vuoto && <p class="vuoto">{vuoto}</p>
            )}
            <p id={`${id}-descrizione`} class="descrizione-grafico">
                {descrizione}
            </p>
            {tab}
        </figure>
    );
}
