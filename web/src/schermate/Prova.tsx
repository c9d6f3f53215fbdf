// The exam rehearsal ("Prova d'esame"): an answer is chosen, not judged, and
// can be changed or cleared; the questions are reached freely, by keys,
// buttons or the summary; the hand-in, asked for or forced by the time
// limit, scores and records the exam and shows its result. The core runs the
// exam; after each step its bytes are stored whole.
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import * as archivio from '../archivio';
import { titoloConcorso, type VoceConcorso } from '../concorsi';
import { dialogoAperto, messaggio } from '../dialoghi';
import { scarica } from '../file';
import * as nucleo from '../nucleo';
import { testoTempo, type Prova as ProvaNucleo, type RegistraProva, type RisultatoProva } from '../nucleo-prova';
import { leggiProgressi, modificaDi, registra } from '../progressi';
import { RisultatoEsame } from './RisultatoProva';

const LETTERE = ['A', 'B', 'C', 'D', 'E'];

export interface Props {
    voce: VoceConcorso;
    banca: nucleo.Banca;
    prova: ProvaNucleo;
    onTest: (test: nucleo.Test) => void;
    onFine: () => void;
}

export function Prova({ voce, banca, prova, onTest, onFine }: Props) {
    const nome = voce.nomeFile;
    const [quesito, setQuesito] = useState(() => prova.quesito());
    const [tempo, setTempo] = useState(() => prova.tempo());
    const [annuncio, setAnnuncio] = useState('');
    const [riepilogo, setRiepilogo] = useState(false);
    const [chiediConsegna, setChiediConsegna] = useState(false);
    const [risultato, setRisultato] = useState<RisultatoProva | null>(null);
    const primaRisposta = useRef<HTMLButtonElement>(null);
    const scritture = useRef<Promise<void>>(Promise.resolve());
    const erroreMostrato = useRef(false);
    const numeroRisposte = banca.numeroRisposte;

    // Writes run in order; the first failure is told once and the exam goes on.
    const conserva = (r: RegistraProva): Promise<void> => {
        scritture.current = scritture.current
            .then(() => registra(nome, r))
            .catch((e: unknown) => {
                if (erroreMostrato.current) return;
                erroreMostrato.current = true;
                void messaggio(`Errore inaspettato nella registrazione dei progressi: ${String(e)}.`);
            });
        return scritture.current;
    };

    useEffect(() => {
        document.title = "Quivaronet - Prova d'esame - " + titoloConcorso(voce);
    }, []);

    const aggiorna = () => setQuesito(prova.quesito());

    // Each question reached puts the keyboard on answer A.
    const posizione = quesito?.posizione;
    useLayoutEffect(() => {
        if (!risultato && !riepilogo && !chiediConsegna) primaRisposta.current?.focus();
    }, [posizione, risultato, riepilogo, chiediConsegna]);

    const consegna = async (tempoScaduto: boolean) => {
        if (prova.consegnata()) return;
        setRiepilogo(false);
        setChiediConsegna(false);
        const prove = await scritture.current.then(() => archivio.leggiByte(nome, 'prove'));
        const c = prova.consegna(tempoScaduto, prove);
        if (!c.consegnata) return;
        // The row is appended to the bytes just read, in the same write.
        const r = { ...c.registra };
        const modifica = modificaDi(nome, r);
        if (r.prove) {
            const prima = prove ?? new Uint8Array(0);
            const tutto = new Uint8Array(prima.length + r.prove.length);
            tutto.set(prima);
            tutto.set(r.prove, prima.length);
            modifica.imposta = { ...modifica.imposta, prove: tutto };
        }
        try {
            await archivio.scrivi(modifica);
        } catch (e) {
            await messaggio(`Impossibile registrare l'esito della prova: ${String(e)}.`, 'Attenzione!');
        }
        setRisultato(prova.risultato());
    };

    // The countdown, one step a second of the clock; the time's end hands the
    // exam in. A hidden or sleeping page gets its timer late or not at all,
    // so each tick counts every whole second passed since the exam was shown.
    useEffect(() => {
        if (risultato) return;
        const inizio = Date.now();
        let contati = 0;
        let finito = false;
        const passo = () => {
            const dovuti = Math.floor((Date.now() - inizio) / 1000);
            let daConservare: RegistraProva | undefined;
            while (!finito && contati < dovuti) {
                contati += 1;
                const p = prova.passaSecondo();
                if (p.registra.sessione) daConservare = p.registra;
                if (p.scaduto) finito = true;
            }
            setTempo(prova.tempo());
            if (daConservare) void conserva(daConservare);
            if (finito) {
                clearInterval(timer);
                document.removeEventListener('visibilitychange', passo);
                void consegna(true);
            }
        };
        const timer = setInterval(passo, 1000);
        document.addEventListener('visibilitychange', passo);
        return () => {
            clearInterval(timer);
            document.removeEventListener('visibilitychange', passo);
        };
    }, [risultato]);

    const vai = (n: number) => {
        if (!quesito || n < 1 || n > quesito.totale) return;
        const r = prova.vaiA(n);
        void conserva(r);
        aggiorna();
        setAnnuncio('');
    };

    const scegli = (indice: number) => {
        if (!quesito || indice >= quesito.risposte.length) return;
        void conserva(prova.scegli(indice + 1));
        aggiorna();
        setAnnuncio(`Risposta ${LETTERE[indice]} scelta`);
    };

    const cancella = () => {
        const r = prova.cancella();
        if (!r.cambiato) return;
        void conserva(r.registra);
        aggiorna();
        setAnnuncio('Risposta cancellata');
    };

    const tempoRimasto = () =>
        messaggio(tempo.limite ? 'Tempo rimasto: ' + testoTempo(tempo.residui) : 'Questo test non ha un tempo massimo.');

    const registraSessione = () => {
        scarica(nome.replace(/\.[^.]*$/, '') + '.test', prova.sessione());
    };

    // The desktop's keys of the exam, for the whole screen.
    useLayoutEffect(() => {
        const tasto = (e: KeyboardEvent) => {
            if (risultato || riepilogo || chiediConsegna || dialogoAperto() || e.altKey || e.metaKey) return;
            if (!quesito) return;
            const nessuno = !e.ctrlKey && !e.shiftKey;
            const lettera = /^Key([A-E])$/.exec(e.code)?.[1];
            if (lettera && !e.ctrlKey) {
                const i = LETTERE.indexOf(lettera);
                if (i < numeroRisposte && i < quesito.risposte.length) {
                    e.preventDefault();
                    scegli(i);
                }
            } else if (e.key === 'Delete' && nessuno) {
                e.preventDefault();
                cancella();
            } else if ((e.key === 'PageDown' && nessuno) || (e.key === 'ArrowRight' && e.ctrlKey && !e.shiftKey)) {
                e.preventDefault();
                vai(quesito.posizione + 1);
            } else if ((e.key === 'PageUp' && nessuno) || (e.key === 'ArrowLeft' && e.ctrlKey && !e.shiftKey)) {
                e.preventDefault();
                vai(quesito.posizione - 1);
            } else if (e.key === 'F2' && nessuno) {
                e.preventDefault();
                void tempoRimasto();
            } else if (e.key === 'F5' && nessuno) {
                e.preventDefault();
                setRiepilogo(true);
            } else if (e.key === 'F10' && nessuno) {
                e.preventDefault();
                setChiediConsegna(true);
            }
        };
        document.addEventListener('keydown', tasto);
        return () => document.removeEventListener('keydown', tasto);
    });

    if (risultato) {
        const ripeti = async () => {
            const p = await leggiProgressi(nome);
            const scelte: nucleo.Scelte = {
                nomeBanca: nome,
                ...risultato.scelte,
                ordine: 0,
                numero: 0,
                numeroIniziale: 1,
                ore: 0,
                minuti: 0,
                giornoEsame: '',
            };
            const r = banca.ripetiErrori(scelte, risultato.codiciDaRipetere, p.rec);
            const modifica = modificaDi(nome, r.registra);
            if (r.test) modifica.imposta = { ...modifica.imposta, sospeso: r.test.sessione() };
            await archivio.scrivi(modifica);
            if (!r.test) {
                await messaggio(r.errore || 'Nessun quesito trovato per i filtri impostati!', 'Attenzione!');
                return;
            }
            onTest(r.test);
        };
        return <RisultatoEsame voce={voce} risultato={risultato} onRipeti={() => void ripeti()} onChiudi={onFine} />;
    }
    if (!quesito) return null;
    return (
        <>
            <header class="testata testata-quiz">
                <p class="marchio">quivaronet</p>
                <h1>{titoloConcorso(voce)}</h1>
            </header>
            <main class="quiz prova">
                <section class="domanda" aria-labelledby="intestazione" data-codice={quesito.codice}>
                    <div class="riga-numero">
                        <h2 id="intestazione">{quesito.intestazione}</h2>
                        <p class="punteggio" id="risposte-date">
                            {quesito.risposteDate}
                        </p>
                    </div>
                    <p class="argomento">{quesito.argomento}</p>
                    <p class="testo-quesito testo-esteso" id="testo-quesito">
                        {quesito.testo}
                    </p>
                    <div class="risposte" role="radiogroup" aria-label="Risposte" aria-describedby="testo-quesito">
                        {quesito.risposte.map((testo, i) => (
                            <button
                                type="button"
                                role="radio"
                                key={i}
                                ref={i === 0 ? primaRisposta : undefined}
                                class={'risposta' + (quesito.scelta === i + 1 ? ' scelta' : '')}
                                aria-checked={quesito.scelta === i + 1 ? 'true' : 'false'}
                                onClick={() => scegli(i)}
                            >
                                <span class="lettera">
                                    <span>
                                        {LETTERE[i]}
                                        <span class="due-punti">:</span>
                                    </span>
                                </span>
                                <span class="testo-risposta testo-esteso">{testo}</span>
                                {quesito.scelta === i + 1 && (
                                    <span class="segno-scelta" aria-hidden="true">
                                        ✓
                                    </span>
                                )}
                            </button>
                        ))}
                    </div>
                    <div class="naviga">
                        <button type="button" disabled={quesito.posizione <= 1} onClick={() => vai(quesito.posizione - 1)}>
                            &lt; Precedente
                        </button>
                        <button type="button" disabled={quesito.scelta === 0} onClick={cancella}>
                            Cancella risposta
                        </button>
                        <button type="button" disabled={quesito.posizione >= quesito.totale} onClick={() => vai(quesito.posizione + 1)}>
                            Successivo &gt;
                        </button>
                    </div>
                    <p role="status" class="annuncio-scelta">
                        {annuncio}
                    </p>
                </section>
                <aside class="lato" aria-label="Comandi della prova">
                    <p class="modo-prova">Prova d'esame</p>
                    <button type="button" class="riepilogo" aria-keyshortcuts="F5" onClick={() => setRiepilogo(true)}>
                        Riepilogo
                    </button>
                    <button type="button" class="consegna" aria-keyshortcuts="F10" onClick={() => setChiediConsegna(true)}>
                        Consegna
                    </button>
                    {tempo.limite && (
                        <div class="tempo-rimasto">
                            <p class="etichetta">TEMPO</p>
                            <p class="orologio" role="timer" aria-label="Tempo rimasto">
                                {testoTempo(tempo.residui)}
                            </p>
                        </div>
                    )}
                    <button type="button" class="salva" onClick={registraSessione}>
                        Registra sessione
                    </button>
                    <button type="button" onClick={onFine}>
                        Chiudi il test
                    </button>
                    <p class="tasti">
                        Tasti: A–{LETTERE[numeroRisposte - 1]} risposta, Canc cancella, Pag↑/Pag↓ o Ctrl+←/→ quesito precedente/successivo, F5 riepilogo, F10
                        consegna, F2 tempo rimasto.
                    </p>
                </aside>
            </main>
            {riepilogo && (
                <Riepilogo
                    risposte={prova.riepilogo()}
                    corrente={quesito.posizione}
                    onScelto={(n) => {
                        setRiepilogo(false);
                        vai(n);
                    }}
                    onChiudi={() => setRiepilogo(false)}
                />
            )}
            {chiediConsegna && (
                <DomandaConsegna
                    testo={prova.domandaConsegna()}
                    onRisposta={(si) => {
                        setChiediConsegna(false);
                        if (si) void consegna(false);
                    }}
                />
            )}
        </>
    );
}

