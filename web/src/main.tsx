// The page: loads the core, then shows the competition choice, the set-up
// screen or a running test, one at a time.
import { render } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import { datiBanca, precarica, ricordaConcorso, type VoceConcorso } from './concorsi';
import { Dialoghi, messaggio } from './dialoghi';
import * as nucleo from './nucleo';
import type { Prova as ProvaNucleo } from './nucleo-prova';
import { Impostazioni } from './schermate/Impostazioni';
import { Prova } from './schermate/Prova';
import { Quiz } from './schermate/Quiz';
import { SceltaConcorso } from './schermate/SceltaConcorso';
import { Stampa } from './schermate/Stampa';

type Schermata =
    | { tipo: 'scelta' }
    | { tipo: 'impostazioni'; voce: VoceConcorso; banca: nucleo.Banca }
    | { tipo: 'quiz'; voce: VoceConcorso; banca: nucleo.Banca; test: nucleo.Test }
    | { tipo: 'stampa'; voce: VoceConcorso; banca: nucleo.Banca; stampa: nucleo.Stampa; mischia: boolean }
    | { tipo: 'prova'; voce: VoceConcorso; banca: nucleo.Banca; prova: ProvaNucleo };

function App() {
    const [schermata, setSchermata] = useState<Schermata>({ tipo: 'scelta' });

    const scegli = async (voce: VoceConcorso) => {
        try {
            const banca = new nucleo.Banca(voce.nomeFile, await datiBanca(voce));
            await ricordaConcorso(voce.nomeFile);
            setSchermata({ tipo: 'impostazioni', voce, banca });
        } catch (e) {
            await messaggio(`Errore inaspettato nel caricamento della banca dati: ${String(e)}.`);
        }
    };

    // The window that goes frees what the core allocated for it.
    useEffect(() => {
        if (schermata.tipo === 'quiz') return () => schermata.test.libera();
        if (schermata.tipo === 'stampa') return () => schermata.stampa.libera();
        if (schermata.tipo === 'prova') return () => schermata.prova.libera();
    }, [schermata]);

    let vista;
    switch (schermata.tipo) {
        case 'scelta':
            vista = <SceltaConcorso onScelta={scegli} />;
            break;
        case 'impostazioni':
            vista = (
                <Impostazioni
                    key={schermata.voce.nomeFile}
                    voce={schermata.voce}
                    banca={schermata.banca}
                    onTest={(test) => setSchermata({ ...schermata, tipo: 'quiz', test })}
                    onStampa={(stampa, mischia) => setSchermata({ ...schermata, tipo: 'stampa', stampa, mischia })}
                    onProva={(prova) => setSchermata({ ...schermata, tipo: 'prova', prova })}
                    onEsci={() => {
                        schermata.banca.libera();
                        setSchermata({ tipo: 'scelta' });
                    }}
                />
            );
            break;
        case 'quiz':
            vista = (
                <Quiz
                    voce={schermata.voce}
                    banca={schermata.banca}
                    test={schermata.test}
                    onFine={() => setSchermata({ tipo: 'impostazioni', voce: schermata.voce, banca: schermata.banca })}
                />
            );
            break;
        case 'stampa':
            vista = (
                <Stampa
                    stampa={schermata.stampa}
                    mischia={schermata.mischia}
                    onIndietro={() => setSchermata({ tipo: 'impostazioni', voce: schermata.voce, banca: schermata.banca })}
                />
            );
            break;
        case 'prova':
            vista = (
                <Prova
                    voce={schermata.voce}
                    banca={schermata.banca}
                    prova={schermata.prova}
                    onTest={(test) => setSchermata({ tipo: 'quiz', voce: schermata.voce, banca: schermata.banca, test })}
                    onFine={() => setSchermata({ tipo: 'impostazioni', voce: schermata.voce, banca: schermata.banca })}
                />
            );
            break;
    }
    return (
        <>
            {vista}
            <Dialoghi />
        </>
    );
}

// The service worker fills its cache with the whole site: only once the first
// screen answers, so that it never competes with it.
function registraServiceWorker() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    const registra = () => navigator.serviceWorker.register('sw.js').catch(() => undefined);
    if (document.readyState === 'complete') setTimeout(registra, 500);
    else addEventListener('load', () => setTimeout(registra, 500), { once: true });
}

async function avvia() {
    registraServiceWorker();
    const radice = document.getElementById('app')!;
    try {
        precarica();
        await nucleo.caricaNucleo();
    } catch (e) {
        radice.textContent = `Impossibile avviare Quivaro ATA in questo browser: ${String(e)}`;
        return;
    }
    radice.textContent = '';
    render(<App />, radice);
}

void avvia();
