// On a phone (360×640) and at 200 % zoom (a 1280×800 window seen as 640×400),
// in the light and the dark scheme: no screen scrolls sideways, every target
// is at least 44 px, and axe-core finds nothing, contrast included.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { apriBrowser, serviSito, violazioniAxe } from './aiuto.mjs';
import { apriSito, scegliConcorso } from './passi.mjs';

let sito;
before(async () => (sito = await serviSito()));
after(async () => sito.ferma());

async function controllaSchermata(p, nome) {
    const misure = await p.evaluate(() => {
        const piccoli = [];
        const bersagli = document.querySelectorAll('button, select, input:not([type=checkbox]), .spunta');
        for (const e of bersagli) {
            const r = e.getBoundingClientRect();
            if (r.width === 0 && r.height === 0) continue;
            if (r.width < 44 || r.height < 44) piccoli.push(`${e.tagName} "${(e.textContent || e.id).trim().slice(0, 30)}" ${r.width}×${r.height}`);
        }
        return { larghezza: document.documentElement.scrollWidth, finestra: document.documentElement.clientWidth, piccoli };
    });
    assert.ok(misure.larghezza <= misure.finestra, `${nome}: ${misure.larghezza} px in ${misure.finestra}`);
    assert.deepEqual(misure.piccoli, [], nome);
    assert.deepEqual(await violazioniAxe(p), [], nome);
}

for (const schema of ['light', 'dark']) {
    for (const [vista, viewport] of [
        ['telefono', { width: 360, height: 640 }],
        ['zoom 200%', { width: 640, height: 400 }],
    ]) {
        test(`${vista}, schema ${schema}`, async () => {
            const b = await apriBrowser({ viewport, scala: 2 });
            const p = b.pagina;
            await p.emulateMedia({ colorScheme: schema });
            try {
                await apriSito(p, sito.url);
                await controllaSchermata(p, 'scelta del concorso');
                await scegliConcorso(p, 'AA');
                await p.getByLabel('Sequenza dei quesiti:').selectOption('3');
                await p.getByLabel('Tempo massimo').check();
                await controllaSchermata(p, 'impostazioni');
                await p.getByLabel('Sequenza dei quesiti:').selectOption('0');
                await p.getByLabel('Numero di quesiti:').selectOption('30');
                await p.getByRole('button', { name: '> INIZIA NUOVO TEST <' }).click();
                await p.locator('#intestazione').waitFor();
                await controllaSchermata(p, 'quesito');
                await p.getByRole('button', { name: /^B: / }).click(); // touch
                await p.locator('.esito.esatta, .esito.errata').waitFor();
                await controllaSchermata(p, 'verdetto');
                await p.keyboard.press('Enter');
                await p.locator('.esito.esatta, .esito.errata').waitFor({ state: 'detached' });
                await p.keyboard.press('F2');
                await p.locator('dialog[open]').waitFor();
                await controllaSchermata(p, 'messaggio');
                assert.deepEqual(b.errori, []);
            } finally {
                await b.chiudi();
            }
        });
    }
}
