// The running test outlives the page: closing the browser mid-test and
// opening it again finds it on the set-up screen, and "Carica un test in
// sospeso" continues where it was. "Registra sessione" gives a .test file
// and opening one resumes it.
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { apriBrowser, scaricamenti, serviSito } from './aiuto.mjs';
import { apriSito, codiceDi, daiFile, intestazione, iniziaTest, nomeDelFuoco, rispondiConTasto, scegliConcorso } from './passi.mjs';

let sito;
before(async () => (sito = await serviSito()));
after(async () => sito.ferma());

const codiceMostrato = (p) => p.locator('[data-codice]').getAttribute('data-codice');

test('il test in corso sopravvive alla chiusura del browser e si riprende', async () => {
    let b = await apriBrowser();
    let p = b.pagina;
    try {
        await apriSito(p, sito.url);
        await scegliConcorso(p, 'AT');
        await iniziaTest(p, { numero: '30' });
        await rispondiConTasto(p, 'A');
        await p.waitForFunction(() => !document.querySelector('.esito.errata, .esito.esatta'));
        await rispondiConTasto(p, 'B');
        await p.waitForFunction(() => !document.querySelector('.esito.errata, .esito.esatta'));
        assert.equal(codiceDi(await intestazione(p)).posizione, 3);
        const codice = await codiceMostrato(p);
        const punteggio = await p.locator('#punteggio').textContent();

        // "Registra sessione" downloads the test as it stands.
        const [sessione] = await scaricamenti(p, 1, () => p.getByRole('button', { name: 'Registra sessione' }).click());
        assert.match(sessione.nome, /\.test$/);

        // The browser goes away without a word; the profile stays.
        await b.chiudi({ tieniProfilo: true });
        b = await apriBrowser({ profilo: b.profilo });
        p = b.pagina;
        await apriSito(p, sito.url);
        await scegliConcorso(p, 'AT');
        assert.match(await p.locator('.avviso').textContent(), /^Un test interrotto il .+ può essere ripreso con "Carica un test in sospeso"\.$/);
        await p.getByRole('button', { name: 'Carica un test in sospeso' }).click();
        await p.locator('#intestazione').waitFor();
        assert.equal(codiceDi(await intestazione(p)).posizione, 3);
        assert.equal(await codiceMostrato(p), codice);
        assert.equal(await p.locator('#punteggio').textContent(), punteggio);
        assert.match(await nomeDelFuoco(p), /^A: /);

        // Leaving the test keeps it; the saved file resumes the same question.
        await p.getByRole('button', { name: 'Chiudi il test' }).click();
        const file = join(mkdtempSync(join(tmpdir(), 'quivaro-sessione-')), sessione.nome);
        writeFileSync(file, sessione.dati);
        await daiFile(p, file, () => p.getByRole('button', { name: 'Apri un test registrato...' }).click());
        const domanda = p.locator('dialog[open]');
        await domanda.waitFor();
        assert.match(await domanda.textContent(), /non potrà più essere ripreso/);
        await domanda.getByRole('button', { name: 'Sì' }).click();
        await p.locator('#intestazione').waitFor();
        assert.equal(await codiceMostrato(p), codice);
        assert.deepEqual(b.errori, []);
    } finally {
        await b.chiudi();
    }
});
