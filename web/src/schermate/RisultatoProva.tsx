// The result of a handed-in exam: the score and its parts, the outcome
// against the pass mark, the time used, a table per topic and every question
// with the answer given and the right one, wrong and unanswered first.
// "Ripeti gli errori" starts a training test on those.
import { useLayoutEffect, useRef } from 'preact/hooks';
import { titoloConcorso, type VoceConcorso } from '../concorsi';
import type { RisultatoProva } from '../nucleo-prova';

export interface Props {
    voce: VoceConcorso;
    risultato: RisultatoProva;
    onRipeti: () => void;
    onChiudi: () => void;
}

export function RisultatoEsame({ voce, risultato, onRipeti, onChiudi }: Props) {
    const testa = useRef<HTMLHeadingElement>(null);
    useLayoutEffect(() => {
        document.title = "Quivaronet - Esito della prova d'esame";
        testa.current?.focus();
    }, []);
    return (
        <>
            <header class="testata">
                <p class="marchio">quivaronet</p>
                <p class="sottotitolo">{titoloConcorso(voce)}</p>
            </header>
            <main class="risultato-prova">
                <h1 ref={testa} tabIndex={-1}>
                    Esito della prova d'esame
                </h1>
                <div class={'esito-prova' + (risultato.superata === null ? '' : risultato.superata ? ' superata' : ' non-superata')} role="status">
                    {risultato.righe.map((r, i) => (
                        <p key={i} class={i === (risultato.tempoScaduto ? 1 : 0) ? 'punti' : undefined}>
                            {r}
                        </p>
                    ))}
                </div>
                <div class="comandi">
                    <button type="button" class="primario" disabled={risultato.codiciDaRipetere.length === 0} onClick={onRipeti}>
                        Ripeti gli errori
                    </button>
                    <button type="button" onClick={onChiudi}>
                        Chiudi
                    </button>
                </div>
                <div class="tabella-scorrevole">
                    <table class="per-argomento">
                        <caption>Per argomento:</caption>
                        <thead>
                            <tr>
                                <th scope="col">Argomento</th>
                                <th scope="col">Esatte</th>
                                <th scope="col">Errate</th>
                                <th scope="col">Non date</th>
                            </tr>
                        </thead>
                        <tbody>
                            {risultato.argomenti.map((a, i) => (
                                <tr key={i}>
                                    <th scope="row">{a.nome}</th>
                                    <td>{a.esatte}</td>
                                    <td>{a.errate}</td>
                                    <td>{a.nonDate}</td>
                                </tr>
                            ))}
                        </tbody>
                    </table>
                </div>
                <h2 id="risposte-prova">Risposte della prova, errori per primi</h2>
                <ol class="risposte-prova" aria-labelledby="risposte-prova">
                    {risultato.quesiti.map((q) => {
                        const esito = q.data === '' ? 'Non data' : q.esatta ? 'Esatta' : 'Errata';
                        return (
                            <li key={q.posizione} class={q.esatta ? 'esatta' : 'sbagliata'}>
                                <p class="intestazione-risposta">
                                    <span>N. {q.posizione}</span> <strong>{esito}</strong>
                                </p>
                                <p class="testo-esteso">{q.testo}</p>
                                <dl>
                                    <div>
                                        <dt>Risposta data:</dt>
                                        <dd class="testo-esteso">{q.data || 'nessuna'}</dd>
                                    </div>
                                    <div>
                                        <dt>Risposta corretta:</dt>
                                        <dd class="testo-esteso">{q.corretta}</dd>
                                    </div>
                                </dl>
                            </li>
                        );
                    })}
                </ol>
            </main>
        </>
    );
}
