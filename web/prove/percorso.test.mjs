// A whole test taken by keys in Debian's chromium: the competition choice, the
// set-up screen, the questions; the statistics and the log the page keeps
// survive a reload and are the bytes the desktop writes and reads.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { BIN, apriBrowser, recordStatistiche, scaricamenti, serviSito, violazioniAxe } from './aiuto.mjs';
import { apriSito, chiudiMessaggio, codiceDi, intestazione, iniziaTest, nomeDelFuoco, rispondiConTasto, scegliConcorso } from './passi.mjs';

let sito;
before(async () => (sito = await serviSito()));
after(async () => sito.ferma());

test('un test intero con la tastiera, statistiche e registro conservati e leggibili dal desktop', async () => {
    const b = await apriBrowser();
    const p = b.pagina;
    try {
        await apriSito(p, sito.url);
        assert.deepEqual(await violazioniAxe(p), [], 'scelta del concorso');
        await scegliConcorso(p, 'AA');
        assert.deepEqual(await violazioniAxe(p), [], 'impostazioni');

        await iniziaTest(p, { numero: '30' });
        assert.deepEqual(await violazioniAxe(p), [], 'quesito');

        // Each question: the keyboard on answer A, a letter answers, Enter goes on.
        const risposte = new Map(); // codice -> { esatta }
        let primoRimandato;
        for (let passo = 0; ; passo++) {
            const dialogo = p.locator('dialog[open]');
            if (await dialogo.count()) break;
            const { totale } = codiceDi(await intestazione(p));
            assert.equal(totale, 30);
            assert.match(await nomeDelFuoco(p), /^A: ./);
            const codice = Number(await p.locator('[data-codice]').getAttribute('data-codice'));
            if (passo === 1) {
                // Put off once: the question comes back after the last one.
                primoRimandato = codice;
                await p.keyboard.press('F3');
                await p.waitForFunction((c) => document.querySelector('[data-codice]')?.getAttribute('data-codice') !== String(c), codice);
                continue;
            }
            const lettera = 'ABCD'[passo % 4];
            const esito = await rispondiConTasto(p, lettera);
            if (passo === 0) assert.deepEqual(await violazioniAxe(p), [], 'verdetto');
            assert.ok(!risposte.has(codice), `quesito ${codice} proposto due volte`);
            risposte.set(codice, esito);
            await p.waitForFunction(() => !document.querySelector('.esito.esatta, .esito.errata'));
        }
        assert.equal(risposte.size, 30);
        assert.ok(risposte.has(primoRimandato));
        const giuste = [...risposte.values()].filter((r) => r.esatta).length;
        assert.deepEqual(await violazioniAxe(p), [], 'risultato');
        const fine = await chiudiMessaggio(p);
        assert.match(fine, new RegExp(`^  TEST COMPLETATO!\\r?\\n\\r?\\nSono stati indovinati ${giuste} quesiti, pari al ${Math.floor((giuste * 100) / 30)}% delle 30 domande totali\\.$`));
        await p.getByRole('button', { name: '> INIZIA NUOVO TEST <' }).waitFor();

        // A reload finds them again, and the export gives the desktop's two files.
        await p.reload();
        await p.getByRole('heading', { name: 'Selezione del concorso' }).waitFor();
        assert.match(await p.evaluate(() => document.activeElement?.textContent ?? ''), /^AA/, 'il concorso scelto l\'ultima volta');
        await scegliConcorso(p, 'AA');
        const file = await scaricamenti(p, 2, () => p.getByRole('button', { name: 'Esporta i progressi' }).click());
        const rec = file.find((f) => f.nome === 'ata3_aa.dat.rec');
        const log = file.find((f) => f.nome === 'ata3_aa.log');
        assert.ok(rec && log, `file esportati: ${file.map((f) => f.nome)}`);

        const record = recordStatistiche(rec.dati);
        for (const [codice, { esatta }] of risposte) {
            const r = record[codice - 1];
            assert.equal(r.esatte, esatta ? 1 : 0, `esatte del quesito ${codice}`);
            assert.equal(r.sbagliate, esatta ? 0 : 1, `errate del quesito ${codice}`);
            assert.equal(r.ultimoEsito, esatta ? 0 : 2, `lista errate del quesito ${codice}`);
            assert.equal(r.visualizzate, codice === primoRimandato ? 2 : 1, `visualizzazioni del quesito ${codice}`);
        }
        assert.equal(record.reduce((n, r) => n + r.visualizzate, 0), 31);

        const testo = log.dati.toString('latin1');
        assert.ok(testo.endsWith('\r\n') && !/[^\r]\n/.test(testo), 'righe chiuse da CR LF');
        const righe = testo.split('\r\n').slice(0, -1);
        assert.equal(righe.length, 31);
        assert.match(righe[0], /^DOM:[^|]+\|0\|ata3_aa\.dat\|0\|30\|False\|True\|0\|0\|\d+$/);
        const registrate = righe.slice(1).map((r) => {
            const m = /^DOM:[^|]+\|(\d+)\|([01])$/.exec(r);
            assert.ok(m, `riga di risposta: ${r}`);
            return [Number(m[1]), m[2] === '1'];
        });
        assert.deepEqual(new Map(registrate), new Map([...risposte].map(([c, r]) => [c, r.esatta])));

        // The desktop's own tool reads the exported log against the bank.
        const strumento = join(BIN, 'quivaro-bank');
        if (existsSync(strumento)) {
            const cartella = mkdtempSync(join(tmpdir(), 'quivaro-esportati-'));
            writeFileSync(join(cartella, 'ata3_aa.log'), log.dati);
            const csv = execFileSync(strumento, ['andamento', join(BIN, 'ata3_aa.dat'), join(cartella, 'ata3_aa.log'), '--test'], {
                encoding: 'utf8',
            });
            const ultima = csv.trim().split(/\r?\n/).at(-1);
            assert.match(ultima, new RegExp(`;30;${giuste};`), `riga del test: ${ultima}`);
        }
        assert.deepEqual(b.errori, []);
    } finally {
        await b.chiudi();
    }
});

