// The exam rehearsal ("Prova d'esame") by keys alone: a rule field refused by
// name, answers chosen, changed and cleared with no verdict, free moves, the
// summary, the hand-in question, the result, and the row added to the bank's
// exams file as the desktop writes it; the running exam outlives the page and
// comes back in exam mode; the time's end hands it in by itself.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { apriBrowser, recordStatistiche, serviSito, violazioniAxe, voceNelBrowser } from './aiuto.mjs';
import { apriSito, codiceDi, intestazione, nomeDelFuoco, scegliConcorso } from './passi.mjs';

let sito;
before(async () => (sito = await serviSito()));
after(async () => sito.ferma());

const BANCA = 'ata3_at.dat';

// One item of the bank as the page keeps it.
const voce = (p, nome) => voceNelBrowser(p, BANCA, nome);

async function impostaProva(p, { errata = '0', soglia = '', minuti } = {}) {
    await p.getByLabel('Modalità:').selectOption("Prova d'esame");
    await p.getByLabel('Numero di quesiti:').selectOption('30');
    await p.getByLabel('Errata:').fill(errata);
    await p.getByLabel('Soglia:').fill(soglia);
    if (minuti !== undefined) {
        await p.getByLabel('Tempo massimo').check();
        await p.getByLabel('Ore').fill('0');
        await p.getByLabel('Minuti').fill(String(minuti));
    }
}

async function inizia(p) {
    await p.getByRole('button', { name: '> INIZIA NUOVO TEST <' }).click();
    await p.locator('#risposte-date').waitFor();
}

async function posizione(p) {
    return codiceDi(await intestazione(p)).posizione;
}

// The answer shown as chosen, by the state a screen reader gets: its letter or ''.
async function scelta(p) {
    const scelte = await p.locator('[role=radio][aria-checked=true]').allTextContents();
    assert.ok(scelte.length <= 1, scelte.join());
    return scelte[0]?.[0] ?? '';
}

async function premi(p, tasto, attesa) {
    await p.keyboard.press(tasto);
    if (attesa) await p.waitForFunction(attesa.funzione, attesa.valore);
}

// On a phone: nothing wider than the screen, every target at least 44 px, axe clean.
async function controllaTelefono(p, nome) {
    const m = await p.evaluate(() => {
        const piccoli = [];
        for (const e of document.querySelectorAll('button, select, input')) {
            const r = e.getBoundingClientRect();
            if (r.width === 0 && r.height === 0) continue;
            if (r.width < 44 || r.height < 44) piccoli.push(`${e.tagName} "${e.textContent.trim().slice(0, 20)}"`);
        }
        return { larghezza: document.documentElement.scrollWidth, finestra: document.documentElement.clientWidth, piccoli };
    });
    assert.ok(m.larghezza <= m.finestra, `${nome}: ${m.larghezza} px in ${m.finestra}`);
    assert.deepEqual(m.piccoli, [], nome);
    assert.deepEqual(await violazioniAxe(p), [], nome);
}

const allaPosizione = (n) => ({
    funzione: (n) => new RegExp(`^Quesito n\\.${n} su`).test(document.querySelector('#intestazione')?.textContent ?? ''),
    valore: n,
});
const conScelta = (lettera) => ({
    funzione: (l) => (document.querySelector('[role=radio][aria-checked=true]')?.textContent ?? '')[0] === l,
    valore: lettera,
});
const senzaScelta = { funzione: () => !document.querySelector('[role=radio][aria-checked=true]'), valore: null };

