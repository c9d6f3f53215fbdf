// The set-up screen: topic, order, number, time limit and exam date, with the
// plan line; starting, resuming and opening a test; export and import of the
// bank's progress. What a choice means is the core's; this screen collects.
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import * as archivio from '../archivio';
import { datiBanca, titoloConcorso, type VoceConcorso } from '../concorsi';
import { domanda, messaggio } from '../dialoghi';
import { scarica, scegliFile } from '../file';
import * as nucleo from '../nucleo';
import { fileDaEsportare, leggiProgressi, modificaDi } from '../progressi';
import { calcolaMemoria } from '../memoria';
import { AvanzamentoAnalisi } from './AvanzamentoAnalisi';
import { ImportaProgressi } from './ImportaProgressi';
import { leggiRegola, nuovaProva, REGOLA_PREDEFINITA, riprendiProva, sessioneDiProva, type CampiRegola, type Prova } from '../nucleo-prova';
import { CampiRegolaProva, ID_CAMPI_REGOLA, SceltaModalita } from './SceltaProva';

const NUMERI = ['Tutti', '30', '60', '100', '200', '500'];
const ORDINE_GAZZETTA = 3;
const ORDINE_SIMULAZIONE = 5;
const ORDINE_MEMORIA = 6;

interface Scelte {
    argomento: number;
    ordine: number;
    numero: string;
    numeroIniziale: string;
    nonMischiare: boolean;
    registraErrate: boolean;
    giornoEsame: string;
    prova: boolean; // "Modalità": "Prova d'esame"
    regola: CampiRegola;
}

const PREDEFINITE: Scelte = {
    argomento: 0,
    ordine: 0,
    numero: 'Tutti',
    numeroIniziale: '1',
    nonMischiare: false,
    registraErrate: true,
    giornoEsame: '',
    prova: false,
    regola: REGOLA_PREDEFINITA,
};

async function leggiScelte(banca: string): Promise<Scelte> {
    try {
        return { ...PREDEFINITE, ...JSON.parse((await archivio.leggiTesto(banca, 'impostazioni')) ?? '{}') };
    } catch {
        return PREDEFINITE;
    }
}

export interface Props {
    voce: VoceConcorso;
    banca: nucleo.Banca;
    onTest: (test: nucleo.Test) => void;
    onStampa: (stampa: nucleo.Stampa, mischia: boolean) => void;
    onProva: (prova: Prova) => void;
    onEsci: () => void;
}

