// Banks the user adds are outside input: a bad one is refused with its
// problems announced and nothing changed; a good one with markup in its texts
// shows the markup as characters and runs none of it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { BIN, apriBrowser, serviSito, violazioniAxe } from './aiuto.mjs';
import { apriSito, daiFile, scegliConcorso } from './passi.mjs';

const dati = join(dirname(fileURLToPath(import.meta.url)), 'dati');
let sito;
before(async () => (sito = await serviSito()));
after(async () => sito.ferma());

function bancaCifrata(sorgente, nome) {
    const file = join(mkdtempSync(join(tmpdir(), 'quivaro-banca-')), nome);
    execFileSync(join(BIN, 'quivaro-bank'), ['encode', '--utf8', join(dati, sorgente), file]);
    return file;
}

test('una banca con problemi è rifiutata elencandoli, senza cambiare nulla', async () => {
    const b = await apriBrowser();
    const p = b.pagina;
    try {
        await apriSito(p, sito.url);
        const prima = await p.locator('.concorsi li').allTextContents();
        await daiFile(p, join(dati, 'non_banca.dat'), () => p.getByRole('button', { name: 'Aggiungi una banca dati...' }).click());
        const allarme = p.getByRole('alert');
        await allarme.filter({ hasText: 'non è stata aggiunta' }).waitFor();
        assert.match(await allarme.textContent(), /non_banca\.dat/);
        assert.ok((await allarme.locator('li').count()) > 0, 'i problemi sono elencati');
        assert.deepEqual(await violazioniAxe(p), []);
        await apriSito(p, sito.url);
        assert.deepEqual(await p.locator('.concorsi li').allTextContents(), prima);
    } finally {
        await b.chiudi();
    }
});

test('i testi di una banca con marcatori si vedono come testo e non eseguono nulla', async () => {
    const b = await apriBrowser();
    const p = b.pagina;
    const violazioniCsp = [];
    await p.exposeFunction('__cspViolata', (v) => violazioniCsp.push(v));
    await p.addInitScript(() =>
        document.addEventListener('securitypolicyviolation', (e) => window.__cspViolata(`${e.violatedDirective} ${e.blockedURI}`)),
    );
    try {
        await apriSito(p, sito.url);
        const file = bancaCifrata('marcatori.txt', 'marcatori.dat');
        await daiFile(p, file, () => p.getByRole('button', { name: 'Aggiungi una banca dati...' }).click());
        await p.getByRole('status').filter({ hasText: 'marcatori.dat è stata aggiunta' }).waitFor();
        await scegliConcorso(p, 'marcatori');
        // One topic: nothing to choose.
        assert.equal(await p.getByLabel("Selezionare l'argomento:").count(), 0);
        await p.getByLabel('Sequenza dei quesiti:').selectOption('3');
        await p.getByRole('button', { name: '> INIZIA NUOVO TEST <' }).click();
        // The order keeps the bank's order: the desktop asks first.
        await p.locator('#intestazione, dialog[open]').first().waitFor();
        if (await p.locator('dialog[open]').count()) assert.match(await chiudiMessaggioConSi(p), /casualità/);
        await p.locator('#intestazione').waitFor();

        const testo = await p.locator('#testo-quesito').textContent();
        assert.equal(testo, 'Che cosa mostra <img src=x onerror="window.__violato=1"> questa domanda?');
        assert.equal(await p.locator('main img, main script, main a, main b').count(), 0);
        const risposte = await p.locator('.risposta .testo-risposta').allTextContents();
        assert.ok(risposte.includes('<script>window.__violato=2</script>'), risposte.join(' | '));
        assert.ok(risposte.includes('Il testo & i segni < e > così come sono'));
        assert.ok(risposte.includes('<a href="javascript:window.__violato=3">collegamento</a>'));
        assert.equal(await p.locator('.argomento').textContent(), 'Argomento <b>in grassetto</b>');
        await p.keyboard.press('B');
        await p.keyboard.press('Enter');
        assert.equal(await p.evaluate(() => window.__violato), undefined);

        // The page's policy: an inline script is refused.
        await p.evaluate(() => {
            const s = document.createElement('script');
            s.textContent = 'window.__violato = 4';
            document.body.append(s);
        });
        assert.equal(await p.evaluate(() => window.__violato), undefined);
        assert.deepEqual(b.errori.filter((e) => !/Content Security Policy/.test(e)), []);
        for (let i = 0; i < 20 && !violazioniCsp.some((v) => v.startsWith('script-src')); i++) await p.waitForTimeout(100);
        assert.ok(violazioniCsp.some((v) => v.startsWith('script-src')), violazioniCsp.join('; '));
    } finally {
        await b.chiudi();
    }
});

test('una banca aggiunta con il nome di una banca dimostrativa ne prende il posto', async () => {
    const b = await apriBrowser();
    const p = b.pagina;
    try {
        await apriSito(p, sito.url);
        const file = bancaCifrata('marcatori.txt', 'ata3_at.dat');
        await daiFile(p, file, () => p.getByRole('button', { name: 'Aggiungi una banca dati...' }).click());
        await p.getByRole('status').filter({ hasText: 'ata3_at.dat è stata aggiunta' }).waitFor();
        const voci = await p.locator('.concorsi li').allTextContents();
        assert.equal(voci.length, 2, voci.join(' | '));
        assert.match(voci[1], /^AT.*\(banca dati aggiunta\)$/);
        await scegliConcorso(p, 'AT');
        // The added bank has one topic, the demonstration bank five.
        assert.equal(await p.getByLabel("Selezionare l'argomento:").count(), 0);
    } finally {
        await b.chiudi();
    }
});

async function chiudiMessaggioConSi(p) {
    const dialogo = p.locator('dialog[open]');
    await dialogo.waitFor();
    const testo = await dialogo.locator('#dialogo-testo').textContent();
    await dialogo.getByRole('button', { name: 'Sì' }).click();
    return testo;
}

test("la prima schermata risponde subito e poi mette il fuoco sul concorso scelto l'ultima volta", async () => {
    const b = await apriBrowser();
    const p = b.pagina;
    // The place in the list of the competition that has the keyboard.
    const alFuoco = () =>
        p.evaluate(() => [...document.querySelectorAll('.concorsi li')].findIndex((li) => li.contains(document.activeElement)));
    try {
        await apriSito(p, sito.url);
        assert.equal(await alFuoco(), 0);
        await p.locator('.concorsi button').nth(1).click();
        await p.getByRole('button', { name: '> INIZIA NUOVO TEST <' }).waitFor();
        await apriSito(p, sito.url);
        await p.waitForFunction(() => document.activeElement?.closest('.concorsi li:nth-child(2)'));
        assert.equal(await alFuoco(), 1);
    } finally {
        await b.chiudi();
    }
});
