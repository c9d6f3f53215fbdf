// "Andamento" on a realistic two-month log of the demonstration bank and two
// handed-in exams: every tab drawn with its words and its table (axe-core
// clean), and "Esporta CSV..." giving the bytes `quivaro-bank andamento` (and
// `memoria`, with the parameters the page fitted) prints for the same log.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { BIN, apriBrowser, metteNelBrowser, scaricamenti, serviSito, violazioniAxe, voceNelBrowser } from './aiuto.mjs';
import { apriSito, scegliConcorso } from './passi.mjs';

const radice = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
let sito;
before(async () => (sito = await serviSito()));
after(async () => sito.ferma());

const PROVE =
    'data;quesiti;esatte;errate;non_date;punteggio;esatta;errata;non_data;soglia;esito;secondi\r\n' +
    '2026-11-02 10:15:00;60;38;15;7;34,25;1;-0,25;0;36;non superata;3120\r\n' +
    '2026-11-09 18:40:05;60;45;10;5;42,5;1;-0,25;0;36;superata;2950\r\n';

function isoDi(d) {
    return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
}

// The bank's log and exams put straight into the browser's store.
async function mettiProgressi(p, byteLog, prove) {
    await metteNelBrowser(p, 'ata3_aa.dat', 'log', byteLog);
    await metteNelBrowser(p, 'ata3_aa.dat', 'prove', Buffer.from(prove));
}

function storia(cartella, fine) {
    const log = join(cartella, 'ata3_aa.log');
    execFileSync('/usr/bin/python3', [join(radice, 'bench', 'storia_andamento.py'), join(radice, 'banks', 'ata3_aa.txt'), log, '--giorni', '60', '--fine', isoDi(fine)]);
    return log;
}

