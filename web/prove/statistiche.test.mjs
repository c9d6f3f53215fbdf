// The statistics screen on a small bank with known records: the desktop's
// columns, the orders of its header clicks taken by Ctrl+1…Ctrl+7, the rows
// walked by the arrows, a topic chosen, and axe-core clean.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { BIN, apriBrowser, metteNelBrowser, serviSito, violazioniAxe } from './aiuto.mjs';
import { apriSito, daiFile, scegliConcorso } from './passi.mjs';

const dati = join(dirname(fileURLToPath(import.meta.url)), 'dati');
let sito;
before(async () => (sito = await serviSito()));
after(async () => sito.ferma());

// Records by code (bank order): views, put aside, right, wrong, list mark.
const RECORD = [
    [3, 0, 0, 3, 0], // 9
    [5, 0, 3, 2, 2], // 10
    [4, 0, 1, 3, 2], // 11, annulled
    [7, 0, 7, 0, 0], // 12
    [1, 0, 0, 1, 1], // 13
    [20, 6, 8, 12, 2], // 14
];

async function righe(p) {
    const r = await p.locator('.griglia-corpo [role=row]').evaluateAll((el) =>
        el
            .map((e) => ({ i: Number(e.getAttribute('aria-rowindex')), c: [...e.querySelectorAll('[role=gridcell]')].map((c) => c.textContent) }))
            .sort((a, b) => a.i - b.i),
    );
    return r.map((x) => x.c);
}
const codici = async (p) => (await righe(p)).map((c) => c[0]);

test('le statistiche ordinate da tastiera come i clic del desktop, con le colonne del desktop', async () => {
    const file = join(mkdtempSync(join(tmpdir(), 'quivaro-banca-')), 'statistiche.dat');
    execFileSync(join(BIN, 'quivaro-bank'), ['encode', '--utf8', join(dati, 'statistiche.txt'), file]);
    const b = await apriBrowser();
    const p = b.pagina;
    try {
        await apriSito(p, sito.url);
        await daiFile(p, file, () => p.getByRole('button', { name: 'Aggiungi una banca dati...' }).click());
        await p.getByRole('status').filter({ hasText: 'statistiche.dat è stata aggiunta' }).waitFor();
        const rec = RECORD.flat();
        await metteNelBrowser(p, 'statistiche.dat', 'rec', new Uint8Array(new Int32Array(rec).buffer));
        await scegliConcorso(p, 'statistiche');
        await p.getByRole('button', { name: 'Visualizza statistiche' }).click();
        await p.getByRole('heading', { name: 'Statistiche di tutti gli argomenti' }).waitFor();
        const griglia = p.getByRole('grid', { name: 'Elenco dei quesiti' });
        await griglia.locator('[role=row][aria-rowindex="6"]').waitFor();
        assert.equal(await griglia.getAttribute('aria-rowcount'), '6');
        assert.deepEqual(await p.locator('[role=columnheader]').allTextContents(), ['Codice ▲', 'Argomento', 'Testo', 'N.Vis', 'N.OK', 'N.Err', 'E']);
        // Every question but the annulled one, by official number; each
        // figure says what it counts to a screen reader.
        assert.deepEqual(await codici(p), ['9', '10', '12', '13', '14']);
        assert.deepEqual((await righe(p))[4], ['14', 'Contabilità', "cos'è la partita doppia?", 'visualizzazioni 20', 'esatte 8', 'errate 12', 'XERRATA']);
        assert.deepEqual(await violazioniAxe(p), []);

        // The keys as header clicks: names first ascending, counts and the
        // mark first descending, the same column again reversed; ties keep
        // the order they had (the desktop's own cases).
        const casi = [
            ['3', ['10', '13', '14', '12', '9']],
            ['3', ['9', '12', '14', '13', '10']],
            ['2', ['14', '9', '10', '12', '13']],
            ['6', ['14', '9', '10', '13', '12']],
            ['6', ['12', '13', '10', '9', '14']],
            ['1', ['9', '10', '12', '13', '14']],
            ['7', ['10', '14', '9', '12', '13']],
            ['7', ['9', '12', '13', '10', '14']],
        ];
        await griglia.focus();
        for (const [tasto, attesi] of casi) {
            await p.keyboard.press(`Control+${tasto}`);
            assert.deepEqual(await codici(p), attesi, `Ctrl+${tasto}`);
        }
        assert.match(await p.locator('#stat-ordine').textContent(), /^Ordinate per E, crescente\./);

        // The arrows walk the rows; the current one follows its question
        // when the rows are sorted again.
        const corrente = async () => p.locator('#' + (await griglia.getAttribute('aria-activedescendant'))).locator('[role=gridcell]').first().textContent();
        assert.equal(await corrente(), '9');
        await p.keyboard.press('ArrowDown');
        await p.keyboard.press('ArrowDown');
        assert.equal(await corrente(), '13');
        await p.keyboard.press('End');
        assert.equal(await corrente(), '14');
        await p.keyboard.press('Control+1');
        assert.equal(await corrente(), '14');
        await p.keyboard.press('Home');
        assert.equal(await corrente(), '9');

        await p.getByLabel("Statistiche dell'argomento:").selectOption({ label: 'Informatica' });
        await p.getByRole('heading', { name: "Statistiche dell'argomento:  Informatica" }).waitFor();
        await griglia.and(p.locator('[aria-rowcount="3"]')).waitFor();
        assert.deepEqual(await codici(p), ['12', '13']);

        await p.keyboard.press('Escape');
        await p.getByRole('button', { name: '> INIZIA NUOVO TEST <' }).waitFor();
        assert.deepEqual(b.errori, []);
    } finally {
        await b.chiudi();
    }
});
