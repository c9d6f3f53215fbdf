// The quiz screen: one question at a time, answered by touch, click or the
// desktop's keys (A-E, F2, F3, Enter), with the verdict announced, the score
// line, the countdown, "F3 - Rispondi DOPO", the reveal and the ERRATA mark.
// The core runs the test; after each step its bytes are stored whole.
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { titoloConcorso, type VoceConcorso } from '../concorsi';
import { dialogoAperto, messaggio } from '../dialoghi';
import { scarica } from '../file';
import type * as nucleo from '../nucleo';
import { registra } from '../progressi';

const LETTERE = ['A', 'B', 'C', 'D', 'E'];

interface Verdetto {
    scelta: number; // index of the answer given
    esatta: boolean;
    messaggio: string;
}

export interface Props {
    voce: VoceConcorso;
    banca: nucleo.Banca;
    test: nucleo.Test;
    onFine: () => void;
}

export function Quiz({ voce, banca, test, onFine }: Props) {
    const [quesito, setQuesito] = useState(() => test.quesito());
    const [punteggio, setPunteggio] = useState(() => test.punteggio());
    const [verdetto, setVerdetto] = useState<Verdetto | null>(null);
    const [annuncio, setAnnuncio] = useState('');
    const [dopoAcceso, setDopoAcceso] = useState(false);
    const limite = useRef(test.tempo()).current;
    const [rimasti, setRimasti] = useState(limite.secondi);
    const primaRisposta = useRef<HTMLButtonElement>(null);
    const ok = useRef<HTMLButtonElement>(null);
    const erroreMostrato = useRef(false);
    const numeroRisposte = banca.numeroRisposte;

    // Writes run in order; the first failure is told once and the test goes on.
    const conserva = (r: nucleo.Registra) =>
        registra(voce.nomeFile, r).catch((e: unknown) => {
            if (erroreMostrato.current) return;
            erroreMostrato.current = true;
            void messaggio(`Errore inaspettato nella registrazione dei progressi: ${String(e)}.`);
        });

    useEffect(() => {
        document.title = 'Quivaronet - ' + titoloConcorso(voce);
    }, []);

    // Each question shown puts the keyboard on answer A, and an annulled one says so.
    // Done before the browser handles the next key, so no key lands elsewhere.
    useLayoutEffect(() => {
        if (verdetto || !quesito) return;
        primaRisposta.current?.focus();
        if (quesito.annullato) void messaggio(quesito.annullato, 'Quesito annullato');
    }, [quesito, verdetto]);
    useLayoutEffect(() => {
        if (verdetto) ok.current?.focus();
    }, [verdetto]);

    useEffect(() => {
        if (!limite.limite) return;
        const timer = setInterval(() => {
            setRimasti((s) => {
                const dopo = Math.max(0, s - 1);
                if (s > 0 && dopo === 0) {
                    clearInterval(timer);
                    void messaggio('\r\n!!! TEMPO SCADUTO !!!\r\n \r\n', 'Attenzione!');
                }
                return dopo;
            });
        }, 1000);
        return () => clearInterval(timer);
    }, []);

    const mostraProssimo = async () => {
        setVerdetto(null);
        setAnnuncio('');
        if (test.finito()) {
            await messaggio(test.risultato().messaggio);
            onFine();
            return;
        }
        setQuesito(test.quesito());
        setPunteggio(test.punteggio());
    };

    const rispondi = (indice: number) => {
        if (verdetto || !quesito || indice >= quesito.risposte.length) return;
        const r = test.rispondi(indice + 1);
        void conserva(r.registra);
        setVerdetto({ scelta: indice, esatta: r.esatta, messaggio: r.messaggio });
        setAnnuncio(r.messaggio);
    };

    const rispondiDopo = () => {
        if (verdetto || dopoAcceso) return;
        void conserva(test.rispondiDopo());
        setDopoAcceso(true);
        setTimeout(() => {
            setDopoAcceso(false);
            void mostraProssimo();
        }, 250);
    };

    const cambiaErrata = () => {
        if (verdetto) return;
        void conserva(test.cambiaErrata());
        setQuesito(test.quesito());
    };

    const tempoRimasto = () =>
        messaggio(limite.limite ? 'Tempo rimasto: ' + test.testoTempo(rimasti) : 'Questo test non ha un tempo massimo.');

    const registraSessione = () => {
        scarica(voce.nomeFile.replace(/\.[^.]*$/, '') + '.test', test.sessione());
    };

    // The desktop's keys, for the whole screen; Ctrl, Alt and Meta are left
    // to the browser and to screen readers. Bound again as each render
    // commits, so a key pressed right after a change sees the new state.
    useLayoutEffect(() => {
        const tasto = (e: KeyboardEvent) => {
            if (dialogoAperto() || e.ctrlKey || e.altKey || e.metaKey) return;
            if (verdetto) {
                // As the desktop's answer message: Enter or Escape closes it, wherever the focus is.
                if (e.key === 'Enter' || e.key === 'Escape') {
                    e.preventDefault();
                    void mostraProssimo();
                }
                return;
            }
            const lettera = /^Key([A-E])$/.exec(e.code)?.[1];
            if (lettera) {
                const i = LETTERE.indexOf(lettera);
                if (i < numeroRisposte && quesito && i < quesito.risposte.length) {
                    e.preventDefault();
                    rispondi(i);
                }
            } else if (e.key === 'F3' && !e.shiftKey) {
                e.preventDefault();
                rispondiDopo();
            } else if (e.key === 'F2' && !e.shiftKey) {
                e.preventDefault();
                void tempoRimasto();
            }
        };
        document.addEventListener('keydown', tasto);
        return () => document.removeEventListener('keydown', tasto);
    });

    if (!quesito) return null;
    return (
        <>
            <header class="testata testata-quiz">
                <p class="marchio">quivaronet</p>
                <h1>{titoloConcorso(voce)}</h1>
            </header>
            <main class="quiz">
                <section class="domanda" aria-labelledby="intestazione" data-codice={quesito.codice}>
                    <div class="riga-numero">
                        <h2 id="intestazione">{quesito.intestazione}</h2>
                        {quesito.difficolta && <span class={'difficolta ' + quesito.difficolta}>{quesito.difficolta}</span>}
                        <p class="punteggio" id="punteggio">
                            {punteggio}
                        </p>
                    </div>
                    <p class="argomento">{quesito.argomento}</p>
                    <p class="testo-quesito testo-esteso" id="testo-quesito">
                        {quesito.testo}
                    </p>
                    <div class="risposte" role="group" aria-label="Risposte">
                        {quesito.risposte.map((testo, i) => (
                            <button
                                type="button"
                                key={i}
                                ref={i === 0 ? primaRisposta : undefined}
                                class={'risposta' + (verdetto?.scelta === i ? ' scelta' : '')}
                                aria-describedby={i === 0 ? 'testo-quesito' : undefined}
                                aria-disabled={verdetto ? 'true' : undefined}
                                onClick={() => rispondi(i)}
                            >
                                <span class="lettera">
                                    <span>
                                        {LETTERE[i]}
                                        <span class="due-punti">:</span>
                                    </span>
                                </span>
                                <span class="testo-risposta testo-esteso">{testo}</span>
                            </button>
                        ))}
                    </div>
                    <div class={'esito' + (verdetto ? (verdetto.esatta ? ' esatta' : ' errata') : '')}>
                        <p role="status" aria-live="assertive" class="esito-testo">
                            {annuncio}
                        </p>
                        {verdetto && (
                            <button type="button" ref={ok} onClick={() => void mostraProssimo()}>
                                OK
                            </button>
                        )}
                    </div>
                </section>
                <aside class="lato" aria-label="Comandi del test">
                    <button type="button" class={'dopo' + (dopoAcceso ? ' acceso' : '')} onClick={rispondiDopo}>
                        F3 - Rispondi DOPO
                    </button>
                    <button type="button" class="salva" onClick={registraSessione}>
                        Registra sessione
                    </button>
                    <button type="button" class="rivela" onClick={() => void messaggio(test.rispostaCorretta())}>
                        Spostare QUI il mouse per visualizzare la Risposta Corretta !
                    </button>
                    {limite.limite && (
                        <div class="tempo-rimasto">
                            <p class="etichetta">TEMPO</p>
                            <p class="orologio" role="timer" aria-label="Tempo rimasto">
                                {test.testoTempo(rimasti)}
                            </p>
                        </div>
                    )}
                    <dl class="statistiche-quesito">
                        <div>
                            <dt>Visualizzazioni:</dt>
                            <dd>{quesito.visualizzate}</dd>
                        </div>
                        <div>
                            <dt>Esatte:</dt>
                            <dd>{quesito.esatte}</dd>
                        </div>
                        <div>
                            <dt>Errate:</dt>
                            <dd>{quesito.errate}</dd>
                        </div>
                    </dl>
                    <div class="segno-errata">
                        {quesito.errata && <p>Questa domanda è contrassegnata come "ERRATA".</p>}
                        <button type="button" onClick={cambiaErrata}>
                            {quesito.errata
                                ? 'Clicca qui per rimuoverla dalla lista'
                                : 'Clicca qui per contrassegnare questo quesito come "ERRATO"'}
                        </button>
                    </div>
                    <button type="button" onClick={onFine}>
                        Chiudi il test
                    </button>
                </aside>
            </main>
        </>
    );
}
