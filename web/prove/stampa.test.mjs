// Printing a test of 500 questions: the PDF Chromium makes of the print view,
// read page by page in both layouts (every question on one page, the grid
// complete on pages of its own, every page numbered, none blank), and the
// grid agreeing with the printed answers, shuffled or not.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { BIN, apriBrowser, serviSito, violazioniAxe } from './aiuto.mjs';
import { apriSito, chiudiMessaggio, daiFile, scegliConcorso } from './passi.mjs';

const cartella = mkdtempSync(join(tmpdir(), 'quivaro-stampa-'));
let sito;
before(async () => (sito = await serviSito()));
after(async () => {
    await sito.ferma();
    rmSync(cartella, { recursive: true, force: true });
});

// A bank of 540 questions: each text carries its code (Q<code>) and each answer
// its code and bank place (R<code>.<k>), the right one also "esatta"; lengths
// vary from one line to a dozen, so that page ends fall inside questions.
function bancaGrande() {
    let seme = 7;
    const caso = (n) => ((seme = (seme * 1103515245 + 12345) % 2147483648), seme % n);
    const parole = 'amministrazione scolastica contratto collettivo personale dirigente procedimento bilancio istituto'.split(' ');
    const frase = (n) => Array.from({ length: n }, () => parole[caso(parole.length)]).join(' ');
    const righe = ['AM:Primo argomento', 'AM:Secondo argomento', 'AM:Terzo argomento', 'NR:4'];
    for (let c = 1; c <= 540; c++) {
        const esatta = 1 + caso(4);
        const lunga = c % 41 === 0 ? 180 : c % 7 === 0 ? 60 : 4 + caso(20);
        righe.push(`QI:${c},${1 + Math.floor((c - 1) / 180)},${1 + caso(3)},${esatta}`, `QD:Q${c} ${frase(lunga)}?`);
        for (let k = 1; k <= 4; k++) {
            const n = c % 13 === 0 ? 40 : 1 + caso(8);
            righe.push(`R${k}:R${c}.${k} ${k === esatta ? 'esatta ' : ''}${frase(n)}`);
        }
    }
    const sorgente = join(cartella, 'grande.txt');
    writeFileSync(sorgente, righe.join('\r\n') + '\r\n');
    const file = join(cartella, 'ata3_aa.dat');
    execFileSync(join(BIN, 'quivaro-bank'), ['encode', '--utf8', sorgente, file]);
    return file;
}

// What the print view shows: per question its code, its last answer's code,
// the letter of the answer marked right; and the grid.
function contenutoMostrato(p) {
    return p.evaluate(() => {
        const quesiti = [...document.querySelectorAll('.st-documento .st-quesito')].map((q) => {
            const risposte = [...q.querySelectorAll('.st-risposta')].map((r) => r.textContent);
            return {
                codice: /Q\d+/.exec(q.querySelector('.st-domanda').textContent)[0],
                ultima: /R\d+\.\d/.exec(risposte.at(-1))[0],
                primaPosto: /R\d+\.(\d)/.exec(risposte[0])[1],
                esatta: 'ABCD'[risposte.findIndex((r) => / esatta /.test(r))],
            };
        });
        const griglia = [...document.querySelectorAll('.st-griglia td')].map((td) => td.textContent.replace(/\s+/g, ' ').trim());
        return { quesiti, griglia };
    });
}

// The PDF's pages as text, through poppler's pdftotext.
async function pagineDelPdf(p, nome) {
    const pdf = join(cartella, nome);
    await p.pdf({ path: pdf, preferCSSPageSize: true });
    const testo = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8', maxBuffer: 64 << 20 });
    const pagine = testo.split('\f');
    if (pagine.at(-1).trim() === '') pagine.pop();
    return pagine;
}