test('ogni vista di Andamento disegnata con la sua descrizione, e il CSV uguale a quello di quivaro-bank', async () => {
    const cartella = mkdtempSync(join(tmpdir(), 'quivaro-andamento-'));
    const oggi = new Date();
    const log = storia(cartella, oggi);
    const byteLog = readFileSync(log);
    const banca = join(BIN, 'ata3_aa.dat');
    const attesi = (...vista) => execFileSync(join(BIN, 'quivaro-bank'), ['andamento', banca, log, ...vista]);

    const b = await apriBrowser();
    const p = b.pagina;
    try {
        await apriSito(p, sito.url);
        await mettiProgressi(p, byteLog, PROVE);
        await scegliConcorso(p, 'AA');
        await p.getByRole('button', { name: 'Andamento' }).click();
        await p.getByRole('heading', { name: /^Andamento - / }).waitFor();
        // The last 30 days hold answers: they come first.
        assert.equal(await p.getByLabel('Periodo:').inputValue(), '0');
        assert.match(await p.locator('.riepilogo').textContent(), /^\d+ risposte in \d+ giorni, \d+(,\d)?% esatte; \d+ test\.$/);

        const viste = [
            ['Giorni', /^Ultimo giorno con risposte, \d\d\/\d\d\/\d{4}: \d+ risposte?, [\d,]+% esatte\.$/],
            ['Argomenti', /^Argomento più debole: .+ Per argomento: .+\.$/],
            ['Test', /^\d+ test; l'ultimo, del \d\d\/\d\d\/\d{4}: [\d,]+% esatte su \d+ risposte?\.$/],
            ['Memoria', /^Per argomento: (.+, [\d,]+% ricordati oggi, [\d,]+% mai visti(; |\.$))+/],
            ["Prove d'esame", /^2 prove consegnate; l'ultima, del 09\/11\/2026 18:40: 42,5 su 60, superata\.$/],
        ];
        for (const [nome, descrizione] of viste) {
            const linguetta = p.getByRole('tab', { name: nome });
            await linguetta.click();
            assert.equal(await linguetta.getAttribute('aria-selected'), 'true');
            const pannello = p.getByRole('tabpanel', { name: nome });
            await pannello.waitFor();
            // The chart is an image named by its title and described by
            // the words under it; its figures are in a table.
            const tela = pannello.getByRole('img');
            await tela.waitFor({ timeout: 120_000 }); // Memoria: after the fit in the worker
            const id = await tela.getAttribute('aria-describedby');
            assert.match(await p.locator('#' + id).textContent(), descrizione, nome);
            assert.ok((await pannello.locator('table tbody tr').count()) > 0, `${nome}: tabella vuota`);
            assert.ok(await tela.evaluate((c) => c.width > 0 && c.height > 0), `${nome}: grafico non disegnato`);
            assert.deepEqual(await violazioniAxe(p), [], nome);
        }
        // The arrows move between the tabs.
        await p.getByRole('tab', { name: "Prove d'esame" }).focus();
        await p.keyboard.press('ArrowRight');
        assert.equal(await p.getByRole('tab', { name: 'Giorni' }).getAttribute('aria-selected'), 'true');

        // The export is the bank tool's output for the same log and period.
        const esporta = async () => (await scaricamenti(p, 1, () => p.getByRole('button', { name: 'Esporta CSV...' }).click()))[0];
        const da = new Date(oggi);
        da.setDate(da.getDate() - 29);
        let f = await esporta();
        assert.equal(f.nome, 'andamento_giorni.csv');
        assert.ok(f.dati.equals(attesi('--giorni', '--da', isoDi(da), '--a', isoDi(oggi))), 'giorni, ultimi 30');
        await p.getByLabel('Periodo:').selectOption('2');
        for (const [nome, opzione] of [
            ['Giorni', '--giorni'],
            ['Argomenti', '--argomenti'],
            ['Test', '--test'],
        ]) {
            await p.getByRole('tab', { name: nome }).click();
            f = await esporta();
            assert.ok(f.dati.equals(attesi(opzione)), `${nome}, tutto`);
        }
        // The memory per topic: the bank tool's, with the parameters the
        // page fitted and kept on opening the view.
        await p.getByRole('tab', { name: 'Memoria' }).click();
        f = await esporta();
        assert.equal(f.nome, 'andamento_memoria.csv');
        const adattati = await voceNelBrowser(p, 'ata3_aa.dat', 'memoria');
        assert.ok(adattati, 'i parametri adattati aprendo la vista non sono nel browser');
        const parametri = join(cartella, 'ata3_aa.dat.memoria');
        writeFileSync(parametri, adattati);
        assert.ok(f.dati.equals(execFileSync(join(BIN, 'quivaro-bank'), ['memoria', banca, log, '--oggi', isoDi(oggi), '--parametri', parametri, '--argomenti'])), 'memoria');
        await p.getByRole('tab', { name: "Prove d'esame" }).click();
        f = await esporta();
        assert.equal(f.nome, 'prove_esame.csv');
        assert.equal(f.dati.toString('utf8'), PROVE);
        assert.deepEqual(b.errori, []);
    } finally {
        await b.chiudi();
    }
});

// On a phone and at 200 % zoom, dark scheme: no sideways scrolling, every
// target at least 44 px, axe-core clean, on both screens.
async function controlla(p, nome) {
    const m = await p.evaluate(() => {
        const piccoli = [];
        for (const e of document.querySelectorAll('button, select, summary')) {
            const r = e.getBoundingClientRect();
            if ((r.width || r.height) && (r.width < 44 || r.height < 44)) piccoli.push(`${e.tagName} "${e.textContent.trim().slice(0, 20)}" ${r.width}×${r.height}`);
        }
        return { larghezza: document.documentElement.scrollWidth, finestra: document.documentElement.clientWidth, piccoli };
    });
    assert.ok(m.larghezza <= m.finestra, `${nome}: ${m.larghezza} px in ${m.finestra}`);
    assert.deepEqual(m.piccoli, [], nome);
    assert.deepEqual(await violazioniAxe(p), [], nome);
}

for (const [vista, viewport] of [
    ['telefono', { width: 360, height: 640 }],
    ['zoom 200%', { width: 640, height: 400 }],
]) {
    test(`statistiche e andamento, ${vista}, schema scuro`, async () => {
        const log = storia(mkdtempSync(join(tmpdir(), 'quivaro-andamento-')), new Date());
        const b = await apriBrowser({ viewport, scala: 2 });
        const p = b.pagina;
        await p.emulateMedia({ colorScheme: 'dark' });
        try {
            await apriSito(p, sito.url);
            await mettiProgressi(p, readFileSync(log), PROVE);
            await scegliConcorso(p, 'AA');
            await p.getByRole('button', { name: 'Visualizza statistiche' }).click();
            await p.locator('.griglia-corpo [role=row]').first().waitFor();
            await controlla(p, 'statistiche');
            await p.getByRole('button', { name: 'Chiudi' }).click();
            await p.getByRole('button', { name: 'Andamento' }).click();
            for (const nome of ['Giorni', 'Argomenti', 'Test', "Prove d'esame"]) {
                await p.getByRole('tab', { name: nome }).click();
                await p.getByRole('tabpanel', { name: nome }).getByRole('img').waitFor();
                await controlla(p, nome);
            }
            assert.deepEqual(b.errori, []);
        } finally {
            await b.chiudi();
        }
    });
}