test('la domanda sulla casualità ridotta e il tempo massimo letto come sul desktop', async () => {
    const b = await apriBrowser();
    const p = b.pagina;
    try {
        await apriSito(p, sito.url);
        await scegliConcorso(p, 'AA');
        const inizia = p.getByRole('button', { name: '> INIZIA NUOVO TEST <' });
        const dialogo = p.locator('dialog[open]');
        await p.getByLabel("Lascia le risposte nell'ordine originale (NON casuale)").check();
        await p.getByLabel('Tempo massimo').check();
        await p.getByLabel('Ore', { exact: true }).fill('0,5');
        await p.getByLabel('Minuti', { exact: true }).fill('5 min');

        // No leaves the screen as it was.
        await inizia.click();
        await dialogo.waitFor();
        assert.equal(await dialogo.locator('#dialogo-titolo').textContent(), 'Attenzione!');
        assert.equal(
            await dialogo.locator('#dialogo-testo').textContent(),
            'Per via delle impostazioni selezionate, il livello di casualità del test sarà ridotto.\r\n\r\nSi vuole iniziare il test con queste impostazioni?',
        );
        await dialogo.getByRole('button', { name: 'No' }).click();
        await dialogo.waitFor({ state: 'detached' });
        assert.equal(await p.locator('#intestazione').count(), 0);

        // Yes, then the minutes box is refused as the desktop refuses it.
        await inizia.click();
        await dialogo.getByRole('button', { name: 'Sì' }).click();
        await p.locator('dialog[open] #dialogo-testo', { hasText: 'Minuti' }).waitFor();
        assert.equal(await chiudiMessaggio(p), 'Minuti non indicati correttamente!');
        assert.equal(await p.locator('#intestazione').count(), 0);

        // 0,5 hours and 90 minutes: the carry makes 1,5 hours, which round to 2, and 30 minutes.
        await p.getByLabel('Minuti', { exact: true }).fill('90');
        await inizia.click();
        await dialogo.getByRole('button', { name: 'Sì' }).click();
        await p.locator('#intestazione').waitFor();
        assert.match(await p.getByRole('timer', { name: 'Tempo rimasto' }).textContent(), /^02:(30:00|29:5\d)$/);
        assert.deepEqual(b.errori, []);
    } finally {
        await b.chiudi();
    }
});
