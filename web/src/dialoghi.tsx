// The desktop's message boxes in the page: a modal dialog with a title, a
// text and OK, or Sì and No with No first in focus for a question that changes
// data. One at a time; the others wait their turn.
import { useEffect, useRef, useState } from 'preact/hooks';

interface Richiesta {
    titolo: string;
    testo: string;
    domanda: boolean;
    risposta: (si: boolean) => void;
}

let coda: Richiesta[] = [];
let avvisa: (() => void) | undefined;

function chiedi(titolo: string, testo: string, domanda: boolean): Promise<boolean> {
    return new Promise((risposta) => {
        coda = [...coda, { titolo, testo, domanda, risposta }];
        avvisa?.();
    });
}

export function messaggio(testo: string, titolo = 'Quivaronet'): Promise<void> {
    return chiedi(titolo, testo, false).then(() => undefined);
}

export function domanda(testo: string, titolo = 'Attenzione!'): Promise<boolean> {
    return chiedi(titolo, testo, true);
}

export function dialogoAperto(): boolean {
    return coda.length > 0;
}

export function Dialoghi() {
    const [, aggiorna] = useState(0);
    const rif = useRef<HTMLDialogElement>(null);
    useEffect(() => {
        avvisa = () => aggiorna((n) => n + 1);
        return () => (avvisa = undefined);
    }, []);
    const r = coda[0];
    useEffect(() => {
        const d = rif.current;
        if (r && d && !d.open) d.showModal();
    });
    if (!r) return null;
    const chiudi = (si: boolean) => {
        rif.current?.close();
        coda = coda.slice(1);
        aggiorna((n) => n + 1);
        r.risposta(si);
    };
    return (
        <dialog
            ref={rif}
            class="dialogo"
            role="alertdialog"
            aria-labelledby="dialogo-titolo"
            aria-describedby="dialogo-testo"
            onCancel={(e) => {
                e.preventDefault();
                chiudi(false);
            }}
        >
            <h2 id="dialogo-titolo">{r.titolo}</h2>
            <p id="dialogo-testo" class="testo-esteso">
                {r.testo}
            </p>
            <div class="bottoni">
                {r.domanda ? (
                    <>
                        <button type="button" onClick={() => chiudi(true)}>
                            Sì
                        </button>
                        <button type="button" autofocus onClick={() => chiudi(false)}>
                            No
                        </button>
                    </>
                ) : (
                    <button type="button" autofocus onClick={() => chiudi(true)}>
                        OK
                    </button>
                )}
            </div>
        </dialog>
    );
}