// "Riepilogo": every question by number, answered and unanswered ones told
// apart by a mark and words as well as colour; each goes to its question.
function Riepilogo({
    risposte,
    corrente,
    onScelto,
    onChiudi,
}: {
    risposte: number[];
    corrente: number;
    onScelto: (n: number) => void;
    onChiudi: () => void;
}) {
    const rif = useRef<HTMLDialogElement>(null);
    const attuale = useRef<HTMLButtonElement>(null);
    useLayoutEffect(() => {
        if (rif.current && !rif.current.open) rif.current.showModal();
        attuale.current?.focus();
    }, []);
    const date = risposte.filter((r) => r !== 0).length;
    return (
        <dialog
            ref={rif}
            class="dialogo riepilogo-prova"
            aria-labelledby="riepilogo-titolo"
            aria-describedby="riepilogo-legenda"
            onCancel={(e) => {
                e.preventDefault();
                onChiudi();
            }}
        >
            <h2 id="riepilogo-titolo">Riepilogo</h2>
            <p id="riepilogo-legenda">
                Risposte date: {date} su {risposte.length} (✓ risposta data, – senza risposta). Scegliere un quesito per andarvi; Esc per tornare.
            </p>
            <ul class="caselle">
                {risposte.map((r, i) => (
                    <li key={i}>
                        <button
                            type="button"
                            ref={i + 1 === corrente ? attuale : undefined}
                            class={r !== 0 ? 'data' : 'non-data'}
                            aria-current={i + 1 === corrente ? 'step' : undefined}
                            onClick={() => onScelto(i + 1)}
                        >
                            <span aria-hidden="true">{r !== 0 ? `${i + 1} ✓ ${LETTERE[r - 1]}` : `${i + 1} –`}</span>
                            <span class="solo-lettore">
                                {r !== 0 ? `Quesito ${i + 1}, risposta ${LETTERE[r - 1]}` : `Quesito ${i + 1}, senza risposta`}
                            </span>
                        </button>
                    </li>
                ))}
            </ul>
            <div class="bottoni">
                <button type="button" onClick={onChiudi}>
                    Torna alla prova
                </button>
            </div>
        </dialog>
    );
}

// "Consegnare la prova? Quesiti senza risposta: N." with Sì and No (No first
// in focus); it goes with the exam when the time runs out.
function DomandaConsegna({ testo, onRisposta }: { testo: string; onRisposta: (si: boolean) => void }) {
    const rif = useRef<HTMLDialogElement>(null);
    const no = useRef<HTMLButtonElement>(null);
    useLayoutEffect(() => {
        if (rif.current && !rif.current.open) rif.current.showModal();
        no.current?.focus();
    }, []);
    return (
        <dialog
            ref={rif}
            class="dialogo"
            role="alertdialog"
            aria-labelledby="consegna-titolo"
            aria-describedby="consegna-testo"
            onCancel={(e) => {
                e.preventDefault();
                onRisposta(false);
            }}
        >
            <h2 id="consegna-titolo">Quivaronet</h2>
            <p id="consegna-testo">{testo}</p>
            <div class="bottoni">
                <button type="button" onClick={() => onRisposta(true)}>
                    Sì
                </button>
                <button type="button" ref={no} onClick={() => onRisposta(false)}>
                    No
                </button>
            </div>
        </dialog>
    );
}
