// The "Memoria" view of Andamento: per topic the share of questions
// remembered today, on exam day (with an exam date) and never answered,
// drawn like the other views with its description in words and its table,
// and the CSV the desktop's "Esporta CSV..." writes. Opening it fits the
// candidate's parameters first when due, in the worker, as the desktop does.
import { useEffect, useMemo, useState } from 'preact/hooks';
import { bancaPerNome, calcolaMemoria } from '../../memoria';
import type { FigureMemoria } from '../../nucleo';
import { AvanzamentoAnalisi } from '../AvanzamentoAnalisi';
import { COLORI, type ChartConfiguration } from './chart';
import { Grafico } from './Grafico';
import { OPZIONI_PER_ARGOMENTO, nomeBreve } from './Viste';

// What the Andamento frame gives each of its tabs.
export interface PropsSchedaMemoria {
    nomeBanca: string;
    log: Uint8Array;
    oggi: string; // "AAAA-MM-GG"
    giornoEsame: string; // "" when none
    onCsv: (csv: Uint8Array | null) => void; // what "Esporta CSV..." downloads
    onAvviso: (testo: string) => void;
}

const numero = (quota: string | null) => Number((quota ?? '0').replace(',', '.'));
const quesiti = (n: number) => (n === 1 ? '1 quesito' : `${n} quesiti`);

function configurazione(f: FigureMemoria): ChartConfiguration {
    const righe = f.argomenti;
    return {
        type: 'bar',
        data: {
            labels: righe.map((r) => [nomeBreve(r.nome), `(${quesiti(r.quesiti)})`]),
            datasets: [
                { label: '% ricordati oggi', data: righe.map((r) => numero(r.quotaOggi)), backgroundColor: COLORI.blu },
                ...(f.esame ? [{ label: "% ricordati all'esame (previsti)", data: righe.map((r) => numero(r.quotaEsame)), backgroundColor: COLORI.vermiglio }] : []),
                { label: '% mai visti', data: righe.map((r) => numero(r.quotaMaiVisti)), backgroundColor: COLORI.azzurro },
            ],
        },
        options: OPZIONI_PER_ARGOMENTO,
    };
}

function Figure({ f }: { f: FigureMemoria }) {
    const config = useMemo(() => configurazione(f), [f]);
    const serie = f.esame ? 3 : 2;
    return (
        <>
            <Grafico
                id="grafico-memoria"
                titolo="Quesiti ricordati e mai visti per argomento"
                descrizione={f.perArgomento}
                config={config}
                altezza={`${Math.max(14, 4 + f.argomenti.length * (1.5 + serie))}rem`}
                tabella={{
                    titolo: 'Memoria per argomento',
                    intestazioni: ['Argomento', 'Quesiti', '% ricordati oggi', ...(f.esame ? ["% ricordati all'esame (previsti)"] : []), '% mai visti'],
                    righe: f.argomenti.map((r) => [r.nome, r.quesiti, r.quotaOggi, ...(f.esame ? [r.quotaEsame ?? ''] : []), r.quotaMaiVisti]),
                }}
            />
            <p class="parametri">{f.testoParametri}</p>
            <p class="parametri">{f.significatoParametri}</p>
        </>
    );
}

export function SchedaMemoria({ nomeBanca, log, oggi, giornoEsame, onCsv, onAvviso }: PropsSchedaMemoria) {
    const [figure, setFigure] = useState<FigureMemoria | null>(null);
    const [quota, setQuota] = useState<number | null>(null);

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
            {figure && <Figure f={figure} />}
        </div>
    );
}
