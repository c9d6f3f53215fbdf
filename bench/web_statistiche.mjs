// The browser's statistics screen on a bank of 20,000 questions with a
// statistics record for each: from the click on "Visualizza statistiche" to
// the first paint of its rows, in headless Debian chromium (six openings,
// each on a freshly loaded page; the first warms up, the median of the
// others counts).
//   node bench/web_statistiche.mjs SITE_DIR BIN_DIR OUT.json
// BIN_DIR holds quivaro-bank, which scrambles the bank.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [sito, bin, uscita] = process.argv.slice(2);
process.env.QUIVARO_SITO = sito;
const { apriBrowser, metteNelBrowser, serviSito } = await import('../web/prove/aiuto.mjs');
const { apriSito, daiFile, scegliConcorso } = await import('../web/prove/passi.mjs');

const QUESITI = 20000;
const ARGOMENTI = 12;

// The same draws on every run.
let seme = 2024;
const caso = (n) => {
    seme = (seme * 1103515245 + 12345) % 2147483648;
    return seme % n;
};
const PAROLE = ['il', 'dirigente', 'scolastico', 'personale', 'contratto', 'della', 'è', 'legge', 'n.', '241/1990',
    'attività', 'ufficio', 'perché', 'procedimento', 'amministrativo', 'Entro', 'quale', 'bilancio'];
function testo(min, max) {
    const n = min + caso(max - min + 1);
    let s = '';
    while (s.length < n) s += PAROLE[caso(PAROLE.length)] + ' ';
    return s.trimEnd() + '?';
}

const cartella = mkdtempSync(join(tmpdir(), 'quivaro-bench-stat-'));
const chiaro = join(cartella, 'grande.txt');
const banca = join(cartella, 'grande.dat');
let s = '';
for (let a = 1; a <= ARGOMENTI; a++) s += `AM:Argomento numero ${a}\n`;
s += 'NR:4\n';
for (let i = 1; i <= QUESITI; i++) {
    const argomento = Math.floor(((i - 1) * ARGOMENTI) / QUESITI) + 1;
    s += `QI:${i},${argomento},${(i % 3) + 1},${(i % 4) + 1}\nQD:${testo(60, 220)}\n`;
    for (let k = 1; k <= 4; k++) s += `R${k}:${testo(10, 90)}\n`;
}
writeFileSync(chiaro, s);
execFileSync(join(bin, 'quivaro-bank'), ['encode', '--utf8', chiaro, banca]);
const record = new Int32Array(QUESITI * 5);
for (let i = 0; i < QUESITI; i++) {
    const esatte = caso(40);
    const errate = caso(10);
    record.set([esatte + errate + caso(3), 0, esatte, errate, caso(3) === 2 ? 2 : errate > 0 ? 1 : 0], i * 5);
}

const server = await serviSito();
const tempi = [];
const b = await apriBrowser();
try {
    const p = b.pagina;
    await apriSito(p, server.url);
    await daiFile(p, banca, () => p.getByRole('button', { name: 'Aggiungi una banca dati...' }).click());
    await p.getByRole('status').filter({ hasText: 'grande.dat è stata aggiunta' }).waitFor({ timeout: 120_000 });
    await metteNelBrowser(p, 'grande.dat', 'rec', new Uint8Array(record.buffer));
    for (let i = 0; i < 6; i++) {
        await apriSito(p, server.url);
        await scegliConcorso(p, 'grande');
        const bottone = p.getByRole('button', { name: 'Visualizza statistiche' });
        await bottone.waitFor();
        await p.evaluate(() => {
            window.__inizio = performance.now();
            [...document.querySelectorAll('button')].find((e) => e.textContent.trim() === 'Visualizza statistiche').click();
        });
        await p.waitForFunction(() => performance.getEntriesByName('quivaro-statistiche').length > 0, null, { timeout: 60_000 });
        tempi.push(await p.evaluate(() => performance.getEntriesByName('quivaro-statistiche')[0].startTime - window.__inizio));
        const righe = await p.locator('.griglia-corpo [role=row]').count();
        if (righe === 0 || righe > 200) throw new Error(`righe nella pagina: ${righe}`);
    }
} finally {
    await b.chiudi();
    await server.ferma();
    rmSync(cartella, { recursive: true, force: true });
}
writeFileSync(uscita, JSON.stringify({ statistiche_ms: tempi.slice(1), quesiti: QUESITI }) + '\n');