test("prova d'esame per tasti: consegna, esito e riga del file delle prove", async () => {
    const b = await apriBrowser();
    const p = b.pagina;
    try {
        await apriSito(p, sito.url);
        await scegliConcorso(p, 'AT');
        const recPrima = (await voce(p, 'rec')) ?? Buffer.alloc(0);

        // A rule field that is no number is named, and keeps the focus.
        await impostaProva(p, { errata: '-0,333', soglia: '2,5' });
        await p.getByRole('button', { name: '> INIZIA NUOVO TEST <' }).click();
        const dialogo = p.locator('dialog[open]');
        await dialogo.waitFor();
        assert.equal(
            (await dialogo.locator('#dialogo-testo').textContent()).trim(),
            'Il valore di "Errata" non è valido: indicare un numero di punti con al più due decimali, ad esempio -0,25.',
        );
        await p.keyboard.press('Enter');
        await dialogo.waitFor({ state: 'detached' });
        assert.equal(await p.evaluate(() => document.activeElement?.id), 'errata');
        await p.getByLabel('Errata:').fill('-0,25');
        await inizia(p);

        // Answers by keys: given (A), moved, changed (C then D), cleared (Delete).
        const date = new Map();
        assert.equal(await posizione(p), 1);
        assert.match(await nomeDelFuoco(p), /^A: /);
        await premi(p, 'a', conScelta('A'));
        date.set(1, 'A');
        await premi(p, 'PageDown', allaPosizione(2));
        await premi(p, 'b', conScelta('B'));
        date.set(2, 'B');
        await premi(p, 'Control+ArrowRight', allaPosizione(3));
        await premi(p, 'c', conScelta('C'));
        await premi(p, 'd', conScelta('D'));
        date.set(3, 'D');
        await premi(p, 'PageDown', allaPosizione(4));
        await premi(p, 'a', conScelta('A'));
        await premi(p, 'Delete', senzaScelta);
        await premi(p, 'PageUp', allaPosizione(3));
        assert.equal(await scelta(p), 'D');
        await premi(p, 'Control+ArrowLeft', allaPosizione(2));
        assert.equal(await scelta(p), 'B');
        assert.equal((await p.locator('#risposte-date').textContent()).trim(), 'Risposte date: 3 su 30');
        // No verdict is ever shown.
        assert.equal(await p.locator('.esito.esatta, .esito.errata').count(), 0);
        assert.deepEqual(await violazioniAxe(p), [], 'schermata della prova');

        // The summary: every question, answered ones marked; one goes to its question.
        await p.keyboard.press('F5');
        const riepilogo = p.getByRole('dialog', { name: 'Riepilogo' });
        await riepilogo.waitFor();
        assert.equal(await nomeDelFuoco(p), 'Quesito 2, risposta B');
        assert.equal(await riepilogo.getByRole('button', { name: /^Quesito \d+, risposta [A-E]$/ }).count(), 3);
        assert.equal(await riepilogo.getByRole('button', { name: /^Quesito \d+, senza risposta$/ }).count(), 27);
        assert.deepEqual(await violazioniAxe(p), [], 'riepilogo');
        await p.keyboard.press('Escape');
        await riepilogo.waitFor({ state: 'detached' });
        assert.equal(await posizione(p), 2);
        await p.keyboard.press('F5');
        await riepilogo.getByRole('button', { name: 'Quesito 10, senza risposta' }).click();
        await p.waitForFunction(allaPosizione(10).funzione, 10);
        await premi(p, 'b', conScelta('B'));
        date.set(10, 'B');
        await premi(p, 'Control+ArrowRight', allaPosizione(11));
        await premi(p, 'e', conScelta('E'));
        await premi(p, 'c', conScelta('C'));
        date.set(11, 'C');

        // The hand-in question counts the unanswered; No keeps the exam.
        await p.keyboard.press('F10');
        const domanda = p.getByRole('alertdialog');
        await domanda.waitFor();
        assert.equal((await domanda.locator('#consegna-testo').textContent()).trim(), 'Consegnare la prova? Quesiti senza risposta: 25.');
        assert.equal(await nomeDelFuoco(p), 'No');
        assert.deepEqual(await violazioniAxe(p), [], 'domanda di consegna');
        await p.keyboard.press('Enter');
        await domanda.waitFor({ state: 'detached' });
        await p.getByRole('button', { name: 'Consegna' }).click();
        await domanda.getByRole('button', { name: 'Sì' }).click();

        // The result: every question with the answer given and the right one.
        await p.getByRole('heading', { name: "Esito della prova d'esame" }).waitFor();
        const righe = await p.locator('.risposte-prova li').evaluateAll((li) =>
            li.map((e) => ({
                posizione: Number(/N\. (\d+)/.exec(e.querySelector('.intestazione-risposta').textContent)[1]),
                data: e.querySelectorAll('dd')[0].textContent,
                corretta: e.querySelectorAll('dd')[1].textContent,
            })),
        );
        assert.equal(righe.length, 30);
        let esatte = 0;
        let errate = 0;
        for (const r of righe) {
            const data = date.get(r.posizione);
            assert.equal(r.data === 'nessuna' ? undefined : r.data[0], data, `quesito ${r.posizione}`);
            if (data === undefined) continue;
            if (data === r.corretta[0]) esatte += 1;
            else errate += 1;
        }
        // Wrong and unanswered come first.
        const prima = righe.findIndex((r) => date.get(r.posizione) === r.corretta[0]);
        if (prima >= 0) assert.equal(righe.slice(prima).filter((r) => date.get(r.posizione) !== r.corretta[0]).length, 0);
        const nonDate = 30 - esatte - errate;
        const centesimi = esatte * 100 - errate * 25;
        const punti = (c) => (c < 0 ? '-' : '') + String(Math.floor(Math.abs(c) / 100)) + (Math.abs(c) % 100 ? ',' + String(Math.abs(c) % 100).padStart(2, '0').replace(/0$/, '') : '');
        const esito = p.locator('.esito-prova');
        assert.match(await esito.textContent(), new RegExp(`Punteggio: ${punti(centesimi)} su 30`));
        assert.match(await esito.textContent(), new RegExp(`Prova ${centesimi >= 250 ? '' : 'non '}superata \\(soglia: 2,5\\)`));
        const tabella = await p.getByRole('table', { name: 'Per argomento:' }).locator('tbody tr').allTextContents();
        assert.ok(tabella.length >= 1);
        assert.deepEqual(await violazioniAxe(p), [], 'esito');

        // The exams file: its header and one row, as the desktop writes it.
        const prove = (await voce(p, 'prove')).toString('utf8');
        const [testa, riga, resto] = prove.split('\r\n');
        assert.equal(testa, 'data;quesiti;esatte;errate;non_date;punteggio;esatta;errata;non_data;soglia;esito;secondi');
        assert.equal(resto, '');
        const campi = riga.split(';');
        assert.match(campi[0], /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/);
        assert.deepEqual(campi.slice(1, 11), [
            '30',
            String(esatte),
            String(errate),
            String(nonDate),
            punti(centesimi),
            '1',
            '-0,25',
            '0',
            '2,5',
            centesimi >= 250 ? 'superata' : 'non superata',
        ]);
        assert.match(campi[11], /^\d+$/);

        // The statistics and the log got the answers once, at the hand-in.
        const log = (await voce(p, 'log')).toString('latin1').split('\r\n').filter(Boolean);
        const risposte = log.filter((l) => /^DOM:[^|]*\|\d+\|[01]$/.test(l));
        assert.equal(risposte.length, date.size);
        assert.equal(risposte.filter((l) => l.endsWith('|1')).length, esatte);
        const viste = (dati) => recordStatistiche(dati).reduce((n, r) => n + r.visualizzate, 0);
        assert.equal(viste(await voce(p, 'rec')) - viste(recPrima), 30);
        assert.equal(await voce(p, 'sospeso'), null);

        // "Ripeti gli errori": a training test of the wrong and unanswered ones.
        await p.getByRole('button', { name: 'Ripeti gli errori' }).click();
        await p.locator('#punteggio').waitFor();
        assert.equal(codiceDi(await intestazione(p)).totale, 30 - esatte);
        assert.deepEqual(b.errori, []);
    } finally {
        await b.chiudi();
    }
});