function verificaPdf(pagine, mostrato, formato) {
    const n = pagine.length;
    pagine.forEach((t, i) => {
        assert.match(t, new RegExp(`Pagina ${i + 1} di ${n}\\b`), `${formato}: numero della pagina ${i + 1}`);
        const senzaPiede = t.replace(/Pagina \d+ di \d+/, '').trim();
        assert.ok(senzaPiede.length > 0, `${formato}: la pagina ${i + 1} è vuota`);
    });
    const paginaDi = (segno, da) => {
        const re = new RegExp(segno.replace('.', '\\.') + '(?!\\d)');
        for (let i = da; i < n; i++) if (re.test(pagine[i])) return i;
        return -1;
    };
    let pagina = 0;
    for (const [i, q] of mostrato.quesiti.entries()) {
        const inizio = paginaDi(q.codice, pagina);
        assert.ok(inizio >= 0, `${formato}: il quesito ${i + 1} (${q.codice}) manca`);
        assert.equal(paginaDi(q.ultima, inizio), inizio, `${formato}: il quesito ${i + 1} (${q.codice}) è diviso tra due pagine`);
        pagina = inizio;
    }
    // The grid begins a page after the last question, with all 500 pairs.
    const primaGriglia = pagine.findIndex((t) => t.includes('Griglia delle risposte'));
    assert.ok(primaGriglia > pagina, `${formato}: la griglia non ha una pagina sua`);
    assert.doesNotMatch(pagine[primaGriglia], /Q\d+ /, `${formato}: un quesito sulla pagina della griglia`);
    const coppie = [...pagine.slice(primaGriglia).join('\n').matchAll(/(?<![\w.])(\d+) *([A-D?])(?!\w)/g)].map((m) => `${m[1]} ${m[2]}`);
    assert.deepEqual(coppie, mostrato.griglia, `${formato}: la griglia stampata`);
}

test('la stampa di 500 quesiti: quesiti interi, griglia completa, pagine numerate, nei due formati', async () => {
    const b = await apriBrowser();
    const p = b.pagina;
    await p.addInitScript(() => {
        window.__stampe = 0;
        window.print = () => window.__stampe++;
    });
    try {
        await apriSito(p, sito.url);
        await daiFile(p, bancaGrande(), () => p.getByRole('button', { name: 'Aggiungi una banca dati...' }).click());
        await p.getByRole('status').filter({ hasText: 'ata3_aa.dat è stata aggiunta' }).waitFor();
        await scegliConcorso(p, 'AA');

        // "Tutti" is more than one print takes.
        await p.getByLabel('Numero di quesiti:').selectOption('Tutti');
        await p.getByRole('button', { name: 'Stampa nuovo test' }).click();
        assert.equal(await chiudiMessaggio(p), "E' possibile stampare solo fino a 500 quesiti per volta.");

        await p.getByLabel('Numero di quesiti:').selectOption('500');
        await p.getByRole('button', { name: 'Stampa nuovo test' }).click();
        await p.getByRole('heading', { name: 'Stampa nuovo test' }).waitFor();
        assert.deepEqual(await violazioniAxe(p), []);

        const mischiato = await contenutoMostrato(p);
        assert.equal(mischiato.quesiti.length, 500);
        assert.deepEqual(
            mischiato.griglia,
            mischiato.quesiti.map((q, i) => `${i + 1} ${q.esatta}`),
            'la griglia dà la risposta esatta stampata',
        );
        assert.ok(mischiato.quesiti.some((q) => q.primaPosto !== '1'), 'le risposte sono mischiate');
        await p.getByLabel("Lascia le risposte nell'ordine originale (NON casuale)").check();
        const ordinato = await contenutoMostrato(p);
        assert.ok(ordinato.quesiti.every((q) => q.primaPosto === '1' && q.ultima.endsWith('.4')), 'le risposte in ordine');
        assert.deepEqual(ordinato.griglia, ordinato.quesiti.map((q, i) => `${i + 1} ${q.esatta}`));
        assert.deepEqual(
            ordinato.quesiti.map((q) => q.codice),
            mischiato.quesiti.map((q) => q.codice),
            'gli stessi quesiti nello stesso ordine',
        );
        await p.getByLabel("Lascia le risposte nell'ordine originale (NON casuale)").uncheck();

        for (const formato of ['righe', 'colonne']) {
            await p.getByLabel(formato === 'righe' ? 'Su più righe' : 'Su più colonne').check();
            await p.locator(`.st-documento.${formato}`).waitFor();
            const mostrato = await contenutoMostrato(p);
            assert.deepEqual(mostrato.griglia, mischiato.griglia);
            verificaPdf(await pagineDelPdf(p, `stampa-${formato}.pdf`), mostrato, formato);
        }

        // On a phone, in the dark scheme: no sideways scrolling, axe-core clean.
        await p.setViewportSize({ width: 360, height: 640 });
        await p.emulateMedia({ colorScheme: 'dark' });
        assert.equal(await p.evaluate(() => document.documentElement.scrollWidth <= innerWidth), true);
        assert.deepEqual(await violazioniAxe(p), []);

        await p.getByRole('button', { name: 'Stampa', exact: true }).click();
        assert.equal(await p.evaluate(() => window.__stampe), 1, 'il pulsante apre la stampa del browser');
        await p.getByRole('button', { name: 'Indietro' }).click();
        await p.getByRole('button', { name: '> INIZIA NUOVO TEST <' }).waitFor();
        assert.deepEqual(b.errori, []);
    } finally {
        await b.chiudi();
    }
});
