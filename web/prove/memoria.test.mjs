// The candidate's memory in the browser: the parameters fitted in a worker
// while the page keeps answering, stored and still there after a reload, and
// carried by "Esporta i progressi"/"Importa i progressi" with the other files.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { BIN, apriBrowser, scaricamenti, serviSito, voceNelBrowser } from './aiuto.mjs';
import { apriSito, chiudiMessaggio, daiFile, scegliConcorso } from './passi.mjs';

const qui = dirname(fileURLToPath(import.meta.url));

const cartella = mkdtempSync(join(tmpdir(), 'quivaro-memoria-'));
const quivaroBank = (...args) => execFileSync(join(BIN, 'quivaro-bank'), args, { stdio: ['ignore', 'pipe', 'ignore'] });

// A bank of 3220 questions (the demonstration bank's, repeated) and a
// simulated candidate's long log on it: fitting it takes the worker seconds.
const BANCA = join(cartella, 'memoria.dat');
const LOG = join(cartella, 'memoria.log');
before(() => {
    const righe = readFileSync(join(qui, '..', '..', 'banks', 'ata3_aa.txt'), 'utf8').split(/\r?\n/);
    const quesiti = [];
    for (const r of righe) {
        if (r.startsWith('QI:')) quesiti.push([r]);
        else if (quesiti.length && /^(QD|NO|R\d):/.test(r)) quesiti.at(-1).push(r);
    }
    const uscita = righe.filter((r) => r.startsWith('AM:'));
    let codice = 0;
    for (const [qi, ...resto] of quesiti) {
        // Each topic's questions stay together.
        for (let k = 0; k < 20; k++) uscita.push('QI:' + [++codice, ...qi.slice(3).split(',').slice(1)].join(','), ...resto);
    }
    const chiara = join(cartella, 'memoria.txt');
    writeFileSync(chiara, uscita.join('\r\n') + '\r\n');
    quivaroBank('encode', '--utf8', chiara, BANCA);
    const simulato = join(BIN, 'quivaro-candidato-simulato');
    assert.ok(existsSync(simulato), `manca ${simulato} (costruito con i test)`);
    execFileSync(simulato, [BANCA, LOG, '--risposte', '200000', '--giorni', '300', '--seme', '7'], { stdio: 'ignore' });
});

let sito;
before(async () => (sito = await serviSito()));
after(async () => sito.ferma());

const esporta = (p, quanti) => scaricamenti(p, quanti, () => p.getByRole('button', { name: 'Esporta i progressi' }).click());
const importa = async (p, file) => {
    await daiFile(p, file, () => p.getByRole('button', { name: 'Importa i progressi' }).click());
    const domanda = p.locator('dialog[open]');
    await domanda.waitFor();
    const testo = await domanda.locator('#dialogo-testo').textContent();
    await domanda.getByRole('button', { name: 'Sì' }).click();
    await p.getByRole('status').filter({ hasText: 'Progressi importati.' }).waitFor();
    return testo;
};
function salva(nome, dati) {
    const f = join(cartella, nome);
    writeFileSync(f, dati);
    return f;
}

test('"Ripasso (memoria)" adatta i parametri nel worker mentre la pagina risponde; restano dopo un nuovo caricamento', async () => {
    const b = await apriBrowser({ viewport: { width: 360, height: 640 } });
    const p = b.pagina;
    try {
        await apriSito(p, sito.url);
        await daiFile(p, BANCA, () => p.getByRole('button', { name: 'Aggiungi una banca dati...' }).click());
        await p.getByRole('status').filter({ hasText: 'memoria.dat è stata aggiunta' }).waitFor();
        await scegliConcorso(p, 'memoria');
        await importa(p, LOG);
        await p.getByLabel('Sequenza dei quesiti:').selectOption('6');
        await p.getByLabel('Numero di quesiti:').selectOption('30');
        await p.getByLabel('Tempo massimo').check();
        const minuti = p.getByLabel('Minuti');
        await minuti.fill('');

        await p.getByRole('button', { name: '> INIZIA NUOVO TEST <' }).click();
        const avanzamento = p.getByRole('progressbar', { name: 'Analisi in corso...' });
        await avanzamento.waitFor();
        // Typed while the worker fits: the page takes the keys at once.
        await minuti.pressSequentially('45');
        assert.equal(await minuti.inputValue(), '45');
        assert.equal(await avanzamento.count(), 1, "l'adattamento era già finito: il registro è troppo corto per la prova");
        await p.locator('#intestazione').waitFor({ timeout: 120_000 });

        const [memoria, adattamento] = await Promise.all(['memoria', 'adattamento'].map((v) => voceNelBrowser(p, 'memoria.dat', v)));
        assert.ok(memoria && adattamento, 'i parametri non sono stati registrati');
        // The desktop's two files: the bank tool reads the parameters.
        const testoAdattamento = Buffer.from(adattamento).toString('latin1');
        assert.match(testoAdattamento, /^risposte=\d+\nadattati=1\nprevisioni=\d+\nlogloss_predefiniti=0\.\d+\nlogloss_adattati=0\.\d+\n$/);
        const parametri = salva('memoria.dat.memoria', Buffer.from(memoria));
        assert.ok(quivaroBank('memoria', BANCA, LOG, '--parametri', parametri).length > 0);

        // Reopened, the page finds them and does not fit again.
        await p.reload();
        await p.getByRole('heading', { name: 'Selezione del concorso' }).waitFor();
        await scegliConcorso(p, 'memoria');
        const esportati = await esporta(p, 4);
        assert.deepEqual(esportati.find((f) => f.nome === 'memoria.dat.memoria').dati, Buffer.from(memoria));
        assert.deepEqual(esportati.find((f) => f.nome === 'memoria.dat.adattamento').dati, Buffer.from(adattamento));
        await p.evaluate(() => {
            new MutationObserver(() => {
                if (document.getElementById('analisi-avanzamento')) window.vistoAvanzamento = true;
            }).observe(document.body, { childList: true, subtree: true });
        });
        await p.getByRole('button', { name: '> INIZIA NUOVO TEST <' }).click();
        // The first test is kept: the page asks before another takes its place.
        await p.locator('dialog[open]').getByRole('button', { name: 'Sì' }).click();
        await p.locator('#intestazione').waitFor();
        assert.equal(await p.evaluate(() => window.vistoAvanzamento ?? false), false);
        assert.deepEqual(b.errori, []);
    } finally {
        await b.chiudi();
    }
});

