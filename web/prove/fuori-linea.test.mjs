// After one visit the service worker has the whole site: with the server gone
// the page opens again and a test can be taken.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { apriBrowser, serviSito } from './aiuto.mjs';
import { apriSito, iniziaTest, rispondiConTasto, scegliConcorso } from './passi.mjs';

test('senza rete, dopo una visita, la pagina si apre e un test si svolge', async () => {
    const sito = await serviSito();
    const b = await apriBrowser();
    const p = b.pagina;
    try {
        await apriSito(p, sito.url);
        await p.evaluate(async () => {
            await navigator.serviceWorker.ready;
            if (!navigator.serviceWorker.controller) {
                await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
            }
        });
        const manifest = await p.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
        assert.ok(manifest.icons.some((i) => i.sizes === '512x512') && manifest.icons.some((i) => i.sizes === '192x192'));
        assert.equal(manifest.display, 'standalone');

        await sito.ferma();
        await p.reload();
        await p.getByRole('heading', { name: 'Selezione del concorso' }).waitFor();
        await scegliConcorso(p, 'AT');
        await iniziaTest(p, { numero: '30' });
        await rispondiConTasto(p, 'C');
        assert.deepEqual(b.errori.filter((e) => !/ERR_CONNECTION_REFUSED/.test(e)), []);
    } finally {
        await b.chiudi();
        await sito.ferma().catch(() => undefined);
    }
});