test("la prova in corso sopravvive alla chiusura della pagina e si riprende come prova (telefono, schema scuro)", async () => {
    let b = await apriBrowser({ viewport: { width: 360, height: 640 } });
    let p = b.pagina;
    try {
        await apriSito(p, sito.url);
        await scegliConcorso(p, 'AT');
        await impostaProva(p, { errata: '-0,33' });
        await inizia(p);
        await premi(p, 'c', conScelta('C'));
        await premi(p, 'PageDown', allaPosizione(2));
        await premi(p, 'PageDown', allaPosizione(3));
        await premi(p, 'b', conScelta('B'));
        const codice = await p.locator('[data-codice]').getAttribute('data-codice');

        await b.chiudi({ tieniProfilo: true });
        b = await apriBrowser({ profilo: b.profilo, viewport: { width: 360, height: 640 } });
        p = b.pagina;
        await p.emulateMedia({ colorScheme: 'dark' });
        await apriSito(p, sito.url);
        await scegliConcorso(p, 'AT');
        assert.match(await p.locator('.avviso').textContent(), /^Un test interrotto il .+ può essere ripreso con "Carica un test in sospeso"\.$/);
        await p.getByRole('button', { name: 'Carica un test in sospeso' }).click();
        await p.locator('#risposte-date').waitFor();
        assert.equal(await posizione(p), 3);
        assert.equal(await p.locator('[data-codice]').getAttribute('data-codice'), codice);
        assert.equal(await scelta(p), 'B');
        assert.equal((await p.locator('#risposte-date').textContent()).trim(), 'Risposte date: 2 su 30');
        await premi(p, 'PageUp', allaPosizione(2));
        await premi(p, 'PageUp', allaPosizione(1));
        assert.equal(await scelta(p), 'C');
        await controllaTelefono(p, 'prova ripresa, telefono');
        await p.keyboard.press('F5');
        await p.getByRole('dialog', { name: 'Riepilogo' }).waitFor();
        await controllaTelefono(p, 'riepilogo, telefono');
        await p.keyboard.press('Escape');

        await p.keyboard.press('F10');
        await p.getByRole('alertdialog').getByRole('button', { name: 'Sì' }).click();
        await p.getByRole('heading', { name: "Esito della prova d'esame" }).waitFor();
        assert.match(await p.locator('.esito-prova').textContent(), /errate: \d+ × -0,33 = /);
        await controllaTelefono(p, 'esito, telefono');
        assert.deepEqual(b.errori, []);
    } finally {
        await b.chiudi();
    }
});

