// The print view: the test laid out in rows or in columns, then the answer
// grid on a page of its own; "Stampa" hands it to the browser's own print
// dialog (a printer, or a PDF). The wizard's choices that still mean
// something on paper are here; what the text says is the core's.
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import * as nucleo from '../nucleo';

export interface Props {
    stampa: nucleo.Stampa;
    mischia: boolean;
    onIndietro: () => void;
}

type Formato = 'righe' | 'colonne';

export function Stampa({ stampa, mischia: mischiaIniziale, onIndietro }: Props) {
    const [formato, setFormato] = useState<Formato>('righe');
    const [argomenti, setArgomenti] = useState(true);
    const [codici, setCodici] = useState(true);
    const [mischia, setMischia] = useState(mischiaIniziale);
    const titolo = useRef<HTMLHeadingElement>(null);
    const contenuto = useMemo(() => stampa.contenuto(mischia, argomenti, codici), [stampa, mischia, argomenti, codici]);

    useEffect(() => {
        titolo.current?.focus();
    }, []);
    useEffect(() => {
        const prima = document.title;
        // The browser names a PDF after the page's title.
        document.title = contenuto.titolo;
        return () => {
            document.title = prima;
        };
    }, [contenuto.titolo]);

    return (
        <>
            <header class="testata solo-schermo">
                <p class="marchio">quivaronet</p>
                <h1 ref={titolo} tabIndex={-1}>
                    Stampa nuovo test
                </h1>
            </header>
            <main class="stampa">
                <form
                    class="scelte-stampa solo-schermo"
                    onSubmit={(e) => {
                        e.preventDefault();
                        window.print();
                    }}
                >
                    <fieldset>
                        <legend>In quale formato vuoi stampare i quiz?</legend>
                        {(
                            [
                                ['righe', 'Su più righe'],
                                ['colonne', 'Su più colonne'],
                            ] as const
                        ).map(([valore, nome]) => (
                            <div class="spunta" key={valore}>
                                <input
                                    type="radio"
                                    name="formato"
                                    id={'formato-' + valore}
                                    checked={formato === valore}
                                    onChange={() => setFormato(valore)}
                                />
                                <label for={'formato-' + valore}>{nome}</label>
                            </div>
                        ))}
                    </fieldset>
                    <fieldset>
                        <legend>Personalizza il contenuto del documento:</legend>
                        <div class="spunta">
                            <input type="checkbox" id="stampa-argomenti" checked={argomenti} onChange={(e) => setArgomenti(e.currentTarget.checked)} />
                            <label for="stampa-argomenti">Scrivi l'argomento accanto al testo della domanda</label>
                        </div>
                        <div class="spunta">
                            <input type="checkbox" id="stampa-codici" checked={codici} onChange={(e) => setCodici(e.currentTarget.checked)} />
                            <label for="stampa-codici">Riporta il numero identificativo di ciascuna domanda</label>
                        </div>
                        <div class="spunta">
                            <input type="checkbox" id="stampa-ordine" checked={!mischia} onChange={(e) => setMischia(!e.currentTarget.checked)} />
                            <label for="stampa-ordine">Lascia le risposte nell'ordine originale (NON casuale)</label>
                        </div>
                    </fieldset>
                    <div class="comandi">
                        <button type="submit" class="primario">
                            Stampa
                        </button>
                        <button type="button" onClick={onIndietro}>
                            Indietro
                        </button>
                    </div>
                    <p class="nota">Il browser apre la sua finestra di stampa: da lì si stampa il test o lo si salva come PDF.</p>
                </form>
                <article class={'st-documento ' + formato} aria-label="Anteprima di stampa">
                    <h2 class="st-titolo-documento">{contenuto.titolo}</h2>
                    {formato === 'righe' ? <Righe contenuto={contenuto} /> : <Colonne contenuto={contenuto} />}
                    <Griglia contenuto={contenuto} />
                </article>
            </main>
        </>
    );
}

function Righe({ contenuto }: { contenuto: nucleo.ContenutoStampa }) {
    return (
        <div class="st-quesiti">
            {contenuto.quesiti.map((q) => (
                <div class="st-quesito" key={q.numero}>
                    <p class="st-domanda">{q.domanda}</p>
                    {q.risposte.map((r) => (
                        <p class="st-risposta" key={r.lettera}>
                            {r.lettera}) {r.testo}
                        </p>
                    ))}
                </div>
            ))}
        </div>
    );
}

function Colonne({ contenuto }: { contenuto: nucleo.ContenutoStampa }) {
    const [numero, domanda, ...lettere] = contenuto.intestazioni;
    return (
        <table class="st-quesiti">
            <thead>
                <tr>
                    <th scope="col">{numero}</th>
                    <th scope="col">{domanda}</th>
                    {lettere.map((l) => (
                        <th scope="col" key={l}>
                            {l}
                        </th>
                    ))}
                </tr>
            </thead>
            <tbody>
                {contenuto.quesiti.map((q) => (
                    <tr class="st-quesito" key={q.numero}>
                        <td class="st-numero">{q.numero}</td>
                        <td class="st-domanda">{q.testo}</td>
                        {q.risposte.map((r) => (
                            <td class="st-risposta" key={r.lettera} data-lettera={r.lettera}>
                                {r.testo}
                            </td>
                        ))}
                    </tr>
                ))}
            </tbody>
        </table>
    );
}

function Griglia({ contenuto }: { contenuto: nucleo.ContenutoStampa }) {
    return (
        <section class="st-griglia" aria-label={contenuto.titoloGriglia}>
            {/* The heading is the table's own, so that each page the grid
                takes repeats it. */}
            <table>
                <thead>
                    <tr>
                        <th colSpan={10} scope="colgroup" class="st-titolo-documento">
                            {contenuto.titoloGriglia}
                        </th>
                    </tr>
                </thead>
                <tbody>
                    {contenuto.griglia.map((riga) => (
                        <tr key={riga[0].numero}>
                            {riga.map((c) => (
                                <td key={c.numero}>
                                    <span class="st-numero">{c.numero}</span> <span class="st-lettera">{c.lettera}</span>
                                </td>
                            ))}
                        </tr>
                    ))}
                </tbody>
            </table>
        </section>
    );
}
