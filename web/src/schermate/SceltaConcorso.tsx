// The competition choice: the edition's competitions and the user's banks,
// and "Aggiungi una banca dati..." to keep another bank in the browser.
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { concorsiEdizione, concorsoRicordato, conservaBanca, elencoConcorsi, type VoceConcorso } from '../concorsi';
import { scegliFile } from '../file';
import * as nucleo from '../nucleo';

export function SceltaConcorso(props: { onScelta: (v: VoceConcorso) => void }) {
    const [voci, setVoci] = useState<VoceConcorso[]>(concorsiEdizione);
    // null until the browser's store has answered.
    const [ricordato, setRicordato] = useState<string | null>(null);
    const [problemi, setProblemi] = useState<{ nome: string; righe: string[] } | null>(null);
    const [stato, setStato] = useState('');
    const primo = useRef<HTMLButtonElement>(null);
    // Set by the user's first key or touch: from then on the keyboard is theirs.
    const toccato = useRef(false);

    const ricarica = async () => setVoci(await elencoConcorsi());
    // The edition's competitions answer at once, the keyboard on the first;
    // the user's banks and the competition chosen last time follow when the
    // browser's store opens (a new profile takes it the longest).
    useLayoutEffect(() => {
        document.title = 'Selezione del concorso - Quivaronet';
        primo.current?.focus();
        if (performance.getEntriesByName('quivaro-interattiva').length === 0) performance.mark('quivaro-interattiva');
        const tocca = () => (toccato.current = true);
        addEventListener('keydown', tocca, { capture: true, once: true });
        addEventListener('pointerdown', tocca, { capture: true, once: true });
        void (async () => {
            const [elenco, codice] = await Promise.all([elencoConcorsi(), concorsoRicordato()]);
            setVoci(elenco);
            setRicordato(codice);
        })();
        return () => {
            removeEventListener('keydown', tocca, { capture: true });
            removeEventListener('pointerdown', tocca, { capture: true });
        };
    }, []);
    // Then the competition chosen last time takes the keyboard, unless the
    // user has already moved.
    useEffect(() => {
        if (ricordato !== null && !toccato.current) primo.current?.focus();
    }, [ricordato]);

    const aggiungi = async () => {
        const [f] = await scegliFile('.dat');
        if (!f) return;
        const righe = nucleo.verificaBanca(f.dati, f.nome);
        if (righe.length > 0) {
            setStato('');
            setProblemi({ nome: f.nome, righe });
            return;
        }
        setProblemi(null);
        await conservaBanca(f.nome, f.dati);
        await ricarica();
        setStato(`La banca dati ${f.nome} è stata aggiunta.`);
    };

    const inizio = Math.max(
        0,
        voci.findIndex((v) => v.nomeFile === ricordato),
    );
    return (
        <main class="scelta">
            <h1>Selezione del concorso</h1>
            <ul class="concorsi" aria-label="Concorsi" aria-busy={ricordato === null}>
                {voci.map((v, i) => (
                    <li key={v.nomeFile}>
                        <button type="button" ref={i === inizio ? primo : undefined} onClick={() => props.onScelta(v)}>
                            <span class="codice">{v.codice}</span>
                            <span class="descrizione">{v.descrizione}</span>
                            {v.aggiunta && <span class="nota"> (banca dati aggiunta)</span>}
                        </button>
                    </li>
                ))}
            </ul>
            <button type="button" class="secondario" onClick={aggiungi}>
                Aggiungi una banca dati...
            </button>
            <div role="alert" class="problemi">
                {problemi && (
                    <>
                        <p>La banca dati {problemi.nome} non è stata aggiunta: ha questi problemi.</p>
                        <ul>
                            {problemi.righe.map((r, i) => (
                                <li key={i}>{r}</li>
                            ))}
                        </ul>
                    </>
                )}
            </div>
            <p role="status" class="stato">
                {stato}
            </p>
        </main>
    );
}