test('allo scadere del tempo la prova è consegnata da sola, anche con la pagina addormentata', async () => {
    const b = await apriBrowser();
    const p = b.pagina;
    try {
        await p.clock.install();
        await apriSito(p, sito.url);
        await scegliConcorso(p, 'AT');
        await impostaProva(p, { minuti: 1 });
        await inizia(p);
        await premi(p, 'a', conScelta('A'));
        await p.keyboard.press('F10'); // the question goes with the exam
        await p.getByRole('alertdialog').waitFor();
        // A page asleep for a minute (its timer fires once): the time still counts.
        await p.clock.fastForward(61_000);
        await p.getByRole('heading', { name: "Esito della prova d'esame" }).waitFor();
        const esito = await p.locator('.esito-prova').textContent();
        assert.match(esito, /^Tempo scaduto: la prova è stata consegnata\./);
        assert.match(esito, /Tempo impiegato: 00:01:00/);
        assert.equal(await p.getByRole('alertdialog').count(), 0);
        const riga = (await voce(p, 'prove')).toString('utf8').split('\r\n')[1].split(';');
        assert.deepEqual([riga[1], riga[4], riga[11]], ['30', '29', '60']);
        assert.deepEqual(b.errori, []);
    } finally {
        await b.chiudi();
    }
});