export function Impostazioni({ voce, banca, onTest, onStampa, onProva, onEsci }: Props) {
    const nome = voce.nomeFile;
    const [scelte, setScelte] = useState<Scelte | null>(null);
    const [tempo, setTempo] = useState({ attivo: false, ore: '', minuti: '50' });
    const [sospeso, setSospeso] = useState<Uint8Array | undefined>();
    const [log, setLog] = useState<Uint8Array>(new Uint8Array(0));
    const [memoria, setMemoria] = useState<Uint8Array | undefined>();
    const [occupato, setOccupato] = useState(false);
    const [stato, setStato] = useState('');
    const [quota, setQuota] = useState<number | null>(null);
    const inizia = useRef<HTMLButtonElement>(null);
    const argomenti = useMemo(() => banca.argomenti(), [banca]);
    const ordini = useMemo(() => nucleo.ordini(), []);

    const rileggi = async () => {
        const p = await leggiProgressi(nome);
        setSospeso(p.sospeso);
        setLog(p.log);
        setMemoria(p.memoria);
        return p;
    };

    useEffect(() => {
        document.title = 'Quivaronet - ' + titoloConcorso(voce);
        void (async () => {
            setScelte(await leggiScelte(nome));
            await rileggi();
        })();
    }, [nome]);
    useEffect(() => {
        if (scelte) inizia.current?.focus();
    }, [scelte !== null]);

    const cambia = (parte: Partial<Scelte>) => {
        if (!scelte) return;
        const nuove = { ...scelte, ...parte };
        setScelte(nuove);
        void archivio.scrivi({ banca: nome, imposta: { impostazioni: JSON.stringify(nuove) } });
    };

    const piano = useMemo(
        () => (scelte ? banca.pianoRipasso(scelte.argomento, log, memoria, scelte.giornoEsame) : ''),
        [banca, scelte?.argomento, scelte?.giornoEsame, log, memoria],
    );

    if (!scelte) {
        return (
            <main>
                <p>Caricamento…</p>
            </main>
        );
    }

    const simulazione = scelte.ordine === ORDINE_SIMULAZIONE;
    const unSoloArgomento = argomenti.length === 1;
    const avviso = nucleo.avvisoSospeso(sospeso);

    // Another test takes the place of the kept one only if the user agrees.
    const sostituireSospeso = async (): Promise<boolean> => {
        const testo = nucleo.domandaSostituzione(sospeso);
        return !testo || domanda(testo);
    };

    const scelteNucleo = (): nucleo.Scelte => ({
        nomeBanca: nome,
        argomento: simulazione ? 0 : scelte.argomento,
        ordine: scelte.ordine,
        numero: simulazione ? 60 : scelte.numero === 'Tutti' ? 0 : Number(scelte.numero),
        numeroIniziale: Number(scelte.numeroIniziale.trim()) || 0,
        nonMischiare: scelte.nonMischiare,
        registraErrate: scelte.registraErrate,
        ore: 0,
        minuti: 0,
        giornoEsame: scelte.giornoEsame,
    });

    const avviaNuovo = async () => {
        const sceltaCore = scelteNucleo();
        const casualita = nucleo.domandaCasualita(sceltaCore);
        if (casualita && !(await domanda(casualita))) return;
        if (tempo.attivo) {
            const t = nucleo.leggiTempo(tempo.ore.trim(), tempo.minuti.trim());
            if (t.errore) {
                await messaggio(t.errore, 'Attenzione!');
                return;
            }
            sceltaCore.ore = t.ore;
            sceltaCore.minuti = t.minuti;
        }
        if (scelte.prova) {
            const e = leggiRegola(scelte.regola);
            if (e.errore) {
                await messaggio(e.errore, 'Attenzione!');
                const campo = document.getElementById(ID_CAMPI_REGOLA[e.campo] ?? '') as HTMLInputElement | null;
                campo?.focus();
                campo?.select();
                return;
            }
        }
        if (!(await sostituireSospeso())) return;
        setOccupato(true);
        setStato('Estrazione quesiti in corso...');
        try {
            // As on the desktop, "Ripasso (memoria)" fits the candidate's
            // parameters first when due: in the worker, the page answering.
            if (scelte.ordine === ORDINE_MEMORIA) {
                try {
                    await calcolaMemoria({
                        nome,
                        banca: await datiBanca(voce),
                        esame: scelte.giornoEsame,
                        adatta: true,
                        figure: false,
                        avanzamento: setQuota,
                    });
                } catch {
                    // The stored parameters (or the defaults) serve.
                } finally {
                    setQuota(null);
                }
            }
            const p = await leggiProgressi(nome);
            if (scelte.prova) {
                const r = nuovaProva(banca, sceltaCore, scelte.regola, p.rec, p.log, p.memoria);
                await archivio.scrivi(modificaDi(nome, r.registra));
                if (!r.prova) {
                    await rileggi();
                    await messaggio(r.errore || 'Nessun quesito trovato per i filtri impostati!', 'Attenzione!');
                    return;
                }
                onProva(r.prova);
                return;
            }
            const r = banca.nuovoTest(sceltaCore, p.rec, p.log, p.memoria);
            const modifica = modificaDi(nome, r.registra);
            // The new test is kept at once, so that even a page closed before
            // the first answer finds it again.
            if (r.test) modifica.imposta = { ...modifica.imposta, sospeso: r.test.sessione() };
            await archivio.scrivi(modifica);
            if (!r.test) {
                await rileggi();
                await messaggio(r.errore || 'Nessun quesito trovato per i filtri impostati!', 'Attenzione!');
                return;
            }
            onTest(r.test);
        } finally {
            setOccupato(false);
            setStato('');
        }
    };

    // As a new test is built, but for paper: no time limit, and the kept
    // interrupted test stays.
    const avviaStampa = async () => {
        const sceltaCore = scelteNucleo();
        const casualita = nucleo.domandaCasualita(sceltaCore);
        if (casualita && !(await domanda(casualita))) return;
        setOccupato(true);
        setStato('Estrazione quesiti in corso...');
        try {
            const p = await leggiProgressi(nome);
            const r = nucleo.Stampa.prepara(await datiBanca(voce), sceltaCore, p.rec, p.log, p.memoria);
            await archivio.scrivi(modificaDi(nome, r.registra));
            if (!r.stampa) {
                await rileggi();
                await messaggio(r.errore, 'Attenzione!');
                return;
            }
            onStampa(r.stampa, !sceltaCore.nonMischiare);
        } finally {
            setOccupato(false);
            setStato('');
        }
    };

    const riprendi = async (sessione: Uint8Array) => {
        const p = await leggiProgressi(nome);
        if (sessioneDiProva(sessione)) {
            const r = riprendiProva(banca, sessione, p.rec);
            if (!r.prova) {
                await messaggio(r.errore, 'Quivaronet');
                return;
            }
            const modifica = modificaDi(nome, r.registra);
            modifica.imposta = { ...modifica.imposta, sospeso: r.prova.sessione() };
            await archivio.scrivi(modifica);
            onProva(r.prova);
            return;
        }
        const r = banca.riprendiTest(sessione, p.rec);
        if (!r.test) {
            await messaggio(r.errore, 'Quivaronet');
            return;
        }
        const modifica = modificaDi(nome, r.registra);
        modifica.imposta = { ...modifica.imposta, sospeso: r.test.sessione() };
        await archivio.scrivi(modifica);
        onTest(r.test);
    };

    const caricaSospeso = async () => {
        if (sospeso && sospeso.length > 0) await riprendi(sospeso);
        else await apriRegistrato();
    };

    const apriRegistrato = async () => {
        const [f] = await scegliFile('.test');
        if (!f) return;
        if (!(await sostituireSospeso())) return;
        await riprendi(f.dati);
    };

    const esporta = async () => {
        const p = await leggiProgressi(nome);
        if (!p.rec && p.log.length === 0) {
            await messaggio('Non ci sono ancora progressi da esportare per questa banca dati.');
            return;
        }
        const file = fileDaEsportare(nome, p, () => banca.statisticheNuove());
        for (const f of file) scarica(f.nome, f.dati, f.tipo);
        const nomi = file.map((f) => f.nome);
        setStato(`Esportati ${nomi.slice(0, -1).join(', ')} e ${nomi[nomi.length - 1]}.`);
    };

    const numeroMostrato = simulazione ? '60' : scelte.numero;
    return (
        <>
            <header class="testata">
                <p class="marchio">quivaronet</p>
                <h1>{titoloConcorso(voce)}</h1>
            </header>
            <main class="impostazioni">
                <form
                    class="scelte"
                    onSubmit={(e) => {
                        e.preventDefault();
                        void avviaNuovo();
                    }}
                >
                    {!unSoloArgomento && (
                        <div class="campo">
                            <label for="argomento">Selezionare l'argomento:</label>
                            <select
                                id="argomento"
                                disabled={simulazione}
                                value={simulazione ? 0 : scelte.argomento}
                                onChange={(e) => cambia({ argomento: Number(e.currentTarget.value) })}
                            >
                                <option value={0}>TUTTI GLI ARGOMENTI</option>
                                {argomenti.map((a) => (
                                    <option key={a.numero} value={a.numero}>
                                        {a.nome}
                                    </option>
                                ))}
                            </select>
                        </div>
                    )}
                    <div class="campo">
                        <label for="ordine">Sequenza dei quesiti:</label>
                        <select id="ordine" value={scelte.ordine} onChange={(e) => cambia({ ordine: Number(e.currentTarget.value) })}>
                            {ordini.map((o, i) => (
                                <option key={i} value={i}>
                                    {o}
                                </option>
                            ))}
                        </select>
                    </div>
                    <div class="campo">
                        <label for="numero">Numero di quesiti:</label>
                        <select
                            id="numero"
                            disabled={simulazione}
                            value={NUMERI.includes(numeroMostrato) ? numeroMostrato : 'Tutti'}
                            onChange={(e) => cambia({ numero: e.currentTarget.value })}
                        >
                            {NUMERI.map((n) => (
                                <option key={n} value={n}>
                                    {n}
                                </option>
                            ))}
                        </select>
                    </div>
                    {scelte.ordine === ORDINE_GAZZETTA && (
                        <div class="campo">
                            <label for="iniziale">A partire dal quesito N.:</label>
                            <input
                                id="iniziale"
                                inputMode="numeric"
                                maxLength={5}
                                value={scelte.numeroIniziale}
                                onInput={(e) => cambia({ numeroIniziale: e.currentTarget.value })}
                            />
                        </div>
                    )}
                    <div class="spunta">
                        <input
                            type="checkbox"
                            id="nonmischiare"
                            checked={scelte.nonMischiare}
                            onChange={(e) => cambia({ nonMischiare: e.currentTarget.checked })}
                        />
                        <label for="nonmischiare">Lascia le risposte nell'ordine originale (NON casuale)</label>
                    </div>
                    <div class="spunta">
                        <input
                            type="checkbox"
                            id="registraerrate"
                            checked={scelte.registraErrate}
                            onChange={(e) => cambia({ registraErrate: e.currentTarget.checked })}
                        />
                        <label for="registraerrate">Registra le risposte errate</label>
                    </div>
                    <SceltaModalita prova={scelte.prova} onCambia={(prova) => cambia({ prova })} />
                    <fieldset class="tempo">
                        <legend class="spunta">
                            <input
                                type="checkbox"
                                id="tempo"
                                checked={tempo.attivo}
                                onChange={(e) => setTempo({ ...tempo, attivo: e.currentTarget.checked })}
                            />
                            <label for="tempo">Tempo massimo</label>
                        </legend>
                        {tempo.attivo && (
                            <div class="ore-minuti">
                                <div class="campo">
                                    <label for="ore">Ore</label>
                                    <input id="ore" inputMode="decimal" size={4} value={tempo.ore} onInput={(e) => setTempo({ ...tempo, ore: e.currentTarget.value })} />
                                </div>
                                <span aria-hidden="true">:</span>
                                <div class="campo">
                                    <label for="minuti">Minuti</label>
                                    <input id="minuti" inputMode="decimal" size={4} value={tempo.minuti} onInput={(e) => setTempo({ ...tempo, minuti: e.currentTarget.value })} />
                                </div>
                            </div>
                        )}
                    </fieldset>
                    {scelte.prova && <CampiRegolaProva regola={scelte.regola} onCambia={(regola) => cambia({ regola })} />}
                    <div class="campo">
                        <label for="esame">Data dell'esame:</label>
                        <input id="esame" type="date" value={scelte.giornoEsame} onInput={(e) => cambia({ giornoEsame: e.currentTarget.value })} />
                    </div>
                    <p class="piano" aria-live="polite">
                        {piano}
                    </p>
                    <AvanzamentoAnalisi quota={quota} />
                    <div class="comandi">
                        <button type="submit" class="primario" ref={inizia} disabled={occupato}>
                            &gt; INIZIA NUOVO TEST &lt;
                        </button>
                        <button type="button" disabled={occupato} onClick={avviaStampa}>
                            Stampa nuovo test
                        </button>
                        <button type="button" disabled={occupato} onClick={caricaSospeso}>
                            Carica un test in sospeso
                        </button>
                        <button type="button" disabled={occupato} onClick={apriRegistrato}>
                            Apri un test registrato...
                        </button>
                        <button type="button" disabled={occupato} onClick={esporta}>
                            Esporta i progressi
                        </button>
                        <ImportaProgressi banca={banca} disabled={occupato} onImportati={rileggi} onStato={setStato} />
                        <button type="button" onClick={onEsci}>
                            Esci
                        </button>
                    </div>
                </form>
                <p class="avviso" role="status">
                    {stato || avviso}
                </p>
            </main>
        </>
    );
}
