// "Esporta i progressi" and "Importa i progressi": the two files move a
// candidate's progress to another browser byte for byte; a bad file is refused
// naming what is wrong, and nothing is lost.
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { apriBrowser, scaricamenti, serviSito } from './aiuto.mjs';
import { apriSito, chiudiMessaggio, daiFile, iniziaTest, rispondiConTasto, scegliConcorso } from './passi.mjs';

let sito;
before(async () => (sito = await serviSito()));
after(async () => sito.ferma());

const esporta = (p) => scaricamenti(p, 2, () => p.getByRole('button', { name: 'Esporta i progressi' }).click());
const cartella = mkdtempSync(join(tmpdir(), 'quivaro-progressi-'));
function salva(nome, dati) {
    const f = join(cartella, nome);
    writeFileSync(f, dati);
    return f;
}

test('esportati da un browser e importati in un altro, i progressi sono gli stessi; un file guasto non cambia nulla', async () => {
    const primo = await apriBrowser();
    let esportati;
    try {
        const p = primo.pagina;
        await apriSito(p, sito.url);
        await scegliConcorso(p, 'AA');
        await iniziaTest(p, { numero: '30' });
        for (const l of 'ABC') {
            await rispondiConTasto(p, l);
            await p.waitForFunction(() => !document.querySelector('.esito.errata, .esito.esatta'));
        }
        await p.getByRole('button', { name: 'Chiudi il test' }).click();
        esportati = await esporta(p);
    } finally {
        await primo.chiudi();
    }
    const rec = esportati.find((f) => f.nome.endsWith('.rec'));
    const log = esportati.find((f) => f.nome.endsWith('.log'));
    assert.ok(rec.dati.length > 0 && log.dati.length > 0);

    const secondo = await apriBrowser();
    try {
        const p = secondo.pagina;
        await apriSito(p, sito.url);
        await scegliConcorso(p, 'AA');
        await iniziaTest(p, { numero: '30' });
        await rispondiConTasto(p, 'D');
        await p.waitForFunction(() => !document.querySelector('.esito.errata, .esito.esatta'));
        await p.getByRole('button', { name: 'Chiudi il test' }).click();
        const propri = await esporta(p);

        // A statistics file cut short is refused and named; nothing changes.
        const guasto = salva('ata3_aa.dat.rec', rec.dati.subarray(0, rec.dati.length - 7));
        await daiFile(p, guasto, () => p.getByRole('button', { name: 'Importa i progressi' }).click());
        assert.match(await chiudiMessaggio(p), /^Il file ata3_aa\.dat\.rec non è stato importato: .+/);
        assert.deepEqual(await esporta(p), propri);

        // A log with no readable line is refused too.
        const nonLog = salva('ata3_aa.log', Buffer.from('niente di leggibile\r\n'));
        await daiFile(p, [salva('buono.rec', rec.dati), nonLog], () => p.getByRole('button', { name: 'Importa i progressi' }).click());
        assert.match(await chiudiMessaggio(p), /^Il file ata3_aa\.log non è stato importato: .+/);
        assert.deepEqual(await esporta(p), propri);

        // Saying No to the replacement keeps what there was.
        const file = [salva(rec.nome, rec.dati), salva(log.nome, log.dati)];
        await daiFile(p, file, () => p.getByRole('button', { name: 'Importa i progressi' }).click());
        const domanda = p.locator('dialog[open]');
        await domanda.waitFor();
        assert.match(await domanda.textContent(), /Saranno sostituiti/);
        await p.keyboard.press('Enter'); // No is the default
        await domanda.waitFor({ state: 'detached' });
        assert.deepEqual(await esporta(p), propri);

        await daiFile(p, file, () => p.getByRole('button', { name: 'Importa i progressi' }).click());
        await domanda.getByRole('button', { name: 'Sì' }).click();
        await p.getByRole('status').filter({ hasText: 'Progressi importati.' }).waitFor();
        const importati = await esporta(p);
        assert.deepEqual(importati.map((f) => f.nome).sort(), esportati.map((f) => f.nome).sort());
        for (const f of importati) assert.ok(f.dati.equals(esportati.find((e) => e.nome === f.nome).dati), f.nome);
        assert.deepEqual(secondo.errori, []);
    } finally {
        await secondo.chiudi();
    }
});