const PROVE =
    'data;quesiti;esatte;errate;non_date;punteggio;esatta;errata;non_data;soglia;esito;secondi\r\n' +
    '2026-11-02 10:15:00;60;38;15;7;34,25;1;-0,25;0;36;non superata;3120\r\n' +
    '2026-11-09 18:40:05;60;45;10;5;42,5;1;-0,25;0;36;superata;2950\r\n';

test('esportati e importati in un altro browser, prove d\'esame e parametri della memoria restano gli stessi; un .prove guasto non cambia nulla', async () => {
    const banca = join(BIN, 'ata3_aa.dat');
    const log = join(cartella, 'giro.log');
    execFileSync(join(BIN, 'quivaro-candidato-simulato'), [banca, log, '--risposte', '3000', '--giorni', '40', '--seme', '5'], { stdio: 'ignore' });
    const primo = await apriBrowser();
    let esportati;
    try {
        const p = primo.pagina;
        await apriSito(p, sito.url);
        await scegliConcorso(p, 'AA');
        await importa(p, [log, salva('ata3_aa.dat.prove', PROVE)]);
        await p.getByLabel('Sequenza dei quesiti:').selectOption('6');
        await p.getByLabel('Numero di quesiti:').selectOption('30');
        await p.getByRole('button', { name: '> INIZIA NUOVO TEST <' }).click();
        await p.locator('#intestazione').waitFor();
        await p.getByRole('button', { name: 'Chiudi il test' }).click();
        esportati = await esporta(p, 5);
    } finally {
        await primo.chiudi();
    }
    const nomi = esportati.map((f) => f.nome).sort();
    assert.deepEqual(nomi, ['ata3_aa.dat.adattamento', 'ata3_aa.dat.memoria', 'ata3_aa.dat.prove', 'ata3_aa.dat.rec', 'ata3_aa.log']);
    assert.equal(esportati.find((f) => f.nome.endsWith('.prove')).dati.toString('utf8'), PROVE);
    // Fitted by the same core: the parameters the bank tool fits to the log.
    assert.ok(esportati.find((f) => f.nome.endsWith('.memoria')).dati.equals(quivaroBank('memoria', banca, log, '--adatta')));

    const secondo = await apriBrowser();
    try {
        const p = secondo.pagina;
        await apriSito(p, sito.url);
        await scegliConcorso(p, 'AA');
        const file = esportati.map((f) => salva(f.nome, f.dati));
        const domanda = await importa(p, file);
        for (const cosa of ['le statistiche', 'il registro delle attività', "le prove d'esame", 'i parametri della memoria', "l'esito dell'adattamento"]) {
            assert.ok(domanda.includes(`- ${cosa} (`), `${cosa} non detto: ${domanda}`);
        }
        const importati = await esporta(p, 5);
        for (const f of importati) assert.ok(f.dati.equals(esportati.find((e) => e.nome === f.nome).dati), f.nome);

        // A damaged row: the file is refused naming it, and nothing changes.
        const guasto = salva('guasto.prove', PROVE.replace('42,5;1;', '42,5;uno;'));
        await daiFile(p, [guasto, file.find((f) => f.endsWith('.memoria'))], () => p.getByRole('button', { name: 'Importa i progressi' }).click());
        assert.match(await chiudiMessaggio(p), /^Il file guasto\.prove non è stato importato: la riga 3 non è una prova d'esame leggibile/);
        const dopo = await esporta(p, 5);
        for (const f of dopo) assert.ok(f.dati.equals(esportati.find((e) => e.nome === f.nome).dati), f.nome);
        assert.deepEqual(secondo.errori, []);
    } finally {
        await secondo.chiudi();
    }
});
